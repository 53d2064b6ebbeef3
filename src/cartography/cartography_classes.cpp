#include "cartography/cartography_classes.h"

#include "cartography/rasters/raster.h"
#include "cartography/rasters/raster_collection.h"
#include "cartography/rasters/raster_device.h"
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
  RegisterUlmarClass(TGraphicFileElement::StaticClass());
  RegisterUlmarClass(TBMPFileElement::StaticClass());
  RegisterUlmarClass(TRaster::StaticClass());
  RegisterUlmarClass(TRasterCollection::StaticClass());
  RegisterUlmarClass(TRasterRepository::StaticClass());
  RegisterUlmarClass(TFenRaster_Device::StaticClass());
  SetWorldClass(TWCSWorld::StaticClass());
}

}  // namespace ulmar
