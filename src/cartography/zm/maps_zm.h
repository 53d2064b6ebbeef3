#pragma once
// One sheet of the state base map (ZM) at 1:200 000 down to 1:10 000: its number on every
// level, the four corners per level from the table of 1:200 000 grid nodes, its name, centre
// and tilt, and the sheet at a model point.
//
// Sheet 16 is not a sheet: its north-east node is missing from the node table, so it would
// be a degenerate quadrilateral stretching to the origin. No point search names it and the
// element's rectangle does not reach for it.
#include <cstdint>
#include <string>

#include "geometry/elements/drawing_enums.h"
#include "geometry/elements/rect_entity.h"
#include "geometry/plane/quadrilateral.h"
#include "platform/canvas/color.h"

namespace ulmar {

using TZMCorners = TXY[4];  // 1 north-west, 2 north-east, 3 south-west, 4 south-east

class TMapsZM : public TRectEntity {
  ULMAR_CLASS(TMapsZM, TRectEntity)

  TColor Color = clBlack;
  double PenWidth = 0;
  TPenStyle PenStyle = psSolid;

  // Scale 200000; the rectangle grows over every valid 1:200 000 sheet.
  void AfterConstruction() override;

  static bool Index200OK(int32_t n);

  int32_t GetScale() const { return scale_; }
  void SetScale(int32_t s) { scale_ = s; }  // any value
  int32_t GetMap200() const { return map_[0]; }
  int32_t GetMap100() const { return map_[1]; }
  int32_t GetMap50() const { return map_[2]; }
  int32_t GetMap25() const { return map_[3]; }
  int32_t GetMap10() const { return map_[4]; }
  // Each resets its number, then takes n and the corners when the level above holds a sheet
  // and n is in range.
  void SetMap200(int32_t n);
  void SetMap100(int32_t q);
  void SetMap50(int32_t q);
  void SetMap25(int32_t q);
  void SetMap10(int32_t k);

  // Corner i (1..4) of the level Scale names (1:50 000 for any other scale); 0 outside 1..4.
  double GetXCorn(int i);
  double GetYCorn(int i);
  const TZMCorners& Corners() { return corns_[LevelOfScale()]; }
  // The corners of a level: 0 for 1:200 000 .. 4 for 1:10 000.
  const TZMCorners& LevelCorners(int level) const { return corns_[level]; }
  double GetZMCenterX();
  double GetZMCenterY();
  // Direction of the lower edge, corner 3 to corner 4, in (0, 2pi].
  double GetAngle();

  // Like 12, 12-2, 12-23, 12-234, 12-23-05 by Scale; empty without a valid 1:200 000 sheet.
  std::string GetMapName();
  // Reads a 1:10 000 name (Scale becomes 10000); a name that is no name is told to the user.
  void SetMapName(const std::string& name);
  // The name of the sheet at the current Scale that contains the point, or empty; the
  // numbers stay at the sheet found.
  std::string GetNameByCoords(double x, double y);

  static void DescribeProperties(PropertyBuilder<TMapsZM>& b);

private:
  int LevelOfScale() const;
  bool LevelHolds(int level) const { return map_[level] >= 1 && map_[level] <= 4; }
  bool InsideLevel(int level, double x, double y) { return InsideCorns(x, y, corns_[level]); }

  int32_t scale_ = 200000;
  int32_t map_[5] = {0, 0, 0, 0, 0};
  TXY corns_[5][4] = {};
};

// The name of the sheet at the point at that scale (rounded half to even), or empty; empty
// also for a point or a scale that is not a finite number.
std::string GetZMName(double x, double y, double scale);

}  // namespace ulmar
