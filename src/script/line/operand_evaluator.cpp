/*
 * Turns the text of one side of a script line into an operand, and an operand into its value.
 * Compile has CompileOperand break the text into steps, and Run walks them, moving the operand's
 * element along the path until an end token, constant or declaration stops it. Evaluate and its
 * relatives read the value later, from the state Run left behind. A kept code can be run again,
 * because Run starts by clearing the operand and taking the current active element.
 */
#include "script/line/operand_evaluator.h"

#include "model/core/class_registry.h"
#include "model/core/property_text.h"
#include "model/text/number_text.h"
#include "model/text/text_helpers.h"
#include "model/world/world.h"
#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"
#include "script/line/command_line.h"
#include "script/line/conditions.h"
#include "script/line/element_var.h"
#include "script/line/line_code.h"
#include "script/line/line_commands.h"
#include "script/line/variables.h"

namespace ulmar {

const TDelimiterSet& OperandDelimiters() {
  static const TDelimiterSet set = CharSet("\"'(),.:");
  return set;
}

void ExpectPointOrNothing(int position) {
  throw Exception("Syntaktická chyba - na pozici " + IntToStr(position) + " " + "očekávám " +
                  "očekávám " + "\".\"" + " nebo nic");
}

void TOperandEvaluator::Compile(const std::string& text, TLineOperand& operand) {
  TOperandCode code = CompileOperand(text);
  Run(code, operand);
}

void TOperandEvaluator::Run(TOperandCode& code, TLineOperand& operand) {
  operand.Clear();
  operand.Element = line_.GetActiveElement();
  if (code.Expression) {
    operand.Constant = true;
    // When PlainValue succeeds, Text is not filled here; Evaluate gets the text from ConstantText
    // when it is asked for.
    operand.TextOfPlain =
        code.ExpressionCode.PlainValue(code.ExpressionText, line_.GetVars(), operand.Plain);
    if (!operand.TextOfPlain)
      operand.Text = code.ExpressionCode.Value(code.ExpressionText, line_.GetVars(),
                                               line_.GetActiveElement(), operand.Plain);
    return;
  }
  bool first = true;
  for (TOperandStep& step : code.Steps) {
    // An empty element variable at the head of a path leaves no element, so the walk ends quietly
    // here and Evaluate yields an empty text. The test also guards the steps below, which use the
    // element without checking it.
    if (!operand.Element.Get()) return;
    switch (step.Kind) {
      case TOperandStep::Path: PathStep(operand, step, first); break;
      case TOperandStep::End: EndToken(operand, step, first); return;
      case TOperandStep::Constant:
        operand.Text = step.Text;
        operand.Constant = true;
        return;
      case TOperandStep::Command:
        if (!RunCommand(line_, operand, step)) return;
        operand.Constant = false;  // a path goes on from the command's element
        break;
      case TOperandStep::Declaration: Declare(operand, step.Token, step.Text); return;
      case TOperandStep::BadDelimiter: ExpectPointOrNothing(step.Position);
    }
    // Start words and variables count only as the first token; later the same word is looked up as
    // a property or child.
    first = false;
  }
}

bool TOperandEvaluator::StartWord(TLineOperand& operand, const TOperandStep& step) {
  if (step.Special == TOperandStep::WorldWord)
    operand.Element = World;
  else if (step.Special == TOperandStep::ActiveWord)
    operand.Element = line_.GetActiveElement();
  else
    return false;
  return true;
}

void TOperandEvaluator::PathStep(TLineOperand& operand, TOperandStep& step, bool first) {
  const std::string& token = step.Token;
  if (step.Special == TOperandStep::ElementWord) {
    // The element stays as it is: the word only marks that the following property is meant for the
    // element's children, which EvaluateLines then visits.
    operand.List = true;
    return;
  }
  if (first) {
    if (StartWord(operand, step)) return;
    if (step.Special == TOperandStep::SelfWord) {
      operand.Element = &line_;
      return;
    }
    if (TTypeElement* var = line_.IsVar(token, step.Variable)) {
      auto* element = ElementAs<TElementVar>(var);
      // An element variable stands for the element it holds, possibly none; a variable of a basic
      // type is itself the element the path goes on from.
      operand.Element = element ? element->GetElement() : static_cast<TElement*>(var);
      return;
    }
  }
  TElement* current = operand.Element.Get();
  // Three look-ups in a fixed order: object property, property text read as a handle, child by
  // name. A property therefore hides a child of the same name. With a property reading 57, the
  // element of handle 57 is next; reading 0, the search goes on to the children. Only the child
  // look-up sets Container.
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
    operand.Container = entity;
  } else {
    operand.Container = nullptr;
  }
  operand.Element = next;
}

