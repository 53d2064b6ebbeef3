/*
 * Joins the lines of a layer one at a time against a quadrant tree of lines already handled.
 * TJoinLines::DoIt sizes the tree for the layer and the fixed lines, enters the fixed lines first,
 * and then hands the layer's lines to Process, which passes one segment list from the comparator
 * through the optional division to the saver. The tree belongs to the tool and is also its Output,
 * until ReleaseQTree gives it away or the next run replaces it. TestLinJoiner puts copies of lines
 * through the same compare and save steps.
 */
#include "geometry/joining/join_lines.h"

#include <algorithm>

#include "geometry/joining/line_comparator.h"
#include "geometry/joining/save_changed_lines.h"
#include "geometry/joining/segment_lists.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/layers/imported_classes.h"
#include "geometry/walkers/object_walkers.h"
#include "model/core/class_registry.h"
#include "model/core/property_text.h"
#include "model/core/world_hooks.h"
#include "model/text/number_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TJoinLines, "line_joining")
ULMAR_DEFINE_CLASS(TestLinJoiner, "line_joining")

namespace {

// The registered object owning the line (the exchange folder's class, installed from above).
TGeometryElement* RegisteredOwner(TPolyLineElement* line) {
  // Without an installed class the answer is null, and DoIt then numbers the line by its position
  // in the layer.
  const ClassInfo* cls = GetImportedClasses().RegisteredElement;
  return cls ? dynamic_cast<TGeometryElement*>(line->FindOwnerClass(cls)) : nullptr;
}

// The bounds start inverted, so the first rectangle added sets all four and Empty() can tell that
// none was. Adding x 2 to 5 and y 1 to 3 gives exactly that box.
struct Box {
  double x1 = 1e30, y1 = 1e30, x2 = -1e30, y2 = -1e30;
  void Add(TRectEntity* e) {
    // An inverted rectangle is skipped, but a flat one counts: a vertical line with equal MinX and
    // MaxX still widens the box.
    if (!e || e->GetMinX() > e->GetMaxX() || e->GetMinY() > e->GetMaxY()) return;
    x1 = std::min(x1, e->GetMinX());
    y1 = std::min(y1, e->GetMinY());
    x2 = std::max(x2, e->GetMaxX());
    y2 = std::max(y2, e->GetMaxY());
  }
  bool Empty() const { return x1 > x2 || y1 > y2; }
};

}  // namespace

TQTreeTopLin* TJoinLines::ReleaseQTree() {
  // Output points to the same tree, so it is cleared when ownership passes to the caller;
  // GetQTree() answers null from then on.
  SetOutput(nullptr);
  return tree_.release();
}

void TJoinLines::BeforeDestruction() {
  // A caller that took the tree from Output owns it now; it goes with the tool only when
  // nothing else holds it.
  TQTreeTopLin* tree = tree_.release();
  if (tree && tree->NoOwners() && !tree->HeldByContainers()) tree->Free();
  TTool::BeforeDestruction();
}

