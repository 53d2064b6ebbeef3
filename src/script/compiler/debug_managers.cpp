/*
 * Ties source lines to the statements compiled from them and reads a program's variables by name.
 * Both managers receive the program through SetInput and do their work in DoIt. The breakpoint
 * manager keeps its line numbers apart from the program's own breakpoint objects, and DoIt
 * rebuilds those objects from the numbers, finding statements by a recursive search of the block
 * tree. The watch manager reads the program's name stack side by side with its value stack and
 * gathers the values in an output entity, which its next DoIt frees.
 */
#include "script/compiler/debug_managers.h"

#include "model/core/element_handles.h"
#include "platform/text/text_case.h"

namespace ulmar {

namespace {

// Declared ahead because Search and SearchList call each other.
TKelLine* Search(TKelLine* line, int32_t source);

// Returns the first hit in list order. A null list, or an entry that is no TKelLine, counts as no
// match, so child lists can be passed unchecked.
TKelLine* SearchList(TEntity* list, int32_t source) {
  if (!list) return nullptr;
  for (int i = 0; i < list->ElementsCount(); ++i)
    if (TKelLine* found = Search(dynamic_cast<TKelLine*>(list->Get(i)), source)) return found;
  return nullptr;
}

TKelLine* Search(TKelLine* line, int32_t source) {
  if (!line) return nullptr;
  // A statement is tested before its children: when an IF and its THEN part stand on one source
  // line, the IF is the one returned.
  if (line->GetSourceLine() == source) return line;
  if (auto* routine = dynamic_cast<TKelProc*>(line)) {
    // nested routines are among the sub-routines too, so their lines are found
    if (TKelLine* found = SearchList(routine->GetSubProcs(), source)) return found;
  }
  if (auto* block = dynamic_cast<TKelBlock*>(line))
    return SearchList(block->GetPrgLineList(), source);
  if (auto* loop = dynamic_cast<TForLine*>(line)) return Search(loop->GetBlock(), source);
  if (auto* loop = dynamic_cast<TWhileLine*>(line)) return Search(loop->GetBlock(), source);
  if (auto* branch = dynamic_cast<TIfLine*>(line)) {
    if (TKelLine* found = Search(branch->GetThenBlock(), source)) return found;
    return Search(branch->GetElseBlock(), source);
  }
  if (auto* choice = dynamic_cast<TCaseLine*>(line)) {
    for (int i = 0; i < choice->GetBlockList()->ElementsCount(); ++i)
      if (TKelLine* found = Search(choice->GetBlockItem(i), source)) return found;
    return Search(choice->GetElseBlock(), source);
  }
  return nullptr;
}

}  // namespace

// ---- breakpoints

void TBreakpointManager::DescribeProperties(PropertyBuilder<TBreakpointManager>& b) {
  b.Integer("Numbers", &TBreakpointManager::GetNumberCount, nullptr).StoredNever();
}

void TBreakpointManager::SetInput(TElement* element) {
  // Any other kind of element becomes null here, which drops the earlier program as well; the
  // other methods test for that null.
  auto* program = dynamic_cast<TDBKelProgram*>(element);
  program_ = program;
  inherited::SetInput(program);
}

TDBKelProgram* TBreakpointManager::Program() const { return program_.Get(); }

TIntegerListElement* TBreakpointManager::GetNumbers() {
  // The flags are set on each call, so a list created just now has them before its first number
  // goes in.
  TIntegerListElement* list = HeldChild<TIntegerListElement>(numbers_);
  list->Sorted = true;
  list->Duplicates = false;
  return list;
}

void TBreakpointManager::SetNumbers(TIntegerListElement* list) {
  if (list == numbers_.Get()) return;
  ReplaceHeld(numbers_, list);
  if (!list) return;
  // sorted without duplicates, whatever order it came in
  std::vector<int32_t> values;
  // The values are copied out first because FreeAll empties the list. Added again under the two
  // flags, 7, 3, 7 comes back as 3, 7.
  for (int i = 0; i < list->ElementsCount(); ++i) values.push_back(list->GetInteger(i));
  list->FreeAll();
  list->Sorted = true;
  list->Duplicates = false;
  for (int32_t value : values) list->AddInteger(value);
}

void TBreakpointManager::SetNextNum(int32_t line) { GetNumbers()->AddInteger(line); }

int32_t TBreakpointManager::GetNumberCount() { return GetNumbers()->ElementsCount(); }

int32_t TBreakpointManager::GetLineNum(int index) { return GetNumbers()->GetInteger(index); }

void TBreakpointManager::SetLineNumber(int index, int32_t line) {
  TIntegerListElement* list = GetNumbers();
  // A bad index or an unchanged number is ignored. Otherwise the order can shift: in 3, 7, 9,
  // setting index 0 to 8 gives 7, 8, 9, so index 0 then names another line.
  if (index < 0 || index >= list->ElementsCount() || list->GetInteger(index) == line) return;
  // replaced so that the list stays ascending and each line stays once
  list->FreeElementIndex(index);
  list->AddInteger(line);
}

bool TBreakpointManager::IsInList(int32_t line) { return GetNumbers()->ValueExists(line); }

void TBreakpointManager::DeleteLineNUmber(int32_t line) {
  TIntegerListElement* list = GetNumbers();
  for (int i = 0; i < list->ElementsCount(); ++i)
    if (list->GetInteger(i) == line) {
      list->FreeElementIndex(i);
      // One removal is enough since the list holds a number once, and leaving at once avoids going
      // on with shifted indexes.
      return;
    }
}

// Compares with the breakpoints placed in the program, not with the list alone: a number just
// added stays invalid until a breakpoint is placed for it.
bool TBreakpointManager::IsValidBreakPoint(int index) {
  TDBKelProgram* program = Program();
  if (!program || index < 0 || index >= GetNumberCount()) return false;
  const int32_t line = GetLineNum(index);
  for (int i = 0; i < program->GetBPNumber(); ++i)
    if (TKelBreakPoint* point = program->GetBPoint(i); point && point->LineNumber == line)
      return true;
  return false;
}

TKelLine* TBreakpointManager::FindLine(int32_t line) {
  TDBKelProgram* program = Program();
  if (!program) return nullptr;
  // the program's own line (its BEGIN) is never a target
  if (TKelLine* found = SearchList(program->GetSubProcs(), line)) return found;
  // Reached only when no routine has the line, so a routine's statement wins over one of the main
  // block on the same source line.
  return SearchList(program->GetPrgLineList(), line);
}

void TBreakpointManager::Clear(TKelLine* target) {
  TKelBreakPoint* point = target->GetBreakPoint();
  if (!point) return;
  // The statement lets go of the point before it is freed. Program() needs no test here, because
  // the callers have their target from FindLine, which finds none without a program.
  target->SetBreakPoint(nullptr);
  Program()->GetBPList()->FreeElement(point);
}

void TBreakpointManager::AddBreakPoint(int32_t line) {
  TKelLine* target = FindLine(line);
  if (!target) return;
  // Adding the same line twice thus leaves one breakpoint in the list, not two.
  Clear(target);
  auto* point = New<TKelBreakPoint>();
  point->LineNumber = line;
  point->Line = target;
  point->Program = Program();
  target->SetBreakPoint(point);
  Program()->GetBPList()->AddElement(point);
}

void TBreakpointManager::DeleteBreakPoint(int32_t line) {
  if (TKelLine* target = FindLine(line)) Clear(target);
}

void TBreakpointManager::DoIt() {
  inherited::DoIt();
  TDBKelProgram* program = Program();
  if (!program) return;
  // Counting down keeps the indexes still to be visited valid while entries are freed.
  for (int i = program->GetBPNumber() - 1; i >= 0; --i) {
    TKelBreakPoint* point = program->GetBPoint(i);
    if (!point) continue;
    if (TKelLine* target = point->Line.Get(); target && target->GetBreakPoint() == point)
      target->SetBreakPoint(nullptr);
    program->GetBPList()->FreeElement(point);
  }
  // A number whose line has no statement is passed over by AddBreakPoint but stays in the list.
  for (int i = 0; i < GetNumberCount(); ++i) AddBreakPoint(GetLineNum(i));
}

// ---- watches

void TWatchManager::SetInput(TElement* element) {
  auto* program = dynamic_cast<TDBKelProgram*>(element);
  program_ = program;
  inherited::SetInput(program);
}

TStringListElement* TWatchManager::GetWatches() { return HeldChild<TStringListElement>(watches_); }

void TWatchManager::SetWatches(TStringListElement* list) {
  if (list == watches_.Get()) return;
  ReplaceHeld(watches_, list);
}

TTypeElement* TWatchManager::GetVarValue(const std::string& name) {
  TDBKelProgram* program = program_.Get();
  if (!program) return nullptr;
  const std::string wanted = AnsiUpperCase(name);
  TStringListElement* names = program->GetNameStack();
  TKelStack* stack = program->GetStack();
  // Going from the end backwards lets the latest variable hide earlier ones of the same name.
  for (int i = names->ElementsCount() - 1; i >= 0; --i) {
    std::string entry = names->GetString(i);
    // A "+" marks a by-reference entry, and only the text before it is compared. Without one, find
    // gives npos and substr takes the whole entry.
    const std::size_t plus = entry.find('+');
    if (AnsiUpperCase(entry.substr(0, plus)) != wanted) continue;
    // Names and slots share their index, so a name beyond the value stack has no value yet.
    if (i >= stack->Size()) return nullptr;
    // a by-reference parameter's slot refers to the variable it stands for: its value is
    // what the watch shows, not the reference
    int slot = i;
    // If slot 5 refers to target 2, the value comes from slot 2. A marked entry whose slot is no
    // reference gets -1, which fails the range test below.
    if (plus != std::string::npos) slot = stack->At(i).ByReference ? stack->At(i).Target : -1;
    return slot >= 0 && slot < stack->Size() ? stack->At(slot).Value.ToElement() : nullptr;
  }
  return nullptr;
}

void TWatchManager::DoIt() {
  inherited::DoIt();
  // The old result goes before the watch list is looked at, so an empty list leaves no output. The
  // reference and the output are cleared before the entity they refer to is freed.
  if (TEntity* old = values_.Get()) {
    values_ = nullptr;
    SetOutput(nullptr);
    FreeElement(old);
  }
  TStringListElement* watches = GetWatches();
  if (watches->ElementsCount() == 0) return;
  auto* values = New<TEntity>();
  for (int i = 0; i < watches->ElementsCount(); ++i) {
    // a line without "=" is kept as the entry's name
    std::string name = watches->GetString(i);
    if (name.empty()) name = watches->GetNameAtIndex(i);
    // A watch without a value adds nothing, so positions in the output need not match those in the
    // watch list.
    if (TTypeElement* value = GetVarValue(name)) values->AddElement(value);
  }
  AddElement(values);
  values_ = values;
  SetOutput(values);
}

}  // namespace ulmar
