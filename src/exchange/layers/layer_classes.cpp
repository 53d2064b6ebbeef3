/*
 * Registers the script element classes and the tools that convert between script lines and script
 * trees.
 */
#include "exchange/layers/layer_classes.h"

#include "exchange/layers/script_tools.h"

namespace ulmar {

void RegisterLayerScriptClasses() {
  RegisterUlmarClass(TLayerScript::StaticClass());
  RegisterUlmarClass(TModelScript::StaticClass());
  RegisterToolClass<TModelScriptCreator>();
  RegisterToolClass<TStringListFromModelScript>();
}

}  // namespace ulmar
