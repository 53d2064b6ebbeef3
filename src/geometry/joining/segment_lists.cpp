/*
 * Keeps the segments of several lines in one list, where neighbours with the same line pointer
 * form a run, and builds that list and its search tree. InsertAbsc and DeleteAbsc renumber the
 * rest of the run, so that Index stays the segment's place in its line. The run tests compare line
 * pointers only, so segments of one line must stay together.
 */
#include "geometry/joining/segment_lists.h"

#include "geometry/joining/line_qtrees.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TLinesAbscEntity, "line_joining")
ULMAR_DEFINE_CLASS(TCreateLinesAbscEntity, "line_joining")
ULMAR_DEFINE_CLASS(TCreateLinQTreeAbsc, "line_joining")

TTopLinAbscissa* TLinesAbscEntity::GetAbsc(int i) { return dynamic_cast<TTopLinAbscissa*>(Get(i)); }

TPolyLineElement* TLinesAbscEntity::GetLine(int i) {
  TTopLinAbscissa* a = GetAbsc(i);
  return a ? a->GetLine() : nullptr;
}

int32_t TLinesAbscEntity::GetIndex(int i) {
  TTopLinAbscissa* a = GetAbsc(i);
  return a ? a->Index : -1;
}

// With lines A A A B B, position 1 gives 2 and position 3 gives 4.
int TLinesAbscEntity::GetLastAbscIndexForSameLine(int i) {
  TPolyLineElement* line = GetLine(i);
  while (i + 1 < ElementsCount() && GetLine(i + 1) == line) ++i;
  return i;
}

void TLinesAbscEntity::InsertAbsc(int i, TTopLinAbscissa* absc) {
  if (i < 0 || i >= ElementsCount()) {
    AddElement(absc);
    return;
  }
  // The new segment's own Index is not touched, so it must be right beforehand. Inserting Index 1
  // at position 1 of a run 0, 1, 2 turns the followers into 2 and 3.
  InsertElement(i, absc);
  for (int j = i + 1; j < ElementsCount() && GetLine(j) == absc->GetLine(); ++j)
    ++GetAbsc(j)->Index;
}

void TLinesAbscEntity::DeleteAbsc(int i) {
  if (i < 0 || i >= ElementsCount()) return;
  TTopLinAbscissa* a = GetAbsc(i);
  if (!a) return;
  // The line is remembered before the segment leaves it, as the loop needs it to find the end of
  // the run.
  TPolyLineElement* line = a->GetLine();
  a->RemoveFromLine();
  for (int j = i + 1; j < ElementsCount() && GetLine(j) == line; ++j) --GetAbsc(j)->Index;
  FreeElementIndex(i);
}

void TLinesAbscEntity::GiveEndProps(int i, bool& run_end, bool& line_end, bool& next_is_cut) {
  run_end = i + 1 >= ElementsCount() || GetLine(i + 1) != GetLine(i);
  TTopLinAbscissa* a = GetAbsc(i);
  line_end = a && a->GetIsLast();
  next_is_cut = false;
  // Past this point position i + 1 exists and belongs to the same line.
  if (run_end || line_end) return;
  TTopLinAbscissa* next = GetAbsc(i + 1);
  next_is_cut = next && (next->IsNewEnd || next->IsDeleted);
}

bool TLinesAbscEntity::ContainLine(TPolyLineElement* line) {
  for (int i = 0; i < ElementsCount(); ++i)
    if (GetLine(i) == line) return true;
  return false;
}

bool TLinesAbscEntity::IsChanged() {
  for (int i = 0; i < ElementsCount(); ++i) {
    TTopLinAbscissa* a = GetAbsc(i);
    if (a && (a->IsNew || a->IsDeleted)) return true;
  }
  return false;
}

void TCreateLinesAbscEntity::DoIt() {
  TTool::DoIt();
  auto* line = dynamic_cast<TPolyLineElement*>(GetInput());
  if (!line) return;
  auto* list = New<TLinesAbscEntity>();
  // Four vertices give segments 0 to 2; a single vertex gives an empty list, which is still put
  // out.
  for (int i = 0; i + 1 < line->GetCoordsCount(); ++i) {
    auto* a = MakeLineAbscissa(line, i);
    list->AddElement(a);
  }
  SetOutput(list);
}

void TCreateLinQTreeAbsc::DoIt() {
  TTool::DoIt();
  auto* list = dynamic_cast<TLinesAbscEntity*>(GetInput());
  if (!list) return;
  auto* tree = New<TQTreeTopLinAbsc>();
  if (TPolyLineElement* first = list->GetLine(0))
    tree->SetForRectangle(first->GetMinX(), first->GetMinY(), first->GetMaxX(), first->GetMaxY());
  for (int i = 0; i < list->ElementsCount(); ++i) tree->AddElement(list->Get(i));
  SetOutput(tree);
}

}  // namespace ulmar
