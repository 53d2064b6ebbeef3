/*
 * Turns host properties, wheel turns, keys and posted messages into changes of one page
 * projection, then queues a request for a redraw instead of drawing on the spot. Redraw runs the
 * pass when the request is delivered; if the interpret is still busy, it only sets a flag and asks
 * for a break, and FinishPass acts on the flag once the pass has ended. The idle state is shared
 * by these paths: Redraw returns at once while it is set. The device and the interpret must both
 * exist before they are linked, and the image is attached later through SetGFrame.
 */
#include "shell/links/graphic_link_tool.h"

#include <cmath>
#include <exception>

#include "geometry/elements/rect_entity.h"
#include "model/core/class_registry.h"
#include "model/core/message_kinds.h"
#include "model/core/world_hooks.h"
#include "model/text/number_text.h"
#include "model/text/tokenizers.h"
#include "platform/text/text_case.h"
#include "render/geometry_interprets/default_script.h"
#include "render/geometry_interprets/geometry_interprets.h"
#include "shell/input/input_events.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TGraphicLinkTool, "t_GraphicLinkTool")

namespace {
constexpr uint16_t kEsc = 27, kF5 = 116, kF6 = 117, kF7 = 118;
// Factor of one wheel notch or one Zoom command. A smaller scale is a closer view, so IN
// multiplies by 1/1.5 and OUT by 1.5.
constexpr double kZoomStep = 1.5;
// Share of the visible width or height that one ShiftView moves. A view 1000 wide moves by 750, so
// a strip of 250 stays in sight.
constexpr double kShiftPart = 0.75;
}  // namespace

// An entry with a null getter is a command: writing it runs the method, as ViewAll does with
// SetViewAll. The StoredNever entries read the device, the interpret or the active tool at each
// access, so they hold no value of their own.
void TGraphicLinkTool::DescribeProperties(PropertyBuilder<TGraphicLinkTool>& b) {
  using G = TGraphicLinkTool;
  b.Element<TTool>("NextTool", nullptr, [](G&, TTool*) {}).Command();
  b.String("ActiveToolName", &G::GetActiveToolName, &G::SetActiveToolName).StoredNever();
  b.String("ActiveToolClassName", &G::GetActiveToolClassName, &G::SetActiveToolClassName)
      .StoredNever();
  b.Element<TElement>("NewThematic", nullptr, &G::SetNewThematic).Command();
  b.Integer(
       "PageColor", [](G& g) { return int32_t(g.GetPageColor()); },
       [](G& g, int32_t c) { g.SetPageColor(TColor(c)); })
      .StoredNever();
  b.Element<TPageProjection>("Projection", &G::GetProjection, nullptr).StoredNever();
  b.Element<TElement>(
       "InterpretScript", [](G& g) -> TElement* { return g.GetInterpretScript(); },
       &G::SetInterpretScript)
      .StoredNever();
  b.Boolean("BreakReView", nullptr, &G::SetBreakReView).Command();
  b.Element<TElement>("ElementForReView", nullptr, &G::SetElementForReView).Command();
  b.Element<TElement>("ElementForKillReView", nullptr, &G::SetElementForKillReView).Command();
  b.Element<TElement>("ElementForProjection", nullptr, &G::SetElementForProjection).Command();
  b.Element<TElement>("ElementForPattern", nullptr, &G::SetElementForPattern).Command();
  b.Element<TElement>("ReViewByElement", nullptr, &G::SetReViewByElement).Command();
  b.String("ShiftView", nullptr, &G::SetShiftView).Command();
  b.String("Zoom", nullptr, &G::SetZoom).Command();
  b.Boolean("ViewAll", nullptr, &G::SetViewAll).Command();
  b.Boolean("NoResetReviewByElement", nullptr, &G::SetNoResetReviewByElement).Command();
}

// ---- construction and binding ----

void TGraphicLinkTool::AfterConstruction() {
  inherited::AfterConstruction();
  // The order is needed: LinkInterpretToDevice hands the device of the first step to the interpret
  // of the second. The steps are virtual, and a call from a C++ constructor would not reach a
  // descendant's override.
  CreateDevice();
  CreateInterpret();
  LinkInterpretToDevice();
  CreateTools();
}

