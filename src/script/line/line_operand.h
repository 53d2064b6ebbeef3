#pragma once
// One side of a line as the interpreter compiled it.
#include <string>

#include "model/core/element_handles.h"
#include "model/core/entity.h"
#include "model/values/plain_value.h"
#include "model/values/type_elements.h"

namespace ulmar {

struct TLineOperand {
  TWeakRef<TElement> Element;   // the object reached
  TWeakRef<TEntity> Container;  // the entity whose child it was found as, if it was
  bool List = false;            // ELEMENT: every child of the element
  bool Constant = false;
  bool Variable = false;
  TWeakRef<TTypeElement> Var;
  std::string Text;   // the property name, or the constant's text
  TPlainValue Plain;  // an expression's value when it is a plain one, else of type _Other
  // A plain value's text is made only when it is read (ConstantText): a loop that assigns
  // a number to a variable never needs it.
  bool TextOfPlain = false;

  // As a new operand; the text keeps its room.
  void Clear() {
    Element = nullptr;
    Container = nullptr;
    List = Constant = Variable = false;
    Var = nullptr;
    Text.clear();
    Plain = TPlainValue{};
    TextOfPlain = false;
  }

  // The constant's text.
  std::string ConstantText() const { return TextOfPlain ? PlainValueText(Plain) : Text; }

  // Names a property of its element (neither a constant nor a variable).
  bool NamesProperty() const { return !Variable && !Constant && !Text.empty(); }
};

}  // namespace ulmar
