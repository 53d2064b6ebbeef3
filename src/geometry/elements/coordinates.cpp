/*
 * Points and the bounding rectangle copy, stream and publish themselves here. The base point works
 * through virtual getters and setters, so its code serves the derived points, which hold the
 * values. Each Load and Save calls its parent first and then handles its own part, so a 3D point
 * is streamed as element data, CS, X, Y, Z, and both directions must keep that order. The
 * rectangle reaches its corners through GetMin and GetMax, grows by the UpdateBy methods, and
 * counts as having a place once IsValid answers true.
 */
#include "geometry/elements/coordinates.h"

#include <algorithm>
#include <cmath>

#include "model/core/model_loading.h"
#include "platform/streams/component_stream.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TCoordinate, "geometry")
ULMAR_DEFINE_CLASS(T2DCoordinate, "geometry")
ULMAR_DEFINE_CLASS(T3DCoordinate, "geometry")
ULMAR_DEFINE_CLASS(TRectangle, "geometry")

// ---- coordinates ----

TCoordinate* TCoordinate::CreateDuplicate() {
  auto* copy = static_cast<TCoordinate*>(ClassType()->Create());
  copy->SetX(GetX());
  copy->SetY(GetY());
  // Z is copied for any point class: one without a Z of its own answers -1.0 here and ignores the
  // SetZ.
  copy->SetZ(GetZ());
  copy->CS = CS;
  return copy;
}

TDoubleRect TCoordinate::GetRegion() { return {GetX(), GetY(), GetX(), GetY()}; }

TElement* TCoordinate::CreateEnvelope() {
  auto* envelope = static_cast<TCoordinate*>(TElement::CreateEnvelope());
  envelope->SetX(GetX());
  envelope->SetY(GetY());
  envelope->SetZ(GetZ());
  return envelope;
}

void TCoordinate::Load(TReader& reader, TEntity* table) {
  TElement::Load(reader, table);
  CS = static_cast<uint8_t>(reader.ReadInteger());
}

void TCoordinate::Save(TWriter& writer) {
  TElement::Save(writer);
  writer.WriteInteger(CS);
}

void TCoordinate::DescribeProperties(PropertyBuilder<TCoordinate>& b) {
  b.Integer<uint8_t>("CS", &TCoordinate::CS, &TCoordinate::CS);
  // The getters and setters are virtual, so these entries reach the overrides of the derived
  // class; the 2D point needs no description of its own.
  b.Float("X", &TCoordinate::GetX, &TCoordinate::SetX);
  b.Float("Y", &TCoordinate::GetY, &TCoordinate::SetY);
}

void T2DCoordinate::Load(TReader& reader, TEntity* table) {
  TCoordinate::Load(reader, table);
  X = reader.Stream().ReadLE<double>();
  Y = reader.Stream().ReadLE<double>();
}

void T2DCoordinate::Save(TWriter& writer) {
  TCoordinate::Save(writer);
  writer.Stream().WriteLE<double>(X);
  writer.Stream().WriteLE<double>(Y);
}

void T3DCoordinate::Load(TReader& reader, TEntity* table) {
  T2DCoordinate::Load(reader, table);
  Z = reader.ReadFloat();
}

void T3DCoordinate::Save(TWriter& writer) {
  T2DCoordinate::Save(writer);
  writer.WriteFloat(Z);
}

void T3DCoordinate::DescribeProperties(PropertyBuilder<T3DCoordinate>& b) {
  b.Float("Z", &T3DCoordinate::GetZ, &T3DCoordinate::SetZ);
}

// ---- rectangle ----

void TRectangle::AfterConstruction() {
  TElement::AfterConstruction();
  // A model file leaves out the values that are 0, so a loaded rectangle starts from zeros;
  // from the empty rectangle a corner at 0 would come back as 1e30.
  if (ModelLoading()) {
    SetDoubleRect({0, 0, 0, 0});
  } else {
    Reset();
  }
}

void TRectangle::BeforeDestruction() {
  if (min_) min_->Free();
  if (max_) max_->Free();
  // Cleared before the base class runs, so that a size query from there would find null and not a
  // freed point.
  min_ = max_ = nullptr;
  TElement::BeforeDestruction();
}

