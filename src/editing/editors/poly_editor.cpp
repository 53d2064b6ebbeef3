/*
 * Edits a polyline or shape vertex by vertex on top of the map. Mouse events become model
 * coordinates in X and Y, ChangeCursor turns these into PickIndex and Insert, and the press and
 * drag handlers act on those two. The overlay is drawn with an XOR pen, so a second identical draw
 * erases the first; a change to the line, ActualIndex, AtStart or Closing therefore needs an erase
 * before it and a draw after it. StartEditing takes a backup that RestoreObject can return to.
 * Storing and abandoning both end in AfterStore, which releases the line, resets the edit state
 * and activates the editor again.
 */
#include "editing/editors/poly_editor.h"

#include <cmath>
#include <numbers>
#include <unordered_set>

#include "geometry/index/qtree_walker.h"
#include "geometry/plane/segments.h"
#include "geometry/shapes/line_chain.h"
#include "model/core/class_registry.h"
#include "model/core/property_text.h"
#include "model/core/world_hooks.h"
#include "platform/application/user_service.h"
#include "platform/numbers/float_text.h"
#include "render/geometry_interprets/drawing_helpers.h"
#include "shell/input/input_events.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TPolyElementEditor, "poly_editor")
ULMAR_DEFINE_CLASS(TPolyLineEditor, "poly_editor")
ULMAR_DEFINE_CLASS(TShapeEditor, "poly_editor")

namespace {

constexpr uint16_t vkBack = 8, vkTab = 9, vkReturn = 13, vkShift = 16, vkEscape = 27, vkSpace = 32,
                   vkDelete = 46, vkR = 82, vkF3 = 114;

void ProcessTwice() {
  ProcessPendingMessages();
  ProcessPendingMessages();
}

}  // namespace

void TPolyElementEditor::DescribeProperties(PropertyBuilder<TPolyElementEditor>& b) {
  using T = TPolyElementEditor;
  b.Element<TPointLineSnapTool>("SnapTool", &T::GetSnapTool, &T::SetSnapTool);
  b.Element<TBooleanTool>("AllowDeleteTool", &T::GetAllowDeleteTool, &T::SetAllowDeleteTool);
  b.Element<TBooleanTool>("AllowChangeGeometryTool", &T::GetAllowChangeGeometryTool,
                          &T::SetAllowChangeGeometryTool);
  b.Boolean("AllowSwapDirection", &T::AllowSwapDirection, &T::AllowSwapDirection);
}

void TPolyLineEditor::DescribeProperties(PropertyBuilder<TPolyLineEditor>& b) {
  b.Float("Length", &TPolyLineEditor::GetLength, nullptr);
}

void TPolyElementEditor::AfterConstruction() {
  inherited::AfterConstruction();
  // CreateNewObject is virtual; in a constructor the override of a derived editor would not run.
  CreateNewObject();
  Color = clSilver;
  EditorStatus = gesEdit;
}

void TPolyElementEditor::BeforeDestruction() {
  if (near_lines_) near_lines_->Clear();
  near_lines_.reset();
  backup_.reset();
  inherited::BeforeDestruction();
}

void TPolyElementEditor::RegisterCursors() {
  for (const char* name : {"SELECTLINE", "MOVE_POINT", "INSERT_POINT", "SNAP_POINT"})
    SetNextCursorName(name);
}

void TPolyElementEditor::SetPoly(TPolyElement* poly) {
  // The line being edited is kept as the tool's output, and the snap tool's tabu element follows
  // it, including back to null when the line is released.
  SetOutput(poly);
  if (TPointLineSnapTool* snap = GetSnapTool()) snap->SetTabuElement(poly);
}

void TPolyElementEditor::SetGElement(TGeometryElement* g) {
  gelement_ = g;
  // A null element clears the carrier but leaves the current line in place.
  // TPolyLineEditor::CreateNewObject relies on this: it sets the new line first and clears the
  // carrier afterwards.
  if (g) SetPoly(ElementAs<TPolyElement>(g->GetGeometry()));
}

void TPolyElementEditor::SetSnapTool(TPointLineSnapTool* tool) {
  Exchange(snap_tool_, tool);
  if (tool) tool->SetTabuElement(Poly());
}
void TPolyElementEditor::SetAllowDeleteTool(TBooleanTool* tool) { Exchange(allow_delete_, tool); }
void TPolyElementEditor::SetAllowChangeGeometryTool(TBooleanTool* tool) {
  Exchange(allow_change_, tool);
}

TQuickEntity* TPolyElementEditor::GetNearLines() {
  if (!near_lines_) near_lines_.reset(New<TQuickEntity>());
  return near_lines_.get();
}

bool TPolyElementEditor::Snapping() const {
  TPointLineSnapTool* snap = GetSnapTool();
  // SnapToLine is the main switch: while it is off the other two flags have no effect, and while
  // it is on at least one of them must be set.
  return snap && snap->SnapToLine && (snap->SnapToLinePoint || snap->SnapToLineBody);
}

double TPolyElementEditor::ModelPixels(int32_t n) const { return Pixels(GetDevice(), n); }

