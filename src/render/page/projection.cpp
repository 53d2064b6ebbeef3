/*
 * Derives per-axis factors and an origin from centre, scale and page, and converts points,
 * rectangles and lengths between model and page with them. Setters of the page projection end in
 * ChangeProjection, which recomputes kx, ky, kmax, X0 and Y0 together. These are a snapshot: after
 * the page's rectangle, resolution or clip changes, SetPage or another setter has to run before
 * conversions follow. The rotation is stored, copied and streamed here, but no conversion applies
 * it.
 */
#include "render/page/projection.h"

#include <cmath>
#include <limits>

#include "model/core/entity.h"
#include "model/core/model_loading.h"
#include "platform/streams/binary_io.h"
#include "platform/streams/component_stream.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TProjection, "Page")
ULMAR_DEFINE_CLASS(TPageProjection, "Page")

namespace {

// Rounded half to even after clamping to the 32-bit range; a value that is no number
// (an arithmetic fault) gives 0.
int32_t ClampRound(double v) {
  if (std::isnan(v)) return 0;
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  if (v <= lo) return std::numeric_limits<int32_t>::min();
  if (v >= hi) return std::numeric_limits<int32_t>::max();
  // The limits are handled above because casting a double outside the int32_t range is undefined.
  // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int32_t>(std::nearbyint(v));
}

// len / k rounded; 0 when k is 0 or the result leaves the 32-bit range.
int32_t LengthInPixels(double len, double k) {
  if (k == 0) return 0;
  const double r = std::nearbyint(len / k);
  // The negated range test also catches NaN, for which both comparisons are false. Unlike
  // ClampRound, a length too large gives 0, not the limit.
  if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
    return 0;
  return static_cast<int32_t>(r);
}

}  // namespace

// ---- TProjection ----

void TProjection::SetAngle(double angle) {
  Angle = angle;
  // A loaded view brings its own rotation centre.
  if (ModelLoading()) return;
  // Filled only while unset, so moving the centre later leaves the rotation centre where the first
  // call put it.
  if (RotateCenter_X == 0 && RotateCenter_Y == 0) {
    RotateCenter_X = Center_X;
    RotateCenter_Y = Center_Y;
  }
}

bool TProjection::GetIsOK() const {
  if (Center_X == 0 && Center_Y == 0) return false;
  // NaN fails the first comparison and infinity the second, so neither passes as a scale.
  return Scale > 0 && Scale < 1e30;
}

// Not const: reading an unset value stores the default in the object.
double TProjection::GetVirtualScale() {
  if (VirtualScale == 0) VirtualScale = 5000;
  return VirtualScale;
}

void TProjection::Assign(const TElement* source) {
  // The const is cast away because GetVirtualScale may write its default into the source.
  auto* other = dynamic_cast<TProjection*>(const_cast<TElement*>(source));
  if (!other) return TOwnerElement::Assign(source);
  // The setters come first because in a page projection they recompute the derived values for this
  // object's own page. The copies below then replace them with the source's values, until the next
  // setter call recomputes them.
  SetCenterPoint({other->Center_X, other->Center_Y});
  SetScale(other->Scale);
  VirtualScale = other->GetVirtualScale();
  kx = other->kx;
  ky = other->ky;
  kmax = other->kmax;
  X0 = other->X0;
  Y0 = other->Y0;
  Angle = other->Angle;
  RotateCenter_X = other->RotateCenter_X;
  RotateCenter_Y = other->RotateCenter_Y;
}

void TProjection::Load(TReader& reader, TEntity* table) {
  TOwnerElement::Load(reader, table);
  BinaryReader& in = reader.Stream();
  // The order must match Save. Y0 is not in the block; TPageProjection::Load obtains it through
  // SetPage.
  Center_X = in.ReadLE<double>();
  Center_Y = in.ReadLE<double>();
  Scale = in.ReadLE<double>();
  VirtualScale = in.ReadLE<double>();
  kx = in.ReadLE<double>();
  ky = in.ReadLE<double>();
  kmax = in.ReadLE<double>();
  X0 = in.ReadLE<double>();
}

void TProjection::Save(TWriter& writer) {
  TOwnerElement::Save(writer);
  BinaryWriter& out = writer.Stream();
  for (double v : {Center_X, Center_Y, Scale, VirtualScale, kx, ky, kmax, X0})
    out.WriteLE<double>(v);
}

