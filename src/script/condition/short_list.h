#pragma once
// The parameter table of an operator tree: slots of element references that every node of
// the tree shares (the element a tree is evaluated on is in slot 0).
#include <vector>

#include "model/classes/class_definition.h"
#include "model/core/element_handles.h"
#include "model/core/name_element.h"

namespace ulmar {

class TShortList : public TOwnerElement {
  ULMAR_CLASS(TShortList, TOwnerElement)

  int Count() const { return static_cast<int>(items_.size()); }
  // A slot beyond the list raises EListError. A slot whose element is gone reads none.
  TElement* GetItem(int index) const;
  // Grows the list to index + 1 slots with the same reference, then stores it in the slot.
  void SetItem(int index, TElement* element);

private:
  std::vector<TWeakRef<TElement>> items_;
};

}  // namespace ulmar
