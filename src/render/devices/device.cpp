/*
 * Holds the behaviour shared by drawing devices: the page and projection they convert with, pen
 * widths in model units, the view rotation and actions called by name. A device builds its own
 * page and projection on construction, and the forwarding device swaps them for its target's when
 * the target is set. From then on its conversions use the target's projection while its drawing
 * calls go to the target. The target, page and projection are held weakly, so they are looked up
 * and tested at each use.
 */
#include "render/devices/device.h"

#include <algorithm>
#include <cmath>

#include "geometry/plane/angles.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TDevice, "Device")
ULMAR_DEFINE_CLASS(TDevice_Device, "Device")
ULMAR_DEFINE_CLASS(TDevices, "Device")

// ---- TDevice ----

void TDevice::AfterConstruction() {
  TOwnerEntity::AfterConstruction();
  T_Page* page = New<T_Page>();
  TPageProjection* projection = New<TPageProjection>();
  // The device owns both as children; page_ and projection_ only refer to them and can become
  // null.
  AddElement(page);
  AddElement(projection);
  page_ = page;
  projection_ = projection;
}

// Changes the references only. The page and projection made in AfterConstruction remain children,
// but Page() and Projection() no longer return them.
void TDevice::UsePageAndProjection(T_Page* page, TPageProjection* projection) {
  page_ = page;
  projection_ = projection;
}

void TDevice::PrepareForPolyPolygon(TEntity*, std::vector<TPoint>& points,
                                    std::vector<int32_t>& counts, int32_t& bytes, int32_t& rings) {
  // The caller's containers may hold an earlier area, so they are emptied and both totals zeroed:
  // no rings means nothing to draw.
  points.clear();
  counts.clear();
  bytes = 0;
  rings = 0;
}

// Goes through the virtual move and line calls, so a device that overrides just those two still
// gets its rows. The forwarding device relies on this: a span with X0 = 2, X1 = 5, Y = 7 reaches
// its target as a move to (2, 7) and a line to (5, 7).
void TDevice::RowLinesToDevice(std::span<const Span> spans) {
  for (const Span& s : spans) {
    MoveToDevice(s.X0, s.Y);
    LineToDevice(s.X1, s.Y);
  }
}

void TDevice::SetPenWidth(double width) {
  TPen* pen = GetPen();
  TPageProjection* projection = Projection();
  if (!pen) return;
  const int32_t pixels = projection ? projection->GetPageLengthHoriz1(width) : 0;
  // At least one pixel, also without a projection. A width that converts to 0 pixels is stored as
  // 1, so GetPenWidth then returns the model length of one pixel and not the width that was set.
  pen->Width = std::max(1, pixels);
}

double TDevice::GetPenWidth() {
  TPen* pen = GetPen();
  TPageProjection* projection = Projection();
  if (!pen || !projection) return 0;
  return projection->GetModelLength(pen->Width);
}

namespace {

// Works in polar form about the rotation centre; sign is 1 to turn in and -1 to turn back. Angle
// is in radians, since it goes straight into sin and cos.
void Turn(const TPageProjection* projection, double& x, double& y, double sign) {
  if (!projection || projection->Angle == 0) return;
  const double dx = x - projection->RotateCenter_X;
  const double dy = y - projection->RotateCenter_Y;
  const double r = std::sqrt(dx * dx + dy * dy);
  // The direction is measured from the Y axis towards X, hence sine for X and cosine for Y below.
  // With the centre at (0, 0) and Angle = pi/2, the point (0, 10) has direction 0, turns to pi/2
  // and lands on (10, 0).
  const double a = ATan2M(dy, dx) + sign * projection->Angle;
  const double nx = projection->RotateCenter_X + r * std::sin(a);
  const double ny = projection->RotateCenter_Y + r * std::cos(a);
  // A fault leaves the point as it was rather than half turned.
  if (!std::isfinite(nx) || !std::isfinite(ny)) return;
  x = nx;
  y = ny;
}

}  // namespace

void TDevice::TransformIn(double& x, double& y) const { Turn(Projection(), x, y, 1); }
void TDevice::TransformOut(double& x, double& y) const { Turn(Projection(), x, y, -1); }

