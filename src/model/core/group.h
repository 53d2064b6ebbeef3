#pragma once
// An entity that hands every element message it receives on to its children.
#include "model/core/owner_entity.h"

namespace ulmar {

class TGroup : public TOwnerEntity {
  ULMAR_CLASS(TGroup, TOwnerEntity)

  // To each child in order except the message's sender, until one handles it; the group's
  // own handlers are not asked.
  void HandleMessage(TUlmarMessage*& message, bool& handled) override;
};

}  // namespace ulmar
