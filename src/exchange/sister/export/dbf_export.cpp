/*
 * Writes one attribute record per input object into the table chosen by block, type and kind. DoIt
 * readies that table through PrepareTable, appends a record and fills it in layers: dynamic
 * properties or the source record first, then the object's properties, then its computed values,
 * so a later layer overwrites an earlier one. The map of tables made carries over from one DoIt to
 * the next, which lets one tool move between targets and come back to append more. Finish ends the
 * run by renaming the temporary tables to their targets.
 */
#include "exchange/sister/export/dbf_export.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "exchange/sister/fenra_dbf_table.h"
#include "exchange/sister/fenra_elements.h"
#include "exchange/table/table_definitions.h"
#include "geometry/plane/simple_round.h"
#include "geometry/shapes/line_chain.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/world_hooks.h"
#include "model/values/property_elements.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"
#include "platform/text/file_name_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TExportDBFClass, "ExpDBF")
ULMAR_DEFINE_CLASS(TExpBlockName, "ExpDBF")

namespace {

// An empty directory gives a lone backslash, which UseExportDBFClass cuts off again with
// substr(1).
std::string WithBackslash(const std::string& dir) {
  return !dir.empty() && dir.back() == '\\' ? dir : dir + "\\";
}

// The sign stands before the padding: 7 gives "0007" and -7 gives "-0007", where "%04d" alone
// would give "-007".
std::string KindDigits(int32_t druh) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d", druh < 0 ? -druh : druh);
  return (druh < 0 ? "-" : "") + std::string(digits);
}

// Replaces `to` by `from`; the old index of `to` goes, it names the old records.
bool PutInPlace(const std::string& from, const std::string& to) {
  const auto host_from = ToHostPath(from);
  const auto host_to = ToHostPath(to);
  if (!host_from || !host_to) return false;
  // The rename replaces an existing file. On failure the function returns before the index is
  // touched, so an old table keeps the index that matches it.
  std::error_code error;
  std::filesystem::rename(*host_from, *host_to, error);
  if (error) return false;
  const std::string index = ChangeFileExt(to, ".IND");
  if (FileExists(index)) DeleteFile(index);
  return true;
}

}  // namespace

std::string FenraControlFileName(const std::string& dir, char type, int32_t druh,
                                 const std::string& ext) {
  return WithBackslash(dir) + std::string(1, type) + KindDigits(druh) + ext;
}

// "P0007.DBF" becomes "P0007.NEW.DBF" in the same directory, so Finish has only to rename it.
std::string ExportTempTableName(const std::string& table) {
  return ChangeFileExt(table, ".NEW.DBF");
}

// ---- TExportDBFClass ----

std::string TExportDBFClass::GetDBFName() const {
  return FenraControlFileName(ExpBlockName, ObjectType, Druh, ".DBF");
}

// Tries the ".CRT" first unless CreateFromSource is set, then the structure of the table the
// object came from. Both attempts share one try block, so an exception from the first also ends
// the second. A null element only rules out the source table.
bool TExportDBFClass::OKCreateDBF(TFenraElement* element) {
  const std::string temp = ExportTempTableName(GetDBFName());
  bool created = false;
  try {
    if (!CreateFromSource)
      VytvorDBDleCRT(FenraControlFileName(ControlDir, ObjectType, Druh, ".CRT"), temp, created);
    if (created) return true;
    TFenraElement* source = element ? element->GetSourceFenraElement() : nullptr;
    const std::string structure = source ? source->GetDBFName() : std::string();
    if (!structure.empty() && FileExists(structure)) VytvorDBDleDBF(structure, temp, created);
  } catch (const Exception& e) {
    PostProtocolText(GetDBFName() + ": " + e.what());
    created = false;
  }
  return created;
}

// Leaves table_ open for writing on the temporary table of the current target, or returns false
// with table_ empty.
bool TExportDBFClass::PrepareTable(TFenraElement* element) {
  const std::string target = GetDBFName();
  if (table_ && open_ == target && table_->IsOpen()) return true;
  if (table_) table_->Close();
  // A table is made once per run. The entry is added only after success, so a failed creation is
  // tried again for the next object, while a return to an earlier target reopens its temporary
  // table with the records already in it.
  if (!made_.count(target)) {
    if (!OKCreateDBF(element)) {
      table_.reset();
      open_.clear();
      return false;
    }
    made_[target] = ExportTempTableName(target);
  }
  if (!table_) table_.reset(New<TFenraDBFTable>());
  try {
    table_->SetTableName(made_[target]);
    table_->SetReadOnly(false);
    table_->Open();
  } catch (const Exception& e) {
    PostProtocolText(target + ": " + e.what());
    table_.reset();
    open_.clear();
    return false;
  }
  open_ = target;
  return true;
}

