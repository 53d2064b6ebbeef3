/*
 * Finds, reads and appends the attribute records of objects by their CISLO. A search goes through
 * an index file beside the table, which is loaded on first need, checked against the record it
 * leads to and rebuilt when it proves wrong. The SetFor methods switch to a table and then search
 * it, while the AddFor methods create a table that doesn't exist and append to it. The Transfer
 * methods fill the current record from another table or from properties; a script can pair the
 * fields.
 */
#include "exchange/sister/fenra_dbf_table.h"

#include <algorithm>
#include <cstdio>

#include "exchange/register/registers.h"
#include "model/text/string_settings.h"
#include "model/text/text_helpers.h"
#include "model/values/type_elements.h"
#include "platform/application/user_service.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"
#include "platform/streams/binary_io.h"
#include "platform/text/file_name_text.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFenraDBFTable, "FenDbTab")

namespace {
constexpr const char* kCisloField = "CISLO";
}  // namespace

// ---- the index ----

int32_t CisloIndexLimit(int32_t record_count) {
  // Every number the registers take, and room for sparse numbering of a large table.
  const int64_t limit = std::max<int64_t>(kLastObjectNo, int64_t{4} * record_count);
  // Calculated in 64 bits, so four times a large record count can't overflow. The upper bound
  // keeps the file size, four bytes per entry, within int32_t.
  return static_cast<int32_t>(std::min<int64_t>(limit, INT32_MAX / 8));
}

// The position is the CISLO and the value its record number, with -1 for gaps: the pairs (3, 1)
// and (1, 2) give -1, 2, -1, 1. Of two records with the same CISLO the later one stays.
std::vector<int32_t> BuildCisloIndex(const std::vector<std::pair<int32_t, int32_t>>& cislo_records,
                                     int32_t limit) {
  std::vector<int32_t> index;
  for (const auto& [cislo, record] : cislo_records) {
    if (cislo < 0) continue;
    // One stray huge number would otherwise stretch the index over all the numbers below it.
    if (cislo > limit) throw EDatabaseError("CISLO " + IntToStr(cislo) + " je mimo rozsah indexu");
    if (static_cast<size_t>(cislo) >= index.size()) index.resize(cislo + 1, -1);
    index[cislo] = record;
  }
  return index;
}

std::string TFenraDBFTable::IndexFileName() const { return ChangeFileExt(GetTableName(), ".IND"); }

// Leaves the table closed whether it succeeds or not, so callers have to open it again.
bool TFenraDBFTable::OKCreateIndexFile() {
  // The index in memory and the old file go first; a rebuild that fails then leaves no outdated
  // index to be used.
  index_.reset();
  const std::string name = IndexFileName();
  if (FileExists(name)) DeleteFile(name);
  std::vector<std::pair<int32_t, int32_t>> records;
  // Declared outside the try block so that the message can name the last CISLO read.
  int32_t cislo = 0;
  try {
    Open();
    DbfTable* t = Table();
    t->First();
    for (; !t->Eof(); t->Next()) {
      cislo = GetCislo();
      records.emplace_back(cislo, t->RecNo());
    }
    const std::vector<int32_t> index = BuildCisloIndex(records, CisloIndexLimit(t->RecordCount()));
    Bytes bytes(index.size() * 4);
    // Little-endian, four bytes each: the entry of CISLO 3 starts at byte 12.
    for (size_t i = 0; i < index.size(); ++i) StoreLE<int32_t>(bytes.data() + 4 * i, index[i]);
    const std::optional<std::string> host = ToHostPath(name);
    if (!host) throw EInOutError("Cannot create file \"" + DisplayPath(name) + "\"");
    WriteWholeFile(*host, bytes);
  } catch (const Exception&) {
    ShowMessage("Chyba práce s DBF " + GetTableName() +
                " při čtení záznamu pro CISLO = " + IntToStr(cislo));
    Close();
    return false;
  }
  Close();
  return true;
}

