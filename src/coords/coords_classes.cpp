/*
 * Makes the coordinate classes known to the class registry, registering the four transformations
 * as tools and the others plainly, and names TWCSWorld as the world class.
 */
#include "coords/coords_classes.h"

#include "coords/transform/transformation.h"
#include "coords/wcs/wcs_world.h"
#include "model/core/class_registry.h"

namespace ulmar {

void RegisterCoordsClasses() {
  RegisterUlmarClass(TIDBod::StaticClass());
  RegisterUlmarClass(TTransformationTable::StaticClass());
  RegisterToolClass<TTransformation>();
  RegisterToolClass<TTransformation2D>();
  RegisterToolClass<TTransformation_Afinni2D>();
  RegisterToolClass<TTransformation_Kolinearni2D>();
  SetWorldClass(TWCSWorld::StaticClass());
}

}  // namespace ulmar
