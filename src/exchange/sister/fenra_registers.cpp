#include "exchange/sister/fenra_registers.h"

#include <charconv>

#include "exchange/sister/fenra_elements.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFenraBlockRegister, "FenReg")
ULMAR_DEFINE_CLASS(TFenraObjectRegister, "FenReg")
ULMAR_DEFINE_CLASS(TFenraObjectOwner, "FenReg")

std::string GetDBFNameForFenraObject(const std::string& block, char type, int32_t druh) {
  return GetDBFNameForObject(block, type, druh);
}

TObjectRegister* TFenraBlockRegister::CreateObjectRegister() { return New<TFenraObjectRegister>(); }

TDatasetElement* TFenraObjectRegister::GetDBF() {
  if (!OwnDBF()) {
    auto* table = New<TFenraDBFTable>();
    table->SetReadOnly(true);
    SetOwnDBF(table);
  }
  return OwnDBF();
}

TObjectOwner* TFenraObjectRegister::CreateObjectOwner() { return New<TFenraObjectOwner>(); }

// Every object a block reader reads comes here: the name is put together in place.
void TFenraObjectOwner::AddElement(TElement* element) {
  TObjectOwner::AddElement(element);
  if (!Name.empty() || !element || !element->Is<TFenraElement>()) return;
  auto* fenra = static_cast<TFenraElement*>(element);
  // The type, a 32-bit number (11 characters at most), ":" and a 16-bit one (6 at most).
  char text[20];
  char* at = text;
  *at++ = fenra->GetObjectType();
  at = std::to_chars(at, text + 12, fenra->Cislo).ptr;
  *at++ = ':';
  at = std::to_chars(at, text + sizeof text, fenra->Druh).ptr;
  SetName(std::string(text, at));
}

}  // namespace ulmar
