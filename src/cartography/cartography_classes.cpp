#include "cartography/cartography_classes.h"

#include "cartography/transform/transformation.h"
#include "cartography/wcs/wcs_world.h"
#include "model/core/class_registry.h"

namespace ulmar {

void RegisterCartographyClasses() {
  RegisterUlmarClass(TIDBod::StaticClass());
  RegisterUlmarClass(TTransformationTable::StaticClass());
  RegisterToolClass<TTransformation>();
  RegisterToolClass<TTransformation2D>();
  RegisterToolClass<TTransformation_Afinni2D>();
  RegisterToolClass<TTransformation_Kolinearni2D>();
  SetWorldClass(TWCSWorld::StaticClass());
}

}  // namespace ulmar
