/*
 * Compares one new polyline with the processed lines around it and joins their points.
 * TLinComparator builds a segment list for the new line, appends nearby old segments found through
 * the QTree, then sends that one list through a chain of joiners. Each step edits the list and the
 * polylines behind it in place, so its order matters: the next step sees the points the last one
 * moved. LinesSnapshot keeps the vertices from before the first edit, for the catch block.
 * TDivideAbscs is a separate tool that cuts long segments of such a list.
 */
#include "geometry/joining/line_comparator.h"

#include <cmath>
#include <utility>
#include <vector>

#include "geometry/joining/joiners.h"
#include "geometry/joining/neighbour_segments.h"
#include "geometry/joining/segment_lists.h"
#include "geometry/joining/zero_segments.h"
#include "geometry/plane/segments.h"
#include "model/core/world_hooks.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TLinComparator, "line_joining")
ULMAR_DEFINE_CLASS(TDivideAbscs, "line_joining")

namespace {

// The vertices of every line of a list, to put them back after a failure.
class LinesSnapshot {
public:
  void Take(TLinesAbscEntity* list) {
    for (int i = 0; i < list->ElementsCount(); ++i) {
      TPolyLineElement* line = list->GetLine(i);
      // Neighbouring entries of the list often share a line, so the last saved one is checked
      // before the full scan. Saving a line once is enough, as all its vertices are copied
      // whichever segment led to it.
      if (!line || (!lines_.empty() && lines_.back().line.Get() == line)) continue;
      bool seen = false;
      for (const Saved& s : lines_) seen = seen || s.line.Get() == line;
      if (seen) continue;
      Saved s;
      s.line = line;
      for (int v = 0; v < line->GetCoordsCount(); ++v)
        s.xy.emplace_back(line->GetX(v), line->GetY(v));
      lines_.push_back(std::move(s));
    }
  }
  void Restore() {
    for (Saved& s : lines_) {
      TPolyLineElement* line = s.line.Get();
      if (!line) continue;
      // The vertex count is brought back first, by cutting from the end or padding with (0, 0);
      // the loop after it then overwrites every vertex, so no padding value stays.
      const int n = static_cast<int>(s.xy.size());
      while (line->GetCoordsCount() > n) line->FreeElementIndex(line->GetCoordsCount() - 1);
      while (line->GetCoordsCount() < n) line->AddXY(0, 0);
      for (int v = 0; v < n; ++v) {
        line->SetX(v, s.xy[v].first);
        line->SetY(v, s.xy[v].second);
      }
      line->RecalculateRect();
    }
  }

private:
  struct Saved {
    // Weak, so a line freed during the run reads as null and Restore passes over it.
    TWeakRef<TPolyLineElement> line;
    std::vector<std::pair<double, double>> xy;
  };
  std::vector<Saved> lines_;
};

template <class T>
void RunStep(TProtocolTool* owner, T* step, TLinesAbscEntity* list) {
  // Takes over the step, which is freed on return and also when DoIt throws.
  ElementPtr<T> keep(step);
  PassProtocol(*owner, *step);
  step->SetInput(list);
  step->DoIt();
}

void DeleteZero(TProtocolTool* owner, TLinesAbscEntity* list, double distance) {
  auto* zero = New<TDeleteZeroAbscInFirstLine>();
  zero->SnapDistance = distance;
  RunStep(owner, zero, list);
}

}  // namespace

