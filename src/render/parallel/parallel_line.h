#pragma once
// The parallel (offset) line of a polyline at a distance to one side, with mitred corners
// or, on the outer side of a corner, arcs whose sagitta is a percentage of the distance.
// The line symbols lay their chains beside a line with it.
#include <cstdint>

#include "geometry/plane/double_coord.h"
#include "model/tools/tool.h"

namespace ulmar {

class TRectEntity;

// Paralel -- "parallel". Input: an entity whose children are coordinates. Output: a new
// TRectEntity of new coordinates, owned by the caller (none for fewer than two points).
class TParalel : public TTool {
  ULMAR_CLASS(TParalel, TTool)

  // A mitre point farther than this many distances from its vertex becomes a bevel.
  static constexpr double kMitreLimit = 5.0;

  // `side` true lays the line on the left of the direction (y up), false on the right.
  void Setup(double distance, bool side, double corner);
  void DoIt() override;

  // P moved by D perpendicular to P-Q, to the side given.
  void VypocitejKrajniBod(const TDoubleCoord& p, const TDoubleCoord& q, bool side);
  void ZpracujABC();
  bool TupyUhel() const;

  int32_t CornerIndex = 0;
  int32_t LastIndex = 0;
  double D = 0;
  bool Side = false;
  double P = 0;
  TDoubleCoord A, B, C, Computed;

private:
  void Append(const TDoubleCoord& point);
  void AppendAt(double angle, double distance);
  double S() const { return Side ? -1.0 : 1.0; }
  void Bevel();

  TRectEntity* result_ = nullptr;
};

}  // namespace ulmar
