/*
 * Draws desktops and the elements on them. TDesktopInterpret paints the desktop's rectangle itself
 * and offers other elements to its chain of sub-renderers, asking each whether the class is its
 * own. Reset has to come before drawing, because it hands the device and the printing flag down
 * the chain; Close goes down the same chain. TViewInterpret differs from the rest: it switches the
 * device's shared page and projection to the view, runs a universal renderer over the view's model
 * and then restores both.
 */
#include "exchange/domain_interprets/desktop_interprets.h"

#include <algorithm>
#include <cmath>

#include "cartography/desktops/desktops.h"
#include "cartography/desktops/views.h"
#include "cartography/rasters/graphic_file_element.h"
#include "cartography/rasters/raster.h"
#include "cartography/rasters/raster_interpret.h"
#include "geometry/elements/drawables.h"
#include "model/classes/class_definition.h"
#include "model/core/class_registry.h"
#include "model/core/world_hooks.h"
#include "model/text/path_helpers.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/picture_io.h"
#include "platform/files/paths.h"
#include "render/devices/canvas_device.h"
#include "render/text/text_blocks.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TDesktopInterpret, "DesktopInterpret")
ULMAR_DEFINE_CLASS(TDrawRectInterpret, "DesktopInterpret")
ULMAR_DEFINE_CLASS(TSelectedElementInterpret, "DesktopInterpret")
ULMAR_DEFINE_CLASS(TTextInterpret, "DesktopInterpret")
ULMAR_DEFINE_CLASS(TTextBlockInterpret, "DesktopInterpret")
ULMAR_DEFINE_CLASS(TFileInterpret, "DesktopInterpret")
ULMAR_DEFINE_CLASS(TBMPFileInterpret, "DesktopInterpret")
ULMAR_DEFINE_CLASS(TViewInterpret, "DesktopInterpret")

// ---- the desktop ----

void TDesktopInterpret::SetSubInterprets() {
  // The order here is the order in which Process offers an element to the sub-renderers.
  subs_.emplace_back(New<TSelectedElementInterpret>());
  subs_.emplace_back(New<TDrawRectInterpret>());
  subs_.emplace_back(New<TViewInterpret>());
  subs_.emplace_back(New<TTextInterpret>());
  subs_.emplace_back(New<TTextBlockInterpret>());
  if (UseRasters) {
    try {
      subs_.emplace_back(New<TRasterInterpret>());
    } catch (...) {
      // A raster renderer that cannot be made does not stop the desktop: the flag is cleared and
      // the chain goes on without it.
      UseRasters = false;
    }
  }
  subs_.emplace_back(New<TBMPFileInterpret>());
}

void TDesktopInterpret::BeforeDestruction() {
  subs_.clear();
  inherited::BeforeDestruction();
}

void TDesktopInterpret::Reset(TDevice* device) {
  // The base comes first so that GetDevice() below returns the new device. Printing is copied only
  // here, so a later change of it reaches the sub-renderers at the next Reset.
  TInterpret::Reset(device);
  for (ElementPtr<TInterpret>& sub : subs_) {
    sub->Reset(GetDevice());
    sub->Printing = Printing;
  }
}

void TDesktopInterpret::Close() {
  for (ElementPtr<TInterpret>& sub : subs_) sub->Close();
  TInterpret::Close();
}

void TDesktopInterpret::SetBreak(bool flag) {
  TInterpret::SetBreak(flag);
  for (ElementPtr<TInterpret>& sub : subs_) sub->SetBreak(true);
}

bool TDesktopInterpret::IsItsClass(TElement* e) { return e && e->Is<TDesktop>(); }

bool TDesktopInterpret::QProcessBefore(TElement* e) {
  return e && (e->Is<TSelectedElement>() || e->Is<TDesktop>() || e->Is<TText>() ||
               e->Is<TDrawRectangle>() || e->Is<TGraphicFileElement>() || e->Is<TView>());
}

