/*
 * Gives scripts a DBF table as a tree of elements. The table element owns a dataset, which holds
 * the open DbfTable, and a FIELDS collection with one typed value element for each column. Setting
 * Active opens the file, builds these elements and fills them from the current record; Next and
 * Append fill them again, and StoreFields copies them back to the table. Element and column are
 * matched by position alone, so the collection must keep the column order. Text is converted
 * between the table's code page and the internal one in both directions.
 */
#include "exchange/table/dataset_element.h"

#include <cstdio>
#include <regex>

#include "model/core/world_hooks.h"
#include "model/text/code_page.h"
#include "model/values/type_elements.h"
#include "platform/numbers/date_time.h"
#include "platform/numbers/float_text.h"
#include "platform/text/utf8.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TDatasetElement, "U_DBTab")
ULMAR_DEFINE_CLASS(TDBFieldsCollection, "U_DBTab")
ULMAR_DEFINE_CLASS(TDBTableElement, "U_DBTab")

bool NoBDE = false;

// The format is handed to snprintf with a single integer, so it may hold exactly one d conversion,
// with %% allowed around it; any other format gives the plain number. For 42, "%05d" gives
// "00042", while "%s" and "%d %d" both give "42".
std::string FormatIntegerField(const std::string& format, int32_t value) {
  static const std::regex one_integer(R"(^([^%]|%%)*%-?0?[0-9]{0,3}(\.[0-9]{1,3})?d([^%]|%%)*$)");
  if (!std::regex_match(format, one_integer)) return IntToStr(value);
  // The pattern admits widths up to 999, so a result can exceed the buffer; snprintf then cuts it
  // to 511 characters.
  char out[512];
  std::snprintf(out, sizeof out, format.c_str(), value);
  return out;
}

// UTF-8 is converted whatever transliterate says; the flag matters only for code page 852, and
// text of other code pages passes through unchanged.
std::string DbfTextToInternal(const DbfTable& table, std::string text, bool transliterate) {
  const int code_page = table.CodePage();
  if (code_page == kUtf8CodePage) {
    bool lost = false;
    std::string internal = Utf8ToAnsi(text, &lost);
    if (lost && table.FirstTextLoss())
      PostProtocolText("Tabulka " + table.Path() +
                       ": znaky, které kódová stránka 1250 nemá, se čtou jako '?'");
    return internal;
  }
  if (transliterate && code_page == 852) return cp852ToWin(text);
  return text;
}

// Makes the same choices as DbfTextToInternal in the other direction; the two must stay in step,
// or a text read and stored again would change its encoding.
std::string InternalToDbfText(const DbfTable& table, std::string text, bool transliterate) {
  const int code_page = table.CodePage();
  if (code_page == kUtf8CodePage) return AnsiToUtf8(text);
  if (transliterate && code_page == 852) return WinTo852(text);
  return text;
}

// ---- TDatasetElement ----

void TDatasetElement::SetTableName(const std::string& name) {
  // An open table belongs to the old name, so a change closes it; setting the same name again
  // leaves it open.
  if (name != table_name_) Close();
  table_name_ = name;
}

void TDatasetElement::SetReadOnly(bool read_only) {
  // The mode takes effect only in Open, so a change closes the table and the caller has to open it
  // again.
  if (read_only != read_only_) Close();
  read_only_ = read_only;
}

int32_t TDatasetElement::GetRecNo() {
  if (!table_) {
    // A closed dataset does not throw here: the error is noted and -1 returned, which no real
    // record count can be.
    error_ = kErrorNotOpen;
    return -1;
  }
  return table_->RecNo();
}

void TDatasetElement::SetRecNo(int32_t n) {
  if (!table_) {
    error_ = kErrorNotOpen;
    return;
  }
  table_->SetRecNo(n);
}

int32_t TDatasetElement::GetRecordCount() {
  if (!table_) {
    error_ = kErrorNotOpen;
    return -1;
  }
  return table_->RecordCount();
}

// Takes ownership and destroys a table held before; the stored name and mode are not touched.
void TDatasetElement::SetTable(std::unique_ptr<DbfTable> table) { table_ = std::move(table); }

void TDatasetElement::Open() {
  // Does nothing when a table is already open. If opening throws, table_ stays empty and the
  // dataset counts as closed.
  if (!table_) table_ = DbfTable::Open(table_name_, read_only_);
}

void TDatasetElement::Close() { table_.reset(); }

void TDatasetElement::BeforeDestruction() {
  Close();
  inherited::BeforeDestruction();
}

// ---- TDBFieldsCollection ----

void TDBFieldsCollection::AfterConstruction() {
  inherited::AfterConstruction();
  TOwnerEntity::SetName("FIELDS");
}

// ---- TDBTableElement ----