bool TFenraDBFTable::OKIndexFile() {
  // Once loaded, the index stays until the table changes or the index is rebuilt.
  if (index_) return true;
  const std::string name = IndexFileName();
  try {
    if (!FileExists(name) && !OKCreateIndexFile()) throw EInOutError(name);
    const std::optional<std::string> host = ToHostPath(name);
    if (!host) throw EInOutError(name);
    const Bytes bytes = ReadWholeFile(*host);
    // Bytes at the end that don't fill an entry are ignored: 18 bytes give 4 entries.
    std::vector<int32_t> index(bytes.size() / 4);
    for (size_t i = 0; i < index.size(); ++i) index[i] = LoadLE<int32_t>(bytes.data() + 4 * i);
    index_ = std::move(index);
    return true;
  } catch (const Exception&) {
    ShowWarning("Index " + name + " je nepřístupný");
    return false;
  }
}

// Places the table on the record of this CISLO. The index is only a hint: if it leads to record 5
// for CISLO 7 and that record holds 9, the index is rebuilt and the search runs once more.
bool TFenraDBFTable::SetRecordForCislo(int32_t cislo) {
  cislo_ = cislo;
  for (;;) {
    if (!OKIndexFile()) return false;
    // Needed on each pass, because building the index closes the table.
    Open();
    if (GetError() != 0) throw EDatabaseError("Chyba práce s DBF " + GetTableName());
    const std::vector<int32_t>& index = *index_;
    // Entries beyond the end of the index are none.
    const int32_t record =
        cislo >= 0 && static_cast<size_t>(cislo) < index.size() ? index[cislo] : -1;
    const int32_t count = Table()->RecordCount();
    bool found = false;
    // Records count from 1, and an index older than the table can point past its end.
    if (record >= 1 && record <= count) {
      Table()->SetRecNo(record);
      found = GetCislo() == cislo;
    }
    if (found) {
      last_record_ = record;
      return true;
    }
    const std::string key = AnsiUpperCase(GetTableName());
    if (!rebuilt_.count(key)) {
      // Noted before the rebuild, so a CISLO that really is absent can't keep the loop going. The
      // set is keyed by the upper-case table name, so spelling in another case doesn't cause
      // another rebuild.
      rebuilt_.insert(key);
      stop_reporting_ = false;
      if (OKCreateIndexFile()) continue;
    }
    // After a "no" further misses stay silent until the first rebuild for another table turns the
    // question on again.
    if (!stop_reporting_ &&
        !Confirm("Pro objekt č. " + IntToStr(cislo) + " nenalezen odpovídající záznam v\r(" +
                 GetTableName() + ")\r\rVypisovat další nesrovnalosti?"))
      stop_reporting_ = true;
    last_record_ = record;
    return false;
  }
}

// ---- switching tables ----

void TFenraDBFTable::SetTableName(const std::string& name) {
  // An index holds record numbers of one table only and would lead to wrong records in another.
  if (name != GetTableName()) index_.reset();
  TDatasetElement::SetTableName(name);
}

std::string TFenraDBFTable::GetShortTableName() const {
  return ChangeFileExt(ExtractFileName(GetTableName()), "");
}

// The current table is merely opened again and keeps its index. A new one is opened read-only,
// which is why Append switches that off. If the file doesn't exist, the old table is closed and
// false returned.
bool TFenraDBFTable::SwitchTo(const std::string& file_name) {
  if (file_name.empty()) return false;
  if (file_name == GetTableName() && FileExists(file_name)) {
    Open();
    return true;
  }
  if (!FileExists(file_name)) {
    Close();
    index_.reset();
    return false;
  }
  Close();
  SetReadOnly(true);
  SetTableName(file_name);
  index_.reset();
  Open();
  return true;
}

bool TFenraDBFTable::SetForName(const std::string& file_name) { return SwitchTo(file_name); }

bool TFenraDBFTable::SetForNameCislo(const std::string& file_name, int32_t cislo) {
  if (!SwitchTo(file_name)) {
    // Clears the name, so the former table isn't left selected after a failed switch.
    SetTableName("");
    return false;
  }
  return SetRecordForCislo(cislo);
}

bool TFenraDBFTable::SetForFenraObject(const std::string& block, char type, int32_t druh,
                                       int32_t cislo) {
  return SetForNameCislo(GetDBFNameForObject(block, type, druh), cislo);
}

bool TFenraDBFTable::SetForFenraEntity(TElement* element) {
  if (!element) return false;
  return SetForNameCislo(element->GetPropertyStringByName("DBFName"),
                         element->GetPropertyLongIntByName("Cislo"));
}

