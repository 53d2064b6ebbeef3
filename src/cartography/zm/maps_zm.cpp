/*
 * Computes the corners, names and numbers of ZM map sheets from a fixed table of 1:200 000 grid
 * nodes. SetMap200 takes four nodes as corners, and each finer setter divides the corners of a
 * coarser level, so setters have to be called from the coarsest down. Corners run north-west,
 * north-east, south-west, south-east at every level, which lets one level feed the next.
 * GetNameByCoords searches the same tree for a point and leaves the object on the sheet it finds.
 */
#include "cartography/zm/maps_zm.h"

#include <cmath>
#include <cstdio>

#include "geometry/plane/angles.h"
#include "model/classes/class_definition.h"
#include "model/core/element_handles.h"
#include "platform/application/user_service.h"
#include "platform/exception.h"
#include "platform/numbers/float_text.h"
#include "platform/numbers/numeric.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TMapsZM, "maps_zm")

namespace {

struct Node {
  double X, Y;  // S-JTSK
};

// The 1:200 000 grid nodes 1..58 in rows of ten, west to east; missing ones are zero.
Node NodeOf(int k) {
  static const Node kNodes[59] = {{0, 0},
                                  {909652.431, 898025.984},
                                  {924005.96, 805128.319},
                                  {936890.985, 712015.612},
                                  {948304.295, 618711.076},
                                  {958243.045, 525237.972},
                                  {0, 0},
                                  {0, 0},
                                  {0, 0},
                                  {0, 0},
                                  {0, 0},
                                  {984669.564, 910223.928},
                                  {999206.329, 816140.335},
                                  {1012255.843, 721838.956},
                                  {1023814.856, 627343.298},
                                  {1033880.484, 532676.92},
                                  {1042450.217, 437863.421},
                                  {0, 0},
                                  {0, 0},
                                  {0, 0},
                                  {0, 0},
                                  {1059686.696, 922421.873},
                                  {1074406.698, 827152.352},
                                  {1087620.702, 731662.299},
                                  {1099325.417, 635975.52},
                                  {1109517.92, 540115.869},
                                  {1118195.676, 444107.241},
                                  {1125356.52, 347973.572},
                                  {1130998.67, 251738.83},
                                  {1135120.7, 155427.0},
                                  {0, 0},
                                  {1134703.829, 934619.816},
                                  {1149607.067, 838164.368},
                                  {1162985.561, 741485.642},
                                  {1174835.977, 644607.742},
                                  {1185155.36, 547554.817},
                                  {1193941.137, 450351.061},
                                  {1201191.119, 353020.707},
                                  {1206903.5, 255588.02},
                                  {1211076.85, 158077.29},
                                  {0, 0},
                                  {0, 0},
                                  {1224807.436, 849176.384},
                                  {1238350.418, 751308.986},
                                  {1250346.538, 653239.964},
                                  {1260792.797, 554993.765},
                                  {1269686.596, 456594.881},
                                  {1277025.72, 358067.84},
                                  {1282808.33, 259437.21},
                                  {1287033.0, 160727.58},
                                  {0, 0},
                                  {0, 0},
                                  {0, 0},
                                  {0, 0},
                                  {1325857.1, 661872.19},
                                  {1336430.24, 562432.71},
                                  {1345432.06, 462838.7},
                                  {1352860.32, 363114.98},
                                  {1358713.16, 263286.4}};
  // A number out of range gives the same zero node as a gap in the table, so callers check sheet
  // numbers with Index200OK first.
  return k >= 1 && k <= 58 ? kNodes[k] : Node{0, 0};
}

// S-JTSK X grows southwards and Y westwards, so east is -Y and north is -X: the axes swap as well
// as change sign.
TXY ModelOf(const Node& n) { return {-n.Y, -n.X}; }
TXY Mid(const TXY& a, const TXY& b) { return {(a.X + b.X) / 2, (a.Y + b.Y) / 2}; }
TXY Along(const TXY& a, const TXY& b, double t) {
  return {a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)};
}

// Quarters are numbered like the corners: 1 north-west, 2 north-east, 3 south-west, 4 south-east.
// Quarter q keeps corner q of the parent and reaches to the centre c, and its own corners come out
// in the same order, ready to be divided again.
void Quarter(const TXY (&p)[4], int q, TXY (&out)[4]) {
  const TXY m12 = Mid(p[0], p[1]), m24 = Mid(p[1], p[3]), m34 = Mid(p[2], p[3]),
            m13 = Mid(p[0], p[2]), c = Mid(m12, m34);
  const TXY quarters[4][4] = {
      {p[0], m12, m13, c}, {m12, p[1], c, m24}, {m13, c, p[2], m34}, {c, m24, m34, p[3]}};
  for (int i = 0; i < 4; ++i) out[i] = quarters[q - 1][i];
}