double TDevice::GetRealWidth() const {
  const T_Page* page = Page();
  // Written as a negated comparison so that a NaN resolution is refused along with zero and
  // negative ones. A width of 1000 at HRes 4000 gives 0.25 m.
  if (!page || !(page->HRes > 0)) return 0;
  return page->GetWidth() / page->HRes;
}

double TDevice::GetRealHeight() const {
  const T_Page* page = Page();
  if (!page || !(page->VRes > 0)) return 0;
  return page->GetHeight() / page->VRes;
}

void TDevice::DoAction(const std::string& name) {
  // The whole name must match once in upper case. The calls are virtual, so on a forwarding device
  // the action reaches the target.
  const std::string action = UpperCase(name);
  if (action == "ADJUST")
    Adjust();
  else if (action == "CLEAR")
    Clear();
  else if (action == "CLOSE")
    Close();
  else if (action == "RESET")
    Reset();
}

// ---- TDevice_Device ----

void TDevice_Device::SetDevice(TDevice* device) {
  device_ = device;
  if (!device) return;
  UsePageAndProjection(device->Page(), device->Projection());
  State = device->State;
  Visible = device->Visible;
}

// Looks the target up on each call and returns none when there is no target, so even calls that
// throw in TDevice then do nothing. For void methods none is left empty, which makes the last line
// a plain return; that is why those uses end in a comma.
#define ULMAR_FORWARD(call, none)     \
  do {                                \
    if (TDevice* d = device_.Get()) { \
      return d->call;                 \
    }                                 \
    return none;                      \
  } while (false)

