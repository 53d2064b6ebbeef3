/*
 * Turns mouse messages into changes of the map view, measurements and position reports. A press
 * stores its pixel position, a drag start marks the gesture as a drag, and the release is then
 * treated as a click or as a drag end. Tools that change the projection announce it to their
 * owners afterwards; the measuring tools collect model points and post the results as texts.
 */
#include "shell/map_tools/view_tools.h"

#include <cmath>
#include <cstdio>

#include "model/core/message_kinds.h"
#include "render/page/projection.h"
#include "shell/input/input_events.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TMapSubTool, "t_StandardViewer")
ULMAR_DEFINE_CLASS(TStandardViewer, "t_StandardViewer")
ULMAR_DEFINE_CLASS(TShiftImage, "t_StandardViewer")
ULMAR_DEFINE_CLASS(TMeasureLengthTool, "t_MeasureTools")
ULMAR_DEFINE_CLASS(TMeasureAreaTool, "t_MeasureTools")
ULMAR_DEFINE_CLASS(TPositionMonitor, "t_MeasureTools")

namespace {
// Gives null for a null message and for one that is not a mouse event, so callers test the result.
TUlmarMouseEvent* Mouse(TUlmarMessage* message) { return dynamic_cast<TUlmarMouseEvent*>(message); }

// Two decimals, cut to 31 characters if the number is longer.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}
// 12.5 and 3 become "12.50:3.00".
std::string TwoNumbers(double first, double second) { return Number(first) + ":" + Number(second); }
}  // namespace

// ---- shared ----

TPageProjection* TMapSubTool::Projection() const {
  // Null while the tool has no device, which the callers check.
  return GetDevice() ? GetDevice()->Projection() : nullptr;
}

void TMapSubTool::AnnounceView() {
  PostMsgToOwners(tm_BreakAndReview, nullptr, false);
  PostMsgToOwners(tm_ProjectionChanged, Projection(), false);
}

void TMapSubTool::On_tm_MouseDown(TUlmarMessage*& message, bool& handled) {
  if (TUlmarMouseEvent* mouse = Mouse(message)) {
    down_x_ = mouse->X;
    down_y_ = mouse->Y;
    dragged_ = false;
    handled = true;
  }
}

// Makes the release that follows fail the test in Clicked, so a drag is not also taken as a click.
void TMapSubTool::On_tm_StartDrag(TUlmarMessage*&, bool& handled) {
  dragged_ = true;
  handled = true;
}

// True means that both Mouse(message) and Projection() are non-null, which the mouse-up handlers
// rely on.
bool TMapSubTool::Clicked(TUlmarMessage* message) const {
  return Mouse(message) && !dragged_ && Projection();
}

// ---- viewer ----

void TStandardViewer::RegisterCursors() { SetNextCursorName("crZoom"); }

void TStandardViewer::On_tm_MouseUp(TUlmarMessage*& message, bool& handled) {
  if (!Clicked(message)) return;
  TUlmarMouseEvent* mouse = Mouse(message);
  TPageProjection* projection = Projection();
  // The model point is computed before the centre and scale change, since the conversion depends
  // on them.
  const TDoubleCoord at = projection->GetModelPoint(mouse->X, mouse->Y);
  // The right button multiplies the scale and the left one divides it, so one click of each
  // restores it. If kClickZoom were 2, a scale of 1000 would become 2000 or 500.
  const double factor = mouse->Button == TMouseButton::mbRight ? kClickZoom : 1 / kClickZoom;
  projection->SetCenterPoint(at);
  projection->SetScale(projection->Scale * factor);
  handled = true;
  AnnounceView();
}

void TStandardViewer::On_tm_DragEnd(TUlmarMessage*& message, bool& handled) {
  TUlmarMouseEvent* mouse = Mouse(message);
  TPageProjection* projection = Projection();
  if (!mouse || !projection) return;
  handled = true;
  // A rectangle without width or height gives no view, but the message still counts as handled.
  if (mouse->X == down_x_ || mouse->Y == down_y_) return;  // no rectangle
  // Minimum and maximum let the user drag the rectangle from any corner.
  projection->SetModelView(
      projection->GetModelRect(std::min(down_x_, mouse->X), std::min(down_y_, mouse->Y),
                               std::max(down_x_, mouse->X), std::max(down_y_, mouse->Y)));
  AnnounceView();
}

// ---- shift ----

void TShiftImage::RegisterCursors() { SetNextCursorName("crHandPoint"); }