void TGraphicLinkTool::BeforeDestruction() {
  // Must come before the inherited teardown: the envelope is an element of this tool, and the
  // shown element has to be taken out of it while both still exist.
  SetInput(nullptr);
  inherited::BeforeDestruction();
}

void TGraphicLinkTool::CreateDevice() {
  auto* device = New<TImageCanvasDevice>();
  // The tool takes the device in as its element first and then makes it the current one. It has no
  // image yet; LinkDeviceToGFrame gives it one when a frame comes.
  AddElement(device);
  SetDevice(device);
}

void TGraphicLinkTool::CreateInterpret() {
  // Geometry draws from the start; the host or a script may give another script.
  auto* interpret = New<TUniversalInterpret>();
  interpret->SetScript(CreateGeometryInterpretScript());
  SetInterpret(interpret);
}

void TGraphicLinkTool::LinkInterpretToDevice() {
  if (TInterpret* interpret = GetInterpret()) interpret->SetDevice(GetDevice());
}

void TGraphicLinkTool::SetGFrame(TUlmarGraphic_Frame* frame) {
  gframe_ = frame;
  if (frame) frame->SetTool(this);
  LinkDeviceToGFrame();
  if (frame && frame->Image) {
    // The handler is stored in the image, which can outlive this tool. The weak reference then
    // yields null and the wheel does nothing, where a captured raw pointer would dangle.
    TWeakRef<TGraphicLinkTool> self = this;
    frame->Image->OnMouseWheel = [self](TComponent&, TShiftState, int delta, int x, int y) {
      TGraphicLinkTool* tool = self.Get();
      // A wheel notch is 120 units. A delta of 120 gives 1.5 to the power -1, about 0.67, which
      // zooms in; -240 gives 2.25, which zooms out by two notches.
      if (tool && delta != 0) tool->ZoomAt(x, y, std::pow(kZoomStep, -delta / 120.0));
    };
  }
}

void TGraphicLinkTool::LinkDeviceToGFrame() {
  TUlmarGraphic_Frame* frame = GFrame();
  // Without a frame or an image nothing is bound, so the call does no harm before the host has
  // supplied them.
  if (!frame || !frame->Image) return;
  if (TImageCanvasDevice* device = ImageDevice()) device->SetImage(*frame->Image);
}

void TGraphicLinkTool::StartSizeMove() {
  if (TUlmarGraphic_Frame* frame = GFrame()) frame->StartSizeMove();
}
void TGraphicLinkTool::EndSizeMove() {
  if (TUlmarGraphic_Frame* frame = GFrame()) frame->EndSizeMove();
}

TImage* TGraphicLinkTool::Image() const {
  TUlmarGraphic_Frame* frame = GFrame();
  return frame ? frame->Image : nullptr;
}

TImageCanvasDevice* TGraphicLinkTool::ImageDevice() const {
  // CreateDevice is virtual, so the device may be of another class; the answer is then null and no
  // image gets bound.
  return dynamic_cast<TImageCanvasDevice*>(GetDevice());
}

TPageProjection* TGraphicLinkTool::GetProjection() const {
  return GetDevice() ? GetDevice()->Projection() : nullptr;
}

// ---- accessors ----

TColor TGraphicLinkTool::GetPageColor() {
  TDevice* device = GetDevice();
  // No device or no page reads as colour 0, and SetPageColor drops its value in the same case.
  return device && device->Page() ? device->Page()->Color : 0;
}

void TGraphicLinkTool::SetPageColor(TColor color) {
  TDevice* device = GetDevice();
  if (device && device->Page()) device->Page()->SetColor(color);
}

TInterpretScript* TGraphicLinkTool::GetInterpretScript() {
  auto* uni = dynamic_cast<TUniversalInterpret*>(GetInterpret());
  return uni ? uni->GetScript() : nullptr;
}

