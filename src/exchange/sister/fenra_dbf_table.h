#pragma once
// The attribute tables of a sister-product block: one DBF per object type and kind beside the
// record files, each with a numeric "CISLO" (the object number) and an index file of the
// system's own beside it (".IND": int32 entry n at offset 4 n = the 1-based record number of
// CISLO n, -1 for none). One table element switches between the tables of an object register,
// positions on an object, reads and writes fields by name, appends records for the exports and
// copies fields by a ".TDS" transfer script.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "exchange/table/dataset_element.h"
#include "exchange/table/table_definitions.h"

namespace ulmar {

// The index entries of a table's records: entry n holds the record of CISLO n, -1 for none; a
// later record of the same number wins. Negative numbers are left out; a number beyond
// `limit` raises EDatabaseError, so that a damaged CISLO never makes a huge index.
std::vector<int32_t> BuildCisloIndex(const std::vector<std::pair<int32_t, int32_t>>& cislo_records,
                                     int32_t limit);
// The largest CISLO an index takes for a table of that many records.
int32_t CisloIndexLimit(int32_t record_count);

class TFenraDBFTable : public TDatasetElement {
  ULMAR_CLASS(TFenraDBFTable, TDatasetElement)

  std::string CreateFileName;  // the ".DBF" or ".CRT" that defines new tables

  void SetTableName(const std::string& name) override;   // drops the index of another table
  void SetTransferScript(const std::string& file_name);  // kept while the same name is set
  std::string GetShortTableName() const;
  void SetCislo(int32_t cislo) { SetRecordForCislo(cislo); }

  bool SetForName(const std::string& file_name);
  bool SetForNameCislo(const std::string& file_name, int32_t cislo);
  bool SetForFenraObject(const std::string& block, char type, int32_t druh, int32_t cislo);
  // An element with the properties DBFName and Cislo (the sister-format elements).
  bool SetForFenraEntity(TElement* element);
  bool AddForFenraObject(const std::string& block, char type, int32_t druh, int32_t cislo);
  bool AddForFenraEntity(TElement* element);
  bool CreateAndAppend();
  bool OKCreateTableFromCreateFile(const std::string& table_name);

  int32_t GetCislo();  // 0 when it is no number
  void SetObjectNo(int32_t n);
  // "TABLE.FIELD" names a field of this table only when TABLE is its short name; the name is
  // reduced to the field's.
  bool FieldExists(std::string& name);
  std::string GetFieldAsString(std::string name);
  void SetFieldAsString(std::string name, const std::string& value);
  void FieldAsStringAndInteger(std::string name, std::string& text, bool& is_integer,
                               int32_t& value);
  std::string IntegerFieldAsFormatedString(std::string name, const std::string& format);
  void TransferFieldsFromDBF(TFenraDBFTable* source);
  void TransferFieldsFromProperties(TElement* element);
  void TransferFieldsFromDynamicProperties(TElement* element, TElement* properties);

  // Positions on the record of CISLO; a stale index is rebuilt once per table file, then a
  // discrepancy is reported until the user asks to stop.
  bool SetRecordForCislo(int32_t cislo);
  bool OKIndexFile();
  bool OKCreateIndexFile();
  std::string IndexFileName() const;

  int32_t GetCurrentCislo() const { return cislo_; }
  int32_t GetLastRecord() const { return last_record_; }

  static void DescribeProperties(PropertyBuilder<TFenraDBFTable>& b);

private:
  bool SwitchTo(const std::string& file_name);
  bool Append();
  int FieldOf(std::string& name);  // -1 when there is none
  std::optional<std::vector<int32_t>> index_;
  int32_t cislo_ = 0;
  int32_t last_record_ = -1;
  std::set<std::string> rebuilt_;  // upper-cased table names
  bool stop_reporting_ = false;
  std::string transfer_script_;
  ElementPtr<TMovedItemContainer> transfer_;
};

}  // namespace ulmar