void TPolyElementEditor::TakeMousePoint(TUlmarMessage* message) {
  auto* mouse = dynamic_cast<TUlmarMouseEvent*>(message);
  TDevice* d = GetDevice();
  // Without a mouse event, a device or a projection, X and Y keep their former values.
  if (!mouse || !d || !d->Projection()) return;
  X = d->Projection()->GetModelX(mouse->X);
  Y = d->Projection()->GetModelY(mouse->Y);
}

// Moves X and Y onto the snapped place, so whatever uses them next, such as an appended vertex,
// lands there. Returns 0 and leaves them alone when nothing is snapped; callers show cursor 3 for
// status 1 and cursor 4 for status 2.
int32_t TPolyElementEditor::SnapHere() {
  TPointLineSnapTool* snap = GetSnapTool();
  if (!snap) return 0;
  snap->X = X;
  snap->Y = Y;
  snap->DoIt();
  if (!snap->Snapped) return 0;
  X = snap->SnapX;
  Y = snap->SnapY;
  return snap->SnapStatus;
}

bool TPolyElementEditor::NearVertex(int i, double t) {
  TPolyElement* poly = Poly();
  const double dx = poly->GetX(i) - X, dy = poly->GetY(i) - Y;
  // The two cheap axis tests spare most vertices the distance. The reach is 2 * t: with t = 3 an
  // offset of (4, 4) is near (about 5.66), while (5, 5) passes the axis tests but fails on
  // distance (about 7.07).
  return std::fabs(dx) <= 2 * t && std::fabs(dy) <= 2 * t && std::hypot(dx, dy) <= 2 * t;
}

// Decides what a press at X, Y would act on, in order of priority: a vertex, then a segment, then
// a snap. PickIndex is the vertex, or the first vertex of the segment when Insert is set, and -1
// means free ground, where a press appends. The lowest index wins, so on a closed line whose ends
// coincide vertex 0 is picked.
void TPolyElementEditor::ChangeCursor() {
  TPolyElement* poly = Poly();
  if (!poly) return;
  const double t = ModelPixels(PixelR);
  int32_t cursor = 0;
  PickIndex = -1;
  Insert = false;
  const int n = poly->GetCoordsCount();
  for (int i = 0; i < n && cursor == 0; ++i)
    if (NearVertex(i, t)) {
      cursor = 1;
      PickIndex = i;
    }
  for (int i = 0; i + 1 < n && cursor == 0; ++i) {
    bool on_segment = false;
    double fx = 0, fy = 0, r = 0;
    DejVztahyBod_Usecka(X, Y, poly->GetX(i), poly->GetY(i), poly->GetX(i + 1), poly->GetY(i + 1),
                        on_segment, fx, fy, r);
    if (on_segment && r < t) {
      cursor = 2;
      PickIndex = i;
      Insert = true;
    }
  }
  if (cursor == 0 && Snapping()) {
    const int32_t status = SnapHere();
    if (status == 1) cursor = 3;
    if (status == 2) cursor = 4;
  }
  SetCursorIndex(cursor);
}

// ---- the overlay ----

void TPolyElementEditor::DrawSquare(int i, int32_t r) {
  TDevice* d = GetDevice();
  TPolyElement* poly = Poly();
  // The size is given in pixels and converted to model units, so the mark keeps its size on screen
  // at any scale.
  const double h = ModelPixels(r), x = poly->GetX(i), y = poly->GetY(i);
  d->MoveTo(x - h, y - h);
  d->LineTo(x + h, y - h);
  d->LineTo(x + h, y + h);
  d->LineTo(x - h, y + h);
  d->LineTo(x - h, y - h);
}

void TPolyElementEditor::DrawCross(int i) {
  TDevice* d = GetDevice();
  TPolyElement* poly = Poly();
  const double h = ModelPixels(2 * (PixelR + 2)), x = poly->GetX(i), y = poly->GetY(i);
  d->MoveTo(x - h, y);
  d->LineTo(x + h, y);
  d->MoveTo(x, y - h);
  d->LineTo(x, y + h);
}

// The squares differ in size on purpose: two equal ones on the same vertex would cancel each other
// under the XOR pen. With PixelR 3 they reach 3 for each vertex, 2 for the actual one and 5 for
// the growing end, and the arms of the cross reach 10.
void TPolyElementEditor::DrawVertexMarks() {
  TPolyElement* poly = Poly();
  const int n = poly->GetCoordsCount();
  if (n == 0) return;
  for (int i = 0; i < n; ++i) DrawSquare(i, PixelR);
  if (ActualIndex >= 0 && ActualIndex < n) DrawSquare(ActualIndex, PixelR - 1);
  const int end = AtStart ? 0 : n - 1;
  DrawSquare(end, PixelR + 2);
  if (Closing) DrawCross(end);
}

// Has to draw for vertex i just what DrawVertexMarks draws there, or an erase through
// XORDrawAround would leave traces. The cross depends on Closing and not on i, because a drag can
// change Closing between the erase and the new draw.
void TPolyElementEditor::DrawMarksAround(int i) {
  TPolyElement* poly = Poly();
  const int n = poly->GetCoordsCount();
  if (i < 0 || i >= n) return;
  DrawSquare(i, PixelR);
  if (ActualIndex == i) DrawSquare(i, PixelR - 1);
  const int end = AtStart ? 0 : n - 1;
  if (end == i) DrawSquare(end, PixelR + 2);
  if (Closing) DrawCross(end);
}