void TLinComparator::DoIt() {
  TTool::DoIt();
  // Output and Failure are cleared before the inputs are checked, so a run without a tree or line
  // leaves no stale result. A null Output with an empty Failure then means that nothing was
  // compared.
  SetOutput(nullptr);
  Failure.clear();
  TQTreeTopLin* tree = GetQTree();
  auto* line = dynamic_cast<TPolyLineElement*>(GetInput());
  if (!tree || !line) return;
  // List and snapshot are declared outside the try block: the catch block needs the snapshot, and
  // a list that was not released is freed when the method returns.
  ElementPtr<TLinesAbscEntity> list;
  LinesSnapshot snapshot;
  try {
    {
      ElementPtr<TCreateLinesAbscEntity> make(New<TCreateLinesAbscEntity>());
      make->SetInput(line);
      make->DoIt();
      list.reset(dynamic_cast<TLinesAbscEntity*>(make->GetOutput()));
    }
    if (!list) return;
    {
      ElementPtr<TCreateLinQTreeAbsc> make(New<TCreateLinQTreeAbsc>());
      make->SetInput(list.get());
      make->DoIt();
      // Needed only to pick the neighbours. It is declared before the tool that points to it, so
      // it is destroyed after it.
      ElementPtr<TQTreeTopLinAbsc> near(dynamic_cast<TQTreeTopLinAbsc*>(make->GetOutput()));
      ElementPtr<TAddLinesIntoLinesAbscEntity> add(New<TAddLinesIntoLinesAbscEntity>());
      add->Tolerance = SnapDistance;
      add->CompareOnlyDifferentSource = CompareOnlyDifferentSource;
      add->SetRefContainer(GetRefContainer());
      add->SetLinesAbsc(list.get());
      add->SetQTreeAbsc(near.get());
      add->SetInput(tree);
      add->DoIt();
    }
    // Taken once the old segments are in, so that their lines are covered too, and before the
    // first step that can move a vertex. An earlier exception finds the snapshot empty, and
    // Restore then does nothing.
    snapshot.Take(list.get());
    if (list->ElementsCount() > 0 && !OnlyEnds) DeleteZero(this, list.get(), SnapDistance);
    if (list->ElementsCount() > 0) {
      auto* points = New<TPoinPointJoiner>();
      points->SnapDistance = SnapDistance;
      points->OnlyEnds = OnlyEnds;
      points->SelfTest = SelfTest;
      RunStep(this, points, list.get());
      // Snapping can pull both ends of a segment onto one point; distance 0 is passed here, where
      // the pass before the joiners uses SnapDistance.
      DeleteZero(this, list.get(), 0);
    }
    if (list->ElementsCount() > 0) {
      auto* onto = New<TNewPointOldAbscJoiner>();
      onto->SnapDistance = SnapDistance;
      onto->DivideOldLine = true;
      onto->OnlyEnds = OnlyEnds;
      onto->SelfTest = SelfTest;
      RunStep(this, onto, list.get());
      DeleteZero(this, list.get(), 0);
    }
    if (list->ElementsCount() > 0) {
      auto* through = New<TNewAbscOldPointJoiner>();
      through->SnapDistance = SnapDistance;
      through->SelfTest = SelfTest;
      RunStep(this, through, list.get());
      DeleteZero(this, list.get(), 0);
      auto* cross = New<TAbscAbscJoiner>();
      cross->SelfTest = SelfTest;
      RunStep(this, cross, list.get());
    }
    SetOutput(list.release());
  } catch (const std::exception& e) {
    snapshot.Restore();
    Failure = e.what();
    const std::string text =
        "Chyba při komparaci linie č." + line->GetPropertyStringByName("Cislo") + ": " + Failure;
    AddToProtocol(text);
    PostProtocolText(text);
  }
}

void TLinComparator::DescribeProperties(PropertyBuilder<TLinComparator>& b) {
  using C = TLinComparator;
  b.Element<TQTreeTopLin>("QTree", &C::GetQTree, &C::SetQTree);
  b.Float("SnapDistance", &C::SnapDistance, &C::SnapDistance);
  b.Boolean("OnlyEnds", &C::OnlyEnds, &C::OnlyEnds);
  b.Boolean("SelfTest", &C::SelfTest, &C::SelfTest);
  b.Boolean("CompareOnlyDifferentSource", &C::CompareOnlyDifferentSource,
            &C::CompareOnlyDifferentSource);
  b.Element<TElement>("RefContainer", &C::GetRefContainer, &C::SetRefContainer);
}

void TDivideAbscs::DoIt() {
  TTool::DoIt();
  auto* list = dynamic_cast<TLinesAbscEntity*>(GetInput());
  // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
  if (!list || !(MaxOutputAbscLength > 0)) return;
  for (int i = 0; i < list->ElementsCount(); ++i) {
    TTopLinAbscissa* a = list->GetAbsc(i);
    if (!a) continue;
    const double length = a->GetLength();
    if (!(length > MaxOutputAbscLength)) continue;
    // Cuts off the first of n equal parts; the rest is inserted at i + 1 and divided on the next
    // pass. With length 25 and a maximum of 10, n is 3 and the cut lies at 8.33; the remaining
    // 16.67 gives n = 2 and again 8.33. An exact multiple gets one part more: 20 becomes three
    // parts of 6.67.
    const double n = std::floor(length / MaxOutputAbscLength) + 1;
    double x, y;
    GiveAbscPointByLength(a->GetX1(), a->GetY1(), a->GetX2(), a->GetY2(), length / n, RoundKoef, x,
                          y);
    // A rounding step that lands on an end would divide for ever.
    if ((x == a->GetX1() && y == a->GetY1()) || (x == a->GetX2() && y == a->GetY2())) continue;
    TTopLinAbscissa* part = nullptr;
    a->CreateDividedWith(x, y, part);
    if (!part) continue;
    part->IsNewEnd = DivideLines;
    list->InsertAbsc(i + 1, part);
  }
}

void TDivideAbscs::DescribeProperties(PropertyBuilder<TDivideAbscs>& b) {
  using D = TDivideAbscs;
  b.Float("MaxOutputAbscLength", &D::MaxOutputAbscLength, &D::MaxOutputAbscLength);
  b.Float("RoundKoef", &D::RoundKoef, &D::RoundKoef);
  b.Boolean("DivideLines", &D::DivideLines, &D::DivideLines);
}

}  // namespace ulmar
