#pragma once
// The registers of sister-product blocks: object registers of the sister kind, each sharing
// one attribute table, and owners named after their object.
#include <cstdint>
#include <string>

#include "exchange/register/registers.h"
#include "exchange/sister/fenra_dbf_table.h"

namespace ulmar {

// Block + "\" + type + the kind with "%4.4d" + ".DBF".
std::string GetDBFNameForFenraObject(const std::string& block, char type, int32_t druh);

class TFenraBlockRegister : public TBlockRegister {
  ULMAR_CLASS(TFenraBlockRegister, TBlockRegister)

protected:
  TObjectRegister* CreateObjectRegister() override;
};

class TFenraObjectRegister : public TObjectRegister {
  ULMAR_CLASS(TFenraObjectRegister, TObjectRegister)

  // Made read-only on first call, held by the register.
  TDatasetElement* GetDBF() override;
  TFenraDBFTable* GetFenraDBF() { return static_cast<TFenraDBFTable*>(GetDBF()); }
  TObjectOwner* CreateObjectOwner() override;
};

class TFenraObjectOwner : public TObjectOwner {
  ULMAR_CLASS(TFenraObjectOwner, TObjectOwner)

  // The first sister-format element names an unnamed owner: type letter, Cislo, ":", Druh.
  void AddElement(TElement* element) override;
};

}  // namespace ulmar