void TProjection::DescribeProperties(PropertyBuilder<TProjection>& b) {
  // Scale and centre go through the virtual setters so that the derived values follow; the
  // rotation centre and VirtualScale feed none of them and are written directly.
  b.Float("Scale", &TProjection::Scale, [](TProjection& p, double v) { p.SetScale(v); });
  b.Float("Angle", &TProjection::Angle, &TProjection::SetAngle);
  b.Float("RotateCenter_X", &TProjection::RotateCenter_X, &TProjection::RotateCenter_X);
  b.Float("RotateCenter_Y", &TProjection::RotateCenter_Y, &TProjection::RotateCenter_Y);
  b.Float("VirtualScale", &TProjection::GetVirtualScale, &TProjection::VirtualScale);
  b.Float("Center_X", &TProjection::Center_X, [](TProjection& p, double v) { p.SetCenterX(v); });
  b.Float("Center_Y", &TProjection::Center_Y, [](TProjection& p, double v) { p.SetCenterY(v); });
  b.Boolean("IsOK", &TProjection::GetIsOK, nullptr);
  b.Float("ModelMinX", &TProjection::GetModelMinX, nullptr).StoredNever();
  b.Float("ModelMinY", &TProjection::GetModelMinY, nullptr).StoredNever();
  b.Float("ModelMaxX", &TProjection::GetModelMaxX, nullptr).StoredNever();
  b.Float("ModelMaxY", &TProjection::GetModelMaxY, nullptr).StoredNever();
}

// ---- TPageProjection ----

void TPageProjection::ChangeProjection(const TDoubleCoord& centre, double scale, T_Page* page) {
  Center_X = centre.X;
  Center_Y = centre.Y;
  Scale = scale;
  Page = page;
  if (!page) {
    // Without a page nothing converts: every model-to-page conversion gives 0.
    kx = ky = kmax = 0;
    // With factors of 0, GetModelX and GetModelY return the centre for any pixel.
    X0 = Center_X;
    Y0 = Center_Y;
    return;
  }
  int32_t pcx = 0, pcy = 0;
  if (page->ClipActive && page->ClipCentered) {
    const TRect& c = page->ClipRect;
    // Half the size is added to the clip's own offset: Left 100 and Right 301 give 100 + 201 / 2 =
    // 200, the half pixel being dropped.
    pcx = c.Left + (c.Right - c.Left) / 2;
    pcy = c.Top + (c.Bottom - c.Top) / 2;
  } else {
    pcx = (page->Rect.Right - page->Rect.Left) / 2;
    pcy = (page->Rect.Bottom - page->Rect.Top) / 2;
  }
  // A page without resolution gives no factors rather than infinite ones.
  kx = page->HRes > 0 ? Scale / page->HRes : 0;
  // Scale 1000 at 4000 device units per metre gives 0.25 model units per pixel.
  ky = page->VRes > 0 ? Scale / page->VRes : 0;
  kmax = kx < ky ? ky : kx;
  // Chosen so that pixel (pcx, pcy) maps to the centre. With factors 0.25, centre (5000, 2000) and
  // pixel (400, 300), X0 is 4900 and Y0 is 2075; y is added because rows grow downwards.
  X0 = Center_X - pcx * kx;
  Y0 = pcy * ky + Center_Y;
}

void TPageProjection::SetPage(T_Page* page) { ChangeProjection({Center_X, Center_Y}, Scale, page); }

void TPageProjection::ChangeProjectionByRect(const TDoubleRect& r, T_Page* page) {
  // The page goes first since SetModelView reads its size and resolution. If the rectangle is then
  // refused, the old centre and scale stay in force on the new page.
  SetPage(page);
  SetModelView(r);
}

void TPageProjection::ChangeProjectionByRectangle(TRectangle* r, T_Page* page) {
  if (!r) return SetPage(page);
  ChangeProjectionByRect({r->GetMinX(), r->GetMinY(), r->GetMaxX(), r->GetMaxY()}, page);
}

TDoubleRect TPageProjection::GetModelView() {
  T_Page* page = Page.Get();
  if (!page) return {X0, Y0, X0, Y0};
  const TRect& r = page->Rect;
  // The bottom row supplies MinY and the top row MaxY, as page y runs against model y.
  return {GetModelX(r.Left), GetModelY(r.Bottom), GetModelX(r.Right), GetModelY(r.Top)};
}

TDoubleRect TPageProjection::GetCLipModelView() {
  T_Page* page = Page.Get();
  if (!page || !page->ClipActive) return GetModelView();
  const TRect& r = page->ClipRect;
  return {GetModelX(r.Left), GetModelY(r.Bottom), GetModelX(r.Right), GetModelY(r.Top)};
}

// This and the next three setters replace one part and pass the others on unchanged. They work
// without a page too: the value is kept for a later SetPage.
void TPageProjection::SetCenterPoint(const TDoubleCoord& centre) {
  ChangeProjection(centre, Scale, Page.Get());
}
void TPageProjection::SetCenterX(double x) { ChangeProjection({x, Center_Y}, Scale, Page.Get()); }
void TPageProjection::SetCenterY(double y) { ChangeProjection({Center_X, y}, Scale, Page.Get()); }
void TPageProjection::SetScale(double scale) {
  ChangeProjection({Center_X, Center_Y}, scale, Page.Get());
}

