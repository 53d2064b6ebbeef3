/*
 * Moves a shapefile's attribute table to the record of a given shape, converts its fields to and
 * from internal text, and supplies the registers that lead to that table. Callers select the file
 * and record first and then read fields by name, since field access works on the table's current
 * record. The object register makes one table and hands the same one out again, so the elements
 * behind it share its position.
 */
#include "exchange/shapefile/shape_registers.h"

#include "exchange/shapefile/shapefile_import.h"
#include "model/text/text_helpers.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TShapeDBFTable, "ShpImp")
ULMAR_DEFINE_CLASS(TShapeBlockRegister, "ShpImp")
ULMAR_DEFINE_CLASS(TShapeObjectRegister, "ShpImp")
ULMAR_DEFINE_CLASS(TShapeObjectOwner, "ShpImp")

// ---- TShapeDBFTable ----

bool TShapeDBFTable::SetForName(const std::string& file_name) {
  if (file_name.empty()) return false;
  // Naming the same existing file again keeps shape_rec_no_, so repeated reads for one shape need
  // no new positioning; another file resets it, as a record number of the old table means nothing
  // there.
  if (file_name != GetTableName()) {
    Close();
    shape_rec_no_ = -1;
    SetReadOnly(true);
    SetTableName(file_name);
  }
  if (!FileExists(file_name)) {
    Close();
    return false;
  }
  Open();
  return true;
}

bool TShapeDBFTable::SetForNameRecNo(const std::string& file_name, int32_t rec_no) {
  return SetForName(file_name) && SetRecordForRecNo(rec_no);
}

bool TShapeDBFTable::SetRecordForRecNo(int32_t n) {
  if (IsOpen() && n == shape_rec_no_) return true;
  Open();
  const int32_t count = GetRecordCount();
  // Records run from 1 to count: with 10 records, 0 and 11 give false.
  if (count <= 0 || n < 1 || n > count) return false;
  SetRecNo(n);
  // Thrown before shape_rec_no_ is set, so a failed move is not remembered as the current record.
  if (GetRecNo() != n) throw EDatabaseError("Záznam " + IntToStr(n) + " nelze najít");
  shape_rec_no_ = n;
  return true;
}

int TShapeDBFTable::FieldOf(const std::string& name) {
  // Other writers keep the case of field names ("nazev"): found without regard to it.
  return IsOpen() ? Table()->FieldIndex(name) : -1;
}

bool TShapeDBFTable::FieldExists(const std::string& name) { return FieldOf(name) >= 0; }

std::string TShapeDBFTable::GetFieldAsString(const std::string& name) {
  const int field = FieldOf(name);
  if (field < 0) return {};
  std::string text = Table()->AsString(field);
  if (Table()->Fields()[field].Type == 'C') text = DbfTextToInternal(*Table(), text, true);
  return text;
}

void TShapeDBFTable::SetFieldAsString(const std::string& name, const std::string& value) {
  const int field = FieldOf(name);
  if (field < 0) return;
  const bool text = Table()->Fields()[field].Type == 'C';
  Table()->SetAsString(field, text ? InternalToDbfText(*Table(), value, true) : value);
}

void TShapeDBFTable::FieldAsStringAndInteger(const std::string& name, std::string& text,
                                             bool& is_integer, int32_t& value) {
  text = BezVnejsichMezer(GetFieldAsString(name));
  int64_t number = 0;
  // Text such as "3000000000" parses as a number but lies past INT32_MAX: is_integer is false and
  // value 0, while text keeps the digits.
  is_integer = TryStrToInt(text, number) && number >= INT32_MIN && number <= INT32_MAX;
  value = is_integer ? static_cast<int32_t>(number) : 0;
}

std::string TShapeDBFTable::IntegerFieldAsFormatedString(const std::string& name,
                                                         const std::string& format) {
  if (!FieldExists(name)) return {};
  std::string text;
  bool is_integer = false;
  int32_t value = 0;
  FieldAsStringAndInteger(name, text, is_integer, value);
  // A field whose text is no integer is formatted as 0.
  return FormatIntegerField(format, value);
}

// ---- registers ----

TObjectRegister* TShapeBlockRegister::CreateObjectRegister() { return New<TShapeObjectRegister>(); }

TDatasetElement* TShapeObjectRegister::GetDBF() {
  if (!OwnDBF()) {
    auto* table = New<TShapeDBFTable>();
    table->SetReadOnly(true);
    SetOwnDBF(table);
  }
  return OwnDBF();
}

TObjectOwner* TShapeObjectRegister::CreateObjectOwner() { return New<TShapeObjectOwner>(); }

void TShapeObjectOwner::AddElement(TElement* element) {
  TObjectOwner::AddElement(element);
  auto* shape = dynamic_cast<TSHPFileElement*>(element);
  // RecNo has to be set before the element is added; later elements find the name taken and leave
  // it.
  if (shape && Name.empty()) SetName(IntToStr(shape->RecNo));
}

}  // namespace ulmar