void TPolyElementEditor::DrawSnapCircle(int32_t px, int32_t py) {
  TDevice* d = GetDevice();
  if (!d || marker_r_ <= 0) return;
  Pen(d, Color, 1, psDot, pmXor);
  Brush(d, 0, bsClear);
  // The circle is a polygon of 32 chords. With radius 10, step 8 is a quarter turn and gives (px,
  // py + 10), and step 32 comes back to the starting point and closes it.
  constexpr int steps = 32;
  d->MoveToDevice(px + marker_r_, py);
  for (int k = 1; k <= steps; ++k) {
    const double a = 2 * std::numbers::pi * k / steps;
    d->LineToDevice(px + int32_t(std::lround(marker_r_ * std::cos(a))),
                    py + int32_t(std::lround(marker_r_ * std::sin(a))));
  }
  PostMsgToOwners(tm_RePaint, nullptr, false);
}

void TPolyElementEditor::MoveSnapMarker(int32_t px, int32_t py) {
  // The old circle has to go before the radius and centre change, since erasing means drawing the
  // same circle again. The radius is kept in marker_r_ so that the erase matches even if the scale
  // has changed meanwhile.
  EraseSnapMarker();
  TDevice* d = GetDevice();
  TPointLineSnapTool* snap = GetSnapTool();
  if (!d || !d->Projection() || !snap) return;
  marker_r_ = d->Projection()->GetPageLength(snap->SnapDistance);
  marker_x_ = px;
  marker_y_ = py;
  marker_on_ = true;
  DrawSnapCircle(px, py);
}

void TPolyElementEditor::EraseSnapMarker() {
  // The flag guards against a second erase, which under the XOR pen would make a circle appear
  // instead.
  if (!marker_on_) return;
  marker_on_ = false;
  DrawSnapCircle(marker_x_, marker_y_);
}

TDevice* TPolyElementEditor::XORPen() {
  TDevice* d = GetDevice();
  if (!d || !Poly()) return nullptr;
  Pen(d, Color, 1, psSolid, pmXor);
  // The clear brush keeps the polygon of the shape editor an outline; a fill would be mixed into
  // the map as well.
  Brush(d, 0, bsClear);
  return d;
}

void TPolyLineEditor::XORDraw() {
  TDevice* d = XORPen();
  if (!d) return;
  TPolyElement* poly = Poly();
  const int n = poly->GetCoordsCount();
  if (n > 1) {
    d->MoveTo(poly->GetX(0), poly->GetY(0));
    for (int i = 1; i < n; ++i) d->LineTo(poly->GetX(i), poly->GetY(i));
  }
  DrawVertexMarks();
  PostMsgToOwners(tm_RePaint, nullptr, false);
}

void TPolyLineEditor::XORDrawAround(int i) {
  TPolyElement* poly = Poly();
  if (!poly) return;
  const int n = poly->GetCoordsCount();
  // An index outside the line, such as -1 when no vertex is actual, falls back to the whole
  // overlay. Otherwise only what touches the vertex is drawn: with five vertices, index 2 gives
  // segments 1-2 and 2-3, and index 0 just 0-1.
  if (i < 0 || i >= n) return XORDraw();
  TDevice* d = XORPen();
  if (!d) return;
  // The segments at the vertex, each drawn as the whole line draws it.
  for (int k : {i - 1, i})
    if (k >= 0 && k + 1 < n) {
      d->MoveTo(poly->GetX(k), poly->GetY(k));
      d->LineTo(poly->GetX(k + 1), poly->GetY(k + 1));
    }
  DrawMarksAround(i);
  PostMsgToOwners(tm_RePaint, nullptr, false);
}

double TPolyLineEditor::GetLength() { return Poly() ? Poly()->GetLength() : 0; }

void TPolyElementEditor::BeginNewLine() {
  // The old line is erased while it is still held; once released, its overlay could not be drawn
  // again to remove it.
  if (Poly()) XORDraw();
  ReleasePoly();
  auto* line = New<TPolyLineElement>();
  // The editor holds a line that no layer holds yet; the store lets it go.
  AddElement(line);
  SetPoly(line);
  ActualIndex = -1;
  PickIndex = -1;
}

void TPolyLineEditor::CreateNewObject() {
  BeginNewLine();
  SetGElement(nullptr);
}

void TShapeEditor::DescribeProperties(PropertyBuilder<TShapeEditor>& b) {
  b.Float("Length", &TShapeEditor::GetLength, nullptr);
  b.Float("Area", &TShapeEditor::GetArea, nullptr);
}

double TShapeEditor::GetLength() { return Poly() ? Poly()->GetLength() : 0; }

double TShapeEditor::GetArea() {
  const double area = Poly() ? std::fabs(Poly()->GetArea()) : 0;
  // The sign of the area depends on the direction of the outline, so it is dropped, and a rounding
  // remainder such as 3e-9 is reported as 0.
  return area < 1e-7 ? 0 : area;
}