bool TDesktopInterpret::QGoInside(TElement* e) {
  // Views and texts are drawn whole by their sub-renderers, so their contents are not entered. A
  // view's model needs the view's own projection, which is in force only inside
  // TViewInterpret::Process.
  return e && e->Is<TEntity>() && !e->Is<TView>() && !e->Is<TText>();
}

void TDesktopInterpret::DoIt() {
  ProcessPendingMessages();
  TInterpret::DoIt();
}

namespace {

// The pen and brush of a drawn rectangle, its width in model units.
void UseRectangleTools(TDevice* d, TDrawRectangle* r) {
  d->SetBrush(TBrush{r->BrushColor, r->BrushStyle});
  // The pen goes in with a nominal width of 1; the real width follows through SetPenWidth, which
  // takes model units.
  d->SetPen(TPen{r->PenColor, 1, r->PenStyle, pmCopy});
  d->SetPenWidth(r->PenWidth);
}

}  // namespace

void TDesktopInterpret::Process(TElement* e) {
  TDevice* d = GetDevice();
  // A desktop is also a TDrawRectangle, so it is finished here and never reaches the chain, where
  // TDrawRectInterpret would take it as well.
  if (auto* desktop = dynamic_cast<TDesktop*>(e)) {
    if (!d) return;
    UseRectangleTools(d, desktop);
    d->Rectangle(desktop->GetMinX(), desktop->GetMinY(), desktop->GetMaxX(), desktop->GetMaxY());
    return;
  }
  // The handle is taken while the element is known to exist. A sub-renderer may let pending
  // messages run, so the handle is looked up again before each round and the loop ends once it no
  // longer leads to this element. The loop does not stop at the first match: every sub-renderer
  // that accepts the element draws it.
  const THandle handle = e->Handle();
  for (ElementPtr<TInterpret>& sub : subs_) {
    if (ElementByHandle(handle) != e) return;
    if (!sub->IsItsClass(e)) continue;
    sub->SetInput(e);
    sub->DoIt();
  }
}

// ---- rectangles and selection frames ----

bool TDrawRectInterpret::IsItsClass(TElement* e) { return e && e->Is<TDrawRectangle>(); }

void TDrawRectInterpret::Process(TElement* e) {
  auto* r = dynamic_cast<TDrawRectangle*>(e);
  TDevice* d = GetDevice();
  if (!r || !d) return;
  UseRectangleTools(d, r);
  d->Rectangle(r->GetMinX(), r->GetMinY(), r->GetMaxX(), r->GetMaxY());
}

bool TSelectedElementInterpret::IsItsClass(TElement* e) { return e && e->Is<TSelectedElement>(); }

// Works in page pixels directly on the canvas, so the handles keep their size at any scale. A
// device without a canvas or projection draws nothing.
void TSelectedElementInterpret::Process(TElement* e) {
  auto* frame = dynamic_cast<TSelectedElement*>(e);
  TDevice* d = GetDevice();
  TCanvas* canvas = d ? d->GetHandle() : nullptr;
  if (!frame || !canvas || !d->Projection()) return;
  canvas->Pen() = TPen{RGB(128, 128, 128), 1, psSolid, pmCopy};
  canvas->Brush() = TBrush{clBlack, bsSolid};
  const TRect r = d->Projection()->GetPageRect(frame->GetMinX(), frame->GetMinY(), frame->GetMaxX(),
                                               frame->GetMaxY());
  const int x1 = r.Left, y1 = r.Top, x2 = r.Right, y2 = r.Bottom;
  // The halves keep their sign, so the middles are right even when the page rectangle runs
  // backwards: y1 = 300 and y2 = 101 give h = -99 and a middle at 201.
  const int w = (x2 - x1) / 2, h = (y2 - y1) / 2;  // toward zero
  const TPoint handles[] = {{x1, y1},     {x2, y1},     {x1, y2},     {x2, y2},
                            {x1 + w, y1}, {x1 + w, y2}, {x1, y1 + h}, {x2, y1 + h}};
  for (const TPoint& p : handles) canvas->Rectangle(p.X - 5, p.Y - 5, p.X + 5, p.Y + 5);
}

// ---- texts ----

