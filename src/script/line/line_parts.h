#pragma once
// A child entity that an interpreter keeps under a fixed name (its variables, its open flow
// records): made and added on first use, looked up through a weak reference afterwards.
#include <string>

#include "model/core/element_handles.h"
#include "model/core/owner_entity.h"

namespace ulmar {

class TLinePart {
public:
  TLinePart(TEntity& holder, const char* name) : holder_(holder), name_(name) {}

  TOwnerEntity* Get();           // created on first use
  TOwnerEntity* IfAny() const {  // none before the first use
    return entity_.Get();
  }

private:
  TEntity& holder_;
  const char* name_;
  TWeakRef<TOwnerEntity> entity_;
};

}  // namespace ulmar