// Cells are numbered 1 to 25 in rows of five from the north-west. For k = 7, c is 2 and r is 1:
// the cell spans 1/5 to 2/5 of the way east and 1/5 to 2/5 of the way south. A multiple of 5
// leaves remainder 0 and belongs to column 5, so k = 25 gives c = 5 and r = 4.
void Cell(const TXY (&p)[4], int k, TXY (&out)[4]) {
  const int c = k % 5 == 0 ? 5 : k % 5;
  const int r = (k - 1) / 5;
  const TXY a = Along(p[0], p[1], (c - 1) / 5.0), b = Along(p[0], p[1], c / 5.0);
  const TXY a2 = Along(p[2], p[3], (c - 1) / 5.0), b2 = Along(p[2], p[3], c / 5.0);
  out[0] = Along(a, a2, r / 5.0);
  out[1] = Along(b, b2, r / 5.0);
  out[2] = Along(a, a2, (r + 1) / 5.0);
  out[3] = Along(b, b2, (r + 1) / 5.0);
}

}  // namespace

// Sheet n needs nodes n, n + 1, n + 10 and n + 11, and each number accepted here has all four.
// Sheet 31 is out because node 41 is a gap. The reverse does not hold: 27 has its four nodes but
// is not accepted.
bool TMapsZM::Index200OK(int32_t n) {
  return (n >= 1 && n <= 4) || (n >= 11 && n <= 15) || (n >= 21 && n <= 26) || (n >= 32 && n <= 35);
}

void TMapsZM::AfterConstruction() {
  TRectEntity::AfterConstruction();
  scale_ = 200000;
  // Grows the element's rectangle over all the sheets, then clears the number so that no sheet is
  // chosen and the name is empty.
  for (int n = 1; n <= 58; ++n) {
    SetMap200(n);
    if (map_[0] == 0) continue;
    for (const TXY& c : corns_[0]) GetRect()->UpdateByXY(c.X, c.Y);
  }
  map_[0] = 0;
}

// A rejected number leaves 0 as the mark of no sheet, and the old corners stay in place. The finer
// levels are not recomputed, so their setters have to be called again after this one.
void TMapsZM::SetMap200(int32_t n) {
  map_[0] = 0;
  if (!Index200OK(n)) return;
  map_[0] = n;
  const int nodes[4] = {n, n + 1, n + 10, n + 11};
  for (int i = 0; i < 4; ++i) corns_[0][i] = ModelOf(NodeOf(nodes[i]));
}

void TMapsZM::SetMap100(int32_t q) {
  map_[1] = 0;
  if (!Index200OK(map_[0]) || q < 1 || q > 4) return;
  map_[1] = q;
  Quarter(corns_[0], q, corns_[1]);
}

void TMapsZM::SetMap50(int32_t q) {
  map_[2] = 0;
  if (!LevelHolds(1) || q < 1 || q > 4) return;
  map_[2] = q;
  Quarter(corns_[1], q, corns_[2]);
}

void TMapsZM::SetMap25(int32_t q) {
  map_[3] = 0;
  if (!LevelHolds(2) || q < 1 || q > 4) return;
  map_[3] = q;
  Quarter(corns_[2], q, corns_[3]);
}

// Cells divide the 1:50 000 sheet directly; the 1:25 000 level is a separate branch and need not
// be set.
void TMapsZM::SetMap10(int32_t k) {
  map_[4] = 0;
  if (!LevelHolds(2) || k < 1 || k > 25) return;
  map_[4] = k;
  Cell(corns_[2], k, corns_[4]);
}

int TMapsZM::LevelOfScale() const {
  switch (scale_) {
    case 200000: return 0;
    case 100000: return 1;
    case 25000: return 3;
    case 10000: return 4;
    // Any other scale is treated as 1:50 000.
    default: return 2;
  }
}

double TMapsZM::GetXCorn(int i) { return i >= 1 && i <= 4 ? Corners()[i - 1].X : 0; }
double TMapsZM::GetYCorn(int i) { return i >= 1 && i <= 4 ? Corners()[i - 1].Y : 0; }

double TMapsZM::GetZMCenterX() {
  return (GetXCorn(1) + GetXCorn(2) + GetXCorn(3) + GetXCorn(4)) / 4;
}
double TMapsZM::GetZMCenterY() {
  return (GetYCorn(1) + GetYCorn(2) + GetYCorn(3) + GetYCorn(4)) / 4;
}

// Taken from the south edge, from corner 3 to corner 4.
double TMapsZM::GetAngle() { return ATan2M(GetXCorn(4) - GetXCorn(3), GetYCorn(4) - GetYCorn(3)); }