void TJoinLines::DoIt() {
  TTool::DoIt();
  auto* layer = dynamic_cast<TRectEntity*>(GetInput());
  if (!layer) return;
  FailedLines.clear();
  // Output may still point to the tree of the previous run, so it is cleared before that tree is
  // freed.
  SetOutput(nullptr);
  tree_.reset();
  {
    // The marks are reset before the fixed lines are marked below. In the other order, a fixed
    // line that also lies in the layer would be processed as a new one.
    ElementPtr<TOznacLinie> unmark(New<TOznacLinie>());
    unmark->SetInput(layer);
    unmark->DoIt();
  }
  tree_.reset(New<TQTreeTopLin>());
  TQTreeTopLin* tree = tree_.get();
  // The square covers the fixed lines too, so that none is left out of the tree.
  Box box;
  box.Add(layer);
  TEntity* fixed = GetFixedLines();
  auto fixed_line = [&](int i) { return dynamic_cast<TPolyLineElement*>(fixed->Get(i)); };
  if (fixed)
    for (int i = 0; i < fixed->ElementsCount(); ++i) box.Add(fixed_line(i));
  // Nothing to join without a rectangle: an empty layer ends here.
  if (box.Empty()) return SetOutput(tree);
  tree->SetForRectangle(box.x1, box.y1, box.x2, box.y2);
  if (fixed)
    for (int i = 0; i < fixed->ElementsCount(); ++i)
      if (TPolyLineElement* line = fixed_line(i)) {
        // The done mark keeps the line out of Process if the layer holds it too, while Extend
        // makes it an old line that the others are compared with.
        line->SetIsDone(true);
        tree->Extend(line);
      }
  const int count = layer->ElementsCount();
  const bool progress = count > 100;
  if (progress) StartProgress("Spojování linií", 0, count - 1);
  const ProgressScope end(this, progress);
  for (int i = layer->ElementsCount() - 1; i >= 0; --i) {
    // Freed lines leave the layer and pieces join its end: the position is kept in range.
    i = std::min(i, layer->ElementsCount() - 1);
    // An emptied layer gives -1 above. With lines left it is only a shift: if position 4 was
    // processed and 3 lines remain, i goes to 3 and is then cut to 2.
    if (i < 0) break;
    auto* line = dynamic_cast<TPolyLineElement*>(layer->Get(i));
    if (!line) continue;
    TGeometryElement* owner = RegisteredOwner(line);
    // The position serves only as a label for the progress text and FailedLines; it may belong to
    // another line once the layer has changed.
    const int32_t number = owner ? owner->GetSpaceID() : i;
    if (progress) {
      std::string text = "L" + IntToStrZ(number, 5, false);
      if (line->GetCoordsCount() >= 101)
        text += ": " + IntToStrZ(line->GetCoordsCount(), 3, false) + ": " +
                DoubleToStr(line->GetLength(), 6, 2);
      SetProgressText(text);
      SetProgress(std::max(0, count - i - 1));
    }
    ProcessPendingMessages();
    // Process sets the mark, so a line met again after positions have shifted is not joined twice.
    if (!line->GetIsDone()) Process(line, number);
  }
  if (progress) SetProgressText("OK.");
  SetOutput(tree);
}

void TJoinLines::Process(TPolyLineElement* line, int32_t number) {
  // A line of exactly MinLength is left out as well, and with the default 0 so is one without
  // length. It gets no done mark and does not enter the tree here, so later lines are not compared
  // with it.
  if (!(line->GetLength() > MinLength)) return;
  line->SetIsDone(true);
  TQTreeTopLin* tree = GetQTree();
  TGeometryElement* owner = RegisteredOwner(line);
  ElementPtr<TLinComparator> compare(New<TLinComparator>());
  compare->SetInput(line);
  compare->SetQTree(tree);
  compare->SnapDistance = SnapDistance;
  compare->OnlyEnds = OnlyEnds;
  compare->SelfTest = SelfTest;
  compare->CompareOnlyDifferentSource = CompareOnlyDifferentSource;
  PassProtocol(*this, *compare);
  compare->SetRefContainer(owner ? GetObjectPropByName(owner, "ObjectRegister") : nullptr);
  compare->DoIt();
  // The list is taken over before Failure is tested, so that each return below frees it.
  ElementPtr<TLinesAbscEntity> list(dynamic_cast<TLinesAbscEntity*>(compare->GetOutput()));
  if (!compare->Failure.empty()) {
    // Put back as it was, it still takes part as an old line.
    FailedLines.push_back(number);
    // A line with fewer than two vertices has no segment to compare with, so it stays out of the
    // tree.
    if (tree && line->GetCoordsCount() >= 2) tree->Extend(line);
    return;
  }
  // The steps below take the leading segments of the list as the new line, so a list that starts
  // with another line is not saved.
  if (!list || list->ElementsCount() == 0 || list->GetLine(0) != line) return;
  // The division works on the segment list and therefore has to come before the saver reads it. A
  // limit of 0 or below turns it off.
  if (MaxOutputAbscLength > 0) {
    ElementPtr<TDivideAbscs> divide(New<TDivideAbscs>());
    divide->MaxOutputAbscLength = MaxOutputAbscLength;
    divide->RoundKoef = RoundKoef;
    divide->DivideLines = DivideOutputLines;
    PassProtocol(*this, *divide);
    divide->SetInput(list.get());
    divide->DoIt();
  }
  ElementPtr<TSaveChangedLines> save(New<TSaveChangedLines>());
  // On this path Process does not extend the tree itself; the saver gets it instead.
  save->SetQTree(tree);
  save->MinLength = MinLength;
  save->SetLinesLabelPoint = PrepocitavatPopBodyLinii;
  PassProtocol(*this, *save);
  save->SetInput(list.get());
  save->DoIt();
}