void TGraphicLinkTool::SetInterpretScript(TElement* script) {
  auto* uni = dynamic_cast<TUniversalInterpret*>(GetInterpret());
  // Null or an element of another class leaves the current script in place, so this property can
  // replace a script but not clear it.
  if (auto* s = dynamic_cast<TInterpretScript*>(script); uni && s) uni->SetScript(s);
}

std::string TGraphicLinkTool::GetActiveToolName() {
  TTool* tool = GetActiveTool();
  return tool ? tool->GetName() : std::string();
}

std::string TGraphicLinkTool::GetActiveToolClassName() {
  TTool* tool = GetActiveTool();
  return tool ? std::string(tool->ClassType()->Name()) : std::string();
}

// Does not switch the tool itself: the first tool whose name matches, upper and lower case being
// equal, posts tm_ToolSelected to its owners, and the queue is processed before the return. An
// unmatched name changes nothing.
void TGraphicLinkTool::SetActiveToolName(const std::string& name) {
  TTools* tools = GetLinkTools()->GetTools();
  for (int i = 0; i < tools->ElementsCount(); ++i)
    if (auto* tool = dynamic_cast<TTool*>(tools->Get(i));
        tool && AnsiSameText(tool->GetName(), name)) {
      tool->PostMsgToOwners(tm_ToolSelected, tool, false);
      ProcessPendingMessages();
      return;
    }
}

// The name of a base class matches too: the first tool in list order that inherits from it is
// chosen. Here the message stays in the queue until it is next processed. An unregistered name is
// ignored.
void TGraphicLinkTool::SetActiveToolClassName(const std::string& name) {
  const ClassInfo* cls = GetUlmarClass(name);
  if (!cls) return;
  TTools* tools = GetLinkTools()->GetTools();
  for (int i = 0; i < tools->ElementsCount(); ++i)
    if (auto* tool = dynamic_cast<TTool*>(tools->Get(i)); tool && tool->InheritsFrom(cls)) {
      tool->PostMsgToOwners(tm_ToolSelected, tool, false);
      return;
    }
}

// ---- view commands ----

void TGraphicLinkTool::SetNewThematic(TElement* element) {
  // Goes through the queue to On_tm_ChangeThematic, and the next line delivers it, so the change
  // is normally done when the property write returns.
  PostMsg(tm_ChangeThematic, this, element, false);
  ProcessPendingMessages();
}

// The value is not looked at: writing false breaks the pass as well. The busy test keeps a break
// from being set when no pass is running.
void TGraphicLinkTool::SetBreakReView(bool) {
  if (TInterpret* interpret = GetInterpret(); interpret && interpret->GetBusy())
    interpret->SetBreak(true);
}

void TGraphicLinkTool::SetElementForReView(TElement* element) {
  if (!GetIdle()) PostMsg(tm_Review, this, element, false);
}

void TGraphicLinkTool::PostViewChanged() {
  // The redraw is queued before the announcement. HandleMessage reads centre and scale only when
  // the second message arrives, so several queued announcements all report the latest view.
  PostMsg(tm_BreakAndReview, this, nullptr, false);
  PostMsg(tm_ProjectionChanged, this, GetProjection(), false);
}

namespace {
// Fits the projection to the element; whether it was one that can be fitted.
bool FitTo(TPageProjection& projection, T_Page* page, TElement* element) {
  // A rectangle entity is tried first and gives its own rectangle; a coordinate element gives its
  // region.
  if (auto* rect = dynamic_cast<TRectEntity*>(element)) {
    projection.ChangeProjectionByRectangle(rect->GetRect(), page);
    return true;
  }
  if (auto* c = dynamic_cast<TCoordinate*>(element)) {
    projection.ChangeProjectionByRect(c->GetRegion(), page);
    return true;
  }
  // Null and elements of other classes end here with the projection untouched.
  return false;
}
}  // namespace

void TGraphicLinkTool::SetElementForProjection(TElement* element) {
  if (!GetInput()) return;
  // A fit that throws is reported to the protocol and goes no further. The redraw and the
  // announcement below follow in any case, even when the element could not be fitted.
  try {
    if (TPageProjection* projection = GetProjection())
      FitTo(*projection, GetDevice()->Page(), element);
  } catch (const std::exception& e) {
    PostProtocolText(std::string("Zobrazení prvku: ") + e.what());
  }
  if (!GetIdle()) PostViewChanged();
}

