/*
 * Enters the sister format's classes in the program's class registry through one call. Elements,
 * registers, import sources, the kind catalogue, the kind filter and the forest points are passed
 * as class objects to RegisterUlmarClass, while manipulators, readers and writers go by type
 * through RegisterToolClass. The model stream loader finds classes by name with GetUlmarClass, and
 * an element whose class is not found there is loaded as a TUnknownClassElement.
 */
#include "exchange/sister/sister_classes.h"

#include "exchange/sister/block_reader.h"
#include "exchange/sister/block_writer.h"
#include "exchange/sister/fenra_elements.h"
#include "exchange/sister/fenra_registers.h"
#include "exchange/sister/forest_points.h"
#include "exchange/sister/import_sources.h"
#include "exchange/sister/kind_catalogue.h"
#include "model/core/class_registry.h"
#include "model/tools/tool.h"

namespace ulmar {

// A new class of this format needs its own line here, in the group and with the call that suit its
// kind.
void RegisterSisterClasses() {
  RegisterUlmarClass(TFenraElement::StaticClass());
  RegisterUlmarClass(TFenraPointElement::StaticClass());
  RegisterUlmarClass(TFenraExportPointElement::StaticClass());
  RegisterUlmarClass(TFenraTextElement::StaticClass());
  RegisterUlmarClass(TFenraAreaElement::StaticClass());
  RegisterUlmarClass(TFenraExportAreaElement::StaticClass());
  RegisterUlmarClass(TFenraLineElement::StaticClass());
  RegisterUlmarClass(TFenraObjectOwner::StaticClass());
  RegisterUlmarClass(TFenraObjectRegister::StaticClass());
  RegisterUlmarClass(TFenraBlockRegister::StaticClass());
  RegisterUlmarClass(TImportSourceNode::StaticClass());
  RegisterUlmarClass(TImportSource::StaticClass());
  RegisterUlmarClass(TFenraImportBlocks::StaticClass());
  RegisterUlmarClass(TFenraImportLibraries::StaticClass());
  RegisterUlmarClass(TFenraImportRasters::StaticClass());
  RegisterUlmarClass(TFenraImportSource::StaticClass());
  // The kind catalogue.
  RegisterUlmarClass(TFenraDruh::StaticClass());
  RegisterUlmarClass(TFenraDruhCollection::StaticClass());
  RegisterUlmarClass(TFenraDruhy::StaticClass());
  // The block reader, its record readers and its kind filter.
  RegisterToolClass<TFenraManipulator>();
  // The record readers follow their line of inheritance: TFenraReader, then TFenraObjectReader,
  // then the readers of single files derived from it.
  RegisterToolClass<TFenraReader>();
  // This class is abstract, with GetRecordSize and GetFileName left pure, so its registration
  // cannot depend on making an instance.
  RegisterToolClass<TFenraObjectReader>();
  RegisterToolClass<TFenraCoordReader>();
  RegisterToolClass<TFenraLinReader>();
  RegisterToolClass<TReadBlokLines>();
  RegisterToolClass<TFenraAreaBoundaryReader>();
  RegisterToolClass<TFenraAreaInfoReader>();
  RegisterToolClass<TFenraAreaReader>();
  RegisterToolClass<TFenraPointReader>();
  RegisterToolClass<TFenraTextReader>();
  RegisterToolClass<TFenraBlokInfoReader>();
  RegisterToolClass<TFenraBlokReader>();
  // The filter is registered as a plain class although it stands among the tools.
  RegisterUlmarClass(TFiltrDruhuObjektu::StaticClass());
  // The block writers.
  RegisterToolClass<TFenraCoordWriter>();
  RegisterToolClass<TFenraLinWriter>();
  RegisterToolClass<TFenraObjectWriter>();
  RegisterToolClass<TFenraAreaWriter>();
  RegisterToolClass<TFenraPointWriter>();
  RegisterToolClass<TFenraTextWriter>();
  // Forest-map points on the sister format's point.
  RegisterUlmarClass(TTEZBod::StaticClass());
  RegisterUlmarClass(TSRFBod::StaticClass());
}

}  // namespace ulmar
