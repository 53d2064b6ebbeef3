/*
 * Turns mouse messages on the map into changes of a selection and keeps its XOR marks in step.
 * Frame selectors run FrameClick on mouse-up, which finds a frame and then walks its geometry;
 * frame-less ones index a level at activation, search it as the mouse moves and let a click use
 * the last find. Both end in ProcessSelect, while a drag ends in ProcessSelectForRect. Drawing a
 * mark twice erases it, so an element must pass through Mark once for each time its selected state
 * flips.
 */
#include "editing/selectors/graphic_selectors.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "editing/editors/graphic_editor.h"
#include "editing/picking/pick_up.h"
#include "exchange/stream/element_map.h"
#include "geometry/index/qtree_walker.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/relations/spatial_analysis.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/message_kinds.h"
#include "model/core/world_hooks.h"
#include "platform/canvas/canvas.h"
#include "render/geometry_interprets/drawing_helpers.h"
#include "shell/input/input_events.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TGraphicSelector, "T_graphicselectors")
ULMAR_DEFINE_CLASS(TGraphicSelectorNoFrame, "T_graphicselectors")
ULMAR_DEFINE_CLASS(TPolyLineSelectorNoFrame, "T_graphicselectors")
ULMAR_DEFINE_CLASS(TQTreeSelector, "T_graphicselectors")
ULMAR_DEFINE_CLASS(TDoubleQTreeSelector, "T_graphicselectors")
ULMAR_DEFINE_CLASS(TPolyLineSelector, "T_graphicselectors")
ULMAR_DEFINE_CLASS(TAreaSelector, "T_graphicselectors")
ULMAR_DEFINE_CLASS(TPointSelector, "T_graphicselectors")

namespace {

// The rubber band's pen: red, one pixel, exclusive-or.
constexpr TColor kRubberBandColor = RGB(255, 0, 0);

// Null for a message that is no mouse event; the handlers test for it before reading X, Y or
// Shift.
TUlmarMouseEvent* Mouse(TUlmarMessage* message) { return dynamic_cast<TUlmarMouseEvent*>(message); }

bool ShiftHeld(TUlmarMessage* message) {
  auto* mouse = Mouse(message);
  return mouse && (mouse->Shift & ssShift);
}

// Whether the element stands among the level's children; by its owner list where it keeps
// one, which does not search the level.
bool IsChildOf(TElement* element, TEntity* level) {
  if (!element || !level) return false;
  if (element->Is<TOwnerEntity>() || element->Is<TOwnerElement>()) return element->IsMyOwner(level);
  return level->IndexOf(element) >= 0;
}

// Called after children were added or removed, so that the level's rectangle follows them; a level
// that is no TRectEntity is left alone.
void UpdateLevelRect(TEntity* level) {
  if (auto* rect = ElementAs<TRectEntity>(level)) rect->ResetAndUpdate();
}

}  // namespace

void TGraphicSelector::DescribeProperties(PropertyBuilder<TGraphicSelector>& b) {
  using T = TGraphicSelector;
  b.String("LevelName", &T::LevelName, &T::LevelName);
  b.String("LocalLevelName", &T::LocalLevelName, &T::LocalLevelName);
  b.String("SelectLevelName", &T::SelectLevelName, &T::SelectLevelName);
  b.Integer("PixelTolerance", &T::PixelTolerance, &T::PixelTolerance);
  b.Boolean("MultiSelect", &T::MultiSelect, &T::MultiSelect);
  b.Boolean("InterpretAlways", &T::InterpretAlways, &T::InterpretAlways);
  b.String("OnSelectScript", &T::OnSelectScript, &T::OnSelectScript);
  b.String("DialogScript", &T::DialogScript, &T::DialogScript);
}

void TGraphicSelectorNoFrame::DescribeProperties(PropertyBuilder<TGraphicSelectorNoFrame>& b) {
  using T = TGraphicSelectorNoFrame;
  b.String("Cursor0Name", &T::Cursor0Name, &T::Cursor0Name);
  b.String("Cursor1Name", &T::Cursor1Name, &T::Cursor1Name);
  b.String("Cursor2Name", &T::Cursor2Name, &T::Cursor2Name);
}

// ---- the base ----

