/*
 * Mouse moves look up what lies under the pointer and leave the answer in TargetFound, FrameFound
 * and the two finders, and the next click works from that. For a new area the click runs
 * TakeFrame, FindLines and MakeArea in this order, each using the members the one before has set;
 * an existing area is taken straight from the target finder. Shift holds the editor in gesEdit so
 * that further clicks can join faces. Every path that reaches the dialog step ends in Finish,
 * which drops the working lines and faces and returns to gesSelect.
 */
#include "forest_tools/editors/hatched_area_editor.h"

#include <unordered_set>
#include <vector>

#include "editing/editors/level_membership.h"
#include "forest_tools/editors/hatched_area_rebuild.h"
#include "forest_tools/editors/level_elements.h"
#include "geometry/extraction/line_extractor.h"
#include "geometry/index/qtree_tools.h"
#include "geometry/index/qtree_walker.h"
#include "geometry/joining/areas_from_lines_tool.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/geometry.h"
#include "geometry/shapes/line_chain.h"
#include "geometry/two_operands/geometry_tools.h"
#include "model/core/property_text.h"
#include "model/core/world_hooks.h"
#include "render/devices/device.h"
#include "render/geometry_interprets/drawing_helpers.h"
#include "shell/input/input_events.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TEditorSRFPloch, "editorsrfploch")

void TEditorSRFPloch::DescribeProperties(PropertyBuilder<TEditorSRFPloch>& b) {
  using T = TEditorSRFPloch;
  b.String("FrameLevelName", &T::GetFrameLevelName, &T::SetFrameLevelName);
  b.String("TargetLevelName", &T::GetTargetLevelName, &T::SetTargetLevelName);
  b.String("ConstructLevelName", &T::GetConstructLevelName, &T::SetConstructLevelName);
  b.String("SluLevelName", &T::GetSluLevelName, &T::SetSluLevelName);
  b.Integer("DefSluGroup", &T::DefSluGroup, &T::DefSluGroup);
  b.Integer("DefSluSymbol", &T::DefSluSymbol, &T::DefSluSymbol);
  b.Integer("DefSluColor", &T::DefSluColor, &T::DefSluColor);
  b.Integer("DefSluSymbolExtra", &T::DefSluSymbolExtra, &T::DefSluSymbolExtra);
}

void TEditorSRFPloch::BeforeDestruction() {
  areas_.reset();
  lines_.reset();
  frame_qt_.reset();
  target_qt_.reset();
  construct_qt_.reset();
  slu_qt_.reset();
  inherited::BeforeDestruction();
}

void TEditorSRFPloch::RegisterCursors() {
  // On_tm_MouseMove relies on this order: 0 over an existing area, 1 over a free frame, 2 over
  // neither.
  for (const char* name : {"SELECTAREA", "SELECTAREANEW", "NOSELECT"}) SetNextCursorName(name);
}

void TEditorSRFPloch::SetFrameLevelName(const std::string& path) {
  frame_name_ = path;
  frame_level_ = FindLevel(path);
}
void TEditorSRFPloch::SetTargetLevelName(const std::string& path) {
  target_name_ = path;
  target_level_ = FindLevel(path);
}
void TEditorSRFPloch::SetConstructLevelName(const std::string& path) {
  construct_name_ = path;
  construct_level_ = FindLevel(path);
}
void TEditorSRFPloch::SetSluLevelName(const std::string& path) {
  slu_name_ = path;
  slu_level_ = FindLevel(path);
}

// A second finder, apart from GetQTFinder, keeps the frame hit from overwriting the target hit. It
// is made on first use and held as a child element, with only a weak reference here.
TFindRectEntityInQTreeByXY* TEditorSRFPloch::GetFrameFinder() {
  if (!frame_finder_.Get()) {
    auto* finder = New<TFindRectEntityInQTreeByXY>();
    AddElement(finder);
    frame_finder_ = finder;
  }
  return frame_finder_.Get();
}