void TDBTableElement::DescribeProperties(PropertyBuilder<TDBTableElement>& b) {
  // Every one of these acts on the table file: none is stored, so that loading a model never
  // opens, moves in or empties a table.
  b.Boolean("Active", &TDBTableElement::GetActive, &TDBTableElement::SetActive).StoredNever();
  b.Element<TDBFieldsCollection>("Fields", &TDBTableElement::GetFields, nullptr).StoredNever();
  b.Boolean("EOF", &TDBTableElement::GetEOF, nullptr).StoredNever();
  b.Boolean("Next", nullptr, &TDBTableElement::SetNext).Command();
  b.Integer("RecordCount", &TDBTableElement::GetRecordCount, nullptr).StoredNever();
  b.Integer("RecNo", &TDBTableElement::GetRecNo, &TDBTableElement::SetRecNo).StoredNever();
  b.Boolean("Edit", &TDBTableElement::GetEdit, &TDBTableElement::SetEdit).StoredNever();
  b.Boolean("Append", nullptr, &TDBTableElement::SetAppend).Command();
  b.Boolean("EmptyTable", &TDBTableElement::GetEmptyTable, &TDBTableElement::SetEmptyTable)
      .StoredNever();
  b.Boolean("StoreFields", nullptr, [](TDBTableElement& e, bool) { e.StoreFields(); }).Command();
  b.Boolean("Post", nullptr, &TDBTableElement::SetPost).Command();
  b.Boolean("Deleted", &TDBTableElement::GetDeleted, nullptr).StoredNever();
}

TDatasetElement& TDBTableElement::Dataset() {
  // Made on first use, so the properties can be asked before any file has been named.
  if (!dataset_) dataset_.reset(New<TDatasetElement>());
  return *dataset_;
}

void TDBTableElement::BeforeDestruction() {
  dataset_.reset();
  inherited::BeforeDestruction();
}

void TDBTableElement::LoadFromFile(const std::string& file_name) {
  // Only records the name; the file itself is opened when Active is set.
  Dataset().SetTableName(file_name);
  SetName(file_name);
}

TDBFieldsCollection* TDBTableElement::GetFields() {
  if (!fields_) {
    fields_ = New<TDBFieldsCollection>();
    AddElement(fields_);
  }
  return fields_;
}

DbfTable& TDBTableElement::OpenTable() {
  DbfTable* table = Dataset().Table();
  // Operations that need a table come through here and throw when it is closed, whereas the plain
  // state queries ask Dataset().Table() and answer with a default.
  if (!table) throw EDatabaseError("Cannot perform this operation on a closed dataset");
  return *table;
}

TTypeElement* TDBTableElement::FieldElement(int index) {
  TDBFieldsCollection* fields = GetFields();
  // Gives null for a column without an element, and below for a child that is no type element;
  // callers skip such columns.
  if (index >= fields->ElementsCount()) return nullptr;
  TElement* element = fields->Get(index);
  return element && element->Is<TTypeElement>() ? static_cast<TTypeElement*>(element) : nullptr;
}

bool TDBTableElement::GetActive() { return Dataset().IsOpen(); }

void TDBTableElement::SetActive(bool active) {
  TDatasetElement& dataset = Dataset();
  if (!active) {
    // The field elements stay with their last values; only the file is closed.
    dataset.Close();
    return;
  }
  dataset.SetNo_BDE(NoBDE);
  Status = 0;
  // The old elements go before the file is opened, so after a failed opening the collection is
  // empty and does not describe the earlier table. Setting Active on an open table passes through
  // here too and rebuilds everything.
  GetFields()->FreeAll();
  dataset.Close();
  dataset.SetTableName(GetFileName());
  try {
    dataset.Open();
  } catch (const EDatabaseError&) {
    // A file that cannot be opened raises nothing in the script; it shows as Status 1.
    Status = 1;
    return;
  }
  for (const DbfFieldDef& f : dataset.Table()->Fields()) {
    TTypeElement* element;
    if (f.Type == 'L') {
      element = New<TBooleanElement>();
    } else if (f.Type == 'N' && f.Decimals == 0 && f.Width <= 9) {
      // Nine digits fit into 32 bits (999999999 is below 2147483647) but ten may not, so a whole
      // number of width 10 gets a float element. StoreFields repeats this test and has to change
      // with it.
      element = New<TIntegerElement>();
    } else if (f.Type == 'N' || f.Type == 'F') {
      element = New<TFloatElement>();
    } else {
      element = New<TStringElement>();
    }
    element->SetName(f.Name);
    // Added in column order, because FieldElement finds an element by its column's index.
    GetFields()->AddElement(element);
  }
  RestoreFields();
}