// Numbers 12, 3 and 4 give "12" at 200000, "12-3" at 100000 and "12-34" at 50000. A quarter 2 at
// 25000 gives "12-342", and a cell 7 at 10000 gives "12-34-07".
std::string TMapsZM::GetMapName() {
  if (!Index200OK(map_[0])) return {};
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", map_[0]);
  std::string name = buf;
  if (scale_ < 200000) name += "-" + std::to_string(map_[1]);
  if (scale_ < 100000) name += std::to_string(map_[2]);
  if (scale_ == 25000) name += std::to_string(map_[3]);
  if (scale_ == 10000) {
    std::snprintf(buf, sizeof buf, "%02d", map_[4]);
    name += std::string("-") + buf;
  }
  return name;
}

// Reads the 1:10 000 form by position: in "12-34-07" the digits stand at 0, 3, 4 and 6, and the
// characters at 2 and 5 are not checked. The levels before a field that fails to convert keep
// their new numbers.
void TMapsZM::SetMapName(const std::string& name) {
  scale_ = 10000;
  auto field = [&name](size_t from, size_t count) {
    // substr throws std::out_of_range for a start past the end, which the handler below does not
    // catch, so a short name passes an empty text instead.
    return static_cast<int32_t>(StrToInt(from < name.size() ? name.substr(from, count) : ""));
  };
  try {
    SetMap200(field(0, 2));
    SetMap100(field(3, 1));
    SetMap50(field(4, 1));
    SetMap10(field(6, 2));
  } catch (const EConvertError&) {
    ShowMessage("Špatné jméno mapy ZM: " + name);
  }
}

std::string TMapsZM::GetNameByCoords(double x, double y) {
  // A NaN fails every comparison, which the corner test would take as inside.
  if (!std::isfinite(x) || !std::isfinite(y)) return {};
  // 35 is the highest number Index200OK accepts. Going down only inside a sheet that holds the
  // point keeps the search short: with one match per level, a 1:10 000 sheet takes at most 4 + 4 +
  // 25 tests below its 1:200 000 sheet. The setters change this object's own numbers, also when
  // nothing is found.
  for (int n = 1; n <= 35; ++n) {
    SetMap200(n);
    if (map_[0] == 0 || !InsideLevel(0, x, y)) continue;
    if (scale_ > 100000) return GetMapName();
    for (int q1 = 1; q1 <= 4; ++q1) {
      SetMap100(q1);
      if (!InsideLevel(1, x, y)) continue;
      if (scale_ > 50000) return GetMapName();
      for (int q2 = 1; q2 <= 4; ++q2) {
        SetMap50(q2);
        if (!InsideLevel(2, x, y)) continue;
        if (scale_ == 25000) {
          for (int q3 = 1; q3 <= 4; ++q3) {
            SetMap25(q3);
            if (InsideLevel(3, x, y)) return GetMapName();
          }
        } else if (scale_ == 10000) {
          for (int k = 1; k <= 25; ++k) {
            SetMap10(k);
            if (InsideLevel(4, x, y)) return GetMapName();
          }
        } else {
          return GetMapName();
        }
      }
    }
  }
  return {};
}

void TMapsZM::DescribeProperties(PropertyBuilder<TMapsZM>& b) {
  using Z = TMapsZM;
  b.Integer("Color", &Z::Color, &Z::Color).TypeName("TColor");
  b.Float("PenWidth", &Z::PenWidth, &Z::PenWidth);
  b.Enum<TPenStyle>("PenStyle", &Z::PenStyle, &Z::PenStyle);
  b.Integer("Scale", &Z::GetScale, &Z::SetScale);
  // Listed from the coarsest sheet down, the order in which the setters depend on each other.
  b.Integer("Map200", &Z::GetMap200, &Z::SetMap200);
  b.Integer("Map100", &Z::GetMap100, &Z::SetMap100);
  b.Integer("Map50", &Z::GetMap50, &Z::SetMap50);
  b.Integer("Map25", &Z::GetMap25, &Z::SetMap25);
  b.Integer("Map10", &Z::GetMap10, &Z::SetMap10);
  b.Float("ZMCenterX", &Z::GetZMCenterX, nullptr).StoredNever();
  b.Float("ZMCenterY", &Z::GetZMCenterY, nullptr).StoredNever();
  // Follows from the scale and the sheet numbers; its setter would also force the scale to 10000.
  b.String("MapName", &Z::GetMapName, &Z::SetMapName).StoredNever();
  b.Float("Angle", &Z::GetAngle, nullptr).StoredNever();
}

std::string GetZMName(double x, double y, double scale) {
  // Tests the rounded value, because 2147483647.6 rounds to a number that int32_t cannot hold.
  if (!FitsIn<int32_t>(std::nearbyint(scale))) return {};
  ElementPtr<TMapsZM> zm(New<TMapsZM>());
  zm->SetScale(RoundTo<int32_t>(scale));
  return zm->GetNameByCoords(x, y);
}

}  // namespace ulmar
