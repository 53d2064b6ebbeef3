/*
 * Builds and finds the sheets of a nested grid and computes their names from coordinates. The root
 * TSMO holds the SMO-50 sheets; SMO-10, SMO-5 and SMO-2 sheets nest in the columns of the sheet
 * above, while SMO-25 sheets are direct children of an SMO-50. Columns count westward and rows
 * southward from the north-east corner, in units of one SMO-5, so an SMO-50 has 0 to 9 of both and
 * an SMO-10 starts at even numbers. Finding a sheet needs it to have been made, but its name needs
 * only the SMO-50 around the point. Neighbours are found by asking the root at a shifted centre.
 */
#include "cartography/sheets/smo.h"

#include <algorithm>
#include <cmath>

#include "cartography/sheets/smo_sheet_list.h"
#include "cartography/wcs/wcs_world.h"
#include "model/classes/class_definition.h"
#include "model/text/path_helpers.h"
#include "model/world/world.h"
#include "platform/streams/component_stream.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TSMO_2, "smo")
ULMAR_DEFINE_CLASS(TSMO_5, "smo")
ULMAR_DEFINE_CLASS(TSMO_10, "smo")
ULMAR_DEFINE_CLASS(TSMO_25, "smo")
ULMAR_DEFINE_CLASS(TSMO_50, "smo")
ULMAR_DEFINE_CLASS(TSMO, "smo")

namespace {

std::string CR(int32_t c, int32_t r) { return std::to_string(c) + "-" + std::to_string(r); }
// Gives the number of the SMO-10 that holds an SMO-5 column or row: 7 gives 6 and 6 stays 6.
int32_t Even(int32_t v) { return v - v % 2; }
// Rounded to nearest (ties to even), then divided.
int32_t RoundDiv(double v, int32_t step, int32_t max) {
  // With a step of 2500, 2499.6 rounds to 2500 and gives 1, while 2499.4 gives 0. The clamp turns
  // a distance of 25000, which gives 10, into 9 when max is 9, and a negative result into 0.
  const auto n = static_cast<int64_t>(std::nearbyint(v)) / step;
  return static_cast<int32_t>(std::clamp<int64_t>(n, 0, max));
}
// i is 0 for the east half and j is 0 for the north half, so 1 is north-west, 2 north-east, 3
// south-west and 4 south-east.
int32_t Smo2Number(int32_t i, int32_t j) {
  if (i == 0) return j == 0 ? 2 : 4;
  return j == 0 ? 1 : 3;
}
template <class T>
T* FindByCR(TSpaceTree* parent, int32_t c, int32_t r) {
  // Walks the columns of the tree and returns the first sheet of type T with both numbers. The
  // cast also accepts classes derived from T, and a null column is skipped.
  for (int i = 0; i < parent->GetColumnCount(); ++i) {
    TSpaces* column = parent->GetColumn(i);
    for (int k = 0; column && k < column->ElementsCount(); ++k) {
      auto* s = dynamic_cast<T*>(column->GetSpace(k));
      if (s && s->Col == c && s->Row == r) return s;
    }
  }
  return nullptr;
}
// Places a sheet by its north-east corner, the corner from which columns and rows are counted.
void Place(TSpaceTree* s, double maxX, double maxY, double w, double h) {
  s->SetByDoubleRect({maxX - w, maxY - h, maxX, maxY});
}

}  // namespace

// ---- TSMO_2 ----

std::string TSMO_2::GetColRowText() {
  // A sheet can have several owners, so they are tried in turn until one leads up to an SMO-5.
  // Sheet 2 in SMO-5 7-4 gives "7-4 / 2"; without an SMO-5 above, the text is empty.
  TSMO_5* five = nullptr;
  for (int i = 0; i < GetOwnersCount() && !five; ++i)
    if (TEntity* owner = GetOwnerEntity(i))
      five = dynamic_cast<TSMO_5*>(owner->FindClassInOwners(TSMO_5::StaticClass()));
  return five ? five->GetColRowText() + " / " + std::to_string(Cislo) : std::string();
}