namespace {

void UseTextFont(TDevice* d, TText* text, int height) {
  TFont font = d->GetFont() ? *d->GetFont() : TFont{};
  // A height of 0 keeps the height of the device's current font, or of a default font when the
  // device has none.
  if (height != 0) font.SetHeight(height);
  font.Name = text->FontName;
  font.Color = text->Color;
  font.Style = text->FontStyle;
  font.Charset = text->Charset;
  d->SetFont(font);
}

}  // namespace

bool TTextInterpret::IsItsClass(TElement* e) { return e && e->Is<TText>(); }

void TTextInterpret::Process(TElement* e) {
  auto* text = dynamic_cast<TText*>(e);
  TDevice* d = GetDevice();
  if (!text || !d) return;
  // Only canvas devices get the size test, font and orientation; other devices receive just the
  // position and the string.
  if (dynamic_cast<TCanvasDevice*>(d) && d->Projection()) {
    int p = 0;
    const double height = text->GetHeight();
    // A text without a height skips the size test, leaving p at 0, which makes UseTextFont keep
    // the current height.
    if (height != 0) {
      p = d->Projection()->GetPageLengthVert1(height);
      if (std::abs(p) < 2) return;
    }
    UseTextFont(d, text, -p);
    d->SetTextOrientation(text->Orientation);
  }
  d->TextOut(text->GetMinX(), text->GetMaxY(), text->Text);
}

namespace {

// A line as it was read: an entry keeps a line's text before "=" as its name.
std::string LineOf(TStringListElement* lines, int i) {
  const std::string name = lines->GetNameAtIndex(i), value = lines->GetString(i);
  if (name.empty()) return value;
  // Puts a split line together again: name "Scale" and value "1:5000" give "Scale=1:5000", while a
  // name with an empty value is returned without "=".
  return value.empty() ? name : name + "=" + value;
}

}  // namespace

bool TTextBlockInterpret::IsItsClass(TElement* e) { return e && e->Is<TTextBlock>(); }

void TTextBlockInterpret::Process(TElement* e) {
  auto* block = dynamic_cast<TTextBlock*>(e);
  TDevice* d = GetDevice();
  if (!block || !d || block->GetLinesCount() == 0) return;
  const double x = block->GetMinX();
  double y = block->GetMaxY();
  if (dynamic_cast<TCanvasDevice*>(d) && d->Projection()) {
    const int p =
        block->TextHeight != 0 ? d->Projection()->GetPageLengthVert1(block->TextHeight) : 0;
    UseTextFont(d, block, -p);
    d->SetTextOrientation(0);
  }
  TStringListElement* lines = block->GetLines();
  for (int i = 0; i < lines->ElementsCount(); ++i) {
    // The test looks at the top of a line, so one that starts exactly on the lower edge is still
    // drawn. With MaxY 100, MinY 70 and LineHeight 10, lines go out at 100, 90, 80 and 70, and the
    // fifth is dropped.
    if (y < block->GetMinY()) break;
    d->TextOut(x, y, LineOf(lines, i));
    y -= block->LineHeight;
  }
}

// ---- pictures ----

bool TBMPFileInterpret::IsItsClass(TElement* e) {
  // Compares exact classes, so an element of any other class derived from TGraphicFileElement is
  // not taken here.
  return e && (e->ClassType() == TGraphicFileElement::StaticClass() ||
               e->ClassType() == TBMPFileElement::StaticClass());
}