TEntity* TGraphicSelector::FindLevel(const std::string& name) {
  // An empty name means no level and runs no script.
  return name.empty() ? nullptr : RunLevelPath(name, nullptr);
}

// On false x and y keep the caller's values, so the result must be tested before they are used.
bool TGraphicSelector::ModelPoint(int32_t px, int32_t py, double& x, double& y) const {
  TDevice* device = GetDevice();
  if (!device || !device->Projection()) return false;
  x = device->Projection()->GetModelX(px);
  y = device->Projection()->GetModelY(py);
  return true;
}

double TGraphicSelector::ModelPixels(int32_t n) const { return Pixels(GetDevice(), n); }

void TGraphicSelector::PostOnSelectScript() {
  if (!OnSelectScript.empty()) PostTextMsg(tm_Run, OnSelectScript, nullptr);
}

// The same call shows and hides: a second Mark of an unchanged element takes the first one off.
// Pending messages are processed before it returns, so other handlers may run between two steps of
// a caller.
void TGraphicSelector::Mark(TElement* element) {
  TInterpret* interpret = GetInterpret();
  if (!interpret || !element || !GetDevice()) return;
  interpret->Reset(GetDevice());
  interpret->SetInput(element);
  interpret->DoIt();
  interpret->Close();
  PostMsgToOwners(tm_RePaint, nullptr, false);
  ProcessPendingMessages();
}

void TGraphicSelector::MarkSelectLevel() {
  TEntity* level = FindLevel(SelectLevelName);
  if (level && level->ElementsCount() > 0) Mark(level);
}

// With a selection level holding A and B, a plain click on C unmarks both, empties the level, then
// adds and marks C. A Shift-click on C after that finds it among the children, removes it and
// takes its mark off. A null element without `add` just empties the level.
void TGraphicSelector::ProcessSelect(TElement* element, bool add) {
  if (!SelectLevelName.empty()) {
    // The path is run at every selection: the level it names may change between clicks.
    TEntity* level = FindLevel(SelectLevelName);
    if (!level) return;
    bool changed = false;
    if (!add) {
      if (level->ElementsCount() > 0) {
        // The marks come off before FreeAll, since an emptied level has nothing left to draw.
        Mark(level);
        changed = true;
      }
      level->FreeAll();
    }
    if (element) {
      // FreeElement may end the element's life; the weak reference tells whether it can still be
      // drawn to erase its mark.
      TWeakRef<TElement> picked(element);
      if (IsChildOf(element, level))
        level->FreeElement(element);
      else
        level->AddElement(element);
      changed = true;
      UpdateLevelRect(level);
      if (picked.Get()) Mark(element);
    }
    // A click on nothing with an already empty level changes nothing and posts no message.
    if (changed) PostMsg(tm_ModelChanged, nullptr, nullptr, false);
    return;
  }
  // Picking the current Output again must not reach Mark, which would draw the mark on and off out
  // of step.
  if (element == GetOutput()) return;
  // Without InterpretAlways Output is not touched here; Click and FrameClick set it once this
  // returns.
  if (InterpretAlways) {
    if (TElement* old = GetOutput()) Mark(old);
    SetOutput(element);
    if (element) Mark(element);
  }
  PostOnSelectScript();
}

void TGraphicSelector::On_tm_MouseDown(TUlmarMessage*& message, bool&) {
  // A new press starts a new gesture, so a flag left by an earlier drag cannot swallow its click.
  click_after_drag_ = false;
  auto* mouse = Mouse(message);
  if (!MultiSelect || !mouse) return;
  start_x_ = current_x_ = mouse->X;
  start_y_ = current_y_ = mouse->Y;
}

void TGraphicSelector::On_tm_MouseUp(TUlmarMessage*&, bool&) {}

// Drawn in exclusive-or, so a second call with the same corners erases the band. Callers must
// therefore draw once before they change the corners and once after.
void TGraphicSelector::DrawRubberBand() {
  TDevice* device = GetDevice();
  if (!device) return;
  TCanvas* canvas = nullptr;
  try {
    canvas = device->GetHandle();
  } catch (const std::exception&) {
    return;  // a device without a canvas shows no rubber band
  }
  if (!canvas) return;
  // Copies of the canvas's pen and brush, put back below so that later drawing does not inherit
  // the XOR pen.
  const TPen pen = canvas->Pen();
  const TBrush brush = canvas->Brush();
  canvas->Pen() = TPen{kRubberBandColor, 1, psSolid, pmXor};
  canvas->Brush() = TBrush{clWhite, bsClear};
  canvas->Rectangle(std::min(start_x_, current_x_), std::min(start_y_, current_y_),
                    std::max(start_x_, current_x_), std::max(start_y_, current_y_));
  canvas->Pen() = pen;
  canvas->Brush() = brush;
  PostMsgToOwners(tm_RePaint, nullptr, false);
}

