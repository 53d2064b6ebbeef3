// Operands of line scripts: paths of property steps, constants, "{...}" expressions,
// declarations and commands, down to the element, variable or text a side of a line means.
#include <set>

#include "model/core/class_registry.h"
#include "model/core/property_text.h"
#include "model/text/number_text.h"
#include "model/text/path_helpers.h"
#include "model/text/text_helpers.h"
#include "model/text/tokenizers.h"
#include "model/tools/technology.h"
#include "model/world/world.h"
#include "platform/float_text.h"
#include "platform/text_case.h"
#include "script/line/command_line.h"

namespace ulmar {
namespace {

// The semicolon is not in this set, so CompileLine has to cut a declared type off at ";" itself.
const TDelimiterSet& OperandDelimiters() {
  static const TDelimiterSet set = CharSet("\"'(),.:");
  return set;
}

[[noreturn]] void ExpectPointOrNothing(int position) {
  throw Exception("Syntaktická chyba - na pozici " + IntToStr(position) + " " + "očekávám " +
                  "očekávám " + "\".\"" + " nebo nic");
}

[[noreturn]] void NotA(int position, const char* what) {
  throw Exception("Objekt na pozici " + IntToStr(position) + " " + what);
}

}  // namespace

void TCommandLine::ClearInfo(TLineOperand& operand) { operand = TLineOperand{}; }

// Left, Right and the result lines are members, so values of the previous line would otherwise
// carry over into this one.
void TCommandLine::Reset() {
  ActiveElementFlag = false;
  ResultLines.clear();
  ClearInfo(Left);
  ClearInfo(Right);
}

// A hit also becomes ActualVar; a miss, an empty name or a script without variables gives null and
// leaves ActualVar as it was.
TTypeElement* TCommandLine::IsVar(const std::string& name) {
  TOwnerEntity* vars = Vars.Get();
  if (!vars || name.empty()) return nullptr;
  auto* var = dynamic_cast<TTypeElement*>(vars->FindElementName(name));
  if (var) ActualVar = var;
  return var;
}

// Expects the type in upper case, as Declare passes it; any but the five basic names makes an
// element variable. It does not look for an existing name, so IsVar must be asked first.
TTypeElement* TCommandLine::SetNewVar(const std::string& name, const std::string& type,
                                      const ClassInfo* cls) {
  TTypeElement* var = nullptr;
  if (type == "BOOLEAN")
    var = New<TBooleanElement>();
  else if (type == "CHAR")
    var = New<TCharElement>();
  else if (type == "FLOAT")
    var = New<TFloatElement>();
  else if (type == "INTEGER")
    var = New<TIntegerElement>();
  else if (type == "STRING")
    var = New<TStringElement>();
  else {
    auto* element = New<TElementVar>();
    element->ElementClass = cls;
    element->aClassName = cls ? cls->Name() : std::string();
    var = element;
  }
  var->SetName(AnsiUpperCase(name));
  GetVars()->AddElement(var);
  ActualVar = var;
  return var;
}

// No owner holds the new element, so it is handed to AdoptOrphan before the caller gets it.
TElement* TCommandLine::OnlyCreateElement(const std::string& className, const std::string& name) {
  const ClassInfo* cls = FindUlmarClass(CheckClassName(className));
  TElement* element = cls->Create();
  if (!element) throw Exception("Ulmar nenašel třídu " + className);
  element->SetName(name);
  AdoptOrphan(element);
  return element;
}

// ---- compiling ----

void TCommandLine::CompileLine(const std::string& text, TLineOperand& operand) {
  ClearInfo(operand);
  // Paths start at the active element, so a bare "Name" is read as its property. If there is none,
  // the loop below does not run and only a "{...}" expression yields a value.
  operand.Element = GetActiveElement();
  if (text.size() >= 2 && text[0] == '{') {
    // "{A+1}" has its "}" at index 4, so three characters from index 1 are taken. Without a
    // closing brace the rest of the text is the expression; whatever follows the brace is ignored.
    const size_t close = text.find('}', 1);
    const std::string expression =
        text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    operand.Constant = true;
    operand.Text = EvaluateExpression(expression);
    return;
  }
  const TDelimiterSet& delimiters = OperandDelimiters();
  int position = 1;
  bool first = true;
  // For "World.Name" the first pass reads "World" and PathStep moves the operand to the world; the
  // second reads "Name" and EndToken stores it as text. The loop also stops when a step or command
  // leaves no element, as FREE does, and the rest of the path is not read.
  while (operand.Element.Get()) {
    char delimiter = 0;
    int next = 0;
    const std::string token = ReadToDelimiterWithoutWS(text, delimiters, position, delimiter, next);
    switch (delimiter) {
      case '.':
        PathStep(operand, token, first);
        position = next;
        break;
      case '\0': EndToken(operand, token, first); return;
      case '"': {
        char end = 0;
        int after = 0;
        operand.Text = ReadToDelimiter(text, delimiters, next, end, after);
        operand.Constant = true;
        return;
      }
      case '\'': {
        char end = 0;
        int after = 0;
        operand.Text = ReadToDelimiterWithoutWS(text, delimiters, next, end, after);
        operand.Constant = true;
        return;
      }
      case '(':
        // next - 1 is the position of "(" counted from 1, which is also the index of the character
        // after it counted from 0; Command uses it both ways. A negative result means the text
        // ended after ")".
        position = Command(operand, token, text, next - 1);
        if (position < 0) return;
        operand.Constant = false;  // a path goes on from the command's element
        break;
      case ':': {
        const std::string rest = next <= static_cast<int>(text.size())
                                     ? text.substr(static_cast<size_t>(next - 1))
                                     : std::string();
        Declare(operand, token, rest.substr(0, rest.find(';')));
        return;
      }
      default: ExpectPointOrNothing(next - 1);
    }
    first = false;
  }
}

// Moves the operand one step along the path. Unless a first token is a keyword or variable, it is
// tried as an object property, then as a property holding a handle, then as a child's name, and
// the first match wins.
void TCommandLine::PathStep(TLineOperand& operand, const std::string& token, bool first) {
  const std::string upper = AnsiUpperCase(token);
  if (upper == "ELEMENT") {
    // The element stays the base of the list: "World.ELEMENT.Name" ends with the world as element,
    // List set and "Name" as text, which stands for Name of each child.
    operand.List = true;
    return;
  }
  if (first) {
    if (upper == "WORLD") {
      operand.Element = World;
      return;
    }
    if (upper == "ACTIVEELEMENT") {
      operand.Element = GetActiveElement();
      return;
    }
    if (upper == "SELF") {
      operand.Element = this;
      return;
    }
    if (TTypeElement* var = IsVar(token)) {
      auto* element = dynamic_cast<TElementVar*>(var);
      // An element variable leads to the element it holds, which may be null and then ends the
      // path; a basic variable is itself the element to step into.
      operand.Element = element ? element->GetElement() : static_cast<TElement*>(var);
      return;
    }
  }
  TElement* current = operand.Element.Get();
  TElement* next = GetObjectPropByName(current, token);
  if (!next) {
    // References travel as handles: a number that names no live element gives none.
    const int32_t handle = StrToLongInt(current->GetPropertyStringByName(token));
    if (handle != 0) next = ElementByHandle(handle);
  }
  if (!next) {
    auto* entity = dynamic_cast<TEntity*>(current);
    if (!entity) throw Exception("Nemohu nalézt element " + token);
    next = entity->FindElementName(token);
    if (!next) throw Exception("Nemohu nalézt element " + token);
    // Remembered so that FreeElementCommand can remove the child from the entity it was found in;
    // a step through a property clears it.
    operand.Container = entity;
  } else {
    operand.Container = nullptr;
  }
  operand.Element = next;
}

// Handles the last token. WORLD, ACTIVEELEMENT and an empty token leave Text empty, which callers
// read as the element itself; any other word is stored unchecked and looked up only on evaluation
// or assignment.
void TCommandLine::EndToken(TLineOperand& operand, const std::string& token, bool first) {
  const std::string upper = AnsiUpperCase(token);
  if (upper == "VAR") return;
  if (first) {
    if (upper == "WORLD") {
      operand.Element = World;
      return;
    }
    if (upper == "ACTIVEELEMENT") {
      operand.Element = GetActiveElement();
      return;
    }
    if (TTypeElement* var = IsVar(token)) {
      operand.Variable = true;
      operand.Var = var;
      // Evaluate reads the variable, but "ACTIVEELEMENT = X" takes Right.Element, so the held
      // element has to be set as well.
      if (auto* element = dynamic_cast<TElementVar*>(var)) operand.Element = element->GetElement();
      return;
    }
  }
  operand.Text = token;
}

// Reuses the variable of that name or makes it, then leaves the operand meaning that variable, so
// a declaration can stand on the left of "=".
void TCommandLine::Declare(TLineOperand& operand, const std::string& name,
                           const std::string& typeText) {
  const std::string type = BezVnejsichMezer(typeText);
  if (type.empty() || name.empty()) throw Exception("Chybná definice proměnné");
  const std::string upper = AnsiUpperCase(type);
  const ClassInfo* basic = nullptr;
  if (upper == "BOOLEAN")
    basic = TBooleanElement::StaticClass();
  else if (upper == "CHAR")
    basic = TCharElement::StaticClass();
  else if (upper == "FLOAT")
    basic = TFloatElement::StaticClass();
  else if (upper == "INTEGER")
    basic = TIntegerElement::StaticClass();
  else if (upper == "STRING")
    basic = TStringElement::StaticClass();
  const ClassInfo* cls = nullptr;
  if (!basic) {
    if (upper[0] == 'T') cls = GetUlmarClass(type);
    if (!cls) throw Exception("Chybná definice proměnné- Neznámý typ: " + type);
  }
  TTypeElement* var = IsVar(name);
  if (var) {
    // A repeated declaration keeps the variable and its value when the type matches. Basic types
    // are compared exactly; for a class type any element variable matches, whatever class it was
    // declared of.
    const bool same =
        basic ? var->ClassType() == basic : dynamic_cast<TElementVar*>(var) != nullptr;
    if (!same) throw Exception("Chybná definice proměnné redeklarace jiného typu: " + type);
  } else {
    var = SetNewVar(name, basic ? upper : "T", cls);
  }
  operand.Variable = true;
  operand.Var = var;
  if (auto* element = dynamic_cast<TElementVar*>(var)) operand.Element = element->GetElement();
}

// ---- evaluating ----

std::string TCommandLine::Evaluate(const TLineOperand& operand) {
  if (operand.Variable) {
    TTypeElement* var = operand.Var.Get();
    return var ? var->GetAsString() : std::string();
  }
  if (operand.Constant) return operand.Text;
  TElement* element = operand.Element.Get();
  if (!element) return "";
  std::string text = element->GetPropertyStringByName(operand.Text);
  // An empty property text may mean that the name belongs to a child. Its handle goes out as a
  // number, which PathStep can turn back into the element.
  if (text.empty())
    if (auto* entity = dynamic_cast<TEntity*>(element))
      return IntToStr(HandleOf(entity->FindElementName(operand.Text)));
  return text;
}

// A list gives one line per child, so an empty entity gives none; everything else gives exactly
// one line, even an empty one.
void TCommandLine::EvaluateResult(const TLineOperand& operand) {
  ResultLines.clear();
  if (operand.List)
    if (auto* entity = dynamic_cast<TEntity*>(operand.Element.Get())) {
      const int count = entity->ElementsCount();
      for (int i = 0; i < count; ++i)
        if (TElement* child = entity->Get(i))
          ResultLines.push_back(child->GetPropertyStringByName(operand.Text));
      return;
    }
  ResultLines.push_back(Evaluate(operand));
}

// ---- commands ----

int TCommandLine::Command(TLineOperand& operand, const std::string& name, const std::string& text,
                          int open) {
  // The first ")" closes the list. In "FREE()" open is 5 and ")" has index 5, so inner is empty.
  const size_t close = text.find(')', static_cast<size_t>(open));
  if (close == std::string::npos)
    throw Exception("Syntaktická chyba - na pozici " + IntToStr(open) + " " + "očekávám " + " " +
                    "\")\"");
  Arguments.clear();
  const std::string inner = text.substr(static_cast<size_t>(open), close - open);
  std::string part;
  // Blank parts are dropped, so "A, ,B" gives two arguments and B is the second.
  auto flush = [&] {
    std::string argument = BezVnejsichMezer(part);
    if (!argument.empty()) Arguments.push_back(argument);
    part.clear();
  };
  for (char c : inner) {
    if (c == '(' || c == ',')
      flush();
    else
      part += c;
  }
  flush();

  const std::string upper = AnsiUpperCase(name);
  // Built-in commands take their arguments as written; a lone argument is also the second.
  std::vector<std::string> args = Arguments;
  if (args.size() == 1) args.push_back(args[0]);
  auto arg = [&](size_t i) { return i < args.size() ? args[i] : std::string(); };
  TElement* current = operand.Element.Get();
  if (upper == "CLOSE") {
    PostMsg(tm_QuitTask, nullptr, nullptr, false);
  } else if (upper == "FREE") {
    FreeElementCommand(operand, open);
  } else if (upper == "FREEALL") {
    auto* entity = dynamic_cast<TEntity*>(current);
    if (!entity) NotA(open, "není Entita");
    // Freeing everything in the entity would also destroy an interpreter that runs inside it.
    if (entity == this || StandsOn(entity)) NotA(open, "nelze uvolnit");
    entity->FreeAll();
  } else if (upper == "DOIT") {
    auto* tool = dynamic_cast<TTool*>(current);
    if (!tool) NotA(open, "není Tool");
    tool->SetNoProgress(GetNoProgress());
    tool->DoIt();
  } else if (upper == "FINDELEMENTBYNAME") {
    auto* entity = dynamic_cast<TEntity*>(current);
    if (!entity) NotA(open, "není Entita");
    operand.Element = entity->FindElementName(arg(0));
    operand.Container = entity;
  } else if (upper == "FINDELEMENTBYCLASS") {
    auto* entity = dynamic_cast<TEntity*>(current);
    if (!entity) NotA(open, "není Entita");
    operand.Element = entity->FindElementClass(FindUlmarClass(CheckClassName(arg(0))));
    operand.Container = entity;
  } else if (upper == "CREATE") {
    operand.Element = OnlyCreateElement(arg(0), arg(1));
    operand.Container = nullptr;
  } else if (upper == "CREATEELEMENT") {
    auto* entity = dynamic_cast<TEntity*>(current);
    if (!entity) NotA(open, "není Entita");
    // Unlike CREATE, this leaves the operand on the entity, so a further step goes on from there
    // and not from the new element.
    entity->CreateElement(CheckClassName(arg(0)), arg(1));
  } else if (upper == "CREATETOOL") {
    auto* technology = dynamic_cast<TTechnology*>(current);
    if (!technology) NotA(open, "není Technology");
    technology->CreateTool(CheckClassName(arg(0)), arg(1));
  } else if (upper == "CALL") {
    CallScript(arg(0));
  } else {
    ToolCall(operand, name, open);
  }

  // After ")" only a further step or the end.
  char delimiter = 0;
  int next = 0;
  // close counts from 0, so close + 2 is the position after ")" counted from 1. Returning next
  // lets CompileLine go on after the "."; -1 ends it.
  const std::string after = ReadToDelimiterWithoutWS(text, OperandDelimiters(),
                                                     static_cast<int>(close) + 2, delimiter, next);
  if (!after.empty()) ExpectPointOrNothing(open);
  if (delimiter == '.') return next;
  if (delimiter == '\0') return -1;
  ExpectPointOrNothing(open);
}

// Compiles the argument as an operand of its own, starting at the active element. A path that ends
// on an element gives its handle. Constant is tested apart from Text so that an empty quoted text
// does not become a handle.
std::string TCommandLine::ArgumentText(const std::string& argument) {
  TLineOperand operand;
  CompileLine(argument, operand);
  if (operand.Variable || operand.Constant || !operand.Text.empty()) return Evaluate(operand);
  return IntToStr(HandleOf(operand.Element.Get()));
}

// Takes the command's name for a tool class, fills a new tool from the arguments, runs it and
// leaves its output in the operand. The tool lives only for this call.
void TCommandLine::ToolCall(TLineOperand& operand, const std::string& name, int) {
  const ClassInfo* cls = GetUlmarClass(CheckClassName(name));
  if (!cls || !cls->InheritsFrom(TTool::StaticClass())) throw Exception("chybná funkce: " + name);
  ElementPtr<TElement> made(cls->Create());
  auto* tool = dynamic_cast<TTool*>(made.get());
  if (!tool) throw Exception("chybná funkce: " + name);
  tool->SetNoProgress(GetNoProgress());
  TElement* input = operand.Element.Get();
  tool->SetInput(input ? input : GetActiveElement());
  // The arguments' own commands reuse the argument list.
  const std::vector<std::string> args = Arguments;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& argument = args[i];
    const size_t colon = argument.find(':');
    // Width:"5" sets the property Width, while a quoted argument or one whose first colon is
    // doubled goes by number. Reading the first character needs a non-empty argument, which the
    // splitting in Command ensures.
    const bool named = argument[0] != '"' && argument[0] != '\'' && colon != std::string::npos &&
                       colon > 0 && (colon + 1 >= argument.size() || argument[colon + 1] != ':');
    if (named) {
      const std::string property = BezVnejsichMezer(argument.substr(0, colon));
      tool->SetPropertyStringByName(property,
                                    ArgumentText(BezVnejsichMezer(argument.substr(colon + 1))));
    } else {
      // The number counts named arguments too: in A:"1","2" the second argument sets property 1,
      // not 0.
      tool->SetPropertyNumber(static_cast<int>(i), ArgumentText(argument));
    }
  }
  tool->DoIt();
  TElement* output = tool->GetOutput();
  // A tool that is its own output goes at the end of this call, so the operand must not keep it.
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
    keeper->AddElement(output);
    made.reset();
    keeper->RemoveElement(output);
    AdoptOrphan(output);
  }
}

