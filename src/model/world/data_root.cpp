/*
 * Looks up entities by name in the world's object model or in its DATA entity, giving null when a
 * step finds nothing or no entity.
 */
#include "model/world/data_root.h"

#include "model/world/world.h"

namespace ulmar {

TEntity* ObjectModelEntity(const std::string& name) {
  TObjectModel* model = World ? World->GetObjectModel() : nullptr;
  return model ? ElementAs<TEntity>(model->FindElementName(name)) : nullptr;
}

TEntity* DataEntity() { return ObjectModelEntity("DATA"); }

TEntity* DataPart(const std::string& name) {
  TEntity* data = DataEntity();
  return data ? ElementAs<TEntity>(data->FindElementName(name)) : nullptr;
}

}  // namespace ulmar
