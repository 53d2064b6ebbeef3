/*
 * Hands the tree and DTD model classes to RegisterUlmarClass as class objects, and the loading and
 * saving classes to RegisterToolClass by type.
 */
#include "exchange/xml/xml_classes.h"

#include "exchange/xml/xml_tools.h"

namespace ulmar {

void RegisterXmlClasses() {
  RegisterUlmarClass(TXML_FileElement::StaticClass());
  RegisterUlmarClass(TXML_NodeElement::StaticClass());
  RegisterUlmarClass(TDTDElements::StaticClass());
  RegisterUlmarClass(TDTDModelElement::StaticClass());
  RegisterUlmarClass(TDTDModel::StaticClass());
  RegisterToolClass<TXMLLoader>();
  RegisterToolClass<TXMLLoad>();
  RegisterToolClass<TXMLSaver>();
  RegisterToolClass<TXMLSave>();
}

}  // namespace ulmar