// Climbs from each interpreter through its owners: with one in B and B in A, the answer is true
// for A, B and the interpreter itself.
bool TCommandLine::StandsOn(TElement* element) {
  // Whether a running interpreter lies below the element (freeing it would free that one).
  std::set<TElement*> seen;
  std::vector<TElement*> pending{this};
  for (TCommandLine* running : RunningInterpreters()) pending.push_back(running);
  while (!pending.empty()) {
    TElement* at = pending.back();
    pending.pop_back();
    if (at == element) return true;
    // An element with several owners can be reached more than once; it is climbed from only the
    // first time, which also ends cycles.
    if (!seen.insert(at).second) continue;
    const int count = at->GetOwnersCount();
    for (int i = 0; i < count; ++i)
      if (TEntity* owner = at->GetOwnerEntity(i)) pending.push_back(owner);
  }
  return false;
}

void TCommandLine::FreeElementCommand(TLineOperand& operand, int open) {
  TElement* element = operand.Element.Get();
  if (!element) return;
  // The interpreter must not destroy what it stands on.
  if (element == this || element == World || element == GetActiveElement() ||
      element == Vars.Get() || element == FlowInfos.Get() || StandsOn(element))
    NotA(open, "nelze uvolnit");
  // Each pass drops the first owner. The guard allows as many passes as there were owners, 3 for
  // 3, so a removal that takes no effect cannot loop forever.
  for (int guard = element->GetOwnersCount(); guard > 0 && element->GetOwnersCount() > 0; --guard)
    if (TEntity* owner = element->GetOwnerEntity(0)) owner->RemoveElement(element);
  if (element->HeldByContainers())
    if (TEntity* container = operand.Container.Get()) container->RemoveElement(element);
  if (element->GetOwnersCount() > 0 || element->HeldByContainers()) NotA(open, "nelze uvolnit");
  element->Free();
  // Ends the loop in CompileLine, so no further step starts from the freed element.
  operand.Element = nullptr;
}

// Runs another script in an interpreter of its own, one level deeper. It starts with the caller's
// active element, but a change of it is not copied back; error lines are. Endless recursion runs
// into the exception at kMaxCallDepth.
void TCommandLine::CallScript(const std::string& file) {
  if (call_depth_ >= kMaxCallDepth)
    throw Exception("Příliš hluboké vnoření CALL (nejvýše " + IntToStr(kMaxCallDepth) + ")");
  ElementPtr<TCommandLine> callee(New<TCommandLine>());
  callee->call_depth_ = call_depth_ + 1;
  callee->ByDDE = ByDDE;
  callee->SetNoProgress(GetNoProgress());
  callee->SetActiveElement(GetActiveElement());
  callee->SetFileName(GetAbsolutePath(file));
  callee->DoIt();
  ErrorLines.insert(ErrorLines.end(), callee->ErrorLines.begin(), callee->ErrorLines.end());
  // What the called script created lives as long as the caller.
  orphans_.insert(orphans_.end(), callee->orphans_.begin(), callee->orphans_.end());
  callee->orphans_.clear();
}

}  // namespace ulmar