// Calls f with the root and the sheet's centre moved by whole sheet sizes. SheetWidth and
// SheetHeight are virtual, so the step fits the level: 2500 m sideways for an SMO-5. Starting from
// the centre lands in the middle of the neighbour, far from borders where rounding could pick
// another sheet. Without a root, or on the root itself, the result is null or an empty string.
template <class F>
auto TSMO_2::Beside(double dx, double dy, F f) -> decltype(f(nullptr, 0.0, 0.0)) {
  TSMO* root = GetSMO();
  if (!root || root == this) return {};
  const TDoubleCoord c = GetRect()->GetCenter();
  return f(root, c.X + dx * SheetWidth(), c.Y + dy * SheetHeight());
}

#define ULMAR_SMO_NEIGHBOUR(Side, DX, DY)                                                       \
  TMapSpace* TSMO_2::Get##Side##MapSpace() {                                                    \
    return Beside(DX, DY, [this](TSMO* r, double x, double y) { return SheetAt(r, x, y); });    \
  }                                                                                             \
  std::string TSMO_2::Get##Side##MSName() {                                                     \
    return Beside(DX, DY, [this](TSMO* r, double x, double y) { return NameAt(r, x, y); });     \
  }                                                                                             \
  std::string TSMO_2::Get##Side##MSFullName() {                                                 \
    return Beside(DX, DY, [this](TSMO* r, double x, double y) { return FullNameAt(r, x, y); }); \
  }
// Y grows northward and X eastward, so Top adds a height and Left subtracts a width. The methods
// generated here serve the larger levels too, through their overrides of SheetAt, NameAt and
// FullNameAt.
ULMAR_SMO_NEIGHBOUR(Top, 0, 1)
ULMAR_SMO_NEIGHBOUR(Bottom, 0, -1)
ULMAR_SMO_NEIGHBOUR(Left, -1, 0)
ULMAR_SMO_NEIGHBOUR(Right, 1, 0)
#undef ULMAR_SMO_NEIGHBOUR

TMapSpace* TSMO_2::SheetAt(TSMO* root, double x, double y) { return root->GetSMO_2(x, y); }
// Names come from arithmetic inside the SMO-50, so a neighbour can have a name while SheetAt gives
// null because that sheet was not made.
std::string TSMO_2::NameAt(TSMO* root, double x, double y) { return root->GetSMO_2Name(x, y); }
std::string TSMO_2::FullNameAt(TSMO* root, double x, double y) {
  return root->GetSMO_2FullName(x, y);
}

TSMO_2* TSMO_2::ColRowCopy() {
  auto* copy = static_cast<TSMO_2*>(PlainCopy());
  copy->Col = Col;
  copy->Row = Row;
  return copy;
}

TMapSpace* TSMO_2::GetSelfCopyWithDetail() {
  // The copy keeps the runtime class, so the MakeDetail called below is that of the sheet's own
  // level.
  TSMO_2* copy = ColRowCopy();
  // An SMO-25 finds the SMO-5 sheets to link through the root.
  if (copy->Is<TSMO_25>())
    if (TSMO* root = GetSMO()) root->AddElement(copy);
  copy->MakeDetail();
  // The name is blanked only after the detail is made, because an SMO-5 builds the names of its
  // SMO-2 sheets from its own name.
  copy->SetName(" ");
  return copy;
}

// Reads two 32-bit little-endian integers straight from the stream; the order must match
// WriteColRow.
void TSMO_2::ReadColRow(TReader& reader) {
  Col = reader.Stream().ReadLE<int32_t>();
  Row = reader.Stream().ReadLE<int32_t>();
}

void TSMO_2::WriteColRow(TWriter& writer) {
  writer.Stream().WriteLE<int32_t>(Col);
  writer.Stream().WriteLE<int32_t>(Row);
}

void TSMO_2::Load(TReader& reader, TEntity* table) {
  TMapSpace::Load(reader, table);
  ReadColRow(reader);
}

void TSMO_2::Save(TWriter& writer) {
  TMapSpace::Save(writer);
  WriteColRow(writer);
}

void TSMO_2::DescribeProperties(PropertyBuilder<TSMO_2>& b) {
  b.Integer("Col", &TSMO_2::Col, &TSMO_2::Col);
  b.Integer("Row", &TSMO_2::Row, &TSMO_2::Row);
}

// ---- TSMO_5 ----

