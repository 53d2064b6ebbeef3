/*
 * Reads and writes the slots by index: a write past the end grows the list, while a read there
 * raises EListError.
 */
#include "script/condition/short_list.h"

#include "platform/exception.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TShortList, "operators")

TElement* TShortList::GetItem(int index) const {
  if (index < 0 || index >= Count())
    throw EListError("List index out of bounds (" + IntToStr(index) + ")");
  return items_[index].Get();
}

void TShortList::SetItem(int index, TElement* element) {
  if (index < 0) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
  while (Count() < index + 1) items_.emplace_back(element);
  // Needed for a slot that already existed, which the loop leaves alone.
  items_[index] = element;
}

}  // namespace ulmar