void TShiftImage::On_tm_DragEnd(TUlmarMessage*& message, bool& handled) {
  TUlmarMouseEvent* mouse = Mouse(message);
  TPageProjection* projection = Projection();
  if (!mouse || !projection) return;
  handled = true;
  // The centre moves against the drag in X and with it in Y, because pixel rows grow downwards and
  // model Y upwards. With kx and ky at 0.5, a drag of 40 right and 10 down lowers Center_X by 20
  // and raises Center_Y by 5.
  const int32_t dx = mouse->X - down_x_, dy = mouse->Y - down_y_;
  if (dx == 0 && dy == 0) return;
  // The point under the press goes with the cursor.
  projection->SetCenterPoint(TDoubleCoord{projection->Center_X - dx * projection->kx,
                                          projection->Center_Y + dy * projection->ky});
  AnnounceView();
}

// ---- measuring ----

void TMeasureLengthTool::RegisterCursors() { SetNextCursorName("crCross"); }

void TMeasureLengthTool::On_Activate() {
  // Each activation starts a new measurement.
  points_.clear();
  inherited::On_Activate();
}

void TMeasureLengthTool::On_tm_MouseUp(TUlmarMessage*& message, bool& handled) {
  if (!Clicked(message)) return;
  TUlmarMouseEvent* mouse = Mouse(message);
  handled = true;
  // A right click discards all the points, and the report that follows shows zero.
  if (mouse->Button == TMouseButton::mbRight)
    points_.clear();
  else
    points_.push_back(Projection()->GetModelPoint(mouse->X, mouse->Y));
  Report();
}

// Sums the segments between neighbouring points: (0,0), (3,4), (3,10) give 5 + 6 = 11. Fewer than
// two points give 0.
double TMeasureLengthTool::Length() const {
  double length = 0;
  for (size_t i = 1; i < points_.size(); ++i)
    length += std::hypot(points_[i].X - points_[i - 1].X, points_[i].Y - points_[i - 1].Y);
  return length;
}

// Reports the total and the newest segment; the points above give "11.00:6.00".
void TMeasureLengthTool::Report() {
  double last = 0;
  if (points_.size() >= 2) {
    const TDoubleCoord& a = points_[points_.size() - 2];
    last = std::hypot(points_.back().X - a.X, points_.back().Y - a.Y);
  }
  PostTexts(tm_LengthChanged, TwoNumbers(Length(), last), "Délka: " + Number(Length()) + " m");
}

void TMeasureLengthTool::PostTexts(int32_t kind, const std::string& numbers,
                                   const std::string& status) {
  // A message names one receiver, so each owner gets its own pair: the numbers under the given
  // kind, then the status text.
  for (int i = 0; i < GetOwnersCount(); ++i)
    if (TEntity* owner = GetOwnerEntity(i)) {
      TUlmarTextMessage::Create(kind, this, owner, numbers)->Post();
      TUlmarTextMessage::Create(tm_ShowText, this, owner, status)->Post();
    }
}

void TMeasureAreaTool::DescribeProperties(PropertyBuilder<TMeasureAreaTool>& b) {
  b.Boolean("UsePattern", &TMeasureAreaTool::UsePattern, &TMeasureAreaTool::UsePattern);
  b.String("UserScript", &TMeasureAreaTool::UserScript, &TMeasureAreaTool::UserScript);
}

// The shoelace formula: the modulo joins the last point to the first, and the absolute value makes
// the drawing direction irrelevant. The corners (0,0), (100,0), (100,100), (0,100) sum to 20000,
// so the area is 10000. One or two points give 0.
double TMeasureAreaTool::Area() const {
  double twice = 0;
  for (size_t i = 0; i < points_.size(); ++i) {
    const TDoubleCoord& a = points_[i];
    const TDoubleCoord& b = points_[(i + 1) % points_.size()];
    twice += a.X * b.Y - b.X * a.Y;
  }
  return std::abs(twice) / 2;
}

// Owners get square metres and hectares, 10000 to one: that square posts "10000.00:1.00" and shows
// 1.00 ha.
void TMeasureAreaTool::Report() {
  const double square_metres = Area();
  PostTexts(tm_AreaChanged, TwoNumbers(square_metres, square_metres / 10000),
            "Plocha: " + Number(square_metres / 10000) + " ha");
}

// ---- position ----

void TPositionMonitor::HandleMessage(TUlmarMessage*& message, bool&) {
  TUlmarMouseEvent* mouse = Mouse(message);
  TDevice* device = Device.Get();
  if (!mouse || !OnPosition || !device || !device->Projection()) return;
  // Dragging sends its own kind of move message, so both are accepted to keep the position
  // current. The handled flag is left untouched, so watching does not consume the message.
  if (message->Message != tm_MouseMove && message->Message != tm_DragOver) return;
  const TDoubleCoord at = device->Projection()->GetModelPoint(mouse->X, mouse->Y);
  OnPosition(at.X, at.Y);
}

}  // namespace ulmar
