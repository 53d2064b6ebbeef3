/*
 * Carries out the commands of an operand. RunCommand takes a compiled step and calls the built-in
 * function found for its word, or ToolCall when there is none. Commands work on the operand's
 * current element, and those that find or make something put it there, so the next step of the
 * operand continues from it. Failures are exceptions, many raised through NotA with the position
 * of "(". ToolCall also settles who keeps the output once the tool is gone.
 */
#include "script/line/line_commands.h"

#include "model/core/class_registry.h"
#include "model/core/message_kinds.h"
#include "model/core/property_text.h"
#include "model/text/number_text.h"
#include "model/text/path_helpers.h"
#include "model/text/text_helpers.h"
#include "model/tools/technology.h"
#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"
#include "script/line/command_line.h"
#include "script/line/line_code.h"
#include "script/line/operand_evaluator.h"
#include "script/line/running_scripts.h"

namespace ulmar {
namespace {

// Never returns null, because NotA throws; callers use the result unchecked.
TEntity* EntityOf(const TCommandCall& call) {
  auto* entity = dynamic_cast<TEntity*>(call.Current());
  if (!entity) call.NotA("není Entita");
  return entity;
}

void Close(TCommandCall& call) { call.line.PostMsg(tm_QuitTask, nullptr, nullptr, false); }

// The refusals come first, before any owner has let go, so a refused element keeps its place.
void Free(TCommandCall& call) {
  TElement* element = call.Current();
  if (!element) return;
  // The interpreter must not destroy what it stands on.
  if (element == call.line.GetActiveElement() || call.line.IsOwnPart(element) ||
      CarriesARun(element))
    call.NotA("nelze uvolnit");
  // Owner 0 is removed each time, as the others move up. The guard takes the count at the start,
  // so the loop ends even if a removal does not lower it.
  for (int guard = element->GetOwnersCount(); guard > 0 && element->GetOwnersCount() > 0; --guard)
    if (TEntity* owner = element->GetOwnerEntity(0)) owner->RemoveElement(element);
  // Being held by a container is separate from having owners, and the element cannot name that
  // container; the operand knows it only if a find command has stored it.
  if (element->HeldByContainers())
    if (TEntity* container = call.operand.Container.Get()) container->RemoveElement(element);
  if (element->GetOwnersCount() > 0 || element->HeldByContainers()) call.NotA("nelze uvolnit");
  element->Free();
  // Later steps must not reach the freed element; with no current element a further FREE does
  // nothing.
  call.operand.Element = nullptr;
}

void FreeAll(TCommandCall& call) {
  TEntity* entity = EntityOf(call);
  if (CarriesARun(entity)) call.NotA("nelze uvolnit");
  entity->FreeAll();
}

void DoIt(TCommandCall& call) {
  auto* tool = dynamic_cast<TTool*>(call.Current());
  if (!tool) call.NotA("není Tool");
  tool->SetNoProgress(call.line.GetNoProgress());
  tool->DoIt();
}

void FindElementByName(TCommandCall& call) {
  TEntity* entity = EntityOf(call);
  call.operand.Element = entity->FindElementName(call.Arg(0));
  // Remembered so that a following FREE can take the element out of this entity.
  call.operand.Container = entity;
}

void FindElementByClass(TCommandCall& call) {
  TEntity* entity = EntityOf(call);
  call.operand.Element = entity->FindElementClass(FindUlmarClass(CheckClassName(call.Arg(0))));
  call.operand.Container = entity;
}

void Create(TCommandCall& call) {
  call.operand.Element = call.line.OnlyCreateElement(call.Arg(0), call.Arg(1));
  // The new element was not found in any entity, so a Container left from an earlier step must not
  // be tied to it.
  call.operand.Container = nullptr;
}

// Unlike CREATE, this leaves the operand on the entity, so a following step works on the entity
// and not on the new child.
void CreateElement(TCommandCall& call) {
  EntityOf(call)->CreateElement(CheckClassName(call.Arg(0)), call.Arg(1));
}

void CreateTool(TCommandCall& call) {
  auto* technology = dynamic_cast<TTechnology*>(call.Current());
  if (!technology) call.NotA("není Technology");
  technology->CreateTool(CheckClassName(call.Arg(0)), call.Arg(1));
}

void Call(TCommandCall& call) { call.line.CallScript(call.Arg(0)); }

struct TCommandEntry {
  const char* Word;
  TCommandWord Run;
};

constexpr TCommandEntry kCommands[] = {
    {"CLOSE", Close},
    {"FREE", Free},
    {"FREEALL", FreeAll},
    {"DOIT", DoIt},
    {"FINDELEMENTBYNAME", FindElementByName},
    {"FINDELEMENTBYCLASS", FindElementByClass},
    {"CREATE", Create},
    {"CREATEELEMENT", CreateElement},
    {"CREATETOOL", CreateTool},
    {"CALL", Call},
};

}  // namespace

// Dropped empty parts do not keep their place: "A,,B" gives two arguments, with B at index 1.
std::vector<std::string> SplitArguments(const std::string& inner) {
  std::vector<std::string> args;
  std::string part;
  auto flush = [&] {
    std::string argument = BezVnejsichMezer(part);
    if (!argument.empty()) args.push_back(std::move(argument));
    part.clear();
  };
  for (char c : inner) {
    if (c == '(' || c == ',')
      flush();
    else
      part += c;
  }
  flush();
  return args;
}

// With one argument "TBOX", indexes 0 and 1 both give "TBOX" and 2 gives an empty text; CREATE
// thus uses it as both of its arguments. With two or more, each index stands for itself, and past
// the end the text is empty.
std::string TCommandCall::Arg(size_t index) const {
  if (Args.size() == 1 && index <= 1) return Args[0];
  return index < Args.size() ? Args[index] : std::string();
}

void TCommandCall::NotA(const char* what) const {
  throw Exception("Objekt na pozici " + IntToStr(Open) + " " + what);
}

TCommandWord FindCommandWord(const std::string& upperWord) {
  for (const TCommandEntry& entry : kCommands)
    if (upperWord == entry.Word) return entry.Run;
  return nullptr;
}

bool RunCommand(TCommandLine& line, TLineOperand& operand, const TOperandStep& step) {
  const int open = step.Position;
  // Checked before the call, since without ")" the step has no arguments and the command would run
  // without them.
  if (step.MissingClose)
    throw Exception("Syntaktická chyba - na pozici " + IntToStr(open) + " " + "očekávám " + " " +
                    "\")\"");
  // The arguments are copied into the call, so a command cannot change the compiled step that
  // later runs use.
  TCommandCall call{line, operand, step.Args, open};
  if (step.Word)
    step.Word(call);
  else
    ToolCall(call, step.Token);
  // After ")" only a further step or the end.
  if (step.JunkAfter) ExpectPointOrNothing(open);
  return !step.Last;
}

void CheckPropertyText(TElement* element, const std::string& property, const std::string& text) {
  const PropInfo* record = GetPropRecord(element, GetPropIndex(element, property));
  if (record && record->HasSetter() && !PropertyTakesText(*record, text))
    throw Exception("Properta " + record->Name + " nepřijme hodnotu '" + text + "'");
}

void ToolCall(TCommandCall& call, const std::string& name) {
  const ClassInfo* cls = GetUlmarClass(CheckClassName(name));
  // The class is checked before Create, so a word naming some other class never makes an object.
  if (!cls || !cls->InheritsFrom(TTool::StaticClass())) throw Exception("chybná funkce: " + name);
  ElementPtr<TElement> made(cls->Create());
  auto* tool = dynamic_cast<TTool*>(made.get());
  if (!tool) throw Exception("chybná funkce: " + name);
  TCommandLine& line = call.line;
  TLineOperand& operand = call.operand;
  tool->SetNoProgress(line.GetNoProgress());
  TElement* input = operand.Element.Get();
  tool->SetInput(input ? input : line.GetActiveElement());
  TOperandEvaluator evaluator(line);
  for (size_t i = 0; i < call.Args.size(); ++i) {
    const std::string& argument = call.Args[i];
    const size_t colon = argument.find(':');
    // A colon makes a name unless the argument is quoted, starts with the colon or has "::" there:
    // "Width:5" sets Width to 5, while "A::B" is positional. Reading argument[0] relies on
    // SplitArguments dropping empty arguments.
    const bool named = argument[0] != '"' && argument[0] != '\'' && colon != std::string::npos &&
                       colon > 0 && (colon + 1 >= argument.size() || argument[colon + 1] != ':');
    if (named) {
      const std::string property = BezVnejsichMezer(argument.substr(0, colon));
      const std::string text = evaluator.ArgumentText(BezVnejsichMezer(argument.substr(colon + 1)));
      CheckPropertyText(tool, property, text);
      tool->SetPropertyStringByName(property, text);
    } else {
      const std::string text = evaluator.ArgumentText(argument);
      CheckPropertyText(tool, tool->NumberToPropertyName(static_cast<int>(i)), text);
      // The number is the place in the whole list, named arguments included: in "Width:5,7" the 7
      // goes to property number 1, not 0.
      tool->SetPropertyNumber(static_cast<int>(i), text);
    }
  }
  // On failure the tool is released from made, because FreeToolKeepingOutput frees it and made
  // would do so again. The error then goes on to the script.
  try {
    tool->DoIt();
  } catch (...) {
    // What the tool made for its output before it failed is the script's to free.
    line.AdoptOrphan(FreeToolKeepingOutput(static_cast<TTool*>(made.release())));
    throw;
  }
  TElement* output = tool->GetOutput();
  // A tool that is its own output dies at the end of this function, so the operand must not keep
  // it.
  operand.Element = output == tool ? nullptr : output;
  operand.Container = nullptr;
  if (auto* result = dynamic_cast<TResultTool*>(tool)) {
    operand.Constant = true;
    operand.Text = result->Result;
  }
  // A result held by the tool or by one of its parts must outlive the tool: one more owner
  // keeps it while the tool goes.
  if (output && output != tool) {
    ElementPtr<TOwnerEntity> keeper(New<TOwnerEntity>());
    // The order matters: the keeper takes hold before the tool is destroyed and lets go before it
    // is destroyed itself. The output then has neither as owner and is handed to the line.
    keeper->AddElement(output);
    made.reset();
    keeper->RemoveElement(output);
    line.AdoptOrphan(output);
  }
}

}  // namespace ulmar