// Draws the element at once onto the current picture with a temporary interpret on the same
// device. The projection stays as it is and no full pass is queued; only the image is refreshed.
void TGraphicLinkTool::SetElementForPattern(TElement* element) {
  if (!element || !GetDevice()) return;
  // The smart pointer frees the temporary interpret on leaving, also when the drawing throws.
  ElementPtr<TSelectedGeometryInterpret> pattern(New<TSelectedGeometryInterpret>());
  pattern->SetInput(element);
  pattern->Reset(GetDevice());
  pattern->DoIt();
  // The repaint handler is called directly, without a queued message; the one in this class does
  // not use its message, so null will do.
  TUlmarMessage* none = nullptr;
  bool handled = false;
  On_tm_RePaint(none, handled);
  ProcessPendingMessages();
}

void TGraphicLinkTool::SetReViewByElement(TElement* element) {
  auto* rect = dynamic_cast<TRectEntity*>(element);
  TPageProjection* projection = GetProjection();
  if (!rect || !projection) return;
  TRectangle* r = rect->GetRect();
  // The corners go straight in as the model view, without the page that FitTo passes along. This
  // method queues only the redraw and does not post tm_ProjectionChanged.
  projection->SetModelView(TDoubleRect{r->GetMin()->GetX(), r->GetMin()->GetY(),
                                       r->GetMax()->GetX(), r->GetMax()->GetY()});
  if (!GetIdle()) PostMsg(tm_BreakAndReview, this, nullptr, false);
}

// The words are compared exactly, in capitals; any other text returns before a message is posted.
void TGraphicLinkTool::SetShiftView(const std::string& direction) {
  TPageProjection* projection = GetProjection();
  if (GetIdle() || !projection) return;
  const TDoubleRect view = projection->GetModelView();
  // Model Y grows upwards, so UP adds. For a view from 0 to 400 with its centre at 200, UP moves
  // the centre to 200 + 0.75 * 400 = 500, and 300 to 700 is then visible.
  const double width = view.MaxX - view.MinX, height = view.MaxY - view.MinY;
  if (direction == "UP")
    projection->SetCenterY(projection->Center_Y + kShiftPart * height);
  else if (direction == "DOWN")
    projection->SetCenterY(projection->Center_Y - kShiftPart * height);
  else if (direction == "LEFT")
    projection->SetCenterX(projection->Center_X - kShiftPart * width);
  else if (direction == "RIGHT")
    projection->SetCenterX(projection->Center_X + kShiftPart * width);
  else
    return;
  PostViewChanged();
}

void TGraphicLinkTool::ScaleBy(double factor) {
  TPageProjection* projection = GetProjection();
  if (!projection) return;
  // The centre stays, so the view grows or shrinks about its middle; ZoomAt is the variant that
  // holds another point.
  projection->SetScale(projection->Scale * factor);
  PostViewChanged();
}

// IN turns a scale of 1500 into 1000 and OUT turns it back. Other words are ignored.
void TGraphicLinkTool::SetZoom(const std::string& direction) {
  if (GetIdle()) return;
  if (direction == "IN")
    ScaleBy(1 / kZoomStep);
  else if (direction == "OUT")
    ScaleBy(kZoomStep);
}

void TGraphicLinkTool::ZoomAt(int32_t x, int32_t y, double factor) {
  TPageProjection* projection = GetProjection();
  // A factor of zero or less would give a scale that is empty or negative, so it is refused.
  if (GetIdle() || !projection || factor <= 0) return;
  // The point under the pixel and the old centre must be read before SetScale, because the
  // conversion from pixels depends on the scale.
  const TDoubleCoord at = projection->GetModelPoint(x, y);
  const double cx = projection->Center_X, cy = projection->Center_Y;
  projection->SetScale(projection->Scale * factor);
  // Moves the centre so that its distance from the held point shrinks with the scale. With the
  // point at 100, the centre at 160 and factor 0.5, the new centre is 100 + 60 * 0.5 = 130: half
  // the distance at half the scale is the same number of pixels.
  projection->SetCenterPoint(
      TDoubleCoord{at.X + (cx - at.X) * factor, at.Y + (cy - at.Y) * factor});
  PostViewChanged();
}