std::string TSMO_5::GetColRowText() { return CR(Col, Row); }
TSMO_2* TSMO_5::Create_SMO_2() { return New<TSMO_2>(); }

TSMO_2* TSMO_5::Add_SMO_2_ByCR(int32_t i, int32_t j) {
  // Returns the sheet with this number if it exists, so repeated calls add no duplicates. For (1,
  // 0) the number is 1 and the new sheet's east edge lies 1250 m west of the parent's, which makes
  // it the north-west quarter.
  const int32_t number = Smo2Number(i, j);
  for (int k = 0; k < GetColumnCount(); ++k)
    for (int n = 0; GetColumn(k) && n < GetColumn(k)->ElementsCount(); ++n)
      if (auto* s = dynamic_cast<TSMO_2*>(GetColumn(k)->GetSpace(n)); s && s->Cislo == number)
        return s;
  TSMO_2* sheet = Create_SMO_2();
  Place(sheet, GetMaxX() - (i != 0 ? 1250 : 0), GetMaxY() - (j != 0 ? 1000 : 0), 1250, 1000);
  sheet->Cislo = number;
  sheet->SetName(GetName() + " / " + std::to_string(number));
  sheet->SetZkratka(GetZkratka());
  AddSpace(sheet);
  return sheet;
}

void TSMO_5::MakeDetail() {
  Add_SMO_2_ByCR(0, 0);
  Add_SMO_2_ByCR(0, 1);
  Add_SMO_2_ByCR(1, 0);
  Add_SMO_2_ByCR(1, 1);
}

// TSMO_2::Load has already read Col and Row, and Save writes the pair twice to match. The second
// read belongs to the stored form of this class and those derived from it; dropping it on one side
// alone would shift what follows.
void TSMO_5::Load(TReader& reader, TEntity* table) {
  TSMO_2::Load(reader, table);
  ReadColRow(reader);
}

void TSMO_5::Save(TWriter& writer) {
  TSMO_2::Save(writer);
  WriteColRow(writer);
}

TMapSpace* TSMO_5::SheetAt(TSMO* root, double x, double y) { return root->GetSMO_5(x, y); }
std::string TSMO_5::NameAt(TSMO* root, double x, double y) { return root->GetSMO_5Name(x, y); }
std::string TSMO_5::FullNameAt(TSMO* root, double x, double y) {
  return root->GetSMO_5FullName(x, y);
}

// ---- TSMO_10 ----

TSMO_5* TSMO_10::Create_SMO_5() { return New<TSMO_5>(); }
TSMO_5* TSMO_10::Find_SMO_5_ByCR(int32_t c, int32_t r) { return FindByCR<TSMO_5>(this, c, r); }

TSMO_5* TSMO_10::Add_SMO_5_ByCR(int32_t c, int32_t r) {
  if (TSMO_5* found = Find_SMO_5_ByCR(c, r)) return found;
  TSMO_5* sheet = Create_SMO_5();
  // An odd column is the west half of the SMO-10 and an odd row the south half: 7-4 starts 2500 m
  // west of the east edge and level with the north edge. Only parity is used, so c and r must be
  // numbers that belong to this SMO-10.
  Place(sheet, GetMaxX() - (c % 2 ? 2500 : 0), GetMaxY() - (r % 2 ? 2000 : 0), 2500, 2000);
  sheet->Col = c;
  sheet->Row = r;
  sheet->SetName(GetZkratka() + " " + CR(c, r));
  sheet->SetZkratka(GetZkratka());
  AddSpace(sheet);
  return sheet;
}

// Relies on Col and Row being even, as Add_SMO_10_ByCR sets them: 6-4 gets 6-4, 6-5, 7-4 and 7-5.
void TSMO_10::MakeDetail() {
  Add_SMO_5_ByCR(Col, Row);
  Add_SMO_5_ByCR(Col, Row + 1);
  Add_SMO_5_ByCR(Col + 1, Row);
  Add_SMO_5_ByCR(Col + 1, Row + 1);
}

TMapSpace* TSMO_10::SheetAt(TSMO* root, double x, double y) { return root->GetSMO_10(x, y); }
std::string TSMO_10::NameAt(TSMO* root, double x, double y) { return root->GetSMO_10Name(x, y); }
std::string TSMO_10::FullNameAt(TSMO* root, double x, double y) {
  return root->GetSMO_10FullName(x, y);
}