void TGraphicSelector::On_tm_StartDrag(TUlmarMessage*&, bool&) {
  if (!MultiSelect) return;
  dragging_ = true;
  // The band starts small but drawn: a press at (100, 80) gives a corner at (102, 82), and the
  // first DragOver has something to erase.
  current_x_ = start_x_ + 2;
  current_y_ = start_y_ + 2;
  DrawRubberBand();
}

void TGraphicSelector::On_tm_DragOver(TUlmarMessage*& message, bool&) {
  auto* mouse = Mouse(message);
  if (!dragging_ || !mouse) return;
  // Erases the band at the old corners; the call after the assignments draws it at the new ones.
  DrawRubberBand();
  current_x_ = mouse->X;
  current_y_ = mouse->Y;
  DrawRubberBand();
}

void TGraphicSelector::On_tm_DragEnd(TUlmarMessage*& message, bool&) {
  if (!dragging_) return;
  dragging_ = false;
  // Erased before the conversion below can return, or the band would stay on the map.
  DrawRubberBand();
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The Y values are crossed: the press gives y2 and the release y1. Where model Y grows upwards,
  // a drag down and to the right thus yields x1 < x2 and y1 < y2; other directions are put in
  // order by ProcessSelectForRect.
  if (!ModelPoint(start_x_, start_y_, x1, y2) || !ModelPoint(current_x_, current_y_, x2, y1))
    return;
  auto* mouse = Mouse(message);
  const TShiftState shift = mouse ? mouse->Shift : 0;
  // Shift is tested first, so Shift with Ctrl toggles.
  const int32_t mode = (shift & ssShift) ? 1 : (shift & ssCtrl) ? 2 : 0;
  // The frame follows a drag that never went over the map with a mouse-up: that is no click
  // of its own, or a Shift drag would toggle the element under it twice.
  click_after_drag_ = SelectsByRect();
  ProcessSelectForRect(x1, y1, x2, y2, mode);
}

// Reading the flag clears it, so one drag suppresses at most one mouse-up.
bool TGraphicSelector::TakeClickAfterDrag() {
  const bool after = click_after_drag_;
  click_after_drag_ = false;
  return after;
}

// Not handled: the map's own redraw goes on; the selector's interpret draws marks only.
void TGraphicSelector::On_tm_Review(TUlmarMessage*&, bool&) {
  // The redraw has already covered the single selection's mark, so Output is dropped without a
  // Mark, which would draw it anew.
  SetOutput(nullptr);
  PostOnSelectScript();
  // The redraw painted over the marks and the rubber band: both show again.
  if (GetActive()) MarkSelectLevel();
  if (dragging_) DrawRubberBand();
}

void TGraphicSelector::On_Activate() {
  // Read before the base runs: activating an active selector again must not draw the level's marks
  // a second time, as that would erase them.
  const bool was_active = GetActive();
  TFrameTool::On_Activate();
  SetOutput(nullptr);
  click_after_drag_ = false;
  // The selection made before shows while the selector is active.
  if (!was_active) MarkSelectLevel();
  PostOnSelectScript();
}

void TGraphicSelector::On_DeActivate() {
  // Only an active selector has marks and a band on the map; drawing them here for an inactive one
  // would show them instead.
  if (GetActive()) {
    if (dragging_) {
      dragging_ = false;
      DrawRubberBand();
    }
    if (SelectLevelName.empty()) {
      // A null selection erases the old Output's mark. It has to come before SetOutput(nullptr)
      // below, because ProcessSelect finds the old element through Output.
      if (InterpretAlways && GetOutput()) ProcessSelect(nullptr, MultiSelect);
    } else {
      MarkSelectLevel();
    }
  }
  TFrameTool::On_DeActivate();
  SetOutput(nullptr);
  CursorIndex = -1;
  PostOnSelectScript();
}