void TShapeEditor::XORDraw() {
  TDevice* d = XORPen();
  if (!d) return;
  TPolyElement* poly = Poly();
  const int n = poly->GetCoordsCount();
  // Below three vertices there is no polygon: the outline is the line so far.
  if (n >= 3) {
    d->Polygon(poly);
  } else if (n == 2) {
    d->MoveTo(poly->GetX(0), poly->GetY(0));
    d->LineTo(poly->GetX(1), poly->GetY(1));
  }
  DrawVertexMarks();
  PostMsgToOwners(tm_RePaint, nullptr, false);
}

// Lets the line go and frees it only when it is a child of the editor, as a new line or a copy is.
// A line that belongs to a level or a geometry element is just no longer referred to. The output
// and the tabu element are cleared first, so neither is left on a freed line.
void TPolyElementEditor::ReleasePoly() {
  TPolyElement* poly = Poly();
  SetPoly(nullptr);
  if (poly && IndexOf(poly) >= 0) FreeElement(poly);
}

// ---- vertices ----

void TPolyElementEditor::AddCrdToActualEnd() {
  // The line grows at the end chosen by AtStart, and the new vertex becomes the actual one: with
  // A, B and AtStart set, a new N gives N, A, B and index 0; otherwise A, B, N and index 2.
  TPolyElement* poly = Poly();
  if (!poly) return;
  Redrawn([&] {
    if (poly->GetCoordsCount() == 0) {
      poly->AddXY(X, Y);
      ActualIndex = 0;
    } else if (AtStart) {
      poly->InsertXY(0, X, Y);
      ActualIndex = 0;
    } else {
      poly->AddXY(X, Y);
      ActualIndex = poly->GetCoordsCount() - 1;
    }
  });
}

void TPolyElementEditor::RemoveVertex(int i) {
  TPolyElement* poly = Poly();
  // The last remaining vertex cannot be removed this way; a whole line goes through DeleteObject.
  if (!poly || poly->GetCoordsCount() < 2 || i < 0 || i >= poly->GetCoordsCount()) return;
  Redrawn([&] {
    poly->FreeElementIndex(i);
    const int last = poly->GetCoordsCount() - 1;
    // Removing vertex 3 of four leaves 2 as the last index, so the actual vertex steps back to it.
    if (ActualIndex > last) ActualIndex = last;
  });
  Modified = true;
}

void TPolyElementEditor::DeletePoint() {
  if (ActualIndex >= 0) RemoveVertex(ActualIndex);
}

void TPolyElementEditor::DeleteObject() {
  TElement* input = GetInput();
  if (Poly()) XORDraw();
  ReleasePoly();
  gelement_ = nullptr;
  backup_.reset();
  // A deleted element is gone for good: it is freed and reported, not put back.
  if (input && input == GetDetached() && input->NoOwners()) {
    // The former owners are forgotten before the element is freed, so that a later PutBackDetached
    // finds nothing to restore.
    ForgetDetached();
    SetInput(nullptr);
    input->Free();
    PostMsgToOwners(tm_ModelChanged, nullptr, false);
  }
  CreateNewObject();
  Modified = false;
  Swap = false;
  // After an existing element is deleted the editor is activated anew, which takes an editor with
  // a selection phase back to picking. After a new line is deleted, drawing simply goes on.
  if (input) On_Activate();
}

void TPolyElementEditor::CloseObject() {
  TPolyElement* poly = Poly();
  // Needs three vertices; A, B, C becomes A, B, C, A.
  if (!poly || poly->GetCoordsCount() < 3) return;
  Redrawn([&] { poly->AddXY(poly->GetX(0), poly->GetY(0)); });
  Modified = true;
}

// An area keeps a direction flag for each of its lines. When the vertices are reversed, the flag
// is reversed with them, so the area's outline still runs the same way. Calling this twice
// restores the flags, which RestoreObject uses.
void TPolyElementEditor::FlipAreaOrigins(TPolyElement* poly) {
  for (int i = 0; i < poly->GetOwnersCount(); ++i)
    if (auto* area = ElementAs<TPolyLineAreaElement>(poly->GetOwnerEntity(i))) {
      const int k = area->IndexOf(poly);
      if (k >= 0) area->SetOrigin(k, !area->GetOrigin(k));
    }
}

void TPolyElementEditor::SwapDirection() {
  TPolyElement* poly = Poly();
  if (!poly) return;
  Redrawn([&] {
    // The vertex objects themselves are reordered, not replaced, and the actual vertex is followed
    // to its new place: with five vertices, index 1 becomes 5 - 1 - 1 = 3.
    std::vector<TElement*> children;
    for (int i = poly->ElementsCount() - 1; i >= 0; --i) children.push_back(poly->Get(i));
    poly->ReorderChildren(std::move(children));
    if (ActualIndex >= 0) ActualIndex = poly->GetCoordsCount() - 1 - ActualIndex;
  });
  FlipAreaOrigins(poly);
  Modified = true;
  // Toggled rather than set: after two swaps the direction is the original one, and RestoreObject
  // must not flip the areas.
  Swap = !Swap;
}

