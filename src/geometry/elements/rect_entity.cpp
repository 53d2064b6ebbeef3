/*
 * Places an entity by two parts it owns: a rectangle in model coordinates and a reference point
 * kept as fractions of it, 0 at Min and 1 at Max. Both are created on first use. Setting a size or
 * a fraction keeps the absolute reference point where it is: the first recomputes the fraction,
 * the second moves the rectangle. While a model loads, fractions are stored without moving
 * anything. Children widen the rectangle through UpdateRect, and the region tests and streams work
 * from its corners.
 */
#include "geometry/elements/rect_entity.h"

#include <algorithm>

#include "model/core/model_loading.h"
#include "platform/streams/component_stream.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TRectEntity, "geometry")

namespace {

constexpr double kNoExtent = 1e-5;  // the width or height read for an extent of 0
// An extent below this is not divided by. Since 0 is read as 1e-5, the test catches the negative
// extents of an empty rectangle and those too small to divide by.
constexpr double kTinyExtent = 1e-20;

double Extent(double d) { return d == 0 ? kNoExtent : d; }

// Older files carry the width instead of MaxX, and for an extent of 0 the 1e-5 it reads as:
// loaded, that is the extent 0 again.
double LoadedExtent(double d) { return ModelLoading() && d == kNoExtent ? 0 : d; }

// The fraction of the RefPosition table for ix or iy = 0, 1, 2.
constexpr double kFraction[3] = {0, 0.5, 1};

int FractionIndex(double r) {
  for (int i = 0; i < 3; ++i)
    if (r == kFraction[i]) return i;
  return -1;
}

}  // namespace

// The rectangle must be created while ModelLoading holds, because its own construction chooses
// zeros or empty by that; made on first use after loading, it would be empty.
void TRectEntity::AfterConstruction() {
  TOwnerEntity::AfterConstruction();
  // The place of a loaded entity comes from its stored properties, of which a model file
  // leaves out those that are 0: it starts from zeros, not from the empty rectangle.
  if (ModelLoading()) OwnRect();
}

void TRectEntity::BeforeDestruction() {
  // The owners are told while the rectangle still answers: a label notes where its anchor
  // stood.
  LeaveOwners();
  if (rect_) rect_->Free();
  if (ref_) ref_->Free();
  rect_ = nullptr;
  ref_ = nullptr;
  TOwnerEntity::BeforeDestruction();
}

// ---- the rectangle and the reference coordinate ----

TRectangle* TRectEntity::OwnRect() {
  if (!rect_) rect_ = New<TRectangle>();
  return rect_;
}

TCoordinate* TRectEntity::OwnRefCoordinate() {
  // A new point is (0, 0), which as fractions means the Min corner.
  if (!ref_) ref_ = New<T2DCoordinate>();
  return ref_;
}

void TRectEntity::SetOwnRect(TRectangle* r) {
  // The entity owns r from here on, and the rectangle it already has must not be freed. Null is
  // allowed: OwnRect makes a new one at the next request.
  if (r == rect_) return;
  if (rect_) rect_->Free();
  rect_ = r;
  CountCoordinateChange();
}

void TRectEntity::SetOwnRefCoordinate(TCoordinate* c) {
  if (c == ref_) return;
  if (ref_) ref_->Free();
  ref_ = c;
}

TRectangle* TRectEntity::GetRect() { return OwnRect(); }
void TRectEntity::SetRect(TRectangle* r) { SetOwnRect(r); }
TCoordinate* TRectEntity::GetRefCoordinate() { return OwnRefCoordinate(); }
void TRectEntity::SetRefCoordinate(TCoordinate* c) { SetOwnRefCoordinate(c); }
// Creates nothing, unlike GetRefCoordinate, and may answer null.
TCoordinate* TRectEntity::FindRefCoordinate() { return ref_; }

// The fractions stay, so the reference point shifts with the corner: in 0 to 10 at 0.5, MinX = 4
// takes it from 5 to 7.
void TRectEntity::SetMinX(double v) { GetRect()->SetMinX(v); }
void TRectEntity::SetMinY(double v) { GetRect()->SetMinY(v); }

void TRectEntity::SetByDoubleRect(const TDoubleRect& r) {
  SetMinX(r.MinX);
  SetMinY(r.MinY);
  SetMaxX(r.MaxX);
  SetMaxY(r.MaxY);
}

// ---- reference-point arithmetic ----

double TRectEntity::GetWidth() { return Extent(GetMaxX() - GetMinX()); }
double TRectEntity::GetHeight() { return Extent(GetMaxY() - GetMinY()); }

