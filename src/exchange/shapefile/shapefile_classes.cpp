/*
 * Makes the import tool, its element types, registers and attribute table known to the class
 * registry; the tool goes through RegisterToolClass, the other eight classes pass their
 * StaticClass to RegisterUlmarClass.
 */
#include "exchange/shapefile/shapefile_classes.h"

#include "exchange/shapefile/shapefile_import.h"
#include "model/core/class_registry.h"

namespace ulmar {

void RegisterShapefileClasses() {
  RegisterToolClass<TShapeFileImport>();
  RegisterUlmarClass(TSHPFileElement::StaticClass());
  RegisterUlmarClass(TSHPAreaElement::StaticClass());
  RegisterUlmarClass(TSHPLineElement::StaticClass());
  RegisterUlmarClass(TSHPExportElement::StaticClass());
  RegisterUlmarClass(TShapeBlockRegister::StaticClass());
  RegisterUlmarClass(TShapeObjectRegister::StaticClass());
  RegisterUlmarClass(TShapeObjectOwner::StaticClass());
  RegisterUlmarClass(TShapeDBFTable::StaticClass());
}

}  // namespace ulmar