void TPageProjection::SetModelView(const TDoubleRect& view) {
  T_Page* page = Page.Get();
  // Written as !(x > 0) so that a NaN resolution is refused as well; the divisions below rely on
  // these tests.
  if (!page || page->Rect.Right <= 0 || page->Rect.Bottom <= 0 || !(page->HRes > 0) ||
      !(page->VRes > 0))
    return;
  TDoubleRect r = view;
  double w = r.MaxX - r.MinX;
  double h = r.MaxY - r.MinY;
  // An empty rectangle (min 1e30, max -1e30) would mirror the view.
  if (!std::isfinite(w) || !std::isfinite(h) || w < 0 || h < 0) return;
  // Both extents must be 0. A horizontal or vertical line stays as it is, and its non-zero extent
  // decides the scale.
  if (w == 0 && h == 0) {
    r = {r.MinX - 0.5, r.MinY - 0.5, r.MinX + 0.5, r.MinY + 0.5};
    w = h = 1;
  }
  // Right / HRes is the page width in metres. 800 by 600 pixels at 4000 per metre are 0.2 by 0.15
  // m, so a view of 100 by 90 gives sx 500 and sy 600. Taking 600 shows 120 by 90, while 500 would
  // cut off the height.
  const double sx = w / (page->Rect.Right / page->HRes);
  const double sy = h / (page->Rect.Bottom / page->VRes);
  const double scale = sx <= sy ? sy : sx;
  ChangeProjection({r.MinX + w / 2, r.MinY + h / 2}, scale, page);
}

void TPageProjection::SetClipModelView(const TDoubleRect& r) {
  if (T_Page* page = Page.Get()) page->SetClipRegion(GetPageRect(r));
}

TDoubleCoord TPageProjection::GetModelPoint(int32_t px, int32_t py) const {
  return {GetModelX(px), GetModelY(py)};
}

TDoubleRect TPageProjection::GetModelRect(int32_t left, int32_t top, int32_t right,
                                          int32_t bottom) const {
  return {GetModelX(left), GetModelY(bottom), GetModelX(right), GetModelY(top)};
}

T2DCoordinate* TPageProjection::GetModelPointElement(int32_t px, int32_t py) const {
  T2DCoordinate* point = New<T2DCoordinate>();
  point->X = GetModelX(px);
  point->Y = GetModelY(py);
  return point;
}

int32_t TPageProjection::GetPageX(double x) const {
  if (kx == 0) return 0;
  return ClampRound((x - X0) / kx);
}

int32_t TPageProjection::GetPageY(double y) const {
  if (ky == 0) return 0;
  return ClampRound((Y0 - y) / ky);
}

TPoint TPageProjection::GetPagePoint(double x, double y) const {
  // One missing factor zeroes both coordinates, although GetPageX or GetPageY alone could still
  // convert its own axis.
  if (kx == 0 || ky == 0) return {0, 0};
  return {GetPageX(x), GetPageY(y)};
}

TRect TPageProjection::GetPageRect(double minX, double minY, double maxX, double maxY) const {
  // The top edge comes from maxY, the larger model y.
  const TPoint topLeft = GetPagePoint(minX, maxY);
  const TPoint bottomRight = GetPagePoint(maxX, minY);
  return {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
}

int32_t TPageProjection::GetPageLength(double len) const { return LengthInPixels(len, ky); }
int32_t TPageProjection::GetPageLengthHoriz1(double len) const { return LengthInPixels(len, kx); }
int32_t TPageProjection::GetPageLengthVert1(double len) const { return LengthInPixels(len, ky); }

void TPageProjection::Load(TReader& reader, TEntity* table) {
  TProjection::Load(reader, table);
  const int32_t pageId = reader.Stream().ReadLE<int32_t>();
  // The position is tested first so that NextValue does not look beyond the end of a stream that
  // stops after the page ID.
  if (reader.Position() < reader.Size() && reader.NextValue() == vaList) {
    reader.ReadListBegin();
    Angle = reader.ReadFloat();
    RotateCenter_X = reader.ReadFloat();
    RotateCenter_Y = reader.ReadFloat();
    reader.ReadListEnd();
  } else {
    Angle = RotateCenter_X = RotateCenter_Y = 0;
  }
  if (pageId >= 0) {
    if (!table) throw EReadError(kInvalidPropertyValue);
    // Recomputes the derived values just read, Y0 included, so the page's rectangle and resolution
    // must already be in place. An ID of another kind of element casts to null and leaves the
    // factors at 0.
    SetPage(dynamic_cast<T_Page*>(table->Get(pageId)));
  }
}

void TPageProjection::Save(TWriter& writer) {
  TProjection::Save(writer);
  T_Page* page = Page.Get();
  writer.Stream().WriteLE<int32_t>(page ? page->ID : -1);
  // The rotation after the block: no record of the stream starts with a list.
  writer.WriteListBegin();
  writer.WriteFloat(Angle);
  writer.WriteFloat(RotateCenter_X);
  writer.WriteFloat(RotateCenter_Y);
  writer.WriteListEnd();
}

}  // namespace ulmar