void TRectEntity::SetWidth(double w) {
  w = LoadedExtent(w);
  // Read before MaxX changes, then turned into a fraction of the new width: 0 to 10 at 0.5 has the
  // point at 5, and width 20 leaves it there with fraction 0.25.
  const double ref = GetRefX();
  SetMaxX(GetMinX() + w);
  SetAbsRefX(ref);
}

void TRectEntity::SetHeight(double h) {
  h = LoadedExtent(h);
  const double ref = GetRefY();
  SetMaxY(GetMinY() + h);
  SetAbsRefY(ref);
}

void TRectEntity::SetRelRefX(double r) { SetRelRefCoords(r, GetRelRefY()); }
void TRectEntity::SetRelRefY(double r) { SetRelRefCoords(GetRelRefX(), r); }

void TRectEntity::SetRelRefCoords(double rx, double ry) {
  if (GetRelRefX() == rx && GetRelRefY() == ry) return;
  // A loading model restores the stored fractions next to the stored corners.
  if (ModelLoading()) {
    GetRefCoordinate()->SetX(rx);
    GetRefCoordinate()->SetY(ry);
    return;
  }
  // The old distances are needed after the fractions are overwritten. In 0 to 10, going from 0 to
  // 0.5 changes the distance from 0 to 5, so the rectangle moves by -5 and the point stays at 0.
  const double dx = GetDeltaRefX(), dy = GetDeltaRefY();
  GetRefCoordinate()->SetX(rx);
  GetRefCoordinate()->SetY(ry);
  Move(dx - GetDeltaRefX(), dy - GetDeltaRefY());
}

void TRectEntity::SetDeltaRefX(double d) {
  const double w = GetWidth();
  // A distance from MinX becomes a fraction, 5 of 20 giving 0.25; SetRelRefX then moves the
  // rectangle and not the point.
  SetRelRefX(d == 0 || w < kTinyExtent ? 0 : d / w);
}

void TRectEntity::SetDeltaRefY(double d) {
  const double h = GetHeight();
  SetRelRefY(d == 0 || h < kTinyExtent ? 0 : d / h);
}

void TRectEntity::SetRefX(double x) {
  // An empty rectangle cannot be moved into place, so it collapses onto x. SetRefX(3) leaves the y
  // axis empty, so a following SetRefY(4) takes the same branch and the result is the point (3,
  // 4).
  if (!GetRect()->IsValid()) {
    SetMinX(x);
    SetMaxX(x);
  } else {
    Move(x - GetRefX(), 0);
  }
}

void TRectEntity::SetRefY(double y) {
  if (!GetRect()->IsValid()) {
    SetMinY(y);
    SetMaxY(y);
  } else {
    Move(0, y - GetRefY());
  }
}

void TRectEntity::SetAbsRefX(double x) {
  const double w = GetWidth();
  // The point moves and the rectangle stays. The fraction is not limited: x = 15 in 0 to 10 gives
  // 1.5.
  GetRefCoordinate()->SetX(w < kTinyExtent ? 0 : (x - GetMinX()) / w);
}

void TRectEntity::SetAbsRefY(double y) {
  const double h = GetHeight();
  GetRefCoordinate()->SetY(h < kTinyExtent ? 0 : (y - GetMinY()) / h);
}

std::string TRectEntity::GetHorizAllign() {
  static const char* const words[3] = {"LEFT", "CENTER", "RIGHT"};
  const int i = FractionIndex(GetRelRefX());
  return i < 0 ? "OTHER" : words[i];
}

std::string TRectEntity::GetVertAllign() {
  static const char* const words[3] = {"DOWN", "CENTER", "TOP"};
  const int i = FractionIndex(GetRelRefY());
  return i < 0 ? "OTHER" : words[i];
}

void TRectEntity::SetHorizAllign(const std::string& text) {
  const std::string word = AnsiUpperCase(text);
  // Other words, OTHER among them, change nothing, so setting back what GetHorizAllign answered
  // keeps the place.
  if (word == "LEFT") SetRelRefX(0);
  if (word == "CENTER") SetRelRefX(0.5);
  if (word == "RIGHT") SetRelRefX(1);
}

void TRectEntity::SetVertAllign(const std::string& text) {
  const std::string word = AnsiUpperCase(text);
  if (word == "DOWN") SetRelRefY(0);
  if (word == "CENTER") SetRelRefY(0.5);
  if (word == "TOP") SetRelRefY(1);
}

