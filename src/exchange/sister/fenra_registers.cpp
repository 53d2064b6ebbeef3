#include "exchange/sister/fenra_registers.h"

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

void TFenraObjectOwner::AddElement(TElement* element) {
  TObjectOwner::AddElement(element);
  auto* fenra = dynamic_cast<TFenraElement*>(element);
  if (fenra && Name.empty())
    SetName(std::string(1, fenra->GetObjectType()) + IntToStr(fenra->Cislo) + ":" +
            IntToStr(fenra->Druh));
}

}  // namespace ulmar
