#include "geometry/joining/save_changed_lines.h"

#include "geometry/joining/segment_lists.h"
#include "model/core/class_registry.h"
#include "model/core/message_kinds.h"
#include "model/core/world_hooks.h"
#include "platform/application/user_service.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TSaveChangedLines, "line_joining")

namespace {

bool RunIsChanged(TLinesAbscEntity* list, int first, int last) {
  for (int i = first; i <= last; ++i) {
    TTopLinAbscissa* a = list->GetAbsc(i);
    if (a->IsNew || a->IsNewEnd || a->IsDeleted) return true;
  }
  return false;
}

// A cut follows segment s of the run when the run or the line ends there, the next segment
// starts a piece, or a retraced part begins or ends.
bool CutAfter(TLinesAbscEntity* list, int s) {
  bool run_end, line_end, next_is_cut;
  list->GiveEndProps(s, run_end, line_end, next_is_cut);
  if (run_end || line_end || next_is_cut) return true;
  return list->GetAbsc(s)->IsDeleted != list->GetAbsc(s + 1)->IsDeleted;
}

int PiecesCount(TLinesAbscEntity* list, int first, int last) {
  int n = 1;
  for (int s = first; s < last; ++s)
    if (CutAfter(list, s)) ++n;
  return n;
}

// A new line of the cut line's class and stored properties over vertices from..to.
TPolyLineElement* MakePiece(TPolyLineElement* line, int from, int to) {
  TElement* copy = CreateElementCopy(line);
  auto* piece = dynamic_cast<TPolyLineElement*>(copy);
  if (!piece) {
    if (copy) copy->Free();
    piece = New<TPolyLineElement>();
  }
  while (piece->ElementsCount() > 0) piece->FreeElementIndex(piece->ElementsCount() - 1);
  for (int v = from; v <= to; ++v) piece->AddXY(line->GetX(v), line->GetY(v));
  piece->SetIsDone(true);
  return piece;
}

}  // namespace

void TSaveChangedLines::SaveRun(TLinesAbscEntity* list, int first, int last) {
  TPolyLineElement* line = list->GetLine(first);
  TQTreeTopLin* tree = GetQTree();
  const int last_vertex = line->GetCoordsCount() - 1;
  int from_vertex = 0;
  int start = first;
  TWeakRef<TPolyLineElement> alive(line);
  // Consecutive retraced pieces on one existing line announce it once.
  TPolyLineElement* announced = nullptr;
  for (int s = first; s <= last; ++s) {
    if (!alive.Get()) return;  // a receiver took the line away
    if (!CutAfter(list, s)) continue;
    const int to_vertex = s == last ? last_vertex : list->GetAbsc(s)->Index + 1;
    TTopLinAbscissa* head = list->GetAbsc(start);
    if (!head->IsDeleted) {
      announced = nullptr;
      TPolyLineElement* piece = MakePiece(line, from_vertex, to_vertex);
      if (piece->GetLength() > MinLength) {
        piece->RecalculateRect();
        piece->CalculateLabelProps();
        if (tree) tree->Extend(piece);
        line->Angle = 0;
        line->PostMsgToOwners(tm_DivideGeometry, piece, false);
        ProcessPendingMessages();
        for (int k = start; k <= s; ++k) {
          TTopLinAbscissa* a = list->GetAbsc(k);
          a->SetLine(piece);
          a->Index -= from_vertex;
        }
        if (piece->NoOwners()) piece->Free();
      } else {
        piece->Free();
      }
    } else {
      try {
        for (int k = start; k <= s; ++k) {
          TTopLinAbscissa* a = list->GetAbsc(k);
          TTopLinAbscissa* existing = a->GetNewAbscissa();
          TPolyLineElement* old = existing ? existing->GetLine() : nullptr;
          if (!old || old == announced) continue;
          announced = old;
          // Tells the receivers whether the existing line runs against the cut one.
          line->Angle = a->Swap ? 1.0 : 0.0;
          line->PostMsgToOwners(tm_DivideGeometry, old, false);
          ProcessPendingMessages();
        }
      } catch (const std::exception&) {
        ShowMessage("hopla!");
      }
    }
    from_vertex = to_vertex;
    start = s + 1;
  }
  // The cut line leaves the layer, the tree and every other owner.
  if (TPolyLineElement* cut = alive.Get()) cut->Free();
}

void TSaveChangedLines::DoIt() {
  TTool::DoIt();
  auto* list = dynamic_cast<TLinesAbscEntity*>(GetInput());
  TQTreeTopLin* tree = GetQTree();
  if (!list || !tree || list->ElementsCount() == 0) return;
  try {
    const int last0 = list->GetLastAbscIndexForSameLine(0);
    // The old lines first: the retraced parts of the new line name their pieces.
    for (int k = last0 + 1; k < list->ElementsCount();) {
      const int last = list->GetLastAbscIndexForSameLine(k);
      if (RunIsChanged(list, k, last) && PiecesCount(list, k, last) > 1) SaveRun(list, k, last);
      k = last + 1;
    }
    TPolyLineElement* line = list->GetLine(0);
    if (!line) return;
    if (!RunIsChanged(list, 0, last0)) {
      if (line->GetCoordsCount() >= 2 && line->GetLength() > MinLength) tree->Extend(line);
      return;
    }
    SaveRun(list, 0, last0);
  } catch (const std::exception& e) {
    TTopLinAbscissa* a = list->GetAbsc(0);
    ShowMessage("Chyba při ukládání linie č. " + std::to_string(a ? a->GetLineNo() : -1) + " : " +
                e.what());
  }
}

void TSaveChangedLines::DescribeProperties(PropertyBuilder<TSaveChangedLines>& b) {
  using S = TSaveChangedLines;
  b.Element<TPolyLineString>("NewLines", &S::GetNewLines, &S::SetNewLines);
  b.Element<TQTreeTopLin>("QTree", &S::GetQTree, &S::SetQTree);
  b.Float("MinLength", &S::MinLength, &S::MinLength);
  b.Boolean("SetLinesLabelPoint", &S::SetLinesLabelPoint, &S::SetLinesLabelPoint);
}

}  // namespace ulmar
