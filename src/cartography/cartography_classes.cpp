/*
 * Enters the classes of this folder in the class registry and names the class of the world.
 * Element classes go in by their static class information and tools by a template call, all in one
 * pass without conditions. Code elsewhere can then create them from a name, as the views do
 * through GetUlmarClass.
 */
#include "cartography/cartography_classes.h"

#include "cartography/desktops/desktops.h"
#include "cartography/desktops/views.h"
#include "cartography/rasters/raster.h"
#include "cartography/rasters/raster_collection.h"
#include "cartography/rasters/raster_device.h"
#include "cartography/rasters/raster_export_tool.h"
#include "cartography/rasters/raster_interpret.h"
#include "cartography/sheets/smo.h"
#include "cartography/sheets/smo_interpret.h"
#include "cartography/spaces/space_tree.h"
#include "cartography/tools/sheet_names_at_point.h"
#include "cartography/tools/wgs84_conversion.h"
#include "cartography/transform/transformation.h"
#include "cartography/wcs/wcs_world.h"
#include "cartography/zm/interpret_zm.h"
#include "cartography/zm/maps_zm.h"
#include "model/core/class_registry.h"

namespace ulmar {

void RegisterCartographyClasses() {
  RegisterUlmarClass(TIDBod::StaticClass());
  RegisterUlmarClass(TSpaceTree::StaticClass());
  RegisterUlmarClass(TSpaceMatrix::StaticClass());
  RegisterUlmarClass(TSpaces::StaticClass());
  RegisterUlmarClass(TMapsZM::StaticClass());
  // Tools have a registration call of their own, so a new class has to be entered by the call that
  // fits its kind. TView::ReadElement tells the two kinds apart when it makes elements by name.
  RegisterToolClass<TInterpretZM>();
  for (const ClassInfo* cls :
       {TMapSpace::StaticClass(), TUserMapSpace::StaticClass(), TZMSpace::StaticClass(),
        TSMO_2::StaticClass(), TSMO_5::StaticClass(), TSMO_10::StaticClass(),
        TSMO_25::StaticClass(), TSMO_50::StaticClass(), TSMO::StaticClass()})
    RegisterUlmarClass(cls);
  RegisterToolClass<TSMO_Interpret>();
  for (const ClassInfo* cls :
       {TDesktop::StaticClass(), TMultiPageDesktop::StaticClass(), TDeskTopFile::StaticClass(),
        TViewProjection::StaticClass(), TView::StaticClass(), TmapSheet::StaticClass(),
        TFenraView::StaticClass()})
    RegisterUlmarClass(cls);
  // The table goes in as a plain class, while the transformations after it go in as tools.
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
  RegisterUlmarClass(TRasterInterpret::StaticClass());
  RegisterToolClass<TRasTest>();
  RegisterToolClass<TWGS84Conversion>();
  RegisterToolClass<TSheetNamesAtPoint>();
  // Unlike the lines above, this chooses the one class that the running system's world is made
  // from.
  SetWorldClass(TWCSWorld::StaticClass());
}

}  // namespace ulmar