void TGraphicSelector::FrameClick(TUlmarMessage* message, TPickUpGeometry* pick_up,
                                  bool pixel_tolerance, const char* failure) {
  // Takes ownership at once, so the early returns free the walk too.
  ElementPtr<TPickUpGeometry> walk(pick_up);
  auto* mouse = Mouse(message);
  TFrameSelector* frames = GetFrameSelector();
  if (!mouse || mouse->Button != TMouseButton::mbLeft || !frames) return;
  if (TakeClickAfterDrag()) return;
  try {
    double x = 0, y = 0;
    if (!ModelPoint(mouse->X, mouse->Y, x, y)) return;
    frames->X = x;
    frames->Y = y;
    frames->DoIt();
    TElement* frame = frames->GetOutput();
    // A click outside every frame leaves the selection as it is, whereas a click inside a frame
    // that hits nothing goes on to ProcessSelect with null and, without Shift, clears it.
    if (!frame) return;
    // The walk measures in model units: if a pixel spans 0.5 units, a PixelTolerance of 5 becomes
    // 2.5.
    walk->Tolerance = pixel_tolerance ? ModelPixels(PixelTolerance) : 0.0;
    walk->X = x;
    walk->Y = y;
    TElement* input = frame;
    // A named child that the frame lacks ends the click; with no name, or a frame that is no
    // entity, the frame itself is searched.
    if (auto* entity = ElementAs<TEntity>(frame); entity && !LocalLevelName.empty()) {
      input = entity->FindElementName(LocalLevelName);
      if (!input) return;
    }
    walk->SetInput(input);
    walk->DoIt();
    TElement* found = walk->Found ? walk->GetOutput() : nullptr;
    walk.reset();
    ProcessSelect(found, MultiSelect && (mouse->Shift & ssShift));
    if (found) {
      SetOutput(found);
      PostMsgToOwners(tm_ElementSelected, found, false);
    }
  } catch (const std::exception& e) {
    // The failure ends here as a protocol line, so it does not escape into the message handling.
    PostTextMsg(tm_AddToProtocol, std::string(failure) + e.what(), nullptr);
  }
}

// ---- frame selectors ----

void TPolyLineSelector::RegisterCursors() { SetNextCursorName("LINESELECT"); }
void TAreaSelector::RegisterCursors() { SetNextCursorName("AREASELECT"); }
void TPointSelector::RegisterCursors() { SetNextCursorName("POINTSELECT"); }

void TPolyLineSelector::On_tm_MouseUp(TUlmarMessage*& message, bool& handled) {
  handled = true;
  FrameClick(message, New<TPickUpPolyLineElement>(), true, "Line selector: ");
}

void TAreaSelector::On_tm_MouseUp(TUlmarMessage*& message, bool& handled) {
  handled = true;
  FrameClick(message, New<TPickUpAreaElement>(), false, "Area selector: ");
}

void TPointSelector::On_tm_MouseUp(TUlmarMessage*& message, bool& handled) {
  handled = true;
  FrameClick(message, New<TPickUpPointElement>(), true, "Point selector: ");
}

// ---- frame-less selectors ----

void TGraphicSelectorNoFrame::BeforeDestruction() {
  level_qt_.reset();
  inherited::BeforeDestruction();
}

void TGraphicSelectorNoFrame::RegisterCursors() {
  // The order fixes the indices that On_tm_MouseMove sets: 0 nothing found, 1 found, 2 found and
  // selected. An empty name still registers a cursor, or the later ones would move down.
  for (const std::string* name : {&Cursor0Name, &Cursor1Name, &Cursor2Name})
    SetNextCursorName(name->empty() ? "NOSELECT" : *name);
}

void TPolyLineSelectorNoFrame::RegisterCursors() {
  for (const char* name : {"NOSELECT", "LINESELECT", "LINESELECTED"}) SetNextCursorName(name);
}

// Made at first use and added as a child of the selector; the weak reference lets a finder that
// has gone be replaced by a new one.
TFindRectEntityInQTreeByXY* TGraphicSelectorNoFrame::GetQTFinder() {
  if (!qt_finder_.Get()) {
    auto* finder = New<TFindRectEntityInQTreeByXY>();
    AddElement(finder);
    qt_finder_ = finder;
  }
  return qt_finder_.Get();
}

