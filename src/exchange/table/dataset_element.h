#pragma once
// Table elements over dBase files: TDatasetElement, the table the registers and exporters
// use, and TDBTableElement, the table that scripts walk field by field.
#include <memory>
#include <string>

#include "exchange/table/dbf_table.h"
#include "model/core/owner_entity.h"
#include "model/files/file_elements.h"

namespace ulmar {

class TTypeElement;

// Once a choice between two data-access packs; both are the one table engine here, the switch
// is kept (and copied) because the host and the stored settings set it.
extern bool NoBDE;

// The text of a field in internal text: through the table's code page when transliterating
// (CP852 tables are converted), else the bytes as stored; UTF-8 tables (a ".CPG" beside) are
// always converted, and characters that Windows-1250 lacks become '?' with one protocol text
// per opened table. InternalToDbfText goes the other way.
std::string DbfTextToInternal(const DbfTable& table, std::string text, bool transliterate);
std::string InternalToDbfText(const DbfTable& table, std::string text, bool transliterate);

// The value by a format of one integer conversion ("%5d"); any other format comes from a
// script and is not let through to printf: the plain number then.
std::string FormatIntegerField(const std::string& format, int32_t value);

class TDatasetElement : public TOwnerEntity {
  ULMAR_CLASS(TDatasetElement, TOwnerEntity)

  // The error code of a record call made on a closed table.
  static constexpr int32_t kErrorNotOpen = 1;

  virtual std::string GetTableName() const { return table_name_; }
  virtual void SetTableName(const std::string& name);  // closes a table of another name
  void SetReadOnly(bool read_only);
  bool GetReadOnly() const { return read_only_; }
  int32_t GetRecNo();  // -1 (and the error code) when closed
  void SetRecNo(int32_t n);
  int32_t GetRecordCount();  // -1 (and the error code) when closed
  int32_t GetError() const { return error_; }
  void SetError(int32_t code) { error_ = code; }
  bool GetNo_BDE() const { return no_bde_; }
  void SetNo_BDE(bool flag) { no_bde_ = flag; }
  void SetTable(std::unique_ptr<DbfTable> table);

  // Opens the named table when it is not open (EDatabaseError when it cannot be opened).
  void Open();
  void Close();
  bool IsOpen() const { return table_ != nullptr; }
  DbfTable* Table() const { return table_.get(); }  // null while closed

  void BeforeDestruction() override;

private:
  std::string table_name_;
  bool read_only_ = false;
  bool no_bde_ = NoBDE;
  int32_t error_ = 0;
  std::unique_ptr<DbfTable> table_;
};

// The field elements of a TDBTableElement; always named "FIELDS".
class TDBFieldsCollection : public TOwnerEntity {
  ULMAR_CLASS(TDBFieldsCollection, TOwnerEntity)

  void AfterConstruction() override;
  void SetName(const std::string&) override {}
};

class TDBTableElement : public TFileBasedEntity {
  ULMAR_CLASS(TDBTableElement, TFileBasedEntity)

  int32_t Status = 0;  // 1 when the last opening failed

  void LoadFromFile(const std::string& file_name) override;
  void RestoreFields();  // the current record into the field elements, by position and type
  void ClearFields();    // 0, false or an empty text by each element's class
  void StoreFields();    // the field elements into the current record, by the field's type

  bool GetActive();
  void SetActive(bool active);
  TDBFieldsCollection* GetFields();
  bool GetEOF();
  void SetNext(bool next);
  int32_t GetRecordCount();
  int32_t GetRecNo();
  void SetRecNo(int32_t n);
  // The current record carries the deletion mark: RecNo reaches such records, Next passes
  // over them, RecordCount counts them.
  bool GetDeleted();
  bool GetEdit();
  void SetEdit(bool edit);
  void SetAppend(bool append);
  bool GetEmptyTable();
  void SetEmptyTable(bool empty);
  void SetPost(bool post);

  TDatasetElement& Dataset();  // created on first use

  void BeforeDestruction() override;
  static void DescribeProperties(PropertyBuilder<TDBTableElement>& b);

private:
  DbfTable& OpenTable();  // EDatabaseError when closed
  TTypeElement* FieldElement(int index);
  ElementPtr<TDatasetElement> dataset_;
  TDBFieldsCollection* fields_ = nullptr;
};

}  // namespace ulmar
