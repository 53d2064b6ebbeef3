// One statement line: ACTIVEELEMENT = operand, operand = operand, or an operand alone whose
// value becomes the result lines.
#include "model/core/class_registry.h"
#include "model/core/property_text.h"
#include "model/values/value_lists.h"
#include "platform/text_case.h"
#include "script/line/command_line.h"
#include "script/line/script_text.h"

namespace ulmar {
namespace {

// A list handed over as a value that no property kept.
void FreeUnheld(TElement* list) {
  // Null is accepted, so the exits below can call this whether or not a list was made.
  if (list && list->NoOwners()) list->Free();
}

}  // namespace

// Splits the line, compiles the left side before the right, then assigns. Commands already run
// while a side is compiled, so those on the left act first, and a line that ends in an error may
// still have changed something.
void TCommandLine::InterpretLine() {
  Reset();
  std::string leftText;
  std::string rightText;
  const bool assignment = SplitStatement(Line, leftText, rightText);
  // Caught before compiling, since CompileLine would turn the word into the active element itself
  // instead of a target to set.
  if (AnsiUpperCase(leftText) == "ACTIVEELEMENT") {
    ActiveElementFlag = true;
    if (!assignment) {
      ShowError("Chyba .. nastavení aktivního elementu: " + Line, 3);
      return;
    }
  } else {
    CompileLine(leftText, Left);
  }
  if (!assignment) {
    EvaluateResult(Left);
    return;
  }
  CompileLine(rightText, Right);

  if (ActiveElementFlag) {
    if (Right.List) {
      ShowError(
          "Chyba .. jako aktivní element nelze přiřadit seznam (klíčové slovo ELEMENT "
          "nahraďte názvem property): " +
              Line,
          4);
      return;
    }
    // A path that ends in a word has to name an object: a property is tried first, then a child.
    if (!Right.Variable && !Right.Constant && !Right.Text.empty()) {
      TElement* base = Right.Element.Get();
      TElement* target = base ? GetObjectPropByName(base, Right.Text) : nullptr;
      if (!target)
        if (auto* entity = dynamic_cast<TEntity*>(base))
          target = entity->FindElementName(Right.Text);
      if (!target) {
        ShowError("Chyba .. Nemohu nalézt objekt " + Right.Text, 5);
        return;
      }
      SetActiveElement(target);
    } else {
      SetActiveElement(Right.Element.Get());
    }
    return;
  }

  // The right side: an element, or a value in the result lines.
  auto* elementVar = dynamic_cast<TElementVar*>(Right.Var.Get());
  // "X = World" hands over the element, as its Text is empty; "X = World.Name" hands over text, as
  // does a basic variable or a constant.
  const bool isElement =
      Right.Variable ? elementVar != nullptr : !Right.Constant && Right.Text.empty();
  TElement* element = nullptr;
  TStringListElement* list = nullptr;
  if (isElement) {
    element = Right.Variable ? elementVar->GetElement() : Right.Element.Get();
  } else {
    EvaluateResult(Right);
    if (Right.List) list = TStringListElement::Create({});
    if (list)
      for (const std::string& line : ResultLines) list->AddString(line);
  }
  const std::string value = GetResultLine();
  auto assign = [&](TElement* target, const std::string& property) {
    if (isElement)
      SetObjectPropByName(target, property, element);
    else if (list)
      SetObjectPropByName(target, property, list);
    else
      target->SetPropertyStringByName(property, value);
  };

  // The same right side goes to each child; it was evaluated once, above.
  if (Left.List) {
    auto* entity = dynamic_cast<TEntity*>(Left.Element.Get());
    if (!entity) {
      FreeUnheld(list);
      ShowError(
          "Chyba .. Základ seznamu na levé straně není entita (nebo je objekt poškozen) : " + Line,
          7);
      return;
    }
    const int count = entity->ElementsCount();
    for (int i = 0; i < count; ++i)
      if (TElement* child = entity->Get(i)) assign(child, Left.Text);
  } else if (Left.Variable) {
    TTypeElement* var = Left.Var.Get();
    auto* target = dynamic_cast<TElementVar*>(var);
    if (isElement) {
      if (!target) {
        ShowError("Proměnná na levé straně není element: " + Line, 8);
        return;
      }
      target->SetElement(element);
    } else {
      try {
        // The empty exception only leads into the handler below, which reports a missing variable
        // like a text the variable rejects.
        if (!var) throw Exception("");
        var->SetAsString(value);
      } catch (const Exception&) {
        FreeUnheld(list);
        ShowError("Chyba .. výsledek na pravé straně výrazu: " + Line, 8);
        return;
      }
    }
  } else {
    TElement* target = Left.Element.Get();
    // A constant or a path ending on an element names no property to write to.
    if (!target || Left.Constant || Left.Text.empty()) {
      FreeUnheld(list);
      ShowError("Chyba .. Chybný objekt nebo properta na levé straně výrazu : " + Line, 9);
      return;
    }
    assign(target, Left.Text);
  }
  // A variable takes only the text, so a list made for it is freed here, as is one that no
  // property kept.
  FreeUnheld(list);
}

}  // namespace ulmar
