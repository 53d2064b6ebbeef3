/*
 * Runs the flow words of a line script over the stack of open records. FindFlowWord picks the
 * function for a word; openers push a record, ELSE flips it, and END or UNTIL closes it or moves
 * step.index back for another pass. A record's Status says whether the lines under it run. Openers
 * push a record even inside a skipped construct, where it comes back as a shadow, so that the
 * matching END closes that record and not an outer one.
 */
#include "script/line/flow_words.h"

#include "model/text/number_text.h"
#include "model/world/world.h"
#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"
#include "script/line/command_line.h"
#include "script/line/element_var.h"
#include "script/line/flow_stack.h"
#include "script/line/line_code.h"
#include "script/line/script_text.h"

namespace ulmar {
namespace {

// The split at THEN is done on the first run and kept in the compiled line; later passes of a loop
// reuse IfCondition. A THEN found before the end of the first word counts as missing, which also
// keeps the length then - from from wrapping round.
bool If(TFlowStep& step) {
  TCommandLine& line = step.line;
  TCompiledLine& code = step.code;
  if (!code.IfRead) {
    const std::string& text = line.GetLine();
    const size_t then = FindThen(text);
    const size_t from = line.WordEnd();
    code.ThenMissing = then == std::string::npos || then < from;
    if (!code.ThenMissing) code.IfCondition = text.substr(from, then - from);
    code.IfRead = true;
  }
  if (code.ThenMissing) {
    line.FlowError("Chyba Syntaxe, chybí THEN");
    return false;
  }
  TFlowInfo* info = step.flow.Open(fi_IF);
  // A shadow IF returns before its condition is evaluated, so names that are not there yet raise
  // no error in skipped lines.
  if (info->Status == fi_Shadow) return false;
  info->Status = line.Process_IF(code.IfCondition, code.Condition) ? fi_IF_RUN : fi_IF_SKIP;
  return false;
}

// Only the first ELSE flips the branch. A second one falls to the default: fi_IF_RUN becomes
// fi_ELSE_SKIP, then fi_Shadow. A record that is a shadow already, through BREAK or a skipped
// outer construct, stays one.
bool Else(TFlowStep& step) {
  TFlowInfo* info = step.flow.Last();
  if (!info || info->FlowType != fi_IF) {
    step.line.FlowError("Chyba Syntaxe, chybí IF");
    return false;
  }
  switch (info->Status) {
    case fi_IF_RUN: info->Status = fi_ELSE_SKIP; break;
    case fi_IF_SKIP: info->Status = fi_ELSE_RUN; break;
    default: info->Status = fi_Shadow; break;
  }
  return false;
}

// The element that the rest of a FOR line names: a property holds the reference in its
// text form (a child of that name does too).
TElement* ForTarget(TCommandLine& line, const std::string& source) {
  TLineOperand operand;
  line.CompileLine(source, operand);
  // The property's text is read as an integer handle, and the element comes from that handle.
  if (operand.NamesProperty()) return ElementByHandle(StrToLongInt(line.Evaluate(operand)));
  return operand.Element.Get();
}

bool For(TFlowStep& step) {
  TCommandLine& line = step.line;
  // The record is opened before the words are checked, because the shadow test below needs its
  // Status. The source is looked up only after that test, so a skipped loop never touches its
  // target.
  TFlowInfo* info = step.flow.Open(fi_FOR);
  const std::string name = line.GetNextWord();
  if (name.empty()) {
    line.FlowError("Cyklus FOR, chybí proměnná");
    return false;
  }
  const std::string direction = AnsiUpperCase(line.GetNextWord());
  if (direction != "IN" && direction != "OUT") {
    line.FlowError("Cyklus FOR, chybí IN|OUT");
    return false;
  }
  if (info->Status == fi_Shadow) return false;
  info->InFlag = direction == "IN";
  const std::string source = line.RestOfLine();
  TElement* target = ForTarget(line, source);
  // IN walks the children and so needs an entity; OUT walks the owners, which any element can
  // have.
  auto* entity = dynamic_cast<TEntity*>(target);
  if (info->InFlag && !entity) {
    line.FlowError("Cyklus FOR,\"" + source + "\" není entita ");
    return false;
  }
  if (!info->InFlag && !target) {
    line.FlowError("Cyklus FOR,\"" + source + "\" not Assigned ");
    return false;
  }
  // An existing element variable is reused as the loop variable; one of another type is refused
  // and the loop becomes a shadow.
  TTypeElement* existing = line.IsVar(name);
  auto* variable = dynamic_cast<TElementVar*>(existing);
  if (existing && !variable) {
    info->Status = fi_Shadow;
    line.FlowError("Cyklus FOR, redeklarace proměnné \"" + name + "\" jiného typu [" +
                   existing->GetTypeAsString() + "] ");
    return false;
  }
  if (!variable)
    variable = static_cast<TElementVar*>(line.SetNewVar(name, "TELEMENT", TElement::StaticClass()));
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
  // With no child or owner to visit, the loop becomes a shadow: the body is skipped and END just
  // closes the record.
  if (!first) {
    info->Status = fi_Shadow;
    return false;
  }
  variable->SetElement(first);
  info->Status = fi_FOR_RUN;
  // The index is already past the FOR line, so this is the first line of the body: a FOR at index
  // 4 stores 5, and END jumps to 5 without running FOR again.
  info->FirstLine = step.index;
  return false;
}

bool While(TFlowStep& step) {
  TFlowInfo* info = step.flow.Open(fi_While);
  // The text is kept in the record because END tests it again from its own line, where the WHILE
  // line is not at hand.
  info->Condition = step.code.Rest;
  if (info->Status == fi_Shadow) return false;
  if (step.line.Process_IF(info->Condition, step.code.Condition)) {
    info->Status = fi_FOR_RUN;
    info->FirstLine = step.index;
  } else {
    info->Status = fi_Shadow;
  }
  return false;
}

bool Repeat(TFlowStep& step) {
  TFlowInfo* info = step.flow.Open(fi_Repeat);
  if (info->Status != fi_Shadow) {
    info->Status = fi_FOR_RUN;
    info->FirstLine = step.index;
  }
  return false;
}

// The next child (IN) or owner (OUT) of a FOR loop; none at the end.
TElement* NextOfFor(TFlowInfo& info) {
  // ActualIndex is already advanced here. With three children the passes use 0, 1 and 2, and 3
  // ends the loop. The bound is read anew on each pass, so children or owners added or removed by
  // the body count; an entity or element that is gone ends the loop too.
  if (info.InFlag) {
    TEntity* entity = info.Entity.Get();
    if (entity && info.ActualIndex <= entity->GetLastIndex()) return entity->Get(info.ActualIndex);
  } else {
    TElement* element = info.Element.Get();
    if (element && info.ActualIndex < element->GetOwnersCount())
      return element->GetOwnerEntity(info.ActualIndex);
  }
  return nullptr;
}

bool End(TFlowStep& step) {
  TFlowInfo* info = step.flow.Last();
  if (!info) {
    step.line.FlowError("Chyba Syntaxe, chybí [IF,FOR,WHILE] ");
    return false;
  }
  // A shadow is closed before the type is looked at, so a loop left by BREAK or never entered does
  // not go round again.
  if (info->Status == fi_Shadow) {
    step.flow.Close(info);
    return false;
  }
  switch (info->FlowType) {
    case fi_FOR: {
      // Puts back the running state, since CONTINUE leaves the record in another one that would
      // skip the next pass too.
      info->Status = fi_FOR_RUN;
      ++info->ActualIndex;
      TElement* next = NextOfFor(*info);
      TElementVar* variable = info->Variable.Get();
      if (next && variable) {
        variable->SetElement(next);
        step.index = info->FirstLine;
      } else {
        step.flow.Close(info);
      }
      break;
    }
    case fi_While:
      info->Status = fi_FOR_RUN;
      if (step.line.Process_IF(info->Condition, step.code.Condition))
        step.index = info->FirstLine;
      else
        step.flow.Close(info);
      break;
    case fi_Repeat: break;  // UNTIL closes it
    default: step.flow.Close(info); break;
  }
  return false;
}

bool Until(TFlowStep& step) {
  TFlowInfo* info = step.flow.Last();
  if (!info || info->FlowType != fi_Repeat) {
    step.line.FlowError("Chyba Syntaxe, chybí REPEAT ");
    return false;
  }
  if (info->Status == fi_Shadow) {
    step.flow.Close(info);
    return false;
  }
  // As at END, a CONTINUE is over here, and the condition is still tested after it. A true
  // condition ends the loop, the reverse of WHILE.
  info->Status = fi_FOR_RUN;
  if (step.line.Process_IF(step.code.Rest, step.code.Condition))
    step.flow.Close(info);
  else
    step.index = info->FirstLine;
  return false;
}

bool Exit(TFlowStep& step) {
  if (!step.flow.Skipping()) step.line.SetBreak(true);
  return false;
}

// Nothing jumps here: the changed records make the following lines skip until their END or UNTIL.
// Within skipped lines the word has no effect, so a BREAK in an untaken IF leaves the loop alone.
bool LeaveLoop(TFlowStep& step, bool toContinue) {
  if (step.flow.Skipping()) return false;
  if (!step.flow.LeaveLoop(toContinue))
    step.line.FlowError("Chyba Syntaxe, chybí [FOR,WHILE,REPEAT] ");
  return false;
}

bool Break(TFlowStep& step) { return LeaveLoop(step, false); }
bool Continue(TFlowStep& step) { return LeaveLoop(step, true); }

struct TFlowEntry {
  const char* Word;
  TFlowWord Run;
};

// Words are compared exactly with the capitalised first word, so entries must be in capitals.
constexpr TFlowEntry kFlowWords[] = {
    {"IF", If},   {"ELSE", Else},   {"FOR", For},   {"WHILE", While}, {"REPEAT", Repeat},
    {"END", End}, {"UNTIL", Until}, {"EXIT", Exit}, {"BREAK", Break}, {"CONTINUE", Continue},
};

}  // namespace

TFlowWord FindFlowWord(const std::string& upperWord) {
  for (const TFlowEntry& entry : kFlowWords)
    if (upperWord == entry.Word) return entry.Run;
  return nullptr;
}

}  // namespace ulmar