TBrush* TDevice_Device::GetBrush() { ULMAR_FORWARD(GetBrush(), nullptr); }
TFont* TDevice_Device::GetFont() { ULMAR_FORWARD(GetFont(), nullptr); }
TPen* TDevice_Device::GetPen() { ULMAR_FORWARD(GetPen(), nullptr); }
TColor TDevice_Device::GetPixel(double x, double y) { ULMAR_FORWARD(GetPixel(x, y), 0); }
TCanvas* TDevice_Device::GetHandle() { ULMAR_FORWARD(GetHandle(), nullptr); }
void TDevice_Device::SetBrush(const TBrush& brush) { ULMAR_FORWARD(SetBrush(brush), ); }
void TDevice_Device::SetFont(const TFont& font) { ULMAR_FORWARD(SetFont(font), ); }
void TDevice_Device::SetPen(const TPen& pen) { ULMAR_FORWARD(SetPen(pen), ); }
void TDevice_Device::SetPixel(double x, double y, TColor color) {
  ULMAR_FORWARD(SetPixel(x, y, color), );
}
void TDevice_Device::SetVisible(bool visible) {
  // Kept here before forwarding, so the flag changes even when there is no target or the target
  // throws.
  Visible = visible;
  ULMAR_FORWARD(SetVisible(visible), );
}
void TDevice_Device::SetCaption(const std::string& caption) {
  ULMAR_FORWARD(SetCaption(caption), );
}
int32_t TDevice_Device::GetTextColor() { ULMAR_FORWARD(GetTextColor(), 0); }
void TDevice_Device::SetTextColor(int32_t color) { ULMAR_FORWARD(SetTextColor(color), ); }
void TDevice_Device::Clear() { ULMAR_FORWARD(Clear(), ); }
void TDevice_Device::FillRect(const TDoubleRect& r) { ULMAR_FORWARD(FillRect(r), ); }
void TDevice_Device::FrameRect(const TDoubleRect& r) { ULMAR_FORWARD(FrameRect(r), ); }
void TDevice_Device::WriteText(const std::string& s) { ULMAR_FORWARD(WriteText(s), ); }
void TDevice_Device::WriteLnText(const std::string& s) { ULMAR_FORWARD(WriteLnText(s), ); }
void TDevice_Device::SetTextOrientation(double angle) {
  ULMAR_FORWARD(SetTextOrientation(angle), );
}
void TDevice_Device::LineTo(double x, double y) { ULMAR_FORWARD(LineTo(x, y), ); }
void TDevice_Device::MoveTo(double x, double y) { ULMAR_FORWARD(MoveTo(x, y), ); }
void TDevice_Device::LineToDevice(int32_t x, int32_t y) { ULMAR_FORWARD(LineToDevice(x, y), ); }
void TDevice_Device::MoveToDevice(int32_t x, int32_t y) { ULMAR_FORWARD(MoveToDevice(x, y), ); }
void TDevice_Device::PrepareForPolyPolygon(TEntity* e, std::vector<TPoint>& points,
                                           std::vector<int32_t>& counts, int32_t& bytes,
                                           int32_t& rings) {
  if (TDevice* d = device_.Get()) return d->PrepareForPolyPolygon(e, points, counts, bytes, rings);
  // Without a target the base version still empties the outputs, so the caller never reads rings
  // left from an earlier call.
  TDevice::PrepareForPolyPolygon(e, points, counts, bytes, rings);
}
void TDevice_Device::Polyline(TEntity* e) { ULMAR_FORWARD(Polyline(e), ); }
void TDevice_Device::Polygon(TEntity* e) { ULMAR_FORWARD(Polygon(e), ); }
void TDevice_Device::PolyPolygon(TEntity* e) { ULMAR_FORWARD(PolyPolygon(e), ); }
void TDevice_Device::Rectangle(double x1, double y1, double x2, double y2) {
  ULMAR_FORWARD(Rectangle(x1, y1, x2, y2), );
}
void TDevice_Device::TextOut(double x, double y, const std::string& s) {
  ULMAR_FORWARD(TextOut(x, y, s), );
}
void TDevice_Device::TextOutDevice(int32_t x, int32_t y, const std::string& s) {
  ULMAR_FORWARD(TextOutDevice(x, y, s), );
}
int32_t TDevice_Device::TextHeight(const std::string& s) { ULMAR_FORWARD(TextHeight(s), 0); }
int32_t TDevice_Device::TextWidth(const std::string& s) { ULMAR_FORWARD(TextWidth(s), 0); }
double TDevice_Device::TextModelHeight(const std::string& s) {
  ULMAR_FORWARD(TextModelHeight(s), 0);
}
double TDevice_Device::TextModelWidth(const std::string& s) { ULMAR_FORWARD(TextModelWidth(s), 0); }
void TDevice_Device::Draw(double x, double y, const TGraphic* g) { ULMAR_FORWARD(Draw(x, y, g), ); }
void TDevice_Device::StretchDraw(double x, double y, double w, double h, int32_t sx, int32_t sy,
                                 int32_t sw, int32_t sh, const TGraphic* g) {
  ULMAR_FORWARD(StretchDraw(x, y, w, h, sx, sy, sw, sh, g), );
}
void TDevice_Device::DrawDevice(int32_t x, int32_t y, const TGraphic* g) {
  ULMAR_FORWARD(DrawDevice(x, y, g), );
}
void TDevice_Device::StretchDrawDevice(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx,
                                       int32_t sy, int32_t sw, int32_t sh, const TGraphic* g) {
  ULMAR_FORWARD(StretchDrawDevice(x, y, w, h, sx, sy, sw, sh, g), );
}
void TDevice_Device::Reset() { ULMAR_FORWARD(Reset(), ); }
void TDevice_Device::Close() { ULMAR_FORWARD(Close(), ); }
void TDevice_Device::Adjust() { ULMAR_FORWARD(Adjust(), ); }
void TDevice_Device::SetupPage(TElement* object) { ULMAR_FORWARD(SetupPage(object), ); }

#undef ULMAR_FORWARD

void TDevice_Device::DescribeProperties(PropertyBuilder<TDevice_Device>& b) {
  // Registered with SetDevice as the setter, so that setting the property also takes over the
  // page, projection and flags.
  b.Element<TDevice>("Device", &TDevice_Device::GetDevice, &TDevice_Device::SetDevice);
}

// ---- TDevices ----

TDevice* TDevices::GetDevice(int index) {
  TElement* child = Get(index);
  if (!child) return nullptr;
  auto* device = dynamic_cast<TDevice*>(child);
  if (!device) throw EInvalidCast("Invalid class typecast");
  return device;
}

}  // namespace ulmar