// The finder lets go of its input and its find before the old tree is released, as both may belong
// to it.
void TGraphicSelectorNoFrame::SetLevelQT(TRectEntityQTree* tree) {
  if (TFindRectEntityInQTreeByXY* finder = qt_finder_.Get()) {
    finder->SetInput(nullptr);
    finder->SetOutput(nullptr);
  }
  level_qt_.reset(tree);
}

void TGraphicSelectorNoFrame::PrepareQTree() {
  TEntity* level = GetLevel();
  if (!level) return;
  StartProgress("Příprava vrstev...", 0, 0);
  ProgressScope end(this, true);
  SetLevelQT(IndexChildren(level, "LEVEL QT", GetNoProgress()));
}

void TGraphicSelectorNoFrame::On_Activate() {
  Error = 0;
  SetHighActivity(true);
  // Switches high activity off again on leaving the function, also when a level script or the
  // indexing throws.
  struct HighActivityOff {
    TTool* tool;
    ~HighActivityOff() { tool->SetHighActivity(false); }
  } off{this};
  // The level is resolved before PrepareQTree, which reads it. A missing level sets Error but does
  // not stop the activation.
  SetLevel(FindLevel(LevelName));
  if (!GetLevel()) Error = 1;
  SetSelectLevel(FindLevel(SelectLevelName));
  if (!GetSelectLevel()) Error = 1;
  PrepareQTree();
  TFindRectEntityInQTreeByXY* finder = GetQTFinder();
  finder->SetBusy(false);
  // A click before the first move acts on nothing, not on a find of an earlier activation.
  finder->SetOutput(nullptr);
  inherited::On_Activate();
}

void TGraphicSelectorNoFrame::On_DeActivate() {
  // The base goes first: it draws the marks off while the tree still holds the elements.
  inherited::On_DeActivate();
  SetLevelQT(nullptr);
}

TElement* TGraphicSelectorNoFrame::FindUnderCursor(TUlmarMessage* message) {
  auto* mouse = Mouse(message);
  double x = 0, y = 0;
  TFindRectEntityInQTreeByXY* finder = GetQTFinder();
  // A busy finder is left untouched and the answer is null, so null does not prove that nothing
  // lies under the point.
  if (!mouse || !ModelPoint(mouse->X, mouse->Y, x, y) || finder->GetBusy()) return nullptr;
  if (!level_qt_) {
    // Clears the last find, or a click would still act on it with no index behind it.
    finder->SetOutput(nullptr);
    return nullptr;
  }
  finder->SetInput(level_qt_.get());
  finder->X = x;
  finder->Y = y;
  finder->Tolerance = ModelPixels(PixelTolerance);
  finder->DoIt();
  return finder->GetOutput();
}

void TGraphicSelectorNoFrame::On_tm_MouseMove(TUlmarMessage*& message, bool&) {
  // A move during a running search is dropped here; going on would get null and show the cursor
  // for nothing found.
  if (GetQTFinder()->GetBusy()) return;
  TElement* found = FindUnderCursor(message);
  int32_t cursor = 0;
  if (found) {
    const bool selected =
        GetSelectLevel() ? IsChildOf(found, GetSelectLevel()) : found == GetOutput();
    cursor = selected ? 2 : 1;
  }
  SetCursorIndex(cursor);
}

void TGraphicSelectorNoFrame::Click(TUlmarMessage* message, bool& handled) {
  handled = true;
  if (TakeClickAfterDrag()) return;
  auto* mouse = Mouse(message);
  if (!mouse) return;
  if (mouse->Button == TMouseButton::mbLeft) {
    // What the last move found: the click searches nothing itself.
    TElement* found = GetQTFinder()->GetOutput();
    ProcessSelect(found, MultiSelect && ShiftHeld(message));
    // Set after ProcessSelect, which compares the element with the old Output and would otherwise
    // see no change.
    SetOutput(found);
  } else if (!DialogScript.empty()) {
    PostTextMsg(tm_Run, DialogScript, nullptr);
  }
}

void TGraphicSelectorNoFrame::On_tm_MouseUp(TUlmarMessage*& message, bool& handled) {
  if (GetLevel()) Click(message, handled);
}