// Reads the whole source table once and answers from the map until the file changes or
// CopySourceRecord drops source_ after an error. An exception from opening or reading is left to
// that caller.
int32_t TExportDBFClass::SourceRecord(const std::string& file, int32_t n) {
  if (file != source_file_ || !source_) {
    source_file_ = file;
    source_index_.clear();
    source_.reset(New<TFenraDBFTable>());
    source_->SetReadOnly(true);
    source_->SetTableName(file);
    source_->Open();
    DbfTable* t = source_->Table();
    // A later record of the same number wins, as in the table's index.
    for (t->First(); !t->Eof(); t->Next()) source_index_[source_->GetCislo()] = t->RecNo();
  }
  const auto found = source_index_.find(n);
  return found == source_index_.end() ? 0 : found->second;
}

// Fills the appended record from the record of the object this one was made from. No source
// object, or no file for it, is no error and isn't counted as missing.
void TExportDBFClass::CopySourceRecord(TFenraElement* element) {
  TFenraElement* source = element->GetSourceFenraElement();
  const std::string file = source ? source->GetDBFName() : std::string();
  if (file.empty() || !FileExists(file)) return;
  const int32_t n = source->GetOrigNo();
  int32_t record = 0;
  try {
    record = SourceRecord(file, n);
    // The transfer below reads the current record of source_, so it has to be positioned first.
    if (record > 0) source_->Table()->SetRecNo(record);
  } catch (const Exception& e) {
    PostProtocolText(file + ": " + e.what());
    // Drops the half-read table and its name together, so the next object starts with a fresh read
    // instead of an incomplete map.
    source_.reset();
    source_file_.clear();
    return;
  }
  if (record <= 0) {
    ++missing_;
    PostProtocolText("Není nalezen záznam c." + IntToStr(element->GetOrigNo()) + " " + file);
    return;
  }
  table_->TransferFieldsFromDBF(source_.get());
}

void TExportDBFClass::DoIt() {
  TTool::DoIt();
  auto* element = dynamic_cast<TFenraElement*>(GetInput());
  if (!element || !element->GetGeometry()) return;
  if (!PrepareTable(element)) return;
  DbfTable* t = table_->Table();
  try {
    t->Append();
    TDynamicProperties* props = GetDynamicProps();
    const bool has_props = props && props->ElementsCount() > 0;
    // Without dynamic properties the source record is used. With them it is used only under
    // BothSources, and then comes second, so its values replace those of the same fields.
    if (!has_props || BothSources) {
      if (has_props) table_->TransferFieldsFromDynamicProperties(element, props);
      // Must be set before the copy: the script decides which source fields go where, and its "*"
      // entries are read later by TransferFieldsFromProperties.
      if (!CreateFromSource)
        table_->SetTransferScript(FenraControlFileName(ControlDir, ObjectType, Druh, ".TDS"));
      CopySourceRecord(element);
    } else {
      table_->TransferFieldsFromDynamicProperties(element, props);
    }
    table_->TransferFieldsFromProperties(element);
    // Runs last, so that the new number and kind replace any copied from the source record.
    SetObjectTypeSpecificValues(element);
    t->Post();
  } catch (const Exception& e) {
    // Drops the half-filled record, leaving the table ready for the next object's Append.
    if (t->GetState() != DbfTable::State::Browse) t->Cancel();
    PostProtocolText(GetDBFName() + ": " + e.what());
  }
}

void TExportDBFClass::SetIntegerField(const std::string& name, int64_t value) {
  if (!table_ || !table_->IsOpen()) return;
  const int field = table_->Table()->FieldIndex(name);
  if (field < 0) return;
  try {
    table_->Table()->SetAsInteger(field, value);
  } catch (const Exception&) {
  }
}

void TExportDBFClass::SetFloatField(const std::string& name, double value) {
  if (!table_ || !table_->IsOpen()) return;
  const int field = table_->Table()->FieldIndex(name);
  if (field < 0) return;
  try {
    table_->Table()->SetAsFloat(field, value);
  } catch (const Exception&) {
  }
}

