#pragma once
// The attribute record of one exported object in the table of its type and kind
// ("<block>\P0007.DBF"), and the name of a block directory.
//
// A table is written under a temporary name beside the target and put in place of an old
// one only when the export is complete (Finish), so a failing export leaves the old tables.
// A source record that is missing is one protocol text per object, counted for one summary.
#include <cstdint>
#include <map>
#include <string>

#include "exchange/sister/fenra_dbf_table.h"
#include "model/core/element_handles.h"
#include "model/core/name_element.h"
#include "model/tools/tool.h"
#include "model/values/property_elements.h"

namespace ulmar {

class TFenraElement;

// "<dir>\<type><kind %4.4d>.<ext>", a negative kind with its sign.
std::string FenraControlFileName(const std::string& dir, char type, int32_t druh,
                                 const std::string& ext);
// The temporary name a table is written under until it is complete.
std::string ExportTempTableName(const std::string& table);

class TExportDBFClass : public TTool {
  ULMAR_CLASS(TExportDBFClass, TTool)

  std::string ExpBlockName;
  std::string ControlDir;
  char ObjectType = 'P';
  int16_t Druh = 0;
  bool CreateFromSource = false;
  bool PlochyVHa = false;
  int32_t RoundArea = 0;
  bool BothSources = false;

  std::string GetDBFName() const;
  TDynamicProperties* GetDynamicProps() const { return dynamic_props_.Get(); }
  void SetDynamicProps(TDynamicProperties* props) { dynamic_props_ = props; }

  // Writes the record of the input object.
  void DoIt() override;
  // Set when the table has the field; a conversion error is ignored.
  void SetIntegerField(const std::string& name, int64_t value);
  void SetFloatField(const std::string& name, double value);
  // Makes DBFName (under its temporary name) from the ".CRT" or the source table.
  bool OKCreateDBF(TFenraElement* element);
  virtual void SetObjectTypeSpecificValues(TFenraElement* element);
  // Closes the table and puts every table written in place of the old one.
  void Finish();
  int32_t GetMissingSourceRecords() const { return missing_; }

  void BeforeDestruction() override;
  static void DescribeProperties(PropertyBuilder<TExportDBFClass>& b);

private:
  bool PrepareTable(TFenraElement* element);
  void CopySourceRecord(TFenraElement* element);
  // The record of CISLO n in the source table (opened on `file`); 0 when there is none.
  int32_t SourceRecord(const std::string& file, int32_t n);

  ElementPtr<TFenraDBFTable> table_;
  ElementPtr<TFenraDBFTable> source_;
  TWeakRef<TDynamicProperties> dynamic_props_;
  std::string open_;                         // the target the table writes
  std::map<std::string, std::string> made_;  // target -> temporary name, made this run
  std::string source_file_;
  std::map<int32_t, int32_t> source_index_;  // CISLO -> record of source_file_
  int32_t missing_ = 0;
};

class TExpBlockName : public TNameElement {
  ULMAR_CLASS(TExpBlockName, TNameElement)

  std::string BlockDir;
  std::string BlockName;
  std::string GetFullBlockName() const;

  static void DescribeProperties(PropertyBuilder<TExpBlockName>& b);
};

}  // namespace ulmar
