#pragma once
// A line script's element variable: a reference that remembers the class it was declared of.
#include "model/classes/class_definition.h"
#include "model/values/type_elements.h"

namespace ulmar {

class TElementVar : public TPointerElement {
  ULMAR_CLASS(TElementVar, TPointerElement)

  const ClassInfo* ElementClass = nullptr;  // the declared class
};

}  // namespace ulmar
