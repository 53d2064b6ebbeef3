#include "model/tools/tool_classes.h"

#include "model/tools/element_models.h"
#include "model/tools/recursor.h"
#include "model/tools/sort_tools.h"
#include "model/tools/technology.h"
#include "model/tools/tool.h"

namespace ulmar {

void RegisterToolClasses() {
  RegisterUlmarClass(TModelLink::StaticClass());
  RegisterUlmarClass(TSourceModelLink::StaticClass());
  RegisterUlmarClass(TDestinationModelLink::StaticClass());
  RegisterUlmarClass(TPropertyModel::StaticClass());
  RegisterUlmarClass(TModelProperties::StaticClass());
  RegisterUlmarClass(TElementModel::StaticClass());
  RegisterUlmarClass(TToolModel::StaticClass());

  RegisterUlmarClass(TProgressMessage::StaticClass());
  RegisterUlmarClass(TToolProperties::StaticClass());
  RegisterToolClass<TTool>();
  RegisterToolClass<TResultTool>();
  RegisterToolClass<TBooleanTool>();
  // The tool list of a technology: saved with it, so made again by name when it is loaded.
  RegisterUlmarClass(TTools::StaticClass());
  RegisterToolClass<TTechnology>();
  RegisterToolClass<TSeqTechnology>();
  RegisterToolClass<TSelectTechnology>();
  // TRecursor walks nothing by itself and is not registered.
  RegisterToolClass<TRecursorWithTools>();

  // TSortElements sorts nothing by itself; its positions still belong to its class.
  SetClassPositionalNames(TSortElements::StaticClass(), &TSortElements::PositionalName);
  RegisterToolClass<TSortElementsByString>();
  RegisterToolClass<TSortElementsByInteger>();
  RegisterToolClass<TSortElementsBy2Integers>();
  RegisterToolClass<TSortElementsByFloat>();
  // TSortedEntity, TGroup and TResetAndListClasses are made by their users, not by name.
}

}  // namespace ulmar