TElement* TPolyElementEditor::CreateObjectCopy() {
  TPolyElement* poly = Poly();
  if (!poly) return nullptr;
  auto* copy = ElementAs<TPolyElement>(CreateElementCopy(poly));
  if (!copy) return nullptr;
  // A registry copy whose vertex count differs is rebuilt from the coordinates, so the result has
  // the same vertices as the line.
  if (copy->GetCoordsCount() != poly->GetCoordsCount()) {
    copy->FreeAll();
    for (int i = 0; i < poly->GetCoordsCount(); ++i) copy->AddXY(poly->GetX(i), poly->GetY(i));
  }
  return copy;
}

void TPolyElementEditor::RestoreObject() {
  TPolyElement* poly = Poly();
  // A new line has no earlier state to return to, so restoring it means dropping it.
  if (GetNewObject()) {
    ReleasePoly();
    return;
  }
  TPolyElement* backup = backup_.get();
  if (!poly || !backup) return;
  // The vertex objects stay (others may share them); they take the saved positions.
  const int n = backup->GetCoordsCount();
  while (poly->GetCoordsCount() > n) poly->FreeElementIndex(poly->GetCoordsCount() - 1);
  while (poly->GetCoordsCount() < n) poly->AddXY(0, 0);
  // The count was matched first: with a backup of four, a line of six loses vertices 5 and 4, and
  // a line of three gains one at (0, 0) that gets its real position here.
  for (int i = 0; i < n; ++i) {
    poly->SetX(i, backup->GetX(i));
    poly->SetY(i, backup->GetY(i));
  }
  if (Swap) FlipAreaOrigins(poly);
  ActualIndex = std::min(ActualIndex, n - 1);
  Modified = false;
  Swap = false;
}

// ---- storing ----

void TPolyElementEditor::AfterStore() {
  // The state is cleared before On_Activate, because the activation may already choose the next
  // status; the messages posted by the store are then given time to be delivered.
  ReleasePoly();
  gelement_ = nullptr;
  backup_.reset();
  Modified = false;
  Swap = false;
  On_Activate();
  ProcessTwice();
}

void TPolyElementEditor::StoreObject() {
  if (TPolyElement* poly = Poly()) {
    // A line left as it was (or restored) keeps its own rectangle and label place.
    if (Modified) {
      poly->RecalculateRect();
      poly->CalculateLabelProps();
    }
    // A line of a single vertex is not stored. If it is a new one it is still a child of the
    // editor, and AfterStore frees it.
    if (TTool* store = GetStoreTool(); store && poly->GetCoordsCount() > 1) {
      store->SetInput(poly);
      store->DoIt();
      PostMsgToOwners(tm_ModelChanged, nullptr, false);
    }
    XORDraw();
    PostMsgToOwners(tm_Review, poly, false);
  }
  AfterStore();
}

void TPolyElementEditor::Abandon() {
  if (Poly()) XORDraw();
  AfterStore();
}

void TPolyElementEditor::CheckAndStoreObject() {
  if (TUlmarDialog* dialog = GetDialog()) {
    const bool hidden = dialog->DontShowForm;
    // The dialog runs without showing its form, so its own processing still happens before the
    // store. If it puts out another geometry element, that one is stored.
    dialog->DontShowForm = true;
    dialog->SetInput(GetGElement() ? static_cast<TElement*>(GetGElement()) : Poly());
    dialog->DoIt();
    // Later dialogs show again.
    dialog->DontShowForm = hidden;
    if (auto* g = ElementAs<TGeometryElement>(dialog->GetOutput()); g && g != GetGElement())
      SetGElement(g);
  }
  StoreObject();
}

// Returns true when the edit has ended and false when the user goes on editing, which is the
// answer IsPossibleToDeactivate needs. An unmodified line is stored without a question.
bool TPolyElementEditor::ConfirmAndStore() {
  if (!Modified) {
    StoreObject();
    return true;
  }
  // Yes stores, No restores the object and stores it as it was, Cancel goes on editing.
  switch (User().MessageBox(ConfirmText, MessageKind::Confirmation, MessageButtons::YesNoCancel,
                            GetName())) {
    case DialogAnswer::Yes: CheckAndStoreObject(); return true;
    case DialogAnswer::No:
      Redrawn([&] { RestoreObject(); });
      // The store follows even after No, since an element taken out of its owners has to be put
      // back. A new line is already gone at this point, so nothing of it is stored.
      StoreObject();
      return true;
    default: return false;
  }
}

bool TPolyElementEditor::IsPossibleToDeactivate() {
  if (EditorStatus == gesPrepare) return false;
  // Asking has a side effect: the line is stored, or the user is prompted, before the answer is
  // given.
  return ConfirmAndStore();
}

void TPolyElementEditor::TestForDelete() {
  FreeToDelete = true;
  FreeToChangeGeometry = true;
  if (TBooleanTool* tool = GetAllowDeleteTool(); tool && !GetNewObject()) {
    tool->SetInput(Poly());
    tool->DoIt();
    // One result sets both flags: a line that may not be deleted may not be reshaped either. A new
    // line is not tested and stays free.
    FreeToDelete = FreeToChangeGeometry = tool->Result;
  }
}

