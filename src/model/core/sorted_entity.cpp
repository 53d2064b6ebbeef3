#include "model/core/sorted_entity.h"

#include "model/core/insert_position.h"
#include "platform/text/text_case.h"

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

namespace {
int CompareNames(const std::string& a, const std::string& b) { return AnsiCompareText(a, b); }
}  // namespace

void TSortedEntity::AddElement(TElement* element) {
  if (!element) return;
  // The list finds the place when it is next read, so that many adds in a row cost a sort.
  List().AddInOrder(element, element->GetName(), CompareNames);
  Hold(element);
  element->AddOwner(this);
  element->ID = arrivals_++;
}

TElement* TSortedEntity::FindElementName(const std::string& name) {
  int position = -1;
  const int index = FindIndex(name, position);
  return index < 0 ? nullptr : Get(index);
}

}  // namespace ulmar
