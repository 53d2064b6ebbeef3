#include "exchange/stream/unknown_class_element.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TUnknownClassElement, "exchange")

void TUnknownClassElement::BeforeDestruction() {
  for (RecordedValue& value : Values) {
    if (!value.OwnsElement) continue;
    TElement* target = value.Element.Get();
    // Nothing else may still hold it: a container that does frees it in its own time.
    if (target && !target->Destroying() && target->NoOwners() && !target->HeldByContainers())
      target->Free();
  }
  Values.clear();
  inherited::BeforeDestruction();
}

}  // namespace ulmar