void TJoinLines::DescribeProperties(PropertyBuilder<TJoinLines>& b) {
  using J = TJoinLines;
  b.Float("SnapDistance", &J::SnapDistance, &J::SnapDistance);
  b.Float("MinLength", &J::MinLength, &J::MinLength);
  b.Boolean("OnlyEnds", &J::OnlyEnds, &J::OnlyEnds);
  b.Boolean("SelfTest", &J::SelfTest, &J::SelfTest);
  b.Boolean("PrepocitavatPopBodyLinii", &J::PrepocitavatPopBodyLinii, &J::PrepocitavatPopBodyLinii);
  b.Boolean("CompareOnlyDifferentSource", &J::CompareOnlyDifferentSource,
            &J::CompareOnlyDifferentSource);
  b.Float("MaxOutputAbscLength", &J::MaxOutputAbscLength, &J::MaxOutputAbscLength);
  b.Float("RoundKoef", &J::RoundKoef, &J::RoundKoef);
  b.Boolean("DivideOutputLines", &J::DivideOutputLines, &J::DivideOutputLines);
  b.String("Protocol", &J::Protocol, &J::Protocol);
  b.Boolean("UseProtocol", &J::UseProtocol, &J::UseProtocol);
  b.Integer("ProtocoledLine", &J::ProtocoledLine, &J::ProtocoledLine);
  // The field is a weak reference, so it is published through its accessors and not as a plain
  // member.
  b.Element<TEntity>("FixedLines", &J::GetFixedLines, &J::SetFixedLines);
}

// ---- the test harness ----

void TestLinJoiner::DoIt() {
  new_lines_ = nullptr;
  if (auto* entity = dynamic_cast<TEntity*>(GetInput())) {
    auto* lines = New<TPolyLineString>();
    lines->SetName("Nové linie");
    // The list is added before the base class runs, because Process needs it for each line. The
    // entity holds it; new_lines_ only refers to it.
    entity->AddElement(lines);
    new_lines_ = lines;
  }
  TCreateQTreeTopLin::DoIt();
}

void TestLinJoiner::Process(TElement* e) {
  auto* line = dynamic_cast<TPolyLineElement*>(e);
  TPolyLineString* lines = GetNewLines();
  TQTreeTopLin* tree = GetQTree();
  // The list of copies lies inside the entity being walked, so the copies can arrive here
  // themselves; without these tests they would be copied again.
  if (!line || line->GetIsDone() || !lines || !tree || lines->IndexOf(line) >= 0) return;
  auto* copy = dynamic_cast<TPolyLineElement*>(CreateElementCopy(line));
  if (!copy) return;
  while (copy->ElementsCount() > 0) copy->FreeElementIndex(copy->ElementsCount() - 1);
  // The copy's elements were dropped above, and its vertices are rebuilt from plain coordinates,
  // so the comparison moves the copy's vertices and not those of the source line.
  for (int v = 0; v < line->GetCoordsCount(); ++v) copy->AddXY(line->GetX(v), line->GetY(v));
  copy->RecalculateRect();
  copy->SetIsDone(true);
  lines->AddElement(copy);
  ElementPtr<TLinComparator> compare(New<TLinComparator>());
  compare->SetInput(copy);
  compare->SetQTree(tree);
  compare->SnapDistance = 5;
  compare->DoIt();
  ElementPtr<TLinesAbscEntity> list(dynamic_cast<TLinesAbscEntity*>(compare->GetOutput()));
  if (list && list->ElementsCount() > 0 && list->GetLine(0) == copy) {
    ElementPtr<TSaveChangedLines> save(New<TSaveChangedLines>());
    save->SetQTree(tree);
    save->MinLength = 5;
    save->SetInput(list.get());
    save->DoIt();
  }
  // The source line goes to the base class only after its copy has been compared; otherwise the
  // copy would meet its own original in the tree.
  TCreateQTreeTopLin::Process(e);
}

}  // namespace ulmar
