/*
 * Makes the named child entity on demand, and again whenever the weak reference is empty.
 */
#include "script/line/line_parts.h"

namespace ulmar {

TOwnerEntity* TLinePart::Get() {
  if (TOwnerEntity* entity = entity_.Get()) return entity;
  auto* entity = New<TOwnerEntity>();
  entity->SetName(name_);
  holder_.AddElement(entity);
  entity_ = entity;
  return entity;
}

}  // namespace ulmar
