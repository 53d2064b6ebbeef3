#pragma once
// Plane transformations fitted to a table of identical points by weighted least squares:
// affine (6 coefficients) and collinear, i.e. projective (8). Coordinates are reduced to
// the plain means (centroids) of the active points before the fit; the forward key maps
// source to target and a separate fit, not the algebraic inverse, maps back.
//
// Error after Initialize: 0 computed, 1 no table, 2 the system cannot be solved (collinear
// points, a bad weight), 3 too few active points (3 affine, 4 collinear). The affine and
// collinear transforms without a computed key give NaN and leave Error non-zero; a point on
// the vanishing line of the collinear map gives NaN and Error 4. The plain and the plane
// tool fit nothing: their transforms leave the results as they are.
//
// Mean errors divide the sums of squared residuals of the active points by the redundancy
// shared out over the axes: (2n - u) / 2 per axis for n active points and u coefficients,
// so n - 3 for the affine and n - 4 for the collinear fit (the plain tool, with no
// coefficients of its own, keeps n - 1). Without redundancy they are 0.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cartography/transform/identical_points.h"
#include "cartography/transform/least_squares.h"
#include "model/tools/tool.h"

namespace ulmar {

class TTransformation : public TTool {
  ULMAR_CLASS(TTransformation, TTool)

  static constexpr int32_t kErrorNoTable = 1;
  static constexpr int32_t kErrorNotSolvable = 2;
  static constexpr int32_t kErrorTooFewPoints = 3;
  static constexpr int32_t kErrorAtInfinity = 4;

  long double X = 0, Y = 0, Z = 0;           // the input point
  long double Tr_X = 0, Tr_Y = 0, Tr_Z = 0;  // the result
  std::string TransformationName;
  std::string TransformationTableName;  // kept only
  bool Invert = false;
  uint8_t Dimense = 0;

  // The key cannot be computed (GetKlicVypocten is its negation).
  bool NelzeVypocistKlic = false;
  int32_t DostatecnyPocetDvojic = 0;  // least number of active points
  int32_t PocetIdentBodu = 0;         // points in use

  bool GetKlicVypocten() const { return !NelzeVypocistKlic; }
  // The coefficients of the last fit, on coordinates reduced to the centroids.
  const std::array<long double, 8>& GetKey() const { return key_; }
  const std::array<long double, 8>& GetInverseKey() const { return inverseKey_; }
  TTransformationTable* GetTransformationTable() const { return table_.Get(); }
  // Lets the old table go and holds the new one; Initialize runs (after loading, when a
  // model file sets it, on the first transform).
  void SetTransformationTable(TTransformationTable* table);

  virtual void Initialize();
  virtual void TransformXY(long double x, long double y, long double& rx, long double& ry);
  virtual void InvTransformXY(long double x, long double y, long double& rx, long double& ry);
  virtual void TransformXYZ(long double x, long double y, long double z, long double& rx,
                            long double& ry, long double& rz);
  virtual void InvTransformXYZ(long double x, long double y, long double z, long double& rx,
                               long double& ry, long double& rz);
  // Residuals of every point and the table's mean errors.
  void EvaluateDifferences();
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TTransformation>& b);

protected:
  struct Reduced {
    long double Weight = 1;
    long double SourceX = 0, SourceY = 0, SourceZ = 0;
    long double TargetX = 0, TargetY = 0, TargetZ = 0;
  };
  // Coefficients per key; the mean errors' redundancy counts them.
  virtual int KeyLength() const { return 2; }
  // Whether the transforms may run: the key computed, once Initialize has run.
  bool KeyReady();

  std::vector<Reduced> points_;  // the active points, reduced to the centroids
  long double sourceCentroid_[3] = {0, 0, 0};
  long double targetCentroid_[3] = {0, 0, 0};
  std::array<long double, 8> key_{};
  std::array<long double, 8> inverseKey_{};
  bool initialized_ = false;  // Initialize has run since the table was set

private:
  TWeakRef<TTransformationTable> table_;
};

class TTransformation2D : public TTransformation {
  ULMAR_CLASS(TTransformation2D, TTransformation)

  void Initialize() override;
  // The third result is 0.
  void TransformXYZ(long double x, long double y, long double z, long double& rx, long double& ry,
                    long double& rz) override;
  void InvTransformXYZ(long double x, long double y, long double z, long double& rx,
                       long double& ry, long double& rz) override;

protected:
  // Checks the number of active points, runs Initialize of the plane tool and fits both
  // keys with the rows of AddRows: the forward one from source to target, the inverse one
  // with the two exchanged.
  void FitKeys(int required);
  // The observation rows of one point mapped from (x, y) to (tx, ty); none here.
  virtual void AddRows(long double x, long double y, long double tx, long double ty, long double w,
                       std::vector<TLeastSquaresRow>& rows) const;
  // A key applied to coordinates reduced to the centroid; false where the map has no value
  // (none here).
  virtual bool MapReduced(const std::array<long double, 8>& key, long double d, long double e,
                          long double& rx, long double& ry) const;
  // The forward or the inverse key from centroid to centroid: NaN without a key, NaN and
  // Error 4 where the map has no value.
  void Apply(bool inverse, long double x, long double y, long double& rx, long double& ry);
};

class TTransformation_Afinni2D : public TTransformation2D {
  ULMAR_CLASS(TTransformation_Afinni2D, TTransformation2D)

  void Initialize() override;
  void TransformXY(long double x, long double y, long double& rx, long double& ry) override;
  void InvTransformXY(long double x, long double y, long double& rx, long double& ry) override;

protected:
  int KeyLength() const override { return 6; }
  void AddRows(long double x, long double y, long double tx, long double ty, long double w,
               std::vector<TLeastSquaresRow>& rows) const override;
  bool MapReduced(const std::array<long double, 8>& key, long double d, long double e,
                  long double& rx, long double& ry) const override;
};

class TTransformation_Kolinearni2D : public TTransformation2D {
  ULMAR_CLASS(TTransformation_Kolinearni2D, TTransformation2D)

  void Initialize() override;
  void TransformXY(long double x, long double y, long double& rx, long double& ry) override;
  void InvTransformXY(long double x, long double y, long double& rx, long double& ry) override;

protected:
  int KeyLength() const override { return 8; }
  void AddRows(long double x, long double y, long double tx, long double ty, long double w,
               std::vector<TLeastSquaresRow>& rows) const override;
  // Nothing on the vanishing line, where the denominator is 0.
  bool MapReduced(const std::array<long double, 8>& key, long double d, long double e,
                  long double& rx, long double& ry) const override;
};

}  // namespace ulmar
