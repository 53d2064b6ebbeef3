/*
 * Enters the two script tools and the dynamic model in the class registry, each by its kind.
 */
#include "exchange/models/model_classes.h"

#include "exchange/models/dynamic_model.h"
#include "exchange/models/model_by_script.h"

namespace ulmar {

void RegisterModelByScriptClasses() {
  RegisterToolClass<TModelByScriptCreator>();
  RegisterUlmarClass(TDynamicModel::StaticClass());
  RegisterToolClass<TModelScriptToDynamicModel>();
}

}  // namespace ulmar