void TEditorSRFPloch::On_Activate() {
  EditorStatus = gesPrepare;
  inherited::On_Activate();
  // Each setter gets its own stored path back, so the only effect is to look the level up again.
  SetFrameLevelName(frame_name_);
  SetConstructLevelName(construct_name_);
  SetTargetLevelName(target_name_);
  SetSluLevelName(slu_name_);
  PrepareQTrees();
  GetQTFinder()->SetBusy(false);
  GetFrameFinder()->SetBusy(false);
  EditorStatus = gesSelect;
}

void TEditorSRFPloch::PrepareQTrees() {
  // The frame and target levels are required. The construction and SLU levels may be missing;
  // their trees are then null, which FindLines skips.
  if (!GetFrameLevel() || !GetTargetLevel()) return;
  StartProgress("Příprava vrstev...", 0, 0);
  const bool quiet = GetNoProgress();
  frame_qt_.reset(IndexChildren(GetFrameLevel(), "Frame QT", quiet));
  target_qt_.reset(IndexChildren(GetTargetLevel(), "Target QT", quiet));
  construct_qt_.reset(
      GetConstructLevel() ? IndexChildren(GetConstructLevel(), "Construct QT", quiet) : nullptr);
  slu_qt_.reset(GetSluLevel() ? IndexChildren(GetSluLevel(), "SLU QT", quiet) : nullptr);
  EndProgress();
}

// The result also stays in the finder's output until its next query, and On_tm_MouseUp picks it up
// there. Clearing the output first means a null tree cannot leave an old hit behind.
TElement* TEditorSRFPloch::Query(TFindRectEntityInQTreeByXY* finder, TRectEntityQTree* tree,
                                 double x, double y) {
  finder->SetOutput(nullptr);
  if (!tree) return nullptr;
  finder->SetInput(tree);
  finder->X = x;
  finder->Y = y;
  finder->Tolerance = 0;
  finder->DoIt();
  return finder->GetOutput();
}

void TEditorSRFPloch::On_tm_MouseMove(TUlmarMessage*& message, bool&) {
  // While faces are being joined the status is gesEdit, so the flags and the cursor stay as they
  // were at the first click.
  if (EditorStatus != gesSelect) return;
  MouseModelPoint(GetDevice(), message, X, Y);
  if (GetQTFinder()->GetBusy() || GetFrameFinder()->GetBusy()) return;
  TargetFound = FrameFound = false;
  int32_t cursor = 2;
  if (Query(GetQTFinder(), GetTargetQT(), X, Y)) {
    cursor = 0;
    TargetFound = true;
  } else if (Query(GetFrameFinder(), GetFrameQT(), X, Y)) {
    cursor = 1;
    FrameFound = true;
  }
  SetCursorIndex(cursor);
}

// The hit may be a TGeometryElement, whose simple geometry at the point becomes the frame, or an
// area itself, which is then the frame with no big frame around it.
void TEditorSRFPloch::TakeFrame(TElement* hit, double x, double y) {
  big_frame_ = ElementAs<TGeometryElement>(hit);
  frame_ = ElementAs<TAreaElement>(hit);
  if (TGeometryElement* big = GetBigFrame())
    if (TGeometry* shape = big->GetGeometry())
      frame_ = ElementAs<TAreaElement>(shape->GetSimpleGeometryByXY(x, y, 0));
}