void TBMPFileInterpret::Process(TElement* e) {
  auto* file = dynamic_cast<TGraphicFileElement*>(e);
  TDevice* d = GetDevice();
  if (!file || !dynamic_cast<TCanvasDevice*>(d)) return;
  const std::string path = GetAbsolutePath(file->GetFileName());
  const std::optional<std::string> host = ToHostPath(path);
  // A path with no host form, a missing file and a picture that fails to load all end as a null
  // picture, and so in the same message.
  std::unique_ptr<TGraphic> picture = host && FileExists(path) ? LoadGraphic(*host) : nullptr;
  if (!picture) {
    PostProtocolText("Soubor nenalezen: " + file->GetFileName());
    return;
  }
  ProcessPendingMessages();
  const double w = file->GetMaxX() - file->GetMinX(), h = file->GetMaxY() - file->GetMinY();
  // Both sizes must be positive for stretching: a width of 120 with a height of 0 draws the
  // picture at its own size.
  if (h > 0 && w > 0)
    d->StretchDraw(file->GetMinX(), file->GetMaxY(), w, h, 0, 0, picture->Width(),
                   picture->Height(), picture.get());
  else
    d->Draw(file->GetMinX(), file->GetMaxY(), picture.get());
}

// ---- views ----

void TViewInterpret::DescribeProperties(PropertyBuilder<TViewInterpret>& b) {
  using T = TViewInterpret;
  b.Element<TInterpretScript>("InterpretScript", &T::GetInterpretScript, &T::SetInterpretScript);
  // Read-only and not stored; the script above is what carries a view renderer's settings.
  b.Element<TUniversalInterpret>("Interpret", &T::GetInterpret, nullptr).StoredNever();
}

TUniversalInterpret* TViewInterpret::GetInterpret() {
  if (!universal_) universal_.reset(New<TUniversalInterpret>());
  return universal_.get();
}

void TViewInterpret::SetBreak(bool flag) {
  TInterpret::SetBreak(flag);
  if (universal_) universal_->SetBreak(true);
}

void TViewInterpret::BeforeDestruction() {
  universal_.reset();
  inherited::BeforeDestruction();
}

namespace {
// Shared by all view renderers and null until set. It is asked only when a renderer has no script,
// so changing it leaves scripts already in place alone.
TViewScriptSource g_view_script_source = nullptr;
}  // namespace

void SetDefaultViewScriptSource(TViewScriptSource source) { g_view_script_source = source; }

// Reading has a side effect: it makes the universal renderer and installs the default script where
// needed. The result is null if there is neither a script nor a source.
TInterpretScript* TViewInterpret::GetInterpretScript() {
  TUniversalInterpret* r = GetInterpret();
  if (!r->GetScript() && g_view_script_source) r->SetScript(g_view_script_source());
  return r->GetScript();
}

void TViewInterpret::SetInterpretScript(TInterpretScript* script) {
  // Null is ignored, so a script can be replaced but not removed this way.
  if (script) GetInterpret()->SetScript(script);
}

bool TViewInterpret::IsItsClass(TElement* e) { return e && e->Is<TView>(); }

bool TViewInterpret::QGoInside(TElement* e) {
  return e && e->Is<TEntity>() && !e->Is<TView>() && !e->Is<TText>();
}

namespace {

// The device's clipping and projection as they were before a view was drawn.
class SavedProjection {
public:
  // Page and projection must both exist. The later initialisers read through page_ and
  // projection_, so these two members have to stay declared first.
  explicit SavedProjection(TDevice* d)
      : page_(d->Page()),
        projection_(d->Projection()),
        clip_(page_->ClipRect),
        active_(page_->ClipActive),
        centred_(page_->ClipCentered),
        scale_(projection_->Scale),
        centre_{projection_->Center_X, projection_->Center_Y},
        angle_(projection_->Angle),
        virtual_(projection_->VirtualScale),
        rotateX_(projection_->RotateCenter_X),
        rotateY_(projection_->RotateCenter_Y) {}
  ~SavedProjection() {
    // The clipping goes back before ChangeProjection, which is given the page; Process sets them
    // in the same order.
    page_->ClipRect = clip_;
    page_->ClipActive = active_;
    page_->ClipCentered = centred_;
    projection_->ChangeProjection(centre_, scale_, page_);
    projection_->Angle = angle_;
    projection_->VirtualScale = virtual_;
    // Unlike the angle, the rotation centre was left as the view's: put back too, so that
    // what is drawn after the view turns about its own centre.
    projection_->RotateCenter_X = rotateX_;
    projection_->RotateCenter_Y = rotateY_;
  }
  SavedProjection(const SavedProjection&) = delete;
  SavedProjection& operator=(const SavedProjection&) = delete;
  double Scale() const { return scale_; }

private:
  T_Page* page_;
  TPageProjection* projection_;
  TRect clip_;
  bool active_, centred_;
  double scale_;
  TDoubleCoord centre_;
  double angle_, virtual_, rotateX_, rotateY_;
};

// Orders the edges, since a model rectangle's lower edge can have the larger page coordinate: {10,
// 90, 60, 20} becomes {10, 20, 60, 90}.
TRect Normalized(const TRect& r) {
  return {std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
          std::max(r.Top, r.Bottom)};
}

}  // namespace