void TDBTableElement::RestoreFields() {
  DbfTable* table = Dataset().Table();
  // Without an open table the elements keep their values, so callers need not check first.
  if (!table) return;
  for (int i = 0; i < table->FieldCount(); ++i) {
    TTypeElement* element = FieldElement(i);
    if (!element) continue;
    const DbfFieldDef& f = table->Fields()[i];
    // The class of the element chooses the conversion here, while StoreFields goes by the type of
    // the column.
    if (element->Is<TBooleanElement>()) {
      element->SetAsBoolean(table->AsBoolean(i));
    } else if (element->Is<TIntegerElement>()) {
      element->SetAsInteger(static_cast<int32_t>(table->AsInteger(i)));
    } else if (element->Is<TFloatElement>()) {
      element->SetAsFloat(table->AsFloat(i));
    } else if (f.Type == 'D' && !table->IsNull(i)) {
      // A date is held as eight characters: four for the year, two for the month, two for the day.
      // Eight digits with month 13, or a text of another length, are shown as they stand. A null
      // date does not come here but takes the text branch below.
      const std::string d = table->AsString(i);
      TDateTime date = 0;
      const bool valid =
          d.size() == 8 && TryEncodeDate(std::stoi(d.substr(0, 4)), std::stoi(d.substr(4, 2)),
                                         std::stoi(d.substr(6, 2)), date);
      element->SetAsString(valid ? DateTimeToStr(date) : d);
    } else {
      element->SetAsString(DbfTextToInternal(*table, table->AsString(i), true));
    }
  }
}

// Resets the elements only; the table keeps its contents until StoreFields is called.
void TDBTableElement::ClearFields() {
  TDBFieldsCollection* fields = GetFields();
  for (int i = 0; i < fields->ElementsCount(); ++i) {
    TTypeElement* element = FieldElement(i);
    if (!element) continue;
    if (element->Is<TBooleanElement>()) {
      element->SetAsBoolean(false);
    } else if (element->Is<TIntegerElement>()) {
      element->SetAsInteger(0);
    } else if (element->Is<TFloatElement>()) {
      element->SetAsFloat(0);
    } else {
      element->SetAsString("");
    }
  }
}

void TDBTableElement::StoreFields() {
  DbfTable& table = OpenTable();
  for (int i = 0; i < table.FieldCount(); ++i) {
    TTypeElement* element = FieldElement(i);
    // A column without an element is left as it is in the table.
    if (!element) continue;
    const DbfFieldDef& f = table.Fields()[i];
    if (f.Type == 'L') {
      table.SetAsBoolean(i, element->GetAsBoolean());
    } else if (f.Type == 'N' && f.Decimals == 0 && f.Width <= 9) {
      table.SetAsInteger(i, element->GetAsInteger());
    } else if (f.Type == 'N' || f.Type == 'F') {
      table.SetAsFloat(i, element->GetAsFloat());
    } else if (f.Type == 'D') {
      TDateTime date = 0;
      const std::string text = element->GetAsString();
      // Tested before parsing, so that an emptied element clears the date in the table.
      if (text.empty()) {
        table.SetNull(i);
      } else if (TryStrToDateTime(text, date)) {
        int y = 0, m = 0, d = 0;
        DecodeDate(date, y, m, d);
        char digits[16];
        // The zero padding keeps each part at its fixed place: month 3 and day 5 become "0305". A
        // time of day in the text is dropped.
        std::snprintf(digits, sizeof digits, "%04d%02d%02d", y, m, d);
        table.SetAsString(i, digits);
      } else {
        // Text that does not parse is passed on unconverted, as RestoreFields does with an
        // impossible date.
        table.SetAsString(i, text);
      }
    } else {
      table.SetAsString(i, InternalToDbfText(table, element->GetAsString(), true));
    }
  }
}

bool TDBTableElement::GetEOF() {
  DbfTable* table = Dataset().Table();
  // A closed table counts as being at its end, so a script looping until EOF stops at once.
  return !table || table->Eof();
}

void TDBTableElement::SetNext(bool next) {
  // Writing false does not move, but the elements are still filled again and values not yet stored
  // are lost.
  if (next) OpenTable().Next();
  RestoreFields();
}

int32_t TDBTableElement::GetRecordCount() { return Dataset().GetRecordCount(); }
int32_t TDBTableElement::GetRecNo() { return Dataset().GetRecNo(); }
// Throws on a closed table, whereas reading RecNo gives -1.
void TDBTableElement::SetRecNo(int32_t n) { OpenTable().SetRecNo(n); }

bool TDBTableElement::GetDeleted() {
  DbfTable* table = Dataset().Table();
  return table && table->IsDeleted();
}

bool TDBTableElement::GetEdit() {
  DbfTable* table = Dataset().Table();
  return table && table->GetState() == DbfTable::State::Edit;
}

void TDBTableElement::SetEdit(bool edit) {
  // Writing false changes nothing and does not leave the edit state.
  if (edit) OpenTable().Edit();
}

void TDBTableElement::SetAppend(bool append) {
  if (!append) return;
  OpenTable().Append();
  // The elements now show the appended record, so new values have to be set after Append and
  // before StoreFields.
  RestoreFields();
}

bool TDBTableElement::GetEmptyTable() {
  DbfTable* table = Dataset().Table();
  // A closed table reads as empty too.
  return !table || table->RecordCount() == 0;
}

void TDBTableElement::SetEmptyTable(bool empty) {
  // Only a true value empties the table: writing false (as a loaded or copied value may)
  // leaves the records alone.
  if (empty) OpenTable().EmptyTable();
}

// The value is ignored: writing false posts as well.
void TDBTableElement::SetPost(bool) { OpenTable().Post(); }

}  // namespace ulmar