// ---- TSMO_25 ----

std::string TSMO_25::GetColRowText() { return "25-" + std::to_string(Cislo); }

void TSMO_25::Make5Detail() {
  TSMO* root = GetSMO();
  if (!root) return;
  // The point 10 m inside the south-west corner is clear of the borders shared with other sheets,
  // so the lookup finds the SMO-50 around this one.
  TSMO_50* fifty = root->GetSMO_50(GetMinX() + 10, GetMinY() + 10);
  if (!fifty) return;
  // Goes through the 5 by 5 block that starts at Col, Row. Even() finds the parent: 5-0 lies in
  // SMO-10 4-0. SMO-5 sheets not made yet are skipped, so they must exist before this call.
  for (int32_t c = Col; c <= Col + 4; ++c)
    for (int32_t r = Row; r <= Row + 4; ++r)
      if (TSMO_10* ten = fifty->Find_SMO_10_ByCR(Even(c), Even(r)))
        if (TSMO_5* five = ten->Find_SMO_5_ByCR(c, r)) AddElement(five);
}

TMapSpace* TSMO_25::SheetAt(TSMO* root, double x, double y) { return root->GetSMO_25(x, y); }
std::string TSMO_25::NameAt(TSMO* root, double x, double y) { return root->GetSMO_25Name(x, y); }
std::string TSMO_25::FullNameAt(TSMO* root, double x, double y) {
  return root->GetSMO_25FullName(x, y);
}

// ---- TSMO_50 ----

TSMO_10* TSMO_50::Create_SMO_10() { return New<TSMO_10>(); }
TSMO_25* TSMO_50::Create_SMO_25() { return New<TSMO_25>(); }
// Matches exact numbers only. SMO-10 sheets carry even ones, so an odd column or row finds
// nothing.
TSMO_10* TSMO_50::Find_SMO_10_ByCR(int32_t c, int32_t r) { return FindByCR<TSMO_10>(this, c, r); }

TSMO_10* TSMO_50::Add_SMO_10_ByCR(int32_t c, int32_t r) {
  c = Even(c);
  r = Even(r);
  if (TSMO_10* found = Find_SMO_10_ByCR(c, r)) return found;
  TSMO_10* sheet = Create_SMO_10();
  // Two SMO-5 columns make one SMO-10: for 6-4 the east edge is 3 * 5000 = 15000 m west of the
  // SMO-50's, and the north edge 2 * 4000 = 8000 m south.
  Place(sheet, GetMaxX() - (c / 2) * 5000.0, GetMaxY() - (r / 2) * 4000.0, 5000, 4000);
  sheet->Col = c;
  sheet->Row = r;
  sheet->SetName(GetZkratka() + " " + CR(c, r));
  sheet->SetZkratka(GetZkratka());
  AddSpace(sheet);
  return sheet;
}

// The same numbers serve both calls: 7-4 first finds or makes SMO-10 6-4, then SMO-5 7-4 inside
// it.
TSMO_5* TSMO_50::Add_SMO_5_ByCR(int32_t c, int32_t r) {
  return Add_SMO_10_ByCR(c, r)->Add_SMO_5_ByCR(c, r);
}

// Columns 5 to 9 are the west half and rows 0 to 4 the north half. So 7-4 lies in quarter 1, 2-2
// in 2, 7-8 in 3 and 2-8 in 4.
int32_t TSMO_50::Get25From5(int32_t c, int32_t r) {
  if (c > 4 && r < 5) return 1;
  if (c > 4) return 3;
  if (r < 5) return 2;
  return 4;
}