void TOperandEvaluator::EndToken(TLineOperand& operand, TOperandStep& step, bool first) {
  const std::string& token = step.Token;
  // Text stays empty, so the operand means the element reached so far and not a property of it.
  if (step.Special == TOperandStep::VarWord) return;
  if (first) {
    if (StartWord(operand, step)) return;
    if (TTypeElement* var = line_.IsVar(token, step.Variable)) {
      operand.Variable = true;
      operand.Var = var;
      // For other variables the element remains the active one; the value comes from Var.
      if (auto* element = ElementAs<TElementVar>(var)) operand.Element = element->GetElement();
      return;
    }
  }
  // A command word without its parentheses would read as a property that is not there.
  if (step.Word) {
    TElement* element = operand.Element.Get();
    auto* entity = ElementAs<TEntity>(element);
    if (!element->HasPropertyByName(token) && !(entity && entity->FindElementName(token)))
      throw Exception("Příkaz " + step.Upper + " bez závorek: " + step.Upper + "()");
  }
  // The name is only stored; Evaluate looks it up when the value is wanted.
  operand.Text = token;
}

void TOperandEvaluator::Declare(TLineOperand& operand, const std::string& name,
                                const std::string& typeText) {
  const std::string type = BezVnejsichMezer(typeText);
  if (type.empty() || name.empty()) throw Exception("Chybná definice proměnné");
  const std::string upper = AnsiUpperCase(type);
  const ClassInfo* basic = BasicVariableClass(upper);
  const ClassInfo* cls = nullptr;
  if (!basic) {
    // Basic types match in any letter case, so "integer" is found through its capitals. Any other
    // type must begin with T, in either case, and be known to GetUlmarClass.
    if (upper[0] == 'T') cls = GetUlmarClass(type);
    if (!cls) throw Exception("Chybná definice proměnné- Neznámý typ: " + type);
  }
  TTypeElement* var = line_.IsVar(name);
  if (var) {
    // Declaring a name again keeps the existing variable and its value. A basic type must match
    // exactly, while a class type asks only that the variable be an element variable.
    const bool same = basic ? var->ClassType() == basic : ElementAs<TElementVar>(var) != nullptr;
    if (!same) throw Exception("Chybná definice proměnné redeklarace jiného typu: " + type);
  } else {
    // "T" is no basic type name, so BasicVariableClass gives nothing for it and the class decides.
    var = line_.SetNewVar(name, basic ? upper : "T", cls);
  }
  operand.Variable = true;
  operand.Var = var;
  if (auto* element = ElementAs<TElementVar>(var)) operand.Element = element->GetElement();
}

// The order of the tests matters: a variable or constant also carries an element, which must not
// be asked for a property instead.
std::string TOperandEvaluator::Evaluate(const TLineOperand& operand) {
  if (operand.Variable) {
    TTypeElement* var = operand.Var.Get();
    return var ? var->GetAsString() : std::string();
  }
  if (operand.Constant) return operand.ConstantText();
  TElement* element = operand.Element.Get();
  if (!element) return "";
  std::string text = element->GetPropertyStringByName(operand.Text);
  if (text.empty())
    if (auto* entity = ElementAs<TEntity>(element))
      return IntToStr(HandleOf(entity->FindElementName(operand.Text)));
  return text;
}

// A list on an entity without children gives no lines at all, while every other operand gives
// exactly one, possibly empty.
std::vector<std::string> TOperandEvaluator::EvaluateLines(const TLineOperand& operand) {
  std::vector<std::string> lines;
  if (operand.List)
    if (auto* entity = ElementAs<TEntity>(operand.Element.Get())) {
      const int count = entity->ElementsCount();
      for (int i = 0; i < count; ++i)
        if (TElement* child = entity->Get(i))
          lines.push_back(child->GetPropertyStringByName(operand.Text));
      return lines;
    }
  lines.push_back(Evaluate(operand));
  return lines;
}

std::string TOperandEvaluator::ArgumentText(const std::string& argument) {
  TLineOperand operand;
  Compile(argument, operand);
  // An empty constant is still a value, so the flags are tested as well as the text. What remains
  // is a bare element, such as WORLD alone, passed as handle text that PathStep can resolve again.
  if (operand.Variable || operand.Constant || !operand.Text.empty()) return Evaluate(operand);
  return IntToStr(HandleOf(operand.Element.Get()));
}

}  // namespace ulmar