void TPolyElementEditor::TestForChangeGeometry() {
  // Has to run after TestForDelete, whose refusal stands: with FreeToDelete false this test is
  // skipped and FreeToChangeGeometry stays false.
  if (!FreeToDelete) return;
  FreeToChangeGeometry = true;
  if (TBooleanTool* tool = GetAllowChangeGeometryTool(); tool && !GetNewObject()) {
    tool->SetInput(Poly());
    tool->DoIt();
    FreeToChangeGeometry = tool->Result;
  }
}

// Searches around the finder's last point with its last tolerance, not around X and Y. The tree
// walk gives candidates, IsHitByXY keeps those really hit, and the set drops repeats. Without a
// tree or a positive tolerance the list is left empty.
void TPolyElementEditor::FindNearLines() {
  TQuickEntity* near = GetNearLines();
  near->Clear();
  TFindRectEntityInQTreeByXY* finder = GetQTFinder();
  auto* tree = ElementAs<TRectEntityQTree>(finder->GetInput());
  const double tol = finder->Tolerance;
  if (!tree || tol <= 0) return;
  std::unordered_set<TElement*> seen;
  TQTreeWalker walker;
  for (TElement* e = walker.GetFirstElementForRectangle(tree, finder->X, finder->Y, finder->X,
                                                        finder->Y, tol);
       e; e = walker.GetNextElement()) {
    auto* r = ElementAs<TRectEntity>(e);
    if (r && r->IsHitByXY(finder->X, finder->Y, tol) && seen.insert(r).second) near->AddElement(r);
  }
}

void TPolyElementEditor::SendInfo() {
  TPolyElement* poly = Poly();
  const std::string text =
      poly ? FloatToStr(poly->GetLength()) + ":" + FloatToStr(poly->GetLastLength()) : "0:0";
  PostTextMsgToOwners(tm_LengthChanged, text);
}

void TPolyElementEditor::StartEditing() {
  if (auto* g = ElementAs<TGeometryElement>(GetOutput())) SetGElement(g);
  // The copy is made from the current line, so a geometry element has to be unpacked first. Only
  // an existing element gets a backup; the last vertex then becomes the actual one and the line
  // grows at its end.
  if (!GetNewObject()) backup_.reset(ElementAs<TPolyElement>(CreateObjectCopy()));
  ActualIndex = Poly() ? Poly()->GetCoordsCount() - 1 : -1;
  AtStart = false;
  PostMsgToOwners(tm_ReviewByElement, Poly(), false);
  ProcessTwice();
}

void TPolyElementEditor::DoOnMeasureClick() {
  if (TPolyElement* poly = Poly()) {
    poly->RecalculateRect();
    poly->CalculateLabelProps();
    if (TTool* store = GetStoreTool()) {
      store->SetInput(poly);
      store->DoIt();
    }
    XORDraw();
    PostMsgToOwners(tm_Review, poly, false);
  }
  ReleasePoly();
  On_Activate();
}

void TPolyElementEditor::CreatePopUp(int32_t x, int32_t y) {
  popup_ = std::make_unique<TPopupMenu>(nullptr);
  popup_->Items().Add("X", "X=" + FloatToStr(X));
  popup_->Items().Add("Y", "Y=" + FloatToStr(Y));
  // The click handler holds the editor weakly and does nothing when the editor is gone by then.
  TWeakRef<TPolyElementEditor> self = this;
  popup_->Items().Add("Potvrzeni", "Potvrzení").OnClick = [self](TComponent&) {
    if (TPolyElementEditor* editor = self.Get()) editor->DoOnMeasureClick();
  };
  popup_->Popup(x, y);
}

void TPolyElementEditor::ExecuteDialog() {
  TUlmarDialog* dialog = GetDialog();
  if (!dialog) return;
  dialog->SetCaption(GetNewObject() ? "Nová linie" : "Stará linie");
  dialog->SetInput(GetGElement() ? static_cast<TElement*>(GetGElement()) : Poly());
  // In this order: the dialog reads FreeToDelete when it is told FreeToChangeGeometry.
  SetObjectPropByName(dialog, "SnapTool", GetSnapTool());
  for (auto [name, value] : {std::pair{"FreeToDelete", FreeToDelete},
                             {"FreeToChangeGeometry", FreeToChangeGeometry},
                             {"AllowSwapDirection", AllowSwapDirection}})
    if (dialog->HasPropertyByName(name))
      dialog->SetPropertyStringByName(name, value ? "True" : "False");
  dialog->Modified = Modified;
  dialog->DoIt();
  // Changes made inside the dialog count as edits, so the flag goes in before the run and is read
  // back after it.
  Modified = dialog->Modified;
  if (auto* g = ElementAs<TGeometryElement>(dialog->GetOutput()); g && g != GetGElement())
    SetGElement(g);
  // Result 6 leaves the line in editing, and a value not listed here is treated as leaving the
  // edit, with the usual question when the line was modified.
  switch (dialog->Result) {
    case 1: StoreObject(); break;
    case 3: DeleteObject(); break;
    case 4: DeletePoint(); break;
    case 5: CloseObject(); break;
    case 6: break;
    case 7:
      Redrawn([&] {
        auto* copy = ElementAs<TPolyElement>(CreateObjectCopy());
        if (!copy) return;
        // With a carrier the copy becomes its geometry; without one the editor owns the copy and
        // frees the former line if that was its child. The permissions are tested again afterwards
        // because they were given for the former line.
        if (TGeometryElement* g = GetGElement()) {
          g->SetGeometry(copy);
          SetGElement(g);
        } else {
          ReleasePoly();
          AddElement(copy);
          SetPoly(copy);
        }
      });
      TestForDelete();
      TestForChangeGeometry();
      break;
    case 8:
      if (!Modified && !CanCreateNewObject) {
        StoreObject();
        NextNearLine();
      }
      break;
    case 9: SwapDirection(); break;
    default: ConfirmAndStore(); break;
  }
}