// Makes a new sheet on each call; Add_SMO_25_ByCR is the one that first looks for an existing
// sheet. n must be 1 to 4, as another number gets no rectangle and no Col or Row.
TSMO_25* TSMO_50::Add_SMO_25_ByNo(int32_t n) {
  TSMO_25* sheet = Create_SMO_25();
  const double midX = GetMinX() + 12500, midY = GetMinY() + 10000;
  switch (n) {
    case 1: sheet->SetByDoubleRect({GetMinX(), midY, midX, GetMaxY()}); break;
    case 2: sheet->SetByDoubleRect({midX, midY, GetMaxX(), GetMaxY()}); break;
    case 3: sheet->SetByDoubleRect({GetMinX(), GetMinY(), midX, midY}); break;
    case 4: sheet->SetByDoubleRect({midX, GetMinY(), GetMaxX(), midY}); break;
    default: break;
  }
  // The first SMO-5 column and row of each quarter, indexed by its number; entry 0 only fills the
  // place. Quarter 3, in the south-west, starts at 5-5. Make5Detail counts its block from these
  // values, so they must agree with Get25From5.
  static constexpr int32_t kFirst[5][2] = {{0, 0}, {5, 0}, {0, 0}, {5, 5}, {0, 5}};
  if (n >= 1 && n <= 4) {
    sheet->Col = kFirst[n][0];
    sheet->Row = kFirst[n][1];
  }
  sheet->Cislo = n;
  sheet->SetName(GetZkratka() + "25-" + std::to_string(n));
  sheet->SetZkratka(GetZkratka());
  // Inserted as a direct child and not through AddSpace; Find_SMO_25 searches the direct children.
  InsertElement(0, sheet);
  return sheet;
}

TSMO_25* TSMO_50::Find_SMO_25(int32_t n) {
  for (int i = 0; i < ElementsCount(); ++i)
    if (auto* s = dynamic_cast<TSMO_25*>(Get(i)); s && s->Cislo == n) return s;
  return nullptr;
}

TSMO_25* TSMO_50::Add_SMO_25_ByCR(int32_t c, int32_t r) {
  const int32_t n = Get25From5(c, r);
  if (TSMO_25* found = Find_SMO_25(n)) return found;
  return Add_SMO_25_ByNo(n);
}

// The 100 calls make 25 sheets, because Add_SMO_10_ByCR rounds to even numbers and returns a sheet
// that is already there. Calling this again therefore adds nothing.
void TSMO_50::Make10Detail() {
  for (int32_t c = 0; c <= 9; ++c)
    for (int32_t r = 0; r <= 9; ++r) Add_SMO_10_ByCR(c, r);
}

void TSMO_50::Make25Detail() {
  for (int32_t n = 1; n <= 4; ++n) Add_SMO_25_ByNo(n);
}

void TSMO_50::MakeDetail() {
  Make10Detail();
  Make25Detail();
}

// The cast holds because ColRowCopy creates an object of this sheet's own class.
TMapSpace* TSMO_50::GetSelfCopyWithDetail10() {
  auto* copy = static_cast<TSMO_50*>(ColRowCopy());
  copy->Make10Detail();
  copy->SetName(" ");
  return copy;
}

TMapSpace* TSMO_50::GetSelfCopyWithDetail25() {
  auto* copy = static_cast<TSMO_50*>(ColRowCopy());
  copy->Make25Detail();
  copy->SetName(" ");
  return copy;
}

void TSMO_50::DescribeProperties(PropertyBuilder<TSMO_50>& b) {
  b.Element<TMapSpace>("SelfCopyWithDetail10", &TSMO_50::GetSelfCopyWithDetail10, nullptr)
      .StoredNever();
  b.Element<TMapSpace>("SelfCopyWithDetail25", &TSMO_50::GetSelfCopyWithDetail25, nullptr)
      .StoredNever();
}

TMapSpace* TSMO_50::SheetAt(TSMO* root, double x, double y) { return root->GetSMO_50(x, y); }
std::string TSMO_50::NameAt(TSMO* root, double x, double y) { return root->GetSMO_50Name(x, y); }
std::string TSMO_50::FullNameAt(TSMO* root, double x, double y) {
  return root->GetSMO_50FullName(x, y);
}

// ---- TSMO ----

void TSMO::AfterConstruction() {
  TSMO_50::AfterConstruction();
  // Takes the coordinate system with ID 1 when the world is a TWCSWorld. The reference is weak and
  // may be empty, so Add_SMO_50_ByName tests it before use.
  if (auto* world = dynamic_cast<TWCSWorld*>(World)) wcs_ = world->GetIDWCS(1);
}