void TRectangle::SetMin(TCoordinate* c) {
  // Freeing the corner already held would destroy the point being set; it may have new values, so
  // it is still sorted. c must not be the other corner as well, since each is freed separately.
  if (c == min_) return Sort();
  if (min_) min_->Free();
  min_ = c;
  // Replacing the pointer writes no coordinate value, so the change has to be counted by hand.
  CountCoordinateChange();
  Sort();
}

void TRectangle::SetMax(TCoordinate* c) {
  if (c == max_) return Sort();
  if (max_) max_->Free();
  max_ = c;
  CountCoordinateChange();
  Sort();
}

void TRectangle::Sort() {
  // The fields are tested directly, since GetMin and GetMax would create the missing corner. Each
  // axis is swapped alone: Min (5, 1) and Max (2, 8) become (2, 1) and (5, 8).
  if (!min_ || !max_) return;
  if (max_->GetX() < min_->GetX()) {
    const double x = min_->GetX();
    min_->SetX(max_->GetX());
    max_->SetX(x);
  }
  if (max_->GetY() < min_->GetY()) {
    const double y = min_->GetY();
    min_->SetY(max_->GetY());
    max_->SetY(y);
  }
}

void TRectangle::Reset() { SetDoubleRect({kEmpty, kEmpty, -kEmpty, -kEmpty}); }

void TRectangle::SetDoubleRect(const TDoubleRect& r) {
  SetMinX(r.MinX);
  SetMinY(r.MinY);
  SetMaxX(r.MaxX);
  SetMaxY(r.MaxY);
}

namespace {

// Min <= Max on both axes and every value strictly below the empty marker in magnitude.
bool ValidRect(const TDoubleRect& r) {
  if (r.MinX > r.MaxX || r.MinY > r.MaxY) return false;
  // NaN passes the order test above, as its comparisons are false; the negated form here rejects
  // it.
  for (double v : {r.MinX, r.MinY, r.MaxX, r.MaxY})
    if (!(std::fabs(v) < TRectangle::kEmpty)) return false;
  return true;
}

}  // namespace

bool TRectangle::IsValid() { return ValidRect(GetDoubleRect()); }

TDoubleCoord TRectangle::GetCenter() {
  const TDoubleRect r = GetDoubleRect();
  // The empty rectangle answers (0, 0), because -1e30 + 1e30 cancels, so the result alone does not
  // tell that there is a place.
  return {(r.MaxX - r.MinX) / 2 + r.MinX, (r.MaxY - r.MinY) / 2 + r.MinY};
}

TDoubleRect TRectangle::GetDoubleRect() { return {GetMinX(), GetMinY(), GetMaxX(), GetMaxY()}; }

TDoubleRect TRectangle::AsDoubleRect() {
  const TDoubleRect r = GetDoubleRect();
  return {r.MinX - 10.0, r.MinY - 10.0, r.MaxX + 10.0, r.MaxY + 10.0};
}

void TRectangle::UpdateByXY(double x, double y) {
  // As min and max would have it, without writing back the corners that stay.
  TCoordinate* min = GetMin();
  TCoordinate* max = GetMax();
  // Two separate tests and no else: on an empty rectangle one point has to set both corners, so
  // (3, 4) gives Min = Max = (3, 4). A NaN changes nothing.
  if (x < min->GetX()) min->SetX(x);
  if (max->GetX() < x) max->SetX(x);
  if (y < min->GetY()) min->SetY(y);
  if (max->GetY() < y) max->SetY(y);
}

void TRectangle::UpdateByCoordinate(TCoordinate* c) {
  if (c) UpdateByXY(c->GetX(), c->GetY());
}

void TRectangle::UpdateByDoubleRect(const TDoubleRect& r) {
  // r is not tested, unlike in UpdateByRectangle: the empty rectangle given here would stretch
  // this one from -1e30 to 1e30.
  UpdateByXY(r.MinX, r.MinY);
  UpdateByXY(r.MaxX, r.MaxY);
}

