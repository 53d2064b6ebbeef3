#include "model/core/sorted_entity.h"

#include "model/core/insert_position.h"
#include "platform/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TSortedEntity, "sorted_entity")

int TSortedEntity::FindIndex(const std::string& name, int& insertPosition) {
  int found = -1;
  insertPosition = SortedInsertPosition(
      ElementsCount(),
      [&](int i) {
        TElement* child = Get(i);
        return AnsiCompareText(name, child ? child->GetName() : std::string());
      },
      found);
  return found;
}

void TSortedEntity::AddElement(TElement* element) {
  if (!element) return;
  int position = -1;
  FindIndex(element->GetName(), position);
  if (position < 0) {
    inherited::AddElement(element);
  } else {
    InsertElement(position, element);
  }
  element->ID = arrivals_++;
}

TElement* TSortedEntity::FindElementName(const std::string& name) {
  int position = -1;
  const int index = FindIndex(name, position);
  return index < 0 ? nullptr : Get(index);
}

}  // namespace ulmar
