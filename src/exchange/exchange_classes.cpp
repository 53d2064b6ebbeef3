#include "exchange/exchange_classes.h"

#include "exchange/dgn/dgn_classes.h"
#include "exchange/domain_interprets/desktop_interprets.h"
#include "exchange/domain_interprets/domain_interprets.h"
#include "exchange/forest_map/forest_map_classes.h"
#include "exchange/forest_plan/forest_plan_classes.h"
#include "exchange/layers/layer_classes.h"
#include "exchange/models/model_classes.h"
#include "exchange/register/register_classes.h"
#include "exchange/shapefile/shapefile_classes.h"
#include "exchange/sister/export/export_classes.h"
#include "exchange/sister/fenra_elements.h"
#include "exchange/sister/interprets/fenra_interprets.h"
#include "exchange/sister/interprets/fenra_script_creator.h"
#include "exchange/sister/interprets/layer_interprets.h"
#include "exchange/sister/lines/line_tools.h"
#include "exchange/sister/sister_classes.h"
#include "exchange/sister/sister_code_pages.h"
#include "exchange/stream/stream_tools.h"
#include "exchange/table/table_classes.h"
#include "exchange/xml/xml_classes.h"
#include "geometry/layers/imported_classes.h"
#include "model/core/class_registry.h"
#include "render/symbols/library_names.h"

namespace ulmar {

void RegisterExchangeClasses() {
  // The model stream, then the old element stream and the version-3.0 loader.
  RegisterToolClass<TSave>();
  RegisterToolClass<TLoad>();
  RegisterToolClass<TSaver>();
  RegisterToolClass<TLoader>();
  RegisterToolClass<TQov30Loader>();
  // The tables for scripts.
  RegisterTableClasses();
  // The registers of imported objects.
  RegisterRegisterClasses();
  // The sister product's elements and registers.
  RegisterSisterClasses();
  // The layer tools below look for these among a line's owners.
  SetImportedClasses({TRegisteredGeometryElement::StaticClass(), TFenraLineElement::StaticClass()});
  // The renderers of the sister product's points, lines and texts.
  RegisterUlmarClass(TInterpretFenObject::StaticClass());
  RegisterUlmarClass(TInterpretFenBodu::StaticClass());
  RegisterUlmarClass(TInterpretFenLinii::StaticClass());
  RegisterUlmarClass(TInterpretFenPloch::StaticClass());
  RegisterUlmarClass(TInterpretFenTextu::StaticClass());
  // The forest and cadastre renderers, and the default script's creator.
  RegisterDomainInterpretClasses();
  RegisterToolClass<TUniversalFenraScriptCreator>();
  // The shapefile import.
  RegisterShapefileClasses();
  // The DGN V7 import.
  RegisterDgnClasses();
  // Line generalisation and copying as simple lines.
  RegisterToolClass<TGeneralizeLines>();
  RegisterToolClass<TCopyAsSimpleLines>();
  // The block exporters and the forest-map export.
  RegisterExportClasses();
  RegisterForestMapClasses();
  // The renderers read their symbol libraries from the directory this setting names.
  SetSymbolLibraryDirectorySource(GetPathOfLibraries);
  // Layer scripts, the models built from them and dynamic models.
  RegisterLayerScriptClasses();
  RegisterModelByScriptClasses();
  // The XML reader and writer.
  RegisterXmlClasses();
  // The forest-plan exchange loader.
  RegisterForestPlanClasses();
  // The area renderer of layer models, last so that the classes before keep their numbers.
  RegisterUlmarClass(TLayerAreaInterpret::StaticClass());
  // The renderers of desktops and their views; a view without a script of its own draws its
  // model with the default script.
  RegisterDesktopInterpretClasses();
  SetDefaultViewScriptSource([] { return CreateFenraInterpretScript(); });
}

}  // namespace ulmar
