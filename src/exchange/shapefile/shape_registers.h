#pragma once
// The attribute table of a shapefile (the ".DBF" of the same name, record n for shape record
// n) and the registers that hold the imported objects under the shapefile's path.
#include <cstdint>
#include <string>

#include "exchange/register/registers.h"

namespace ulmar {

class TShapeDBFTable : public TDatasetElement {
  ULMAR_CLASS(TShapeDBFTable, TDatasetElement)

  bool SetForName(const std::string& file_name);
  bool SetForNameRecNo(const std::string& file_name, int32_t rec_no);
  // The n-th record (1-based); false without one.
  bool SetRecordForRecNo(int32_t n);
  int32_t GetShapeRecNo() const { return shape_rec_no_; }

  bool FieldExists(const std::string& name);  // without regard to case
  std::string GetFieldAsString(const std::string& name);
  void SetFieldAsString(const std::string& name, const std::string& value);
  void FieldAsStringAndInteger(const std::string& name, std::string& text, bool& is_integer,
                               int32_t& value);
  std::string IntegerFieldAsFormatedString(const std::string& name, const std::string& format);

private:
  int FieldOf(const std::string& name);
  int32_t shape_rec_no_ = -1;
};

class TShapeBlockRegister : public TBlockRegister {
  ULMAR_CLASS(TShapeBlockRegister, TBlockRegister)

protected:
  TObjectRegister* CreateObjectRegister() override;
};

class TShapeObjectRegister : public TObjectRegister {
  ULMAR_CLASS(TShapeObjectRegister, TObjectRegister)

  TDatasetElement* GetDBF() override;  // read-only, made on first use
  TObjectOwner* CreateObjectOwner() override;
};

class TShapeObjectOwner : public TObjectOwner {
  ULMAR_CLASS(TShapeObjectOwner, TObjectOwner)

  // The first shapefile element names an unnamed owner by its RecNo.
  void AddElement(TElement* element) override;
};

}  // namespace ulmar