void TGraphicLinkTool::CentreOnMouse() {
  TImage* image = Image();
  TPageProjection* projection = GetProjection();
  if (!image || !projection) return;
  // The cursor position is in screen pixels, while the projection expects pixels of the image.
  const TPoint at = image->ScreenToClient(MouseCursorPos());
  projection->SetCenterX(projection->GetModelX(at.X));
  projection->SetCenterY(projection->GetModelY(at.Y));
  PostViewChanged();
}

// Changes only the projection; the callers post the redraw. The input is the envelope made by
// SetInput, so FitTo takes its rectangle branch whatever class the shown element has.
void TGraphicLinkTool::ShowAll() {
  TElement* input = GetInput();
  TPageProjection* projection = GetProjection();
  if (!input || !projection) return;
  try {
    FitTo(*projection, GetDevice()->Page(), input);
  } catch (const std::exception& e) {
    PostProtocolText(std::string("Zobrazení všeho: ") + e.what());
  }
}

void TGraphicLinkTool::SetViewAll(bool all) {
  // Writing false has no effect; it does not bring an earlier view back.
  if (!all) return;
  ShowAll();
  if (!GetIdle()) PostViewChanged();
}

void TGraphicLinkTool::SetNoResetReviewByElement(bool no_reset) {
  if (TInterpret* interpret = GetInterpret()) interpret->SetNoResetReviewByELement(no_reset);
}

// ---- input and drawing ----

void TGraphicLinkTool::SetInput(TElement* element) {
  // The envelope is the tool's, what it shows is the caller's: it goes, its content stays.
  if (auto* old = dynamic_cast<TEntity*>(GetInput())) {
    // The base class drops the old envelope before it is emptied and freed, so the input does not
    // point at a dead element meanwhile.
    TInterfaceTool::SetInput(nullptr);
    while (!old->NoElements()) old->RemoveElementIndex(old->ElementsCount() - 1);
    FreeElement(old);
  }
  // With null the work ends after the clean-up; BeforeDestruction relies on this.
  if (!element) return;
  auto* envelope = New<TRectEntity>();
  envelope->SetName("Obálka");
  envelope->AddAndUpdateRect(element);
  AddElement(envelope);
  // The fit goes by the element itself, not by the envelope, so an element that is neither a
  // rectangle nor a coordinate keeps the view as it was; ShowAll can fit it later through the
  // envelope.
  if (TPageProjection* projection = GetProjection())
    FitTo(*projection, GetDevice()->Page(), element);
  TInterfaceTool::SetInput(envelope);
}

void TGraphicLinkTool::DoIt() {
  if (!GetIdle()) PostMsg(tm_Review, this, nullptr, false);
}

void TGraphicLinkTool::Redraw(TUlmarMessage*& message, bool& handled, bool by_element) {
  if (GetIdle()) return;
  TInterpret* interpret = GetInterpret();
  if (interpret && interpret->GetBusy()) {
    // Both the flag and the break are needed: the break ends the running pass early and the flag
    // makes FinishPass ask for a new one. Five requests during one pass set the same flag and lead
    // to one redraw.
    SetState(st_BREAK_AND_DOIT, true);
    interpret->SetBreak(true);
    handled = true;
    return;
  }
  // The device is shared with other drawing, so each pass starts by putting its pen back into copy
  // mode.
  if (TDevice* device = GetDevice())
    if (TPen* pen = device->GetPen()) pen->Mode = pmCopy;
  if (by_element)
    TInterfaceTool::On_tm_ReviewByElement(message, handled);
  else
    TInterfaceTool::On_tm_Review(message, handled);
  // After a full redraw the active tool is asked to draw its own part again, over the new picture.
  // The message is queued and delivered by the ProcessPendingMessages call below.
  if (!by_element)
    if (TTool* active = GetActiveTool()) PostMsg(tm_Review, active, nullptr, false);
  handled = true;
  ProcessPendingMessages();
  PostMsg(tm_Done, nullptr, this, false);
  // A broken pass reports no end of its own: the pending redraw follows here, once.
  if (interpret && !interpret->GetBusy()) FinishPass();
}

