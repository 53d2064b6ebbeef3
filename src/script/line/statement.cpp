// One statement line: ACTIVEELEMENT = operand, operand = operand, or an operand alone whose
// value becomes the result lines.
#include "model/core/class_registry.h"
#include "model/core/property_text.h"
#include "model/values/value_lists.h"
#include "platform/text/text_case.h"
#include "script/line/command_line.h"
#include "script/line/element_var.h"
#include "script/line/line_code.h"
#include "script/line/line_commands.h"

namespace ulmar {
namespace {

// The list's lines as one text, the form in which a text property takes a string list.
std::string LinesText(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

// The right side of an assignment as the left side takes it: an element, a list of values
// (a list operand), or the first value.
class TRightValue {
public:
  explicit TRightValue(const TLineOperand& right) {
    auto* elementVar = ElementAs<TElementVar>(right.Var.Get());
    IsElement = right.Variable ? elementVar != nullptr : !right.Constant && right.Text.empty();
    if (IsElement) element_ = right.Variable ? elementVar->GetElement() : right.Element.Get();
    if (!IsElement && !right.List) Plain = right.Plain;
  }
  // The values of a right side that is no element: its result lines.
  void TakeValues(const std::vector<std::string>& lines, bool list) {
    Value = lines.empty() ? std::string() : lines.front();
    if (!list) return;
    lines_ = lines;
    list_ = TStringListElement::Create({});
    for (const std::string& line : lines) list_->AddString(line);
  }
  ~TRightValue() {
    // A list handed over as a value that no property kept.
    if (list_ && list_->NoOwners()) list_->Free();
  }
  TRightValue(const TRightValue&) = delete;
  TRightValue& operator=(const TRightValue&) = delete;

  TElement* Element() const { return element_; }

  // Sets the property of the target: to the element as an object, to the list as an object
  // or, for a property that takes no object, as its lines' text (so that a list command
  // such as NextStringList receives every item), or to the value by text.
  void AssignTo(TElement* target, const std::string& property) const {
    if (IsElement) {
      SetObjectPropByName(target, property, element_);
    } else if (list_) {
      const PropInfo* record = GetPropRecord(target, GetPropIndex(target, property));
      if (record && record->Kind != tkClass) {
        const std::string text = LinesText(lines_);
        CheckPropertyText(target, property, text);
        target->SetPropertyStringByName(property, text);
      } else {
        SetObjectPropByName(target, property, list_);
      }
    } else {
      CheckPropertyText(target, property, Value);
      target->SetPropertyStringByName(property, Value);
    }
  }

  bool IsElement = false;
  std::string Value;
  TPlainValue Plain;  // Value itself, when an expression gave a plain one

private:
  TElement* element_ = nullptr;
  std::vector<std::string> lines_;
  TStringListElement* list_ = nullptr;
};

void AssignActiveElement(TCommandLine& line, const TLineOperand& right) {
  const std::string& text = line.GetLine();
  if (right.List) {
    line.ShowError(
        "Chyba .. jako aktivní element nelze přiřadit seznam (klíčové slovo ELEMENT "
        "nahraďte názvem property): " +
            text,
        4);
    return;
  }
  if (!right.NamesProperty()) {
    line.SetActiveElement(right.Element.Get());
    return;
  }
  TElement* base = right.Element.Get();
  TElement* target = base ? GetObjectPropByName(base, right.Text) : nullptr;
  if (!target)
    if (auto* entity = dynamic_cast<TEntity*>(base)) target = entity->FindElementName(right.Text);
  if (!target) {
    line.ShowError("Chyba .. Nemohu nalézt objekt " + right.Text, 5);
    return;
  }
  line.SetActiveElement(target);
}

void AssignToChildren(TCommandLine& line, const TLineOperand& left, const TRightValue& right) {
  auto* entity = dynamic_cast<TEntity*>(left.Element.Get());
  if (!entity) {
    line.ShowError(
        "Chyba .. Základ seznamu na levé straně není entita (nebo je objekt poškozen) : " +
            line.GetLine(),
        7);
    return;
  }
  const int count = entity->ElementsCount();
  for (int i = 0; i < count; ++i)
    if (TElement* child = entity->Get(i)) right.AssignTo(child, left.Text);
}

void AssignToVariable(TCommandLine& line, const TLineOperand& left, const TRightValue& right) {
  TTypeElement* var = left.Var.Get();
  if (right.IsElement) {
    auto* target = dynamic_cast<TElementVar*>(var);
    if (!target) {
      line.ShowError("Proměnná na levé straně není element: " + line.GetLine(), 8);
      return;
    }
    target->SetElement(right.Element());
    return;
  }
  try {
    if (!var) throw Exception("");
    var->SetAsString(right.Value);
  } catch (const Exception&) {
    line.ShowError("Chyba .. výsledek na pravé straně výrazu: " + line.GetLine(), 8);
  }
}

void AssignToProperty(TCommandLine& line, const TLineOperand& left, const TRightValue& right) {
  TElement* target = left.Element.Get();
  if (!target || left.Constant || left.Text.empty()) {
    line.ShowError("Chyba .. Chybný objekt nebo properta na levé straně výrazu : " + line.GetLine(),
                   9);
    return;
  }
  right.AssignTo(target, left.Text);
}

}  // namespace

void TCommandLine::InterpretLine() {
  TStatementCode code = CompileStatement(Line);
  RunStatement(code);
}

void TCommandLine::RunStatement(TStatementCode& code) {
  // Reset(), less what running the operands clears anyway.
  ActiveElementFlag = false;
  ClearResult();
  if (code.ActiveElementLeft) ClearInfo(Left);
  if (!code.Assignment) ClearInfo(Right);
  if (code.ActiveElementLeft) {
    ActiveElementFlag = true;
    if (!code.Assignment) {
      ShowError("Chyba .. nastavení aktivního elementu: " + Line, 3);
      return;
    }
  } else {
    RunOperand(code.Left, Left);
  }
  if (!code.Assignment) {
    EvaluateResult(Left);
    return;
  }
  RunOperand(code.Right, Right);
  if (ActiveElementFlag) {
    AssignActiveElement(*this, Right);
    return;
  }
  TRightValue right(Right);
  if (!right.IsElement) {
    EvaluateResult(Right);
    // A plain value into a variable of its type goes without its text.
    if (!Left.List && Left.Variable)
      if (TTypeElement* var = Left.Var.Get(); var && AssignPlainValue(*var, right.Plain)) return;
    TakePlainResult();
    right.TakeValues(ResultLines, Right.List);
  }
  if (Left.List)
    AssignToChildren(*this, Left, right);
  else if (Left.Variable)
    AssignToVariable(*this, Left, right);
  else
    AssignToProperty(*this, Left, right);
}

}  // namespace ulmar