void TEditorSRFPloch::FindLines(TElement* left_out) {
  auto* lines = New<TPolyLineString>();
  lines->SetName("Founded lines");
  // Replaced even when there is no frame, so MakeArea then finds an empty set and not the lines of
  // an earlier click.
  lines_.reset(lines);
  TAreaElement* frame = GetFrame();
  if (!frame) return;
  // Copies only: the building cuts the lines it is given, and the model's lines stay whole.
  ElementPtr<TQuickEntity> sources(New<TQuickEntity>());
  sources->AddElement(frame);
  std::unordered_set<TElement*> seen;
  for (TRectEntityQTree* tree : {GetSluQT(), GetTargetQT(), GetConstructQT()}) {
    if (!tree) continue;
    TQTreeWalker walker;
    for (TElement* e =
             walker.GetFirstElementForRectangle(tree, frame->GetMinX() - 5, frame->GetMinY() - 5,
                                                frame->GetMaxX() + 5, frame->GetMaxY() + 5, 0);
         e; e = walker.GetNextElement())
      if (e != left_out && seen.insert(e).second) sources->AddElement(e);
  }
  ElementPtr<TLineExtractor> extractor(New<TLineExtractor>());
  extractor->CopyLines = true;
  extractor->NoDuplicates = true;
  extractor->SetInput(sources.get());
  extractor->DoIt();
  // The copies are put into lines before the extractor that produced them is reset.
  if (auto* found = ElementAs<TEntity>(extractor->GetLines()))
    for (int i = 0; i < found->ElementsCount(); ++i) lines->AddElement(found->Get(i));
  extractor.reset();
  sources->Clear();
  for (int i = 0; i < lines->ElementsCount(); ++i)
    if (auto* line = ElementAs<TRectEntity>(lines->Get(i))) line->ResetAndUpdate();
  lines->ResetAndUpdate();
}

void TEditorSRFPloch::MakeArea() {
  if (!lines_ || lines_->ElementsCount() == 0) {
    PostProtocolText(GetName() + ": No lines for Area Found! ");
    return;
  }
  ElementPtr<TCreateAreasFromLinesTool> builder(New<TCreateAreasFromLinesTool>());
  builder->SetNoProgress(true);
  builder->SetInput(lines_.get());
  builder->DoIt();
  TEntity* built = ElementAs<TEntity>(builder->GetOutput());
  // If the builder hands back its own input, that counts as no result: areas_ would otherwise take
  // over an object that lines_ already holds.
  if (built == lines_.get()) built = nullptr;
  if (built && !built->NoOwners()) return;
  // Taken over before the builder goes, so the faces outlive it.
  areas_.reset(built);
  builder.reset();
  if (!built) return;
  // If no face holds the click, area_ stays empty, and the click ends in Finish without a dialog.
  for (int i = 0; i < built->ElementsCount(); ++i)
    if (auto* a = ElementAs<TAreaElement>(built->Get(i)); a && a->XYIsInside(X, Y)) {
      area_ = a;
      SetOutput(a);
      return;
    }
}

// Does nothing unless the point is inside the frame, outside every stored hatched area and in a
// face other than the current one. X and Y move to the new point in any case.
void TEditorSRFPloch::ExpandArea(double x, double y) {
  X = x;
  Y = y;
  TAreaElement* frame = GetFrame();
  TAreaElement* area = GetArea();
  if (!frame || !area || !areas_ || !frame->XYIsInside(x, y)) return;
  if (Query(GetQTFinder(), GetTargetQT(), x, y)) return;
  TAreaElement* other = nullptr;
  for (int i = 0; i < areas_->ElementsCount() && !other; ++i)
    if (auto* a = ElementAs<TAreaElement>(areas_->Get(i)); a && a != area && a->XYIsInside(x, y))
      other = a;
  if (!other) return;
  ElementPtr<TGeometryUnion> unite(New<TGeometryUnion>());
  unite->SetGeometry1(area);
  unite->SetGeometry2(other);
  unite->DoIt();
  auto* joined = ElementAs<TAreaElement>(unite->GetOutput());
  // A failed union leaves the current area and the faces as they were.
  if (unite->Error != 0 || !joined || joined->GetCoordsCount() == 0) return;
  areas_->AddElement(joined);
  unite.reset();
  // By the time the two old faces are freed, the union tool that had them as operands is gone and
  // area_ and the output point to the joined face.
  area_ = joined;
  SetOutput(joined);
  for (TAreaElement* gone : {area, other}) areas_->FreeElement(gone);
}