TSMO_50* TSMO::Create_SMO_50() { return New<TSMO_50>(); }
void TSMO::Add_SMO_50(TSMO_50* sheet) { AddSpace(sheet); }

TSMO_50* TSMO::Add_SMO_50_ByName(int32_t col, int32_t row, const std::string& abbrev,
                                 const std::string& name) {
  // The corners are first set in positive S-JTSK metres and then converted in place. Column 30,
  // row 50 covers 750000 to 775000 and 1000000 to 1020000.
  TSMO_50* sheet = Create_SMO_50();
  TRectangle* r = sheet->GetRect();
  r->SetMinX(col * 25000.0);
  r->SetMinY(row * 20000.0);
  r->SetMaxX(col * 25000.0 + 25000);
  r->SetMaxY(row * 20000.0 + 20000);
  if (TWCS* wcs = wcs_.Get()) {
    wcs->RecalculateToICS(r->GetMin());
    wcs->RecalculateToICS(r->GetMax());
  } else {  // S-JTSK without a world: the axes negated
    r->SetDoubleRect({-r->GetMinX(), -r->GetMinY(), -r->GetMaxX(), -r->GetMaxY()});
  }
  // Negating swaps the corners: in the example X would run from -750000 to -775000. Sorting makes
  // -775000 the minimum again, as the arithmetic from GetMaxX and GetMaxY requires.
  r->Sort();
  sheet->Col = col;
  sheet->Row = row;
  sheet->SetName(name);
  sheet->SetZkratka(abbrev);
  Add_SMO_50(sheet);
  return sheet;
}

TSMO_50* TSMO::Get_SMO_50_ByName(const std::string& name) {
  // The unsigned char parameter matters, since tolower is undefined for negative char values.
  // Letters are lowered byte by byte under the current C locale.
  auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char ch) { return std::tolower(ch); });
    return s;
  };
  for (int i = 0; i < GetColumnCount(); ++i)
    for (int k = 0; GetColumn(i) && k < GetColumn(i)->ElementsCount(); ++k)
      if (auto* s = dynamic_cast<TSMO_50*>(GetColumn(i)->GetSpace(k));
          s && lower(s->GetName()) == lower(name))
        return s;
  return nullptr;
}

// Compares exactly, letter case included. SetZkratka keeps only the first four characters, so a
// longer text matches no sheet.
TSMO_50* TSMO::Get_SMO_50_ByAbbrev(const std::string& abbrev) {
  for (int i = 0; i < GetColumnCount(); ++i)
    for (int k = 0; GetColumn(i) && k < GetColumn(i)->ElementsCount(); ++k)
      if (auto* s = dynamic_cast<TSMO_50*>(GetColumn(i)->GetSpace(k));
          s && s->GetZkratka() == abbrev)
        return s;
  return nullptr;
}

// Makes the SMO-10 and SMO-5 when needed, but not the SMO-50: an unknown Zkratka gives null.
TSMO_5* TSMO::Add_SMO_5_ByAbbrev(int32_t c, int32_t r, const std::string& abbrev) {
  TSMO_50* sheet = Get_SMO_50_ByAbbrev(abbrev);
  return sheet ? sheet->Add_SMO_5_ByCR(c, r) : nullptr;
}

TSMO_50* TSMO::GetSMO_50(double x, double y) {
  return dynamic_cast<TSMO_50*>(FindSpaceByCoord(x, y));
}
// The last argument is the depth below the root: 1 would be the SMO-50 sheets, 2 is the SMO-10 and
// 3 the SMO-5.
TSMO_10* TSMO::GetSMO_10(double x, double y) {
  return dynamic_cast<TSMO_10*>(FindLevelSpace(x, y, 2));
}
TSMO_5* TSMO::GetSMO_5(double x, double y) {
  return dynamic_cast<TSMO_5*>(FindLevelSpace(x, y, 3));
}
TSMO_2* TSMO::GetSMO_2(double x, double y) {
  TSMO_5* five = GetSMO_5(x, y);
  return five ? dynamic_cast<TSMO_2*>(five->FindSpaceByCoord(x, y)) : nullptr;
}
// SMO-25 sheets are not in the columns, so the quarter is computed from the point and then looked
// up by number. The result is null if that quarter was not made.
TSMO_25* TSMO::GetSMO_25(double x, double y) {
  TSMO_50* sheet = GetSMO_50(x, y);
  if (!sheet) return nullptr;
  int32_t c = 0, r = 0;
  ColRowAt(sheet, x, y, c, r);
  return sheet->Find_SMO_25(Get25From5(c, r));
}