void TRectangle::UpdateByRectangle(TRectangle* other) {
  if (!other) return;
  // Read once: IsValid reads the same corners.
  const TDoubleRect r = other->GetDoubleRect();
  if (!ValidRect(r)) return;
  UpdateByXY(r.MinX, r.MinY);
  UpdateByXY(r.MaxX, r.MaxY);
}

double TRectangle::Dimension() { return std::max(GetWidth(), GetHeight()); }

void TRectangle::Move(double dx, double dy) {
  // An empty rectangle stays empty under ordinary moves, since such a step is lost in rounding at
  // 1e30.
  SetMinX(GetMinX() + dx);
  SetMaxX(GetMaxX() + dx);
  SetMinY(GetMinY() + dy);
  SetMaxY(GetMaxY() + dy);
}

void TRectangle::Grow(double dx, double dy) {
  const double w = std::max(0.0, GetWidth() + dx);
  const double h = std::max(0.0, GetHeight() + dy);
  // Max is placed from Min with the new size, then half the change is taken back: 0 to 10 grown by
  // 2 becomes 0 to 12, then -1 to 11, still centred on 5.
  SetMaxX(GetMinX() + w);
  SetMaxY(GetMinY() + h);
  Move(-dx / 2, -dy / 2);
}

void TRectangle::GrowbyKoef(double k) {
  // Grow changes the size by its arguments, so the whole difference goes to it.
  const double w = GetWidth(), h = GetHeight();
  // A width of 10 with k = 1.5 passes 5 to Grow.
  Grow(w * k - w, h * k - h);
}

bool TRectangle::IsOverlap(TRectangle* other) {
  if (!other) return false;
  // The four ways to lie apart are ruled out; 0 to 5 and 5 to 9 overlap.
  return !(GetMinX() > other->GetMaxX()) && !(GetMaxX() < other->GetMinX()) &&
         !(GetMinY() > other->GetMaxY()) && !(GetMaxY() < other->GetMinY());
}

TRectangle* TRectangle::CreateDuplicate() {
  auto* copy = static_cast<TRectangle*>(ClassType()->Create());
  // The values go into the copy's own corners, so the two rectangles share no point to free.
  copy->SetDoubleRect(GetDoubleRect());
  return copy;
}

void TRectangle::Assign(const TElement* source) {
  // The cast drops const because the getters may create a missing corner.
  if (auto* other = dynamic_cast<const TRectangle*>(source))
    SetDoubleRect(const_cast<TRectangle*>(other)->GetDoubleRect());
}

TElement* TRectangle::CreateEnvelope() { return CreateDuplicate(); }

int32_t TRectangle::GetInstanceSize() {
  return TElement::GetInstanceSize() + (min_ ? min_->GetInstanceSize() : 0) +
         (max_ ? max_->GetInstanceSize() : 0);
}

void TRectangle::Load(TReader& reader, TEntity* table) {
  TElement::Load(reader, table);
  // The order is that of Save, and the corners are taken as they come, without sorting.
  SetMinX(reader.ReadFloat());
  SetMinY(reader.ReadFloat());
  SetMaxX(reader.ReadFloat());
  SetMaxY(reader.ReadFloat());
}

void TRectangle::Save(TWriter& writer) {
  TElement::Save(writer);
  for (double v : {GetMinX(), GetMinY(), GetMaxX(), GetMaxY()}) writer.WriteFloat(v);
}

void TRectangle::DescribeProperties(PropertyBuilder<TRectangle>& b) {
  b.Float("MinX", &TRectangle::GetMinX, &TRectangle::SetMinX);
  b.Float("MinY", &TRectangle::GetMinY, &TRectangle::SetMinY);
  b.Float("MaxX", &TRectangle::GetMaxX, &TRectangle::SetMaxX);
  b.Float("MaxY", &TRectangle::GetMaxY, &TRectangle::SetMaxY);
  // Both setters compute Max from the Min of that moment, so MinX and MinY must be in place before
  // a stored size is applied.
  b.Float("Height", &TRectangle::GetHeight, &TRectangle::SetHeight).StoredIf(DerivedNotWritten);
  b.Float("Width", &TRectangle::GetWidth, &TRectangle::SetWidth).StoredIf(DerivedNotWritten);
}

}  // namespace ulmar