void TViewInterpret::Process(TElement* e) {
  auto* view = dynamic_cast<TView*>(e);
  TDevice* d = GetDevice();
  if (!view || !d || !d->Projection() || !d->Page()) return;
  d->SetBrush(TBrush{clWhite, bsSolid});
  d->SetPen(TPen{RGB(192, 192, 192), 0, psDot, pmCopy});
  TPageProjection* p = d->Projection();
  T_Page* page = d->Page();
  const TDoubleRect visible = p->GetCLipModelView();
  const TDoubleRect r{view->GetMinX(), view->GetMinY(), view->GetMaxX(), view->GetMaxY()};
  // The visible part of the frame: a frame from 0 to 100 in a window from 50 to 200 leaves 50 to
  // 100.
  const TDoubleRect a{std::max(r.MinX, visible.MinX), std::max(r.MinY, visible.MinY),
                      std::min(r.MaxX, visible.MaxX), std::min(r.MaxY, visible.MaxY)};
  if (!(a.MinX <= a.MaxX && a.MinY <= a.MaxY)) return;  // the view does not touch the view
  // These three page positions must be computed while the desktop's projection is still in force;
  // below, the same calls would answer for the view's model.
  const TRect pa = Normalized(p->GetPageRect(a));
  const TPoint centre = p->GetPagePoint((a.MinX + a.MaxX) / 2, (a.MinY + a.MaxY) / 2);
  const TRect pr = Normalized(p->GetPageRect(r));
  SavedProjection saved(d);
  page->ClipRect = pr;
  page->ClipActive = page->ClipCentered = true;
  TUniversalInterpret* uni = GetInterpret();
  // Called for its effect only: it installs the default script if the universal renderer has none.
  GetInterpretScript();
  uni->Printing = Printing;
  uni->SetInput(view->GetModel());
  // A view scale of 0.5 on a desktop drawn at 4 gives 2.
  const double s = view->GetScale() * saved.Scale();
  p->ChangeProjection({view->GetModelCenterX(), view->GetModelCenterY()}, s, page);
  p->Angle = view->GetAngle();
  p->RotateCenter_X = view->GetRotateCenterX();
  p->RotateCenter_Y = view->GetRotateCenterY();
  p->VirtualScale = view->GetVirtualScale();
  // The projection is first set over the whole frame, then the model point under the centre of the
  // visible part is read back and made the centre of the smaller clip. The model so keeps its
  // place when part of the frame is cut off; centring the view's own centre in the visible part
  // would shift it.
  const TDoubleCoord m = p->GetModelPoint(centre.X, centre.Y);
  page->ClipRect = pa;
  p->ChangeProjection(m, s, page);
  // A view without a model ends here, and the destructor of saved still restores the device.
  if (!uni->GetInput()) return;
  uni->Reset(d);
  // Declared after saved and so destroyed before it: Close runs while the view's projection is
  // still set, also when DoIt throws.
  struct CloseAfter {
    TUniversalInterpret* r;
    ~CloseAfter() { r->Close(); }
  } close{uni};
  uni->DoIt();
}

// The other sub-renderers are not registered here; SetSubInterprets makes them directly.
void RegisterDesktopInterpretClasses() {
  RegisterToolClass<TDesktopInterpret>();
  RegisterToolClass<TViewInterpret>();
  RegisterToolClass<TDrawRectInterpret>();
}

}  // namespace ulmar