TRefPosition TRectEntity::GetRefPosition() {
  const int ix = FractionIndex(GetRelRefX()), iy = FractionIndex(GetRelRefY());
  if (ix < 0 || iy < 0) return 0;
  // Numbered up each column, then to the right: left-down is 1, left-top 3, centre-down 4,
  // right-top 9; 0 stands for a point off the table.
  return static_cast<TRefPosition>(1 + 3 * ix + iy);
}

void TRectEntity::SetRefPosition(TRefPosition p) {
  // The top bit is dropped, so 0x85 counts as 5, the centre. A value outside 1 to 9 leaves the
  // point alone.
  p &= 0x7F;
  if (p < 1 || p > 9) return;
  SetRelRefCoords(kFraction[(p - 1) / 3], kFraction[(p - 1) % 3]);
}

// ---- growing, moving and region tests ----

void TRectEntity::UpdateRect(TElement* e) {
  // Run for every vertex added: the class record answers faster than a dynamic_cast.
  if (auto* c = ElementAs<TCoordinate>(e)) {
    GetRect()->UpdateByCoordinate(c);
  } else if (auto* r = ElementAs<TRectEntity>(e)) {
    // A child with an empty rectangle is passed over by UpdateByRectangle. An element of neither
    // kind changes nothing.
    GetRect()->UpdateByRectangle(r->GetRect());
  }
}

void TRectEntity::AddAndUpdateRect(TElement* e) {
  UpdateRect(e);
  AddElement(e);
}

void TRectEntity::Update() {
  // This can widen the rectangle but not shrink it: after a child is removed or moved inward,
  // ResetAndUpdate is needed.
  for (int i = 0; i < ElementsCount(); ++i) UpdateRect(Get(i));
}

void TRectEntity::ResetAndUpdate() {
  // Without children that have a place, the rectangle stays empty afterwards.
  GetRect()->Reset();
  Update();
}

void TRectEntity::Move(double dx, double dy) { GetRect()->Move(dx, dy); }

bool TRectEntity::IsInsideRegion(double x1, double y1, double x2, double y2) {
  // Edges may coincide, and x1 <= x2 and y1 <= y2 are expected. An empty rectangle passes for
  // ordinary regions, since its Min is 1e30 and its Max -1e30.
  return GetMinX() >= x1 && GetMaxX() <= x2 && GetMinY() >= y1 && GetMaxY() <= y2;
}

bool TRectEntity::RegionIsInside(double x1, double y1, double x2, double y2) {
  return GetMinX() <= x1 && GetMaxX() >= x2 && GetMinY() <= y1 && GetMaxY() >= y2;
}

bool TRectEntity::IsOverRegion(double x1, double y1, double x2, double y2) {
  return GetMaxX() >= x1 && GetMinX() <= x2 && GetMaxY() >= y1 && GetMinY() <= y2;
}

bool TRectEntity::PointIsInside(double x, double y) {
  return GetMinX() <= x && x <= GetMaxX() && GetMinY() <= y && y <= GetMaxY();
}

bool TRectEntity::IsOverRegionEx(double x1, double y1, double x2, double y2) {
  return IsOverRegion(x1, y1, x2, y2);
}

bool TRectEntity::IsHit(TCoordinate* c, double tolerance) {
  return c && IsHitByXY(c->GetX(), c->GetY(), tolerance);
}

// The whole inside is a hit, and the tolerance is not used here.
bool TRectEntity::IsHitByXY(double x, double y, double) { return PointIsInside(x, y); }

TDoubleRect TRectEntity::InterSectByRect(const TDoubleRect& r) {
  const TDoubleRect result{std::max(GetMinX(), r.MinX), std::max(GetMinY(), r.MinY),
                           std::min(GetMaxX(), r.MaxX), std::min(GetMaxY(), r.MaxY)};
  // A shared edge is no intersection: 0 to 5 against 5 to 9 gives the default rectangle, although
  // IsOverRegion answers true for it.
  if (result.MinX >= result.MaxX || result.MinY >= result.MaxY) return {};
  return result;
}

double TRectEntity::GetMaxLength() {
  // The corners are subtracted directly, so a single point gives 0 and not the 1e-5 of GetWidth.
  return std::max(GetMaxX() - GetMinX(), GetMaxY() - GetMinY());
}

// ---- copies and streams ----

void TRectEntity::Assign(const TElement* source) {
  auto* other = ElementAs<TRectEntity>(const_cast<TElement*>(source));
  if (!other) return TOwnerEntity::Assign(source);
  Index = other->Index;
  // The duplicate is made before SetRect frees the old rectangle, so assigning an entity to itself
  // works. The reference fractions are not copied.
  SetRect(other->GetRect()->CreateDuplicate());
}

