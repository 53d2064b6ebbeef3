/*
 * Indexes one named level in a quad tree, lets a line be picked from it and puts the stored line
 * back into level and tree. On_Activate builds the trees and enters gesSelect, or gesEdit when new
 * lines may be drawn. A mouse move leaves the line under the pointer in the finder's output, and
 * releasing the button hands it to TakeLine, which detaches it and starts the edit. StoreObject
 * adds it back, cleans its surroundings through ClearTopology when asked to, and ends in
 * AfterStore, which activates the editor again. The snap tool refers to trees owned here, so it is
 * disconnected before a tree is replaced or destroyed.
 */
#include "editing/editors/level_line_editor.h"

#include <unordered_set>
#include <vector>

#include "editing/editors/level_membership.h"
#include "geometry/extraction/line_extractor.h"
#include "geometry/index/qtree_tools.h"
#include "geometry/index/qtree_walker.h"
#include "geometry/joining/areas_from_lines_tool.h"
#include "geometry/layers/geometry_elements.h"
#include "model/core/world_hooks.h"
#include "shell/input/input_events.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TPolyLineEditorNoFrame, "level_line_editor")

void TPolyLineEditorNoFrame::DescribeProperties(PropertyBuilder<TPolyLineEditorNoFrame>& b) {
  using T = TPolyLineEditorNoFrame;
  b.String("LevelName", &T::GetLevelName, &T::SetLevelName);
  b.String("SnapLevels", &T::SnapLevels, &T::SnapLevels);
  b.Integer("PixelTolerance", &T::PixelTolerance, &T::PixelTolerance);
  b.Boolean("Topology", &T::Topology, &T::Topology);
}

void TPolyLineEditorNoFrame::BeforeDestruction() {
  // The element edited goes back into the level and its tree before the tree goes.
  PutBackDetached();
  if (TPointLineSnapTool* snap = GetSnapTool()) {
    snap->SetFrameQT(nullptr);
    snap->SetSnapQT(nullptr);
  }
  level_qt_.reset();
  snap_qt_.reset();
  inherited::BeforeDestruction();
}

void TPolyLineEditorNoFrame::RegisterCursors() {
  // The order fixes the index: ChangeCursor sets 1 to move a vertex, 2 to insert one, 3 and 4 for
  // the two kinds of snap, and On_tm_MouseMove here sets 0 over a line that can be picked.
  for (const char* name :
       {"LINESELECT", "MOVE_POINT", "INSERT_POINT", "SNAP_LPOINT", "SNAP_LBODY", "NOSELECT"})
    SetNextCursorName(name);
}

void TPolyLineEditorNoFrame::SetLevelName(const std::string& name) {
  LevelName = name;
  level_ = FindLevel(name);
}

void TPolyLineEditorNoFrame::PrepareQTree() {
  SetLevelName(LevelName);
  TEntity* level = GetLevel();
  // Without a level nothing is indexed, the snap levels included.
  if (!level) return;
  StartProgress("Příprava vrstev...", 0, 1);
  if (TPointLineSnapTool* snap = GetSnapTool()) snap->SetFrameQT(nullptr);
  level_qt_.reset(IndexChildren(level, "LEVEL QT", GetNoProgress()));
  if (TPointLineSnapTool* snap = GetSnapTool()) snap->SetFrameQT(level_qt_.get());
  EndProgress();
  PrepareSnapQTree();
}

