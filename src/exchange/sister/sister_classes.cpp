#include "exchange/sister/sister_classes.h"

#include "exchange/sister/fenra_elements.h"
#include "exchange/sister/fenra_registers.h"
#include "model/core/class_registry.h"

namespace ulmar {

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
}

}  // namespace ulmar