// ---- appending ----

bool TFenraDBFTable::OKCreateTableFromCreateFile(const std::string& table_name) {
  Close();
  if (CreateFileName.empty() || !FileExists(CreateFileName)) return false;
  bool created = false;
  if (ExtractFileExt(CreateFileName) == ".DBF")
    VytvorDBDleDBF(CreateFileName, table_name, created);
  else
    VytvorDBDleCRT(CreateFileName, table_name, created);
  return created;
}

// Closes first, since the table may be open read-only from a search. Failures leave as exceptions,
// which CreateAndAppend and the AddFor methods turn into false.
bool TFenraDBFTable::Append() {
  Close();
  SetReadOnly(false);
  Open();
  Table()->Append();
  return true;
}

bool TFenraDBFTable::CreateAndAppend() {
  try {
    if (!FileExists(GetTableName()) && !OKCreateTableFromCreateFile(GetTableName())) return false;
    return Append();
  } catch (const Exception&) {
    Close();
    return false;
  }
}

bool TFenraDBFTable::AddForFenraObject(const std::string& block, char type, int32_t druh, int32_t) {
  try {
    const std::string name = GetDBFNameForObject(block, type, druh);
    if (!FileExists(name) && !OKCreateTableFromCreateFile(name)) return false;
    Close();
    SetTableName(name);
    return Append();
  } catch (const Exception&) {
    Close();
    return false;
  }
}

bool TFenraDBFTable::AddForFenraEntity(TElement* element) {
  if (!element) return false;
  try {
    const std::string name = element->GetPropertyStringByName("DBFName");
    if (name.empty()) return false;
    if (!FileExists(name) && !OKCreateTableFromCreateFile(name)) return false;
    Close();
    SetTableName(name);
    return Append();
  } catch (const Exception&) {
    Close();
    return false;
  }
}

// ---- fields ----

int TFenraDBFTable::FieldOf(std::string& name) {
  // FieldExists may shorten the name, so the lookup below has to come after it.
  if (!FieldExists(name)) return -1;
  return Table()->FieldIndex(name);
}

// Accepts "DRUH" as well as "P0007.DRUH", the latter only while P0007 is the current table, and
// cuts the prefix off the caller's string. Opens the table if need be; one that won't open has no
// fields.
bool TFenraDBFTable::FieldExists(std::string& name) {
  const size_t point = name.find('.');
  if (point != std::string::npos) {
    if (!AnsiSameText(name.substr(0, point), GetShortTableName())) return false;
    name = name.substr(point + 1);
  }
  if (!IsOpen()) {
    try {
      Open();
    } catch (const Exception&) {
      return false;
    }
  }
  return Table()->FieldIndex(name) >= 0;
}

int32_t TFenraDBFTable::GetCislo() {
  if (!IsOpen()) return 0;
  const int field = Table()->FieldIndex(kCisloField);
  if (field < 0) return 0;
  int64_t value = 0;
  // Read as text into 64 bits, so a number too large for int32_t becomes 0 instead of being cut.
  // Empty or non-numeric text gives 0 too.
  if (!TryStrToInt(BezVnejsichMezer(Table()->AsString(field)), value) || value < INT32_MIN ||
      value > INT32_MAX)
    return 0;
  return static_cast<int32_t>(value);
}

void TFenraDBFTable::SetObjectNo(int32_t n) { SetFieldAsString(kCisloField, IntToStr(n)); }

std::string TFenraDBFTable::GetFieldAsString(std::string name) {
  const int field = FieldOf(name);
  if (field < 0) return {};
  std::string text = Table()->AsString(field);
  // Only character fields pass through the text conversion; the other types are returned as they
  // are.
  if (Table()->Fields()[field].Type == 'C')
    text = DbfTextToInternal(*Table(), text, DBTransLiterate);
  return text;
}

void TFenraDBFTable::SetFieldAsString(std::string name, const std::string& value) {
  const int field = FieldOf(name);
  // A field the table lacks is passed over, which lets the Transfer methods run on tables of
  // differing structure.
  if (field < 0) return;
  const bool text = Table()->Fields()[field].Type == 'C';
  Table()->SetAsString(field, text ? InternalToDbfText(*Table(), value, DBTransLiterate) : value);
}

