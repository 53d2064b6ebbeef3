#include "cadastre_tools/cadastre_tools_classes.h"

#include "cadastre_tools/balancing/ares_balancing.h"
#include "cadastre_tools/balancing/det_balancing.h"
#include "cadastre_tools/balancing/group_area_search.h"
#include "cadastre_tools/builders/parcel_model_builder.h"
#include "cadastre_tools/checks/colour_removal.h"
#include "cadastre_tools/checks/group_numbering.h"
#include "cadastre_tools/checks/line_accuracy.h"
#include "cadastre_tools/checks/multi_areas.h"
#include "cadastre_tools/checks/parcel_line_tests.h"
#include "cadastre_tools/checks/small_parts.h"
#include "cadastre_tools/dialogs/parcel_dialog.h"
#include "cadastre_tools/dialogs/territory_dialog.h"
#include "cadastre_tools/imports/vfk_import.h"
#include "cadastre_tools/selector/parcel_model_selector.h"
#include "model/core/class_registry.h"

namespace ulmar {

void RegisterCadastreToolsClasses() {
  // The parcel model from layers, from a DGN drawing, from DKM text and from VFK.
  RegisterToolClass<TCreateParcelModel>();
  RegisterToolClass<TCreateParcelModelFromDGN>();
  RegisterToolClass<TCreateParcelModelFromDKM>();
  RegisterToolClass<TCreateParcelModelFromISKN>();
  // What lies under a point; the forest builders make it by this name.
  RegisterToolClass<TParcelModelSelector>();
  // The search of parcel groups and the balancing of their areas.
  RegisterToolClass<TFindSKPInParcelModel>();
  RegisterToolClass<TVyrovnani_SKP_DET>();
  RegisterToolClass<TVyrovnani_SKP_ARES>();
  // Checks and tidying of the parcel model.
  RegisterToolClass<TPolyLineISFromPARTool>();
  RegisterToolClass<THraniceSKPTestTool>();
  RegisterToolClass<TFindParcelyNoParZar>();
  RegisterToolClass<TFindMultiAreas>();
  RegisterToolClass<TFindAreasWithLinePresnost>();
  RegisterToolClass<TTestTool>();
  RegisterToolClass<TSetPSKColorByKatastr>();
  RegisterToolClass<TRenumberSkupinyParcel>();
  // The attribute dialogs of cadastre areas.
  RegisterToolClass<TKatastrPDialog>();
  RegisterToolClass<TKUPDialog>();
}

}  // namespace ulmar