void TPolyLineEditorNoFrame::PrepareSnapQTree() {
  TPointLineSnapTool* snap = GetSnapTool();
  if (SnapLevels.empty() || !snap) return;
  std::vector<std::string> paths;
  for (size_t start = 0;;) {
    // For "A,B" the first pass takes "A" (start 0, comma 1). The second starts at 2 and finds no
    // comma, and npos - 2 as a length still reaches past the end, so substr returns "B". Spaces
    // around a comma stay part of the path.
    const size_t comma = SnapLevels.find(',', start);
    paths.push_back(SnapLevels.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  StartProgress("Příprava chňapáků...", 0, int32_t(paths.size()));
  ElementPtr<TQuickEntity> lines(New<TQuickEntity>());
  for (const std::string& path : paths) {
    TEntity* level = FindLevel(path);
    if (!level) continue;
    SetProgressText("Hledání linií v " + level->GetName());
    ProcessPendingMessages();
    ElementPtr<TLineExtractor> extractor(New<TLineExtractor>());
    extractor->NoDuplicates = true;
    extractor->SetInput(level);
    extractor->DoIt();
    if (auto* found = ElementAs<TEntity>(extractor->GetLines()))
      for (int i = 0; i < found->ElementsCount(); ++i) lines->AddElement(found->Get(i));
  }
  if (lines->ElementsCount() > 0) {
    SetProgressText("chňapáci lezou na strom");
    snap->SetSnapQT(nullptr);
    snap_qt_.reset(IndexChildren(lines.get(), "SNAP QT", GetNoProgress()));
    snap->SetSnapQT(snap_qt_.get());
  }
  lines->Clear();
  EndProgress();
}

void TPolyLineEditorNoFrame::On_Activate() {
  SetHighActivity(true);
  // While the status is gesPrepare the mouse handlers ignore events. That matters because
  // PrepareSnapQTree pumps pending messages while the trees are half built.
  EditorStatus = gesPrepare;
  // AfterStore activates an editor that is already active, and then the trees are kept. The test
  // has to come before the inherited call, which sets the active state.
  if (!GetActive()) PrepareQTree();
  if (CanCreateNewObject) {
    EditorStatus = gesEdit;
    FreeToDelete = FreeToChangeGeometry = true;
    if (TUlmarDialog* dialog = GetDialog()) dialog->SendStatus();
  } else {
    EditorStatus = gesSelect;
  }
  GetQTFinder()->SetBusy(false);
  inherited::On_Activate();
  SetHighActivity(GetDetached() != nullptr);
}

void TPolyLineEditorNoFrame::On_tm_MouseMove(TUlmarMessage*& message, bool& handled) {
  if (EditorStatus == gesPrepare) return;
  if (EditorStatus != gesSelect) return inherited::On_tm_MouseMove(message, handled);
  TakeMousePoint(message);
  if (!GetActive()) return;
  TFindRectEntityInQTreeByXY* finder = GetQTFinder();
  if (finder->GetBusy() || !level_qt_) return;
  // The finder's point, tolerance and output outlive this call: the button release takes the
  // output, and FindNearLines searches again with the same values.
  finder->SetInput(level_qt_.get());
  finder->X = X;
  finder->Y = Y;
  finder->Tolerance = ModelPixels(PixelTolerance);
  finder->DoIt();
  if (finder->GetOutput()) SetCursorIndex(0);
}

void TPolyLineEditorNoFrame::On_tm_MouseDown(TUlmarMessage*& message, bool& handled) {
  // A press while selecting is dropped here, since the base handler could append a vertex; the
  // pick waits for the release.
  if (EditorStatus != gesPrepare && EditorStatus != gesSelect)
    inherited::On_tm_MouseDown(message, handled);
}

void TPolyLineEditorNoFrame::On_tm_MouseUp(TUlmarMessage*& message, bool& handled) {
  if (GetZeroActivity() || EditorStatus == gesPrepare) return;
  if (EditorStatus != gesSelect) return inherited::On_tm_MouseUp(message, handled);
  if (TElement* found = GetQTFinder()->GetOutput()) TakeLine(found);
}

void TPolyLineEditorNoFrame::TakeLine(TElement* line) {
  // The near list is gathered first, while the line is still in the tree, and then loses the line
  // itself, so that NextNearLine gets a different one. Clearing the finder's output keeps another
  // click without a move from taking the same line again.
  FindNearLines();
  GetNearLines()->RemoveElement(line);
  GetQTFinder()->SetOutput(nullptr);
  ReleasePoly();
  SetInput(line);
  RemoveElementOwners(line);
  if (auto* g = ElementAs<TGeometryElement>(line))
    SetGElement(g);
  else
    SetPoly(ElementAs<TPolyElement>(line));
  SetOutput(Poly());
  SendInfo();
  EditorStatus = gesEdit;
  StartEditing();
  XORDraw();
  TestForDelete();
  TestForChangeGeometry();
  // A line that may not be deleted or changed goes to the dialog at once.
  if (!FreeToDelete || !FreeToChangeGeometry) ExecuteDialog();
}

void TPolyLineEditorNoFrame::NextNearLine() {
  TQuickEntity* near = GetNearLines();
  if (near->ElementsCount() == 0) return;
  TakeLine(near->Get(0));
}

void TPolyLineEditorNoFrame::StoreObject() {
  TPolyElement* poly = Poly();
  TElement* stored = GetGElement() ? static_cast<TElement*>(GetGElement()) : poly;
  bool added = false;
  if (poly) {
    if (poly->GetCoordsCount() > 1) {
      // The rectangle has to be up to date before the line enters the tree, which files it by its
      // place.
      if (Modified) {
        poly->RecalculateRect();
        poly->CalculateLabelProps();
      }
      AddToLevel(stored, GetLevel(), GetLevelQT());
      added = true;
      if (Modified) PostMsgToOwners(tm_ModelChanged, nullptr, false);
    }
    XORDraw();
  }
  ElementPtr<TGeometryElementCollection> collection;
  if (added && Topology && Modified) {
    collection.reset(New<TGeometryElementCollection>());
    // ClearTopology reads its search area from the collection's rectangle, so that starts as the
    // rectangle of the stored element.
    if (auto* r = ElementAs<TRectEntity>(stored))
      collection->SetByDoubleRect(
          TDoubleRect{r->GetMinX(), r->GetMinY(), r->GetMaxX(), r->GetMaxY()});
    ClearTopology(stored, collection.get());
    // One message a receiver, none of them owning the collection: it is freed below, after
    // the queue has delivered them.
    PostMsgToOwners(tm_ReviewByElement, collection.get(), false);
  } else if (stored) {
    PostMsgToOwners(tm_ReviewByElement, stored, false);
  }
  AfterStore();
  if (collection)
    for (int i = collection->ElementsCount() - 1; i >= 0; --i) collection->RemoveElementIndex(i);
}

void TPolyLineEditorNoFrame::ClearTopology(TElement* line, TGeometryElementCollection* c) {
  if (!level_qt_ || !c) return;
  {
    TQTreeWalker walker;
    std::unordered_set<TElement*> seen;
    for (TElement* e = walker.GetFirstElementForRectangle(
             level_qt_.get(), c->GetMinX(), c->GetMinY(), c->GetMaxX(), c->GetMaxY(), 1.0);
         e; e = walker.GetNextElement())
      if (seen.insert(e).second && c->IndexOf(e) < 0) c->AddAndUpdateRect(e);
  }
  // A large catch is narrowed to elements whose rectangle, grown by 1, meets that of the line.
  // With the line ending at x = 20, an element starting at 21 stays (21 - 1 <= 20) and one
  // starting at 21.5 goes.
  if (c->ElementsCount() > 100) {
    auto* l = ElementAs<TRectEntity>(line);
    std::vector<TElement*> kept;
    for (int i = 0; i < c->ElementsCount(); ++i)
      if (auto* r = ElementAs<TRectEntity>(c->Get(i));
          r && l && r->GetMinX() - 1 <= l->GetMaxX() && r->GetMaxX() + 1 >= l->GetMinX() &&
          r->GetMinY() - 1 <= l->GetMaxY() && r->GetMaxY() + 1 >= l->GetMinY())
        kept.push_back(r);
    for (int i = c->ElementsCount() - 1; i >= 0; --i) c->RemoveElementIndex(i);
    for (TElement* e : kept) c->AddAndUpdateRect(e);
  }
  std::unordered_set<THandle> before;
  std::vector<TWeakRef<TElement>> before_refs;
  for (int i = 0; i < c->ElementsCount(); ++i) {
    before.insert(c->Get(i)->Handle());
    before_refs.emplace_back(c->Get(i));
  }
  ElementPtr<TClearLines> cleaner(New<TClearLines>());
  cleaner->SetNoProgress(GetNoProgress());
  cleaner->SetInput(c);
  cleaner->DoIt();
  // The pieces the cleaner cut go into the level and its tree; what it dropped leaves both.
  std::unordered_set<THandle> after;
  for (int i = 0; i < c->ElementsCount(); ++i) {
    TElement* e = c->Get(i);
    after.insert(e->Handle());
    if (!before.count(e->Handle())) AddToLevel(e, GetLevel(), GetLevelQT());
  }
  for (TWeakRef<TElement>& ref : before_refs)
    if (TElement* e = ref.Get(); e && !after.count(e->Handle())) {
      RemoveFromLevel(e, GetLevel());
      if (e->NoOwners()) e->Free();
    }
  // Elements the cleaning left without a shape leave the level, not only the collection.
  for (int i = c->ElementsCount() - 1; i >= 0; --i)
    if (auto* g = ElementAs<TGeometryElement>(c->Get(i)); g && g->GetNoGeometry()) {
      RemoveFromLevel(g, GetLevel());
      c->FreeElement(g);
    }
}

}  // namespace ulmar