void TFenraDBFTable::FieldAsStringAndInteger(std::string name, std::string& text, bool& is_integer,
                                             int32_t& value) {
  text = GetFieldAsString(name);
  int64_t number = 0;
  // Text that is no whole number, or one outside int32_t, gives false and the value 0.
  is_integer =
      TryStrToInt(BezVnejsichMezer(text), number) && number >= INT32_MIN && number <= INT32_MAX;
  value = is_integer ? static_cast<int32_t>(number) : 0;
}

std::string TFenraDBFTable::IntegerFieldAsFormatedString(std::string name,
                                                         const std::string& format) {
  std::string text;
  bool is_integer = false;
  int32_t value = 0;
  if (!FieldExists(name)) return {};
  FieldAsStringAndInteger(name, text, is_integer, value);
  return FormatIntegerField(format, value);
}

void TFenraDBFTable::SetTransferScript(const std::string& file_name) {
  // The exporter sets the script for each record; the same name again keeps the one already
  // loaded.
  if (transfer_ && file_name == transfer_script_) return;
  transfer_script_ = file_name;
  transfer_.reset();
  if (file_name.empty()) return;
  transfer_.reset(New<TMovedItemContainer>());
  transfer_->SetFileName(file_name);
}

// With a script its pairs alone decide what is copied. A field the source lacks reads as empty
// text, and that is written to the target as well.
void TFenraDBFTable::TransferFieldsFromDBF(TFenraDBFTable* source) {
  if (!source || !IsOpen()) return;
  auto copy = [&](const std::string& from, const std::string& to) {
    try {
      SetFieldAsString(to, source->GetFieldAsString(from));
    } catch (const Exception&) {  // a field that fails is left out
    }
  };
  if (transfer_) {
    for (int i = 0; i < transfer_->Count(); ++i) {
      const std::string from = transfer_->GetSourceItem(i);
      // "*" entries name properties and are left to TransferFieldsFromProperties; ";" entries are
      // skipped by both methods.
      if (!from.empty() && (from[0] == '*' || from[0] == ';')) continue;
      copy(from, transfer_->GetTargetItem(i));
    }
    return;
  }
  // Without a script fields are matched by name. CISLO is left out because it is the source
  // object's number, not that of the new record.
  const std::vector<DbfFieldDef> fields = Table()->Fields();
  for (const DbfFieldDef& f : fields)
    if (!AnsiSameText(f.Name, kCisloField)) copy(f.Name, f.Name);
}

// Does nothing without a script. An entry with the source "*Barva" writes the element's property
// Barva to the field named as its target.
void TFenraDBFTable::TransferFieldsFromProperties(TElement* element) {
  if (!element || !transfer_ || !IsOpen()) return;
  for (int i = 0; i < transfer_->Count(); ++i) {
    const std::string from = transfer_->GetSourceItem(i);
    if (from.empty() || from[0] != '*') continue;
    try {
      SetFieldAsString(transfer_->GetTargetItem(i),
                       element->GetPropertyStringByName(from.substr(1)));
    } catch (const Exception&) {
    }
  }
}

void TFenraDBFTable::TransferFieldsFromDynamicProperties(TElement*, TElement* properties) {
  auto* bag = dynamic_cast<TEntity*>(properties);
  if (!bag || !IsOpen()) return;
  for (int i = 0; i < bag->ElementsCount(); ++i) {
    auto* value = dynamic_cast<TTypeElement*>(bag->Get(i));
    if (!value) continue;
    // The try block sits inside the loop, so a value that can't be converted costs its own field
    // and not the ones after it.
    try {
      // The value's name in upper case is the field name; values without a matching field are
      // dropped.
      SetFieldAsString(AnsiUpperCase(value->GetName()), value->GetAsString());
    } catch (const Exception&) {
    }
  }
}

void TFenraDBFTable::DescribeProperties(PropertyBuilder<TFenraDBFTable>& b) {
  using T = TFenraDBFTable;
  b.String("CreateFileName", &T::CreateFileName, &T::CreateFileName);
  b.String("TransferScript", nullptr, &T::SetTransferScript).Command();
  b.String("ShortTableName", &T::GetShortTableName, nullptr).StoredNever();
  b.Integer("Cislo", nullptr, &T::SetCislo).Command();
}

}  // namespace ulmar