// A point 19000 m west and 8100 m south of the SMO-50's north-east corner gives 19000 / 2500 = 7
// and 8100 / 2000 = 4, so 7-4.
void TSMO::ColRowAt(TSMO_50* sheet, double x, double y, int32_t& c, int32_t& r) {
  // Rounded first, so that a point just short of a border takes the next number; a point
  // just inside the sheet's minimum would reach a column or row 10 that does not exist.
  c = RoundDiv(sheet->GetMaxX() - x, 2500, 9);
  r = RoundDiv(sheet->GetMaxY() - y, 2000, 9);
}

// Continues inside SMO-5 c-r. In 7-4, the point 19000 m west and 8100 m south is 1500 m and 100 m
// from that sheet's corner, which gives i = 1, j = 0 and number 1.
int32_t TSMO::Smo2NumberAt(TSMO_50* sheet, int32_t c, int32_t r, double x, double y) {
  const int32_t i = RoundDiv(sheet->GetMaxX() - 2500.0 * c - x, 1250, 1);
  const int32_t j = RoundDiv(sheet->GetMaxY() - 2000.0 * r - y, 1000, 1);
  return Smo2Number(i, j);
}

std::string TSMO::GetSMO_50Name(double x, double y) {
  TSMO_50* sheet = GetSMO_50(x, y);
  return sheet ? sheet->GetName() : std::string();
}

// Short and Full are expressions pasted into the bodies, so they may use sheet, c, r, x and y.
// Outside the SMO-50 sheets the short name is empty and the full name is "Není".
#define ULMAR_SMO_NAMES(Level, Short, Full)                        \
  std::string TSMO::GetSMO_##Level##Name(double x, double y) {     \
    TSMO_50* sheet = GetSMO_50(x, y);                              \
    if (!sheet) return {};                                         \
    int32_t c = 0, r = 0;                                          \
    ColRowAt(sheet, x, y, c, r);                                   \
    return Short;                                                  \
  }                                                                \
  std::string TSMO::GetSMO_##Level##FullName(double x, double y) { \
    TSMO_50* sheet = GetSMO_50(x, y);                              \
    if (!sheet) return "Není";                                     \
    int32_t c = 0, r = 0;                                          \
    ColRowAt(sheet, x, y, c, r);                                   \
    return sheet->GetFullName() + Full;                            \
  }
// For a point in SMO-5 7-4 the short names are the Zkratka followed by "25-1", " 6-4" and " 7-4"
// for levels 25, 10 and 5.
ULMAR_SMO_NAMES(25, sheet->GetZkratka() + "25-" + std::to_string(Get25From5(c, r)),
                "25-" + std::to_string(Get25From5(c, r)))
ULMAR_SMO_NAMES(10, sheet->GetZkratka() + " " + CR(Even(c), Even(r)), "  " + CR(Even(c), Even(r)))
ULMAR_SMO_NAMES(5, sheet->GetZkratka() + " " + CR(c, r), "  " + CR(c, r))
ULMAR_SMO_NAMES(2,
                sheet->GetZkratka() + " " + CR(c, r) + " / " +
                    std::to_string(Smo2NumberAt(sheet, c, r, x, y)),
                "  " + CR(c, r) + " / " + std::to_string(Smo2NumberAt(sheet, c, r, x, y)))
#undef ULMAR_SMO_NAMES

std::string TSMO::GetSMO_50FullName(double x, double y) {
  TSMO_50* sheet = GetSMO_50(x, y);
  return sheet ? sheet->GetFullName() : "Není";
}