void TGraphicLinkTool::FinishPass() {
  // A quit goes before a redraw. Each flag is cleared before its action, so when both Redraw and
  // on_tm_Done end up here for one pass, the second call finds nothing left to do.
  if (HasState(st_DIE)) {
    SetState(st_DIE, false);
    TUlmarMessage* none = nullptr;
    bool handled = false;
    // The qualified call skips this class's override and its busy test and completes the quit that
    // was put off.
    TTool::on_tm_QuitTask(none, handled);
  } else if (HasState(st_BREAK_AND_DOIT)) {
    SetState(st_BREAK_AND_DOIT, false);
    DoIt();
  }
}

void TGraphicLinkTool::On_tm_Review(TUlmarMessage*& message, bool& handled) {
  Redraw(message, handled, false);
}

void TGraphicLinkTool::On_tm_ReviewByElement(TUlmarMessage*& message, bool& handled) {
  Redraw(message, handled, true);
}

void TGraphicLinkTool::on_tm_Done(TUlmarMessage*& message, bool& handled) {
  handled = true;
  // Only the end reported by a universal interpret closes a pass; other tm_Done messages are just
  // marked as handled.
  if (message && dynamic_cast<TUniversalInterpret*>(message->Sender.Get())) FinishPass();
}

void TGraphicLinkTool::on_tm_QuitTask(TUlmarMessage*& message, bool& handled) {
  TInterpret* interpret = GetInterpret();
  if (interpret && interpret->GetBusy()) {
    // A running pass cannot be left in the middle, so the quit is noted and a break requested;
    // FinishPass finishes it afterwards.
    SetState(st_DIE, true);
    interpret->SetBreak(true);
    handled = true;
    return;
  }
  TTool::on_tm_QuitTask(message, handled);
}

void TGraphicLinkTool::On_tm_RePaint(TUlmarMessage*&, bool& handled) {
  handled = true;
  // Shows the existing picture again; no drawing pass is started.
  if (TImage* image = Image()) image->Refresh();
}

void TGraphicLinkTool::On_tm_Resize(bool& handled) {
  handled = true;
  // The page is set up anew even while idle; only the redraw is held back.
  if (TDevice* device = GetDevice()) device->SetupPage(nullptr);
  if (!GetIdle()) PostMsg(tm_BreakAndReview, this, nullptr, false);
}

void TGraphicLinkTool::on_tm_ShowAll(TUlmarMessage*&, bool& handled) {
  ShowAll();
  handled = true;
  // Unlike SetViewAll, this handler queues the redraw without tm_ProjectionChanged.
  if (!GetIdle()) PostMsg(tm_BreakAndReview, this, nullptr, false);
}

void TGraphicLinkTool::On_tm_ChangeThematic(TUlmarMessage*& message, bool& handled) {
  handled = true;
  TPageProjection* projection = GetProjection();
  if (!projection) return;
  // SetInput below fits the view to the new data, so the user's centre and scale are saved here to
  // be put back.
  const double x = projection->Center_X, y = projection->Center_Y, scale = projection->Scale;
  TElement* data = message->Data.Get();
  SetInput(data);
  try {
    // A tool that shares the input gets the bare element, not the envelope. If it throws, the
    // error goes to the protocol and the view is still restored.
    if (auto* active = dynamic_cast<TInterfaceTool*>(GetActiveTool()); active && active->ShareInput)
      active->SetInput(data);
  } catch (const std::exception& e) {
    PostProtocolText(std::string("Předání tematiky nástroji: ") + e.what());
  }
  // A centre with X or Y exactly 0 counts as no view to keep: the fitted one stays and is
  // announced. Otherwise the old view returns and, being unchanged for the host, is not announced.
  if (x == 0 || y == 0) {
    PostMsg(tm_ProjectionChanged, this, projection, false);
  } else {
    projection->SetCenterX(x);
    projection->SetCenterY(y);
    projection->SetScale(scale);
  }
}

