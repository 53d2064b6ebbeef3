#pragma once
// The linear map between model coordinates (double, y up, normally metres) and the integer
// pixels of a page (y down): a scale number, the model point shown at the page centre, and a
// view rotation with its own centre, which the device applies.
#include <cstdint>

#include "geometry/elements/coordinates.h"
#include "geometry/plane/double_coord.h"
#include "model/core/element_handles.h"
#include "model/core/name_element.h"
#include "render/page/page.h"

namespace ulmar {

class TProjection : public TOwnerElement {
  ULMAR_CLASS(TProjection, TOwnerElement)

  double Angle = 0;  // radians; 0 = no rotation
  double RotateCenter_X = 0;
  double RotateCenter_Y = 0;
  double Center_X = 0;
  double Center_Y = 0;
  double Scale = 0;  // model units per page unit
  double VirtualScale = 0;
  // Derived from page, centre and scale.
  double kx = 0;    // model units per horizontal pixel
  double ky = 0;    // model units per vertical pixel
  double kmax = 0;  // the larger of the two
  double X0 = 0;    // model x of page column 0
  double Y0 = 0;    // model y of page row 0

  // With both rotation-centre coordinates exactly 0 the centre becomes the rotation centre.
  void SetAngle(double angle);
  bool GetIsOK() const;
  // 0 stores and returns 5000.
  double GetVirtualScale();
  double GetModelMinX() { return GetModelView().MinX; }
  double GetModelMinY() { return GetModelView().MinY; }
  double GetModelMaxX() { return GetModelView().MaxX; }
  double GetModelMaxY() { return GetModelView().MaxY; }

  virtual TDoubleRect GetModelView() = 0;
  virtual TDoubleRect GetCLipModelView() = 0;
  virtual void SetCenterPoint(const TDoubleCoord& centre) = 0;
  virtual void SetCenterX(double x) = 0;
  virtual void SetCenterY(double y) = 0;
  virtual void SetScale(double scale) = 0;
  virtual void SetModelView(const TDoubleRect& r) = 0;
  virtual void SetClipModelView(const TDoubleRect& r) = 0;

  // Centre, scale, virtual scale and the derived values; the rotation and its centre too,
  // so that a copied view keeps its rotation.
  void Assign(const TElement* source) override;
  // Old element stream: one 64-byte block after the name (centre, scale, virtual scale,
  // kx, ky, kmax, X0).
  void Load(TReader& reader, TEntity* table) override;
  void Save(TWriter& writer) override;

  static void DescribeProperties(PropertyBuilder<TProjection>& b);
};

class TPageProjection : public TProjection {
  ULMAR_CLASS(TPageProjection, TProjection)

  // Not owned: the device owns both; reads none once the page is gone.
  TWeakRef<T_Page> Page;

  // The one place where the derived values are computed.
  void ChangeProjection(const TDoubleCoord& centre, double scale, T_Page* page);
  void SetPage(T_Page* page);
  void ChangeProjectionByRect(const TDoubleRect& r, T_Page* page);
  void ChangeProjectionByRectangle(TRectangle* r, T_Page* page);

  TDoubleRect GetModelView() override;
  TDoubleRect GetCLipModelView() override;
  void SetCenterPoint(const TDoubleCoord& centre) override;
  void SetCenterX(double x) override;
  void SetCenterY(double y) override;
  void SetScale(double scale) override;
  // Fits r into the page at the larger of the two scales, centred. An empty or inverted
  // rectangle, a page without size or resolution leave the view as it was; a single point
  // is shown as the unit square around it.
  void SetModelView(const TDoubleRect& r) override;
  // The page's clip rectangle; ClipActive is left alone.
  void SetClipModelView(const TDoubleRect& r) override;

  double GetModelX(int32_t px) const { return px * kx + X0; }
  double GetModelY(int32_t py) const { return Y0 - py * ky; }
  TDoubleCoord GetModelPoint(int32_t px, int32_t py) const;
  TDoubleRect GetModelRect(int32_t left, int32_t top, int32_t right, int32_t bottom) const;
  // A new point the caller owns.
  T2DCoordinate* GetModelPointElement(int32_t px, int32_t py) const;
  double GetModelArea(int32_t w, int32_t h) const { return w * kx * h * ky; }
  double GetModelLength(int32_t n) const { return n * kmax; }
  double GetModelLengthHoriz(int32_t n) const { return n * kx; }
  double GetModelLengthVert(int32_t n) const { return n * ky; }

  // Rounded half to even and clamped to the 32-bit range; 0 without a factor.
  int32_t GetPageX(double x) const;
  int32_t GetPageY(double y) const;
  // Both coordinates clamped like GetPageX.
  TPoint GetPagePoint(double x, double y) const;
  TRect GetPageRect(double minX, double minY, double maxX, double maxY) const;
  TRect GetPageRect(const TDoubleRect& r) const {
    return GetPageRect(r.MinX, r.MinY, r.MaxX, r.MaxY);
  }
  // Vertical, as the system has it.
  int32_t GetPageLength(double len) const;
  int32_t GetPageLengthHoriz1(double len) const;
  int32_t GetPageLengthVert1(double len) const;

  // The projection block, the page's element ID (-1 for none), then the rotation and its
  // centre as a list of three floats; a stream without that list loads as angle 0.
  void Load(TReader& reader, TEntity* table) override;
  void Save(TWriter& writer) override;
};

}  // namespace ulmar