void TEditorSRFPloch::On_tm_MouseUp(TUlmarMessage*& message, bool&) {
  auto* mouse = dynamic_cast<TUlmarMouseEvent*>(message);
  if (!mouse || (!TargetFound && !FrameFound)) return;
  const bool shift = (mouse->Shift & ssShift) != 0;
  bool is_new = true;
  if (EditorStatus == gesEdit) {
    // Erases the current area before ExpandArea can replace it; with Shift the new one is drawn
    // below, otherwise RunDialog draws it.
    XORDraw();
    double x = X, y = Y;
    MouseModelPoint(GetDevice(), message, x, y);
    ExpandArea(x, y);
    if (shift) return XORDraw();
    // A click without Shift ends the joining: the area goes to the dialog as it is.
  } else if (!TargetFound) {
    TakeFrame(GetFrameFinder()->GetOutput(), X, Y);
    FindLines();
    MakeArea();
    if (GetArea() && shift) {
      EditorStatus = gesEdit;
      return XORDraw();
    }
  } else {
    auto* target = ElementAs<TGeometryElement>(GetQTFinder()->GetOutput());
    garea_ = target;
    area_ = target ? ElementAs<TAreaElement>(target->GetGeometry()) : nullptr;
    SetOutput(target);
    SetInput(target);
    // The frame is looked up at the area's own reference point, not at the click.
    if (target)
      TakeFrame(Query(GetFrameFinder(), GetFrameQT(), target->GetRefX(), target->GetRefY()),
                target->GetRefX(), target->GetRefY());
    is_new = false;
  }
  EditorStatus = gesEdit;
  if (GetArea() && GetDialog()) RunDialog(is_new);
  Finish();
}

void TEditorSRFPloch::RunDialog(bool is_new) {
  TUlmarDialog* dialog = GetDialog();
  XORDraw();
  dialog->SetCaption(is_new ? "Nová plocha" : "Stará plocha");
  dialog->SetInput(is_new ? static_cast<TElement*>(GetArea()) : garea_.Get());
  SetObjectPropByName(dialog, "BigFrame", GetBigFrame());
  SetObjectPropByName(dialog, "Frame", GetFrame());
  // The editor or the area may disappear while the dialog runs. Both are tested through weak
  // references before anything is drawn or stored.
  const TWeakRef<TEditorSRFPloch> self = this;
  dialog->DoIt();
  if (!self.Get() || !GetArea()) return;
  XORDraw();
  // 1 accepts, and for an existing area only sends the messages; 3 removes, which for a new area
  // means simply not storing it; 4 rebuilds. Any other result changes nothing.
  switch (dialog->Result) {
    case 1:
      if (is_new) StoreNewArea(dialog->GetOutput());
      Posted();
      break;
    case 3:
      if (!is_new) RemoveArea(dialog->GetPropertyBooleanByName("ReturnLines"));
      break;
    case 4:
      if (RebuildHatchedArea(*this)) Posted();
      break;
    default: break;
  }
}

void TEditorSRFPloch::StoreNewArea(TElement* dialog_output) {
  TEntity* target = GetTargetLevel();
  TAreaElement* area = GetArea();
  if (!target || !area) return;
  auto* element = ElementAs<TGeometryElement>(dialog_output);
  // The dialog may have wrapped the area in an element already; only without one is a wrapper made
  // here.
  if (!element) {
    element = New<TGeometryElement>();
    element->SetGeometry(area);
  }
  AddToLevel(element, target, GetTargetQT());
  garea_ = element;
  // The construction lines the area's boundary took whole are used up.
  TEntity* construct = GetConstructLevel();
  if (!construct || !GetConstructQT()) return;
  const std::vector<TPolyLineElement*> boundary = LinesOf(area);
  std::vector<TElement*> used;
  TQTreeWalker walker;
  std::unordered_set<TElement*> seen;
  for (TElement* e = walker.GetFirstElementForRectangle(
           GetConstructQT(), area->GetMinX(), area->GetMinY(), area->GetMaxX(), area->GetMaxY(), 0);
       e; e = walker.GetNextElement()) {
    // The tree may give an element more than once, and only direct members of the construction
    // level are candidates for removal.
    if (!seen.insert(e).second || construct->IndexOf(e) < 0) continue;
    bool whole = true;
    const std::vector<TPolyLineElement*> own = LinesOf(e);
    for (TPolyLineElement* line : own)
      for (int i = 0; whole && i < line->GetCoordsCount(); ++i) {
        // Testing the corners alone would also accept a chord that cuts across the area between
        // two boundary points. For a segment from (0,0) to (10,0) the middle (5,0) is tested as
        // well.
        whole = OnLines(line->GetX(i), line->GetY(i), boundary);
        if (whole && i + 1 < line->GetCoordsCount())
          whole = OnLines((line->GetX(i) + line->GetX(i + 1)) / 2,
                          (line->GetY(i) + line->GetY(i + 1)) / 2, boundary);
      }
    // An element without lines passes the loop with whole still true, so it is ruled out here.
    if (whole && !own.empty()) used.push_back(e);
  }
  // Removal waits until the walk is over, so the tree is not changed under the walker.
  for (TElement* e : used) {
    RemoveFromLevel(e, construct);
    if (e->NoOwners()) e->Free();
  }
}