void TSMO::GetSMONamesByCoord(double x, double y, std::string& n50, std::string& n25,
                              std::string& n10, std::string& n5, std::string& n2) {
  n50 = n10 = n5 = n2 = " ";
  TSMO_50* sheet = GetSMO_50(x, y);
  if (!sheet) return;
  int32_t c = 0, r = 0;
  ColRowAt(sheet, x, y, c, r);
  n50 = sheet->GetName();
  // Only the quarter's digit is returned here, and n2 below is only a tail such as " / 1" that can
  // follow n5.
  n25 = std::to_string(Get25From5(c, r));
  n10 = GetSMO_10Name(x, y);
  n5 = GetSMO_5Name(x, y);
  n2 = " / " + std::to_string(Smo2NumberAt(sheet, c, r, x, y));
}

void TSMO::ReadSheetList(const std::string& path) {
  try {
    ReadSmoSheetList(path, [this](const TSmoSheetRecord& rec) {
      Add_SMO_50_ByName(rec.Col, rec.Row, rec.Abbrev, rec.Name);
    });
  } catch (Exception& error) {
    // Puts the path in front of the message; the bare throw passes on the same exception object
    // with its type unchanged.
    error.SetMessage(path + ": " + error.Message());
    throw;
  }
}

// True reads the list at once; false does nothing, and sheets already made stay.
void TSMO::SetAutoCreate50(bool on) {
  if (on) ReadSheetList(GetAbsolutePath("MAPLSMO.TXT"));
}

// Makes the full grid in the SMO-50 sheets that overlap the entity, then frees the parts that do
// not. An element without a rectangle, or a root without spaces, changes nothing.
void TSMO::CreateDetailByEntity(TElement* e, bool fives) {
  auto* entity = dynamic_cast<TRectEntity*>(e);
  if (!entity || GetNoSpaces()) return;
  TRectangle* area = entity->GetRect();
  for (int i = 0; i < GetColumnCount(); ++i) {
    TSpaces* column = GetColumn(i);
    if (!column || !column->GetRect()->IsOverlap(area)) continue;
    for (int k = 0; k < column->ElementsCount(); ++k) {
      auto* fifty = dynamic_cast<TSMO_50*>(column->GetSpace(k));
      if (!fifty || !fifty->GetRect()->IsOverlap(area)) continue;
      // Sheets made earlier go through the same test below, so those outside the area are freed as
      // well.
      fifty->Make10Detail();
      for (int32_t c = 9; c >= 0; --c)
        for (int32_t r = 9; r >= 0; --r) {
          // Each sheet is looked up by number again, so freeing one does not upset the loop. Odd
          // numbers find nothing and are passed over.
          TSMO_10* ten = fifty->Find_SMO_10_ByCR(c, r);
          if (!ten) continue;
          // An SMO-10 sits in a column of the tree, not directly in the SMO-50, so it is freed
          // through that column.
          TSpaces* owner = dynamic_cast<TSpaces*>(ten->FindOwnerClass(TSpaces::StaticClass()));
          if (!ten->GetRect()->IsOverlap(area)) {
            if (owner) owner->FreeElement(ten);
            continue;
          }
          if (!fives) continue;
          // Makes the four SMO-5 sheets, after which the loops free those outside the area: in
          // SMO-10 6-4 they check 7-5, 7-4, 6-5 and 6-4.
          ten->MakeDetail();
          for (int32_t cc = ten->Col + 1; cc >= ten->Col; --cc)
            for (int32_t rr = ten->Row + 1; rr >= ten->Row; --rr) {
              TSMO_5* five = ten->Find_SMO_5_ByCR(cc, rr);
              if (!five || five->GetRect()->IsOverlap(area)) continue;
              if (auto* col5 = dynamic_cast<TSpaces*>(five->FindOwnerClass(TSpaces::StaticClass())))
                col5->FreeElement(five);
            }
        }
    }
  }
}

// These properties have no getter; writing one runs the action.
void TSMO::DescribeProperties(PropertyBuilder<TSMO>& b) {
  b.String("SMO50ByScript", nullptr, &TSMO::SetSMO50ByScript).Command();
  b.Boolean("AutoCreate50", nullptr, &TSMO::SetAutoCreate50).Command();
  b.Element<TElement>("Create10DetailByEntity", nullptr, &TSMO::Create10DetailByEntity).Command();
  b.Element<TElement>("Create5DetailByEntity", nullptr, &TSMO::Create5DetailByEntity).Command();
}

}  // namespace ulmar