void TGraphicLinkTool::On_tm_Keydown(TUlmarMessage*& message, bool&) {
  auto* key = dynamic_cast<TUlmarKeyEvent*>(message);
  if (!key || GetIdle()) return;
  switch (key->Key) {
    case kEsc: PostMsg(tm_BreakInterpret, this, nullptr, false); break;
    case kF5:
      // Ctrl+F5 shows everything. Plain F5 halves the scale and F6 doubles it, so a scale of 5000
      // goes to 2500 and back.
      if (key->Shift & ssCtrl)
        SetViewAll(true);
      else
        ScaleBy(0.5);
      break;
    case kF6: ScaleBy(2); break;
    case kF7: CentreOnMouse(); break;
    default: break;
  }
}

// ---- cursor and batches ----

int32_t TGraphicLinkTool::GetCursor() {
  TImage* image = Image();
  return image ? image->Cursor() : crDefault;
}

void TGraphicLinkTool::SetCursor(int32_t cursor) {
  TImage* image = Image();
  if (!image) return;
  // During a drag the image shows its drag cursor, so that is the one to change. The frame is not
  // null here, since Image() got the image from it.
  if (GFrame()->Dragging())
    image->DragCursor = TCursor(cursor);
  else
    image->SetCursor(TCursor(cursor));
}

void TGraphicLinkTool::On_tm_Cursor(TUlmarMessage*& message, bool&) {
  if (auto* cursor = dynamic_cast<TUlmarCursorEvent*>(message)) SetCursor(cursor->Cursor);
}

void TGraphicLinkTool::BeginUpdate() {
  // While idle, redraw requests are dropped, not collected. The size is noted so that EndUpdate
  // can tell whether the image was resized in between.
  SetIdle(true);
  if (TImage* image = Image()) {
    saved_width_ = image->Width();
    saved_height_ = image->Height();
  }
}

void TGraphicLinkTool::EndUpdate() {
  // Must come before the resize message, whose handler asks for a redraw only when not idle. If
  // the size is unchanged, nothing is posted here.
  SetIdle(false);
  TImage* image = Image();
  if (image && (image->Width() != saved_width_ || image->Height() != saved_height_))
    PostMsg(tm_Resize, this, nullptr, false);
}

// ---- routing ----

namespace {
double NumberOr0(const std::string& text) {
  // Text that is not a number counts as 0 instead of raising a conversion error.
  return StringIsFloat(text) ? double(StrToExtended(text)) : 0.0;
}
}  // namespace

void TGraphicLinkTool::HandleMessage(TUlmarMessage*& message, bool& handled) {
  // The inherited handling goes first and may consume the message or set the reference to null,
  // hence the test that follows.
  inherited::HandleMessage(message, handled);
  if (handled || !message) return;
  switch (message->Message) {
    case tm_ElementSelected:
      if (OnSelect) OnSelect(message->Data.Get());
      break;
    case tm_EndOfPrint: handled = true; break;
    case tm_ShowAll: on_tm_ShowAll(message, handled); break;
    case tm_RePaint: On_tm_RePaint(message, handled); break;
    case tm_ChangeThematic: On_tm_ChangeThematic(message, handled); break;
    case tm_ProjectionChanged:
      if (TPageProjection* p = GetProjection(); p && OnProjectionChanged)
        OnProjectionChanged(p->Center_X, p->Center_Y, p->Scale);
      break;
    case tm_LengthChanged:
    case tm_AreaChanged:
      if (auto* text = dynamic_cast<TUlmarTextMessage*>(message)) {
        std::string first, second;
        // The text holds two numbers parted by a colon: "12:3" calls the event with 12 and 3, and
        // "12:abc" with 12 and 0.
        StringAsTwoParams(text->Text, ':', first, second);
        auto& event = message->Message == tm_LengthChanged ? OnLengthChanged : OnAreaChanged;
        if (event) event(NumberOr0(first), NumberOr0(second));
      }
      break;
    default: break;
  }
}

}  // namespace ulmar