// ---- messages ----

void TPolyElementEditor::On_tm_MouseMove(TUlmarMessage*& message, bool&) {
  if (EditorStatus == gesPrepare) return;
  TakeMousePoint(message);
  if (GetActive() && Poly()) ChangeCursor();
}

void TPolyElementEditor::On_tm_MouseDown(TUlmarMessage*& message, bool&) {
  auto* mouse = dynamic_cast<TUlmarMouseEvent*>(message);
  if (EditorStatus == gesPrepare || !mouse || !Poly()) return;
  if (mouse->Button == TMouseButton::mbRight) {
    if (EditorStatus == gesEdit) ExecuteDialog();
    return;
  }
  if (mouse->Button != TMouseButton::mbLeft) return;
  // Left unhandled, so that the window may still start a drag.
  if (Snapping()) MoveSnapMarker(mouse->X, mouse->Y);
  // A press on free ground appends a vertex and a press on another vertex makes it the actual one.
  // A press on a segment does nothing yet; its vertex is inserted when a drag begins.
  if (PickIndex == -1) {
    AddCrdToActualEnd();
    PostChange();
    Modified = true;
    SendInfo();
  } else if (!Insert && PickIndex != ActualIndex) {
    TPolyElement* poly = Poly();
    Redrawn([&] {
      ActualIndex = PickIndex;
      // The picked end becomes the growing one, and an inner vertex leaves AtStart as it was. With
      // a single vertex both tests hold, and the order leaves AtStart true.
      if (ActualIndex == poly->GetCoordsCount() - 1) AtStart = false;
      if (ActualIndex == 0) AtStart = true;
    });
    PostChange();
  }
}

void TPolyElementEditor::On_tm_MouseUp(TUlmarMessage*&, bool&) {
  if (EditorStatus == gesEdit && Snapping()) EraseSnapMarker();
}

void TPolyElementEditor::On_tm_StartDrag(TUlmarMessage*&, bool&) {
  // Just noted here; the first drag-over does the work, so a drag that never moves changes
  // nothing.
  if (EditorStatus != gesPrepare) drag_started_ = true;
}

void TPolyElementEditor::DoStartDrag() {
  TPolyElement* poly = Poly();
  // After a press on free ground PickIndex is still -1, and the drag moves the vertex that the
  // press appended.
  if (PickIndex == -1 || !poly) return;
  if (Insert) {
    Redrawn([&] {
      // PickIndex is the first vertex of the segment: for segment 2-3 the new vertex takes index 3
      // and the old vertex 3 becomes 4.
      poly->InsertXY(PickIndex + 1, X, Y);
      ActualIndex = PickIndex + 1;
    });
    Insert = false;
  } else {
    Redrawn([&] { ActualIndex = PickIndex; });
  }
}

void TPolyElementEditor::On_tm_DragOver(TUlmarMessage*& message, bool& handled) {
  auto* mouse = dynamic_cast<TUlmarMouseEvent*>(message);
  if (EditorStatus == gesPrepare || !mouse) return;
  if (drag_started_) {
    drag_started_ = false;
    DoStartDrag();
  }
  TPolyElement* poly = Poly();
  if (!poly) return;
  TakeMousePoint(message);
  if (Snapping()) {
    MoveSnapMarker(mouse->X, mouse->Y);
    const int32_t status = SnapHere();
    SetCursorIndex(status == 1 ? 3 : status == 2 ? 4 : 1);
  }
  const double t = ModelPixels(PixelR);
  // Erases with the old position and the old Closing, so neither may change before this call; the
  // matching draw follows the change.
  XORDrawAround(ActualIndex);
  {
    Closing = false;
    const int n = poly->GetCoordsCount();
    // Only a line of three vertices and more closes: a two-vertex one would collapse.
    if (n >= 3 && (ActualIndex == 0 || ActualIndex == n - 1)) {
      // The end opposite the growing one. With four vertices and AtStart set, dragging vertex 0
      // compares the pointer with vertex 3. Dragging the end that is not growing gives other ==
      // ActualIndex and never closes.
      const int other = AtStart ? n - 1 : 0;
      Closing = other != ActualIndex && NearVertex(other, t);
    }
    if (ActualIndex >= 0 && ActualIndex < n) {
      poly->SetX(ActualIndex, X);
      poly->SetY(ActualIndex, Y);
      Modified = true;
    }
  }
  XORDrawAround(ActualIndex);
  PostChange();
  SendInfo();
  handled = true;
}