int32_t TRectEntity::GetInstanceSize() {
  return TOwnerEntity::GetInstanceSize() + (rect_ ? rect_->GetInstanceSize() : 0) +
         (ref_ ? ref_->GetInstanceSize() : 0);
}

TElement* TRectEntity::CreateEnvelope() {
  auto* envelope = static_cast<TRectEntity*>(TOwnerEntity::CreateEnvelope());
  // Values are copied, not the pointer, because each entity frees its own rectangle.
  envelope->GetRect()->SetDoubleRect(GetRect()->GetDoubleRect());
  return envelope;
}

void TRectEntity::Load(TReader& reader, TEntity* table) {
  TOwnerEntity::Load(reader, table);
  TRectangle* r = GetRect();
  // Same order as in Save; the reference fractions are not part of this stream.
  r->SetMinX(reader.ReadFloat());
  r->SetMinY(reader.ReadFloat());
  r->SetMaxX(reader.ReadFloat());
  r->SetMaxY(reader.ReadFloat());
}

void TRectEntity::Save(TWriter& writer) {
  TOwnerEntity::Save(writer);
  for (double v : {GetMinX(), GetMinY(), GetMaxX(), GetMaxY()}) writer.WriteFloat(v);
}

void TRectEntity::DescribeProperties(PropertyBuilder<TRectEntity>& b) {
  using E = TRectEntity;
  b.Integer("Index", &E::Index, &E::Index);
  b.Float("MinX", &E::GetMinX, &E::SetMinX);
  b.Float("MinY", &E::GetMinY, &E::SetMinY);
  // The place is stored as the two corners and the relative reference point as they stand:
  // the width and the absolute point derived from them would not set them back exactly.
  b.Float("MaxX", &E::GetMaxX, &E::SetMaxX);
  b.Float("MaxY", &E::GetMaxY, &E::SetMaxY);
  b.Boolean(
       "IsValid", [](E& e) { return e.GetRect()->IsValid(); }, nullptr)
      .StoredNever();
  b.Float("Width", &E::GetWidth, &E::SetWidth).StoredIf(DerivedNotWritten);
  b.Float("Height", &E::GetHeight, &E::SetHeight).StoredIf(DerivedNotWritten);
  b.Float(
       "CenterX", [](E& e) { return e.GetRect()->GetCenter().X; }, nullptr)
      .StoredNever();
  b.Float(
       "CenterY", [](E& e) { return e.GetRect()->GetCenter().Y; }, nullptr)
      .StoredNever();
  // X and AbsRefX read the same number but set different things: X moves the entity, AbsRefX
  // changes the fraction and leaves the corners.
  b.Float("X", &E::GetRefX, &E::SetRefX).StoredNever();
  b.Float("Y", &E::GetRefY, &E::SetRefY).StoredNever();
  b.Float("RelRefX", &E::GetRelRefX, &E::SetRelRefX);
  b.Float("RelRefY", &E::GetRelRefY, &E::SetRelRefY);
  b.Float("DeltaRefX", &E::GetDeltaRefX, &E::SetDeltaRefX).StoredNever();
  b.Float("DeltaRefY", &E::GetDeltaRefY, &E::SetDeltaRefY).StoredNever();
  b.Float("AbsRefX", &E::GetRefX, &E::SetAbsRefX).StoredIf(DerivedNotWritten);
  b.Float("AbsRefY", &E::GetRefY, &E::SetAbsRefY).StoredIf(DerivedNotWritten);
  b.String("HorizAllign", &E::GetHorizAllign, &E::SetHorizAllign).StoredNever();
  b.String("VertAllign", &E::GetVertAllign, &E::SetVertAllign).StoredNever();
  b.Integer<uint8_t>("RefPosition", &E::GetRefPosition, &E::SetRefPosition)
      .TypeName("TRefPosition")
      .StoredNever();
  // A command with no value to read: setting 5 twice moves the entity by 10.
  b.Float("DeltaX", nullptr, [](E& e, double v) { e.Move(v, 0); }).Command();
  b.Float("DeltaY", nullptr, [](E& e, double v) { e.Move(0, v); }).Command();
  // True widens the rectangle over the children without emptying it first; false only empties it.
  b.Boolean("UpdateNoReset", nullptr, [](E& e, bool update) {
     update ? e.Update() : e.GetRect()->Reset();
   }).Command();
  b.Element<TElement>("UpdateByElement", nullptr, &E::UpdateRect).Command();
}

}  // namespace ulmar
