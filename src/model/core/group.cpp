#include "model/core/group.h"

#include <vector>

#include "model/core/ulmar_message.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TGroup, "group")

void TGroup::HandleMessage(TUlmarMessage*& message, bool& handled) {
  if (NoElements()) return;
  // The children as they are now: a handler may change the group.
  std::vector<TWeakRef<TElement>> children;
  const int count = ElementsCount();
  for (int i = 0; i < count; ++i) children.emplace_back(Get(i));
  for (const TWeakRef<TElement>& ref : children) {
    if (!message || handled) return;
    TElement* child = ref.Get();
    if (!child || child == message->Sender.Get()) continue;
    child->HandleMessage(message, handled);
  }
}

}  // namespace ulmar