void TEditorSRFPloch::RemoveArea(bool return_lines) {
  TGeometryElement* element = garea_.Get();
  TAreaElement* area = GetArea();
  if (!element) return;
  // Has to come first, while the area still holds its lines.
  if (return_lines && area) GiveBackLines(area);
  RemoveFromLevel(element, GetTargetLevel());
  area_ = nullptr;
  garea_ = nullptr;
  SetInput(nullptr);
  SetOutput(nullptr);
  PostMsgToOwners(tm_ReviewByElement, element, false);
  // The message carries a pointer to the element, so it is delivered before the element can be
  // freed.
  ProcessPendingMessages();
  if (element->NoOwners()) element->Free();
  PostMsgToOwners(tm_ModelChanged, nullptr, false);
  ProcessPendingMessages();
}

void TEditorSRFPloch::GiveBackLines(TAreaElement* area) {
  TEntity* construct = GetConstructLevel();
  if (!construct) return;
  // The area's holes count as the area itself, so a line held by one of them is not taken for a
  // neighbour's.
  std::unordered_set<TElement*> own{area};
  if (TRectEntity* holes = area->GetHoles())
    for (int i = 0; i < holes->ElementsCount(); ++i) own.insert(holes->Get(i));
  for (TPolyLineElement* line : LinesOf(area)) {
    bool shared = false;
    for (int i = 0; i < line->GetOwnersCount() && !shared; ++i) {
      TEntity* owner = line->GetOwnerEntity(i);
      // Only other areas count as users. A border shared with a neighbouring area stays out of the
      // construction level; a line held by this area alone goes back.
      shared = ElementAs<TAreaElement>(owner) && !own.count(owner);
    }
    if (!shared) AddToLevel(line, construct, GetConstructQT());
  }
}

void TEditorSRFPloch::Posted() {
  PostMsgToOwners(tm_ReviewByElement, garea_.Get(), false);
  PostMsgToOwners(tm_ModelChanged, nullptr, false);
  ProcessPendingMessages();
}

void TEditorSRFPloch::ClearLines() { lines_.reset(); }

void TEditorSRFPloch::Finish() {
  SetInput(nullptr);
  SetOutput(nullptr);
  garea_ = nullptr;
  area_ = nullptr;
  ClearLines();
  areas_.reset();
  // Mouse moves are handled again from here on.
  EditorStatus = gesSelect;
}

void TEditorSRFPloch::XORDraw() {
  TAreaElement* area = GetArea();
  TDevice* d = GetDevice();
  if (!area || !d) return;
  // XOR with 0 changes no pixels, so an unset colour would leave the area invisible.
  if (Color == 0) Color = 0xAAAAAA;
  Pen(d, Color, 3, psSolid, pmXor);
  Brush(d, Color, bsDiagCross);
  ElementPtr<TAreaElement> drawn;
  // A chained area is drawn through a temporary plain copy, which drawn frees on return.
  if (auto* chain = ElementAs<TPolyLineAreaElement>(area)) drawn.reset(chain->CreateAreaElement());
  d->PolyPolygon(drawn ? drawn.get() : area);
  PostMsgToOwners(tm_RePaint, nullptr, false);
  ProcessPendingMessages();
}

}  // namespace ulmar