// Stricter than the base, which needs only the level: without a selection level the message stays
// unhandled.
void TPolyLineSelectorNoFrame::On_tm_MouseUp(TUlmarMessage*& message, bool& handled) {
  if (GetLevel() && GetSelectLevel()) Click(message, handled);
}

void TPolyLineSelectorNoFrame::On_tm_MouseMove(TUlmarMessage*& message, bool& handled) {
  if (GetSelectLevel()) inherited::On_tm_MouseMove(message, handled);
}

void TGraphicSelectorNoFrame::ProcessSelectForRect(double x1, double y1, double x2, double y2,
                                                   int32_t mode) {
  if (!MultiSelect) return;
  TEntity* level = FindLevel(SelectLevelName);
  TRectEntityQTree* tree = level_qt_.get();
  if (!level || !tree) return;
  // A rectangle dragged up or to the left is the same rectangle.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  ElementPtr<TAreaElement> rectangle(New<TAreaElement>());
  for (auto [x, y] : {std::pair{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}) rectangle->AddXY(x, y);
  // The rectangle's own bounds are worked out once all four corners are in, before Relate uses it.
  rectangle->RecalculateRect();
  ElementPtr<TSpatialAnalysisTool> relation(New<TSpatialAnalysisTool>());
  std::vector<TElement*> met;
  {
    // An element in several leaves comes once for each.
    TElementMap<bool> seen;
    // The walk only collects; the level is changed after walker and map are gone.
    TQTreeWalker walker;
    for (TElement* e = walker.GetFirstElementForRectangle(tree, x1, y1, x2, y2, 0.0); e;
         e = walker.GetNextElement()) {
      bool& met_before = seen[e];
      if (met_before) continue;
      met_before = true;
      TGeometry* shape = nullptr;
      // An element flagged as having no geometry has no shape and is skipped; a bare TGeometry is
      // its own shape.
      if (auto* g = ElementAs<TGeometryElement>(e))
        shape = g->GetNoGeometry() ? nullptr : g->GetGeometry();
      else
        shape = ElementAs<TGeometry>(e);
      if (!shape) continue;
      const double minx = shape->GetMinX(), miny = shape->GetMinY();
      const double maxx = shape->GetMaxX(), maxy = shape->GetMaxY();
      bool meets = false;
      // For a rectangle from (0, 0) to (10, 10), bounds of 2 to 8 on both axes count at once. A
      // line with bounds 8 to 15 goes to Relate, as its box may overlap where the line does not. A
      // text with bounds 12 to 15 fails on minx <= x2.
      if (minx >= x1 && maxx <= x2 && miny >= y1 && maxy <= y2) {
        // A shape wholly inside the rectangle has its vertices there: it relates whatever
        // it is, and no segment need be tested.
        meets = true;
      } else if (shape->Is<TPolyElement>()) {
        meets = relation->Relate(rectangle.get(), shape);
      } else {
        // Points and texts relate to no area: the rectangle meets them where it covers
        // their place.
        meets = minx <= x2 && maxx >= x1 && miny <= y2 && maxy >= y1;
      }
      if (meets) met.push_back(e);
    }
  }
  rectangle.reset();
  relation.reset();
  // From the last to the first; what stays is what changed.
  std::vector<TElement*> changed;
  changed.reserve(met.size());
  for (auto it = met.rbegin(); it != met.rend(); ++it) {
    TElement* e = *it;
    const bool selected = IsChildOf(e, level);
    // With A selected and B not, mode 0 adds B, mode 1 removes A and adds B, and mode 2 removes A.
    if (mode == 1 || (mode == 0 && !selected) || (mode == 2 && selected)) {
      if (selected)
        level->FreeElement(e);
      else
        level->AddElement(e);
      changed.push_back(e);
    }
  }
  if (changed.empty()) return;
  if (GetInterpret()) {
    // One pass over everything that flipped: XOR puts marks on the added elements and takes them
    // off the removed ones. The second reversal restores the order in which they were met.
    ElementPtr<TQuickEntity> marks(New<TQuickEntity>());
    for (auto it = changed.rbegin(); it != changed.rend(); ++it) marks->AddElement(*it);
    Mark(marks.get());
    marks->Clear();
  }
  PostMsg(tm_ModelChanged, nullptr, nullptr, false);
  ProcessPendingMessages();
  UpdateLevelRect(level);
}

}  // namespace ulmar