void TPolyLineEditor::On_tm_DragDrop(TUlmarMessage*&, bool&) {
  if (EditorStatus == gesPrepare) return;
  if (Snapping()) EraseSnapMarker();
  TPolyElement* poly = Poly();
  if (!Closing || !poly) return;
  const int n = poly->GetCoordsCount();
  Redrawn([&] {
    // The dragged end takes the exact coordinates of the other, so the ends are equal and not
    // merely near. Closing is cleared together with the move, since the cross is part of the
    // overlay.
    const int from = AtStart ? n - 1 : 0, to = AtStart ? 0 : n - 1;
    poly->SetX(to, poly->GetX(from));
    poly->SetY(to, poly->GetY(from));
    Closing = false;
  });
}

void TPolyElementEditor::On_tm_Keydown(TUlmarMessage*& message, bool&) {
  auto* key = dynamic_cast<TUlmarKeyEvent*>(message);
  if (EditorStatus == gesPrepare || !key) return;
  const bool ctrl = key->Shift & ssCtrl, shift = key->Shift & ssShift, alt = key->Shift & ssAlt;
  if (EditorStatus != gesEdit) {
    if (key->Key == vkReturn && ctrl) CheckAndStoreObject();
    if (key->Key == vkEscape) Abandon();
    return;
  }
  TPointLineSnapTool* snap = GetSnapTool();
  // The snap switches come before the check for an empty line, so they can be set before the first
  // vertex is placed.
  if (key->Key == vkShift && snap) snap->SnapToLineBody = !snap->SnapToLineBody;
  if (key->Key == vkSpace && snap) snap->SnapToLine = !snap->SnapToLine;
  TPolyElement* poly = Poly();
  if (!poly || poly->GetCoordsCount() == 0) return;
  switch (key->Key) {
    case vkDelete:
      if (ctrl) {
        DeleteObject();
      } else if (ActualIndex >= 0) {
        RemoveVertex(ActualIndex);
      }
      SendInfo();
      break;
    case vkR:
    // A single XOR draw flips the overlay: a visible one disappears and a lost one comes back.
    case vkF3: XORDraw(); break;
    case vkEscape: ConfirmAndStore(); break;
    case vkBack:
      if (poly->GetCoordsCount() > 1) {
        Redrawn([&] {
          // Takes the vertex at the growing end, whichever vertex is actual, and leaves at least
          // one.
          poly->FreeElementIndex(AtStart ? 0 : poly->GetCoordsCount() - 1);
          ActualIndex = AtStart ? 0 : poly->GetCoordsCount() - 1;
        });
        Modified = true;
        SendInfo();
      }
      break;
    case vkTab:
      // Moves on to the next near line only while nothing has changed, so no edit is stored
      // without being confirmed.
      if (!Modified && !CanCreateNewObject) {
        StoreObject();
        NextNearLine();
      }
      break;
    case vkReturn:
      if (!ctrl) break;
      // Ctrl+Shift+Enter closes the line and Ctrl+Alt+Enter reverses it, in both cases before it
      // is stored.
      if (shift) CloseObject();
      if (alt) SwapDirection();
      CheckAndStoreObject();
      break;
    default: break;
  }
}

void TPolyElementEditor::On_tm_ExternalDeviceDown(TUlmarMessage*& message, bool&) {
  auto* device = dynamic_cast<TUlmarExternalDeviceEvent*>(message);
  if (EditorStatus == gesPrepare || !device) return;
  switch (device->Button) {
    case 1: {
      // The device's coordinates are used as model coordinates, without a projection; a snap may
      // still move them, and a beep tells the user so.
      X = device->X;
      Y = device->Y;
      if (Snapping() && SnapHere() != 0) MessageBeep();
      AddCrdToActualEnd();
      PostChange();
      Modified = true;
      break;
    }
    case 2: DeletePoint(); break;
    case 3: DeleteObject(); break;
    case 4: CheckAndStoreObject(); break;
    default: break;
  }
}

void TPolyElementEditor::On_tm_Review(TUlmarMessage*&, bool&) {
  ProcessPendingMessages();
  // The map was drawn anew: the circle went with the old picture.
  marker_on_ = false;
  XORDraw();
}

void TPolyElementEditor::On_Activate() {
  inherited::On_Activate();
  SetActive(true);
}

void TPolyElementEditor::On_DeActivate() {
  // Inactive first, so that a mouse move delivered by the message pump below no longer changes the
  // cursor or the pick. The overlay is erased next, and the detached element goes back to its
  // owners last.
  SetActive(false);
  if (TPointLineSnapTool* snap = GetSnapTool()) snap->SetFrameQT(nullptr);
  ProcessPendingMessages();
  if (Poly()) XORDraw();
  PutBackDetached();
}

}  // namespace ulmar
