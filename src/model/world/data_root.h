#pragma once
// The entities at the top of the world's object model that every subsystem reaches by name:
// the project's data root "DATA" above all.
#include <string>

#include "model/core/entity.h"

namespace ulmar {

// The object model's entity of that name (names compare without regard to case); none
// without a world or when the element of that name is no entity.
TEntity* ObjectModelEntity(const std::string& name);

// The project's data root, the object model's "DATA".
TEntity* DataEntity();
// The entity of that name among the children of "DATA" ("LHC", "PARCELY", "LAYERS"); none
// without one.
TEntity* DataPart(const std::string& name);

// The first element of class T (or of a class derived from it) among the children of
// "DATA"; none without one.
template <class T>
T* FirstInData() {
  TEntity* data = DataEntity();
  return data ? ElementAs<T>(data->FindElementClass(T::StaticClass())) : nullptr;
}

}  // namespace ulmar