void TExportDBFClass::SetObjectTypeSpecificValues(TFenraElement* element) {
  TGeometry* shape = element->GetGeometry();
  SetIntegerField("CISLO", element->ID);
  SetIntegerField("DRUH", Druh);
  SetIntegerField("DISP_BARVA", element->Barva);
  SetIntegerField("DISP_ZNAC", element->Znacka);
  if (!shape) return;
  // The axes are swapped and negated: a reference point of x = -700, y = -1000 gives X = 1000 and
  // Y = 700.
  SetFloatField("X", -shape->GetRefY());
  SetFloatField("Y", -shape->GetRefX());
  if (auto* ring = dynamic_cast<TPolyLineAreaElement*>(shape)) {
    // The chained vertex view leaves the closing segment out: the boundary lines added.
    double length = 0;
    for (int i = 0; i < ring->ElementsCount(); ++i)
      if (auto* line = dynamic_cast<TPolyElement*>(ring->Get(i))) length += line->GetLength();
    SetFloatField("DELKA", length);
  } else if (auto* poly = dynamic_cast<TPolyElement*>(shape)) {
    if (dynamic_cast<TPolyLineElement*>(shape) || dynamic_cast<TAreaElement*>(shape))
      SetFloatField("DELKA", poly->GetLength());
  }
  if (auto* area = dynamic_cast<TAreaElement*>(shape)) {
    // An area is a size whichever way its ring runs.
    double plocha = std::fabs(area->GetArea());
    // Converted before rounding, so RoundArea applies to the unit written: 25000 becomes 2.5.
    if (PlochyVHa) plocha /= 10000;
    // 0 means no rounding at all. The bounds keep the cast to int8_t from changing the value.
    if (RoundArea != 0 && RoundArea >= INT8_MIN && RoundArea <= INT8_MAX)
      plocha = Simple_RoundTo(plocha, static_cast<int8_t>(RoundArea));
    SetFloatField("PLOCHA", plocha);
  }
}

// The table is closed before its file is renamed. A target that can't be replaced is reported and
// the loop goes on with the rest. As made_ is emptied, a second call renames nothing.
void TExportDBFClass::Finish() {
  if (table_) table_->Close();
  source_.reset();
  source_file_.clear();
  for (const auto& [target, temp] : made_)
    if (FileExists(temp) && !PutInPlace(temp, target))
      PostProtocolText("Tabulku " + target + " nelze nahradit tabulkou " + temp);
  made_.clear();
  open_.clear();
}

void TExportDBFClass::BeforeDestruction() {
  try {
    Finish();
  } catch (const Exception&) {  // a destructor lets nothing through
  }
  table_.reset();
  TTool::BeforeDestruction();
}

void TExportDBFClass::DescribeProperties(PropertyBuilder<TExportDBFClass>& b) {
  using T = TExportDBFClass;
  // The fields are open for reading and writing, while DBFName is derived from three of them and
  // so has no setter and isn't stored.
  b.String("ExpBlockName", &T::ExpBlockName, &T::ExpBlockName);
  b.String("ControlDir", &T::ControlDir, &T::ControlDir);
  b.Char("ObjectType", &T::ObjectType, &T::ObjectType);
  b.Integer<int16_t>("Druh", &T::Druh, &T::Druh);
  b.String("DBFName", &T::GetDBFName, nullptr).StoredNever();
  b.Element<TDynamicProperties>("DynamicProps", &T::GetDynamicProps, &T::SetDynamicProps);
  b.Boolean("CreateFromSource", &T::CreateFromSource, &T::CreateFromSource);
  b.Boolean("PlochyVHa", &T::PlochyVHa, &T::PlochyVHa);
  b.Integer("RoundArea", &T::RoundArea, &T::RoundArea);
  b.Boolean("BothSources", &T::BothSources, &T::BothSources);
}

// ---- TExpBlockName ----

std::string TExpBlockName::GetFullBlockName() const {
  // BlockDir "D:\MAPS" and BlockName "A1" give "D:\MAPS\A1.BLK", with or without a closing
  // backslash on BlockDir.
  return WithBackslash(BlockDir) + BlockName + ".BLK";
}

void TExpBlockName::DescribeProperties(PropertyBuilder<TExpBlockName>& b) {
  using T = TExpBlockName;
  b.String("BlockDir", &T::BlockDir, &T::BlockDir);
  b.String("BlockName", &T::BlockName, &T::BlockName);
  b.String("FullBlockName", &T::GetFullBlockName, nullptr).StoredNever();
}

}  // namespace ulmar
