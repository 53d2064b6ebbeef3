// Flow control of line scripts: comments, IF/ELSE, FOR IN/OUT, WHILE, REPEAT/UNTIL, END,
// EXIT, BREAK and CONTINUE, kept as a stack of open flow records.
#include "model/text/number_text.h"
#include "model/text/text_helpers.h"
#include "model/world/world.h"
#include "platform/float_text.h"
#include "platform/text_case.h"
#include "script/line/command_line.h"
#include "script/line/script_text.h"

namespace ulmar {
namespace {

// Splits a line into words and lets its flow word steer the run. CheckFlow strips remarks, skips
// block comments and hands each flow word to its branch. IF and the loop words open a record on
// the stack, and END or UNTIL closes it or sends the index back to the loop's first line. A record
// in fi_Shadow stands for a construct that is passed over, yet it still has to be closed by its
// own end word.
bool WordStop(char c) { return c == ' ' || c == '\t' || c == '\0' || c == '.'; }
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\0'; }

}  // namespace

std::string TCommandLine::GetFirstWord() {
  word_position_ = 1;
  return GetNextWord();
}

std::string TCommandLine::GetNextWord() {
  size_t i = static_cast<size_t>(word_position_ - 1);
  while (i < Line.size() && Blank(Line[i])) ++i;
  const size_t start = i;
  while (i < Line.size() && !WordStop(Line[i])) ++i;
  word_position_ = static_cast<int>(i) + 1;
  return Line.substr(start, i - start);
}

std::string TCommandLine::RestOfLine() const {
  const size_t from = static_cast<size_t>(word_position_ - 1);
  return from < Line.size() ? BezVnejsichMezer(Line.substr(from)) : std::string();
}

TFlowInfo* TCommandLine::OpenFlowInfo(TFlowInfoType type) {
  // Read before the new record is added, which would otherwise be the last one itself.
  TFlowInfo* last = GetLastFlowInfo();
  auto* info = New<TFlowInfo>();
  info->FlowType = type;
  // Inside a skipped construct everything is skipped, conditions are not even evaluated.
  if (last && last->IsShadow()) info->Status = fi_Shadow;
  GetFlowInfos()->AddElement(info);
  return info;
}

void TCommandLine::CloseFlowInfo(TFlowInfo* info) { GetFlowInfos()->FreeElement(info); }

// Goes through the stored reference, not GetFlowInfos, so clearing does not create the records'
// owner.
void TCommandLine::FreeFlowInfos() {
  if (TOwnerEntity* infos = FlowInfos.Get()) infos->FreeAll();
}

void TCommandLine::FlowError(const std::string& text) {
  ShowError(text + GetErrorPosition(), 0);
  SetBreak(true);
}

bool TCommandLine::CheckFlow(int& index) {
  // Done first, so that the index a loop stores as FirstLine is the line after the loop word.
  ++index;
  const size_t remark = FindRemark(Line);
  if (remark == 0) return false;
  if (remark != std::string::npos) Line.resize(remark);
  const std::string word = GetFirstWord();
  if (word.empty() || word[0] == ';') return false;
  if (word[0] == '*') {
    BlockComment = !BlockComment;
    if (BlockComment) return false;
  } else if (BlockComment) {
    return false;
  }
  const std::string upper = AnsiUpperCase(word);
  if (upper == "IF") return FlowIf();
  if (upper == "ELSE") return FlowElse();
  if (upper == "FOR") return FlowFor(index);
  if (upper == "WHILE") {
    TFlowInfo* info = OpenFlowInfo(fi_While);
    // Kept in the record because END tests the condition again, when Line holds the text of END.
    info->Condition = RestOfLine();
    // The record was opened even though it is skipped, so that the matching END closes this one
    // and not an outer one.
    if (info->Status == fi_Shadow) return false;
    if (Process_IF(info->Condition)) {
      info->Status = fi_FOR_RUN;
      info->FirstLine = index;
    } else {
      // False at the start: the body is passed over and END closes the record without another
      // test.
      info->Status = fi_Shadow;
    }
    return false;
  }
  if (upper == "REPEAT") {
    TFlowInfo* info = OpenFlowInfo(fi_Repeat);
    // No condition is read here: the body runs once before UNTIL tests anything.
    if (info->Status != fi_Shadow) {
      info->Status = fi_FOR_RUN;
      info->FirstLine = index;
    }
    return false;
  }
  if (upper == "END") return FlowEnd(index);
  if (upper == "UNTIL") return FlowUntil(index);
  if (upper == "EXIT") {
    TFlowInfo* last = GetLastFlowInfo();
    // An EXIT inside a skipped part has no effect.
    if (!last || !last->IsShadow()) SetBreak(true);
    return false;
  }
  if (upper == "BREAK") return FlowBreak(false);
  if (upper == "CONTINUE") return FlowBreak(true);
  TFlowInfo* last = GetLastFlowInfo();
  return !last || !last->IsShadow();
}

bool TCommandLine::FlowIf() {
  const size_t then = FindThen(Line);
  const size_t from = static_cast<size_t>(word_position_ - 1);
  // THEN must lie behind the first word, or the length then - from would wrap around to a huge
  // number.
  if (then == std::string::npos || then < from) {
    FlowError("Chyba Syntaxe, chybí THEN");
    return false;
  }
  TFlowInfo* info = OpenFlowInfo(fi_IF);
  if (info->Status == fi_Shadow) return false;
  info->Status = Process_IF(Line.substr(from, then - from)) ? fi_IF_RUN : fi_IF_SKIP;
  return false;
}

bool TCommandLine::FlowElse() {
  TFlowInfo* info = GetLastFlowInfo();
  if (!info || info->FlowType != fi_IF) {
    FlowError("Chyba Syntaxe, chybí IF");
    return false;
  }
  // A false IF goes from fi_IF_SKIP to fi_ELSE_RUN. Any other state, such as a second ELSE or an
  // IF that was itself skipped, ends in fi_Shadow, so neither branch runs.
  switch (info->Status) {
    case fi_IF_RUN: info->Status = fi_ELSE_SKIP; break;
    case fi_IF_SKIP: info->Status = fi_ELSE_RUN; break;
    default: info->Status = fi_Shadow; break;
  }
  return false;
}

bool TCommandLine::FlowFor(int index) {
  TFlowInfo* info = OpenFlowInfo(fi_FOR);
  const std::string name = GetNextWord();
  if (name.empty()) {
    FlowError("Cyklus FOR, chybí proměnná");
    return false;
  }
  const std::string direction = AnsiUpperCase(GetNextWord());
  if (direction != "IN" && direction != "OUT") {
    FlowError("Cyklus FOR, chybí IN|OUT");
    return false;
  }
  // The words of a skipped FOR are still checked, but its source is not evaluated and no variable
  // is created.
  if (info->Status == fi_Shadow) return false;
  info->InFlag = direction == "IN";
  const std::string source = RestOfLine();
  TLineOperand operand;
  CompileLine(source, operand);
  TElement* target = nullptr;
  // Three cases: a property is evaluated and its text read as the number of an element, while a
  // variable, a constant or an empty text uses the element the operand already holds.
  if (!operand.Variable && !operand.Constant && !operand.Text.empty()) {
    // A property holds the reference in its text form (a child of that name does too).
    target = ElementByHandle(StrToLongInt(Evaluate(operand)));
  } else {
    target = operand.Element.Get();
  }
  auto* entity = dynamic_cast<TEntity*>(target);
  // IN walks the elements of an entity, so the target must be one; OUT walks the owners and takes
  // any element.
  if (info->InFlag && !entity) {
    FlowError("Cyklus FOR,\"" + source + "\" není entita ");
    return false;
  }
  if (!info->InFlag && !target) {
    FlowError("Cyklus FOR,\"" + source + "\" not Assigned ");
    return false;
  }
  TTypeElement* existing = IsVar(name);
  auto* variable = dynamic_cast<TElementVar*>(existing);
  // An existing element variable is used again; one of another type is an error, not replaced.
  if (existing && !variable) {
    info->Status = fi_Shadow;
    FlowError("Cyklus FOR, redeklarace proměnné \"" + name + "\" jiného typu [" +
              existing->GetTypeAsString() + "] ");
    return false;
  }
  if (!variable)
    variable = static_cast<TElementVar*>(SetNewVar(name, "TELEMENT", TElement::StaticClass()));
  TElement* first = nullptr;
  if (info->InFlag) {
    info->Entity = entity;
    if (entity->ElementsCount() > 0) first = entity->Get(0);
  } else {
    info->Element = target;
    if (target->GetOwnersCount() > 0) first = target->GetOwnerEntity(0);
  }
  info->Variable = variable;
  info->ActualIndex = 0;
  // Nothing to walk: the body is skipped up to END, and an existing variable keeps the value it
  // had.
  if (!first) {
    info->Status = fi_Shadow;
    return false;
  }
  variable->SetElement(first);
  info->Status = fi_FOR_RUN;
  info->FirstLine = index;
  return false;
}

bool TCommandLine::FlowEnd(int& index) {
  TFlowInfo* info = GetLastFlowInfo();
  if (!info) {
    FlowError("Chyba Syntaxe, chybí [IF,FOR,WHILE] ");
    return false;
  }
  // Closes without another turn, which is how a skipped construct, an empty FOR and a loop left by
  // BREAK end.
  if (info->Status == fi_Shadow) {
    CloseFlowInfo(info);
    return false;
  }
  switch (info->FlowType) {
    case fi_FOR: {
      // Undoes the fi_FOR_Continue that CONTINUE left, so that the next turn runs again.
      info->Status = fi_FOR_RUN;
      ++info->ActualIndex;
      TElement* next = nullptr;
      if (info->InFlag) {
        TEntity* entity = info->Entity.Get();
        // The last index is asked for on each turn, so elements added by the body are visited too.
        // With a last index of 2, ActualIndex 1 and 2 go on and 3 closes the loop. An entity that
        // is gone ends it as well.
        if (entity && info->ActualIndex <= entity->GetLastIndex())
          next = entity->Get(info->ActualIndex);
      } else {
        TElement* element = info->Element.Get();
        if (element && info->ActualIndex < element->GetOwnersCount())
          next = element->GetOwnerEntity(info->ActualIndex);
      }
      TElementVar* variable = info->Variable.Get();
      if (next && variable) {
        variable->SetElement(next);
        // Overrides the step to the next line made at the start of CheckFlow; when the loop
        // closes, the index stays behind END.
        index = info->FirstLine;
      } else {
        CloseFlowInfo(info);
      }
      break;
    }
    case fi_While:
      info->Status = fi_FOR_RUN;
      if (Process_IF(info->Condition)) {
        index = info->FirstLine;
      } else {
        CloseFlowInfo(info);
      }
      break;
    case fi_Repeat: break;  // UNTIL closes it
    default: CloseFlowInfo(info); break;
  }
  return false;
}

bool TCommandLine::FlowUntil(int& index) {
  TFlowInfo* info = GetLastFlowInfo();
  if (!info || info->FlowType != fi_Repeat) {
    FlowError("Chyba Syntaxe, chybí REPEAT ");
    return false;
  }
  if (info->Status == fi_Shadow) {
    CloseFlowInfo(info);
    return false;
  }
  // Set before the test for the same reason as in FlowEnd: a CONTINUE must not outlast its turn.
  info->Status = fi_FOR_RUN;
  // A true condition ends the loop, a false one repeats it, the reverse of WHILE.
  if (Process_IF(RestOfLine())) {
    CloseFlowInfo(info);
  } else {
    index = info->FirstLine;
  }
  return false;
}

bool TCommandLine::FlowBreak(bool toContinue) {
  TFlowInfo* last = GetLastFlowInfo();
  if (last && last->IsShadow()) return false;
  TOwnerEntity* infos = GetFlowInfos();
  int loop = infos->GetLastIndex();
  // Searches from the innermost record outwards, passing over open IFs, for the nearest loop.
  for (; loop >= 0; --loop) {
    auto* info = dynamic_cast<TFlowInfo*>(infos->Get(loop));
    if (info && info->IsLoop()) break;
  }
  if (loop < 0) {
    FlowError("Chyba Syntaxe, chybí [FOR,WHILE,REPEAT] ");
    return false;
  }
  // With a WHILE at 0 and an IF at 1, BREAK shadows both: the first END closes the IF, the second
  // closes the WHILE without testing it.
  for (int i = infos->GetLastIndex(); i > loop; --i)
    if (auto* info = dynamic_cast<TFlowInfo*>(infos->Get(i))) info->Status = fi_Shadow;
  // After CONTINUE the loop's END or UNTIL still decides about another turn; after BREAK it only
  // closes the record.
  static_cast<TFlowInfo*>(infos->Get(loop))->Status = toContinue ? fi_FOR_Continue : fi_Shadow;
  return false;
}

}  // namespace ulmar
