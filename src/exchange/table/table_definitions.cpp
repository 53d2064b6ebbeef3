/*
 * Turns field definitions into tables and reads name pairs for transfers. VytvorDBFDle picks a
 * reader by file extension; both readers collect TFieldDefElement objects in a temporary TEntity
 * and hand it to CreateTable, which copies them into DbfFieldDef records for DbfTable::Create. The
 * created flag is cleared on entry and set after CreateTable has returned, so an exception on the
 * way leaves it false. TMovedItemContainer stands apart from this path and shares just the line
 * reading and the blank test with it.
 */
#include "exchange/table/table_definitions.h"

#include "exchange/table/dbf_table.h"
#include "model/core/class_registry.h"
#include "model/text/line_reader.h"
#include "model/text/text_helpers.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"
#include "platform/streams/binary_io.h"
#include "platform/text/file_name_text.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFieldDefElement, "U_DBTab")
ULMAR_DEFINE_CLASS(TSourTarNames, "U_DBTab")
ULMAR_DEFINE_CLASS(TMovedItemContainer, "U_DBTab")

// ---- TFieldDefElement ----

TFieldDefElement* TFieldDefElement::Create(const std::string& name, char type, int16_t width,
                                           int16_t decimals) {
  TFieldDefElement* field = New<TFieldDefElement>();
  field->Name = name;
  field->FieldType = type;
  field->Width = width;
  field->Decimals = decimals;
  return field;
}

// A type without a case here, such as the 'F' that a source table can bring in, gives an empty
// text.
std::string TFieldDefElement::GetSQLType() const {
  switch (FieldType) {
    case 'C': return "char(" + std::to_string(Width) + ")";
    case 'D': return "date";
    case 'L': return "boolean";
    case 'N': return "decimal(" + std::to_string(Width) + "," + std::to_string(Decimals) + ")";
    default: return "";
  }
}

void TFieldDefElement::DescribeProperties(PropertyBuilder<TFieldDefElement>& b) {
  b.String("SQLType", &TFieldDefElement::GetSQLType, nullptr).StoredNever();
}

// ---- table creation ----

void CreateTable(const std::string& file_name, TEntity* fields) {
  std::vector<DbfFieldDef> defs;
  // A null entity counts as one without fields: the loop does not run and DbfTable::Create gets an
  // empty list.
  for (int i = 0; fields && i < fields->ElementsCount(); ++i) {
    TElement* child = fields->Get(i);
    // Children of other classes are passed over, which also makes the static_cast below valid.
    if (!child || !child->Is<TFieldDefElement>()) continue;
    const auto* f = static_cast<TFieldDefElement*>(child);
    // A float field of a source table is made as the numeric type it stands for.
    const char type = f->FieldType == 'F' ? 'N' : f->FieldType;
    defs.push_back({f->Name, type, f->Width, f->Decimals});
  }
  // The system's texts are Windows-1250, so are the tables it makes.
  DbfTable::Create(file_name, defs, kDbfLanguage1250);
}

void VytvorDBFDle(const std::string& definition, const std::string& table, bool& created) {
  created = false;
  const std::string ext = ExtractFileExt(definition);
  if (ext == ".DBF") {
    VytvorDBDleDBF(definition, table, created);
  } else if (ext == ".CRT") {
    VytvorDBDleCRT(definition, table, created);
  }
}

// A missing file, a path without a host form and a failed read all end as an empty list, so
// callers cannot tell them from an empty file.
std::vector<std::string> ReadTextFileLines(const std::string& path) {
  if (!FileExists(path)) return {};
  const std::optional<std::string> host = ToHostPath(path);
  if (!host) return {};
  try {
    const Bytes bytes = ReadWholeFile(*host);
    return SplitLines(std::string(bytes.begin(), bytes.end()));
  } catch (const Exception&) {
    return {};
  }
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// One ".CRT" line into a field; the error text when it is bad, empty when it is good.
std::string ParseCrtLine(const std::string& line, ElementPtr<TFieldDefElement>& field) {
  // The name starts in the first column. A line that begins with a blank therefore has an empty
  // name and is refused, while "CENA n ..." gives the name CENA and the type N.
  size_t pos = 0;
  while (pos < line.size() && !IsBlank(line[pos])) ++pos;
  const std::string name = line.substr(0, pos);
  if (name.empty()) return ": Spatne jmeno polozky, radek c.";
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  if (pos >= line.size()) return ": Spatny radek c.";
  const char type = AnsiUpperChar(line[pos]);
  // pos is still inside the line here, so pos + 1 is at most its size and substr gives an empty
  // text at worst.
  TCtiRadekClass reader(line.substr(pos + 1));
  const int32_t width = reader.DejInteger();
  const int32_t decimals = reader.DejInteger();
  // The range is checked while the numbers are still 32 bits wide; without it a width of 40000
  // would become -25536 in the cast to int16_t.
  if (reader.DosloKChybe() || width < INT16_MIN || width > INT16_MAX || decimals < INT16_MIN ||
      decimals > INT16_MAX)
    return ": Spatny radek c.";
  // 'F' is refused in a text definition, although CreateTable accepts it from a source table.
  if (type != 'C' && type != 'D' && type != 'L' && type != 'N')
    return ": Spatny typ polozky, radek c.";
  field.reset(TFieldDefElement::Create(name, type, static_cast<int16_t>(width),
                                       static_cast<int16_t>(decimals)));
  return {};
}

}  // namespace

void VytvorDBDleCRT(const std::string& definition, const std::string& table, bool& created) {
  created = false;
  if (definition.empty() || table.empty() || !FileExists(definition)) return;
  ElementPtr<TEntity> fields(New<TEntity>());
  const std::vector<std::string> lines = ReadTextFileLines(definition);
  bool has_cislo = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string trimmed = BezVnejsichMezer(line);
    // The test for an empty line has to come first, since it is what makes line[0] valid. The
    // marks '(', ';' and '{' count in the first column only.
    if (trimmed.empty() || line[0] == '(' || line[0] == ';' || line[0] == '{') continue;
    ElementPtr<TFieldDefElement> field;
    const std::string error = ParseCrtLine(line, field);
    if (!error.empty()) {
      // The error texts end where the line number belongs. Skipped lines are counted too, and i +
      // 1 makes the first line number 1.
      ShowError(ExtractFileName(definition) + error + std::to_string(i + 1));
      continue;
    }
    has_cislo = has_cislo || SameText(field->Name, "CISLO");
    // release() ends the smart pointer's hold, so the field is not freed at the end of this pass
    // while the entity refers to it.
    fields->AddElement(field.release());
  }
  // This comes before CISLO is added, so a file without one good line ends here. One good field of
  // another name becomes two with CISLO and makes a table; CISLO alone stays at one and does not.
  if (fields->ElementsCount() == 0) return;
  if (!has_cislo) fields->AddElement(TFieldDefElement::Create("CISLO", 'N', 6, 0));
  // A definition of nothing but the number makes no table, and says so.
  if (fields->ElementsCount() > 1) {
    CreateTable(table, fields.get());
    created = true;
  }
}

void VytvorDBDleDBF(const std::string& source, const std::string& table, bool& created) {
  created = false;
  if (source.empty() || table.empty() || !FileExists(source)) return;
  ElementPtr<TEntity> fields(New<TEntity>());
  {
    // The source's header is read by the table engine: up to its terminator, within its
    // header length and the file. The old table stays until the new one is complete.
    const auto dbf = DbfTable::Open(source, true);
    // The field data is copied into own elements, so nothing refers to the opened source once this
    // block ends. The source is let go before CreateTable writes, which matters when both names
    // mean the same file.
    for (const DbfFieldDef& f : dbf->Fields())
      fields->AddElement(TFieldDefElement::Create(f.Name, f.Type, static_cast<int16_t>(f.Width),
                                                  static_cast<int16_t>(f.Decimals)));
  }
  // No CISLO is added on this path, so the source itself has to have at least two fields.
  if (fields->ElementsCount() > 1) {
    CreateTable(table, fields.get());
    created = true;
  }
}

// ---- TMovedItemContainer ----

void TMovedItemContainer::DescribeProperties(PropertyBuilder<TMovedItemContainer>& b) {
  b.String("FileName", &TMovedItemContainer::GetFileName, &TMovedItemContainer::SetFileName);
}

// The name is kept even when the file cannot be read. The old pairs are freed first, so the
// container then is empty rather than holding pairs of another file.
void TMovedItemContainer::SetFileName(const std::string& file_name) {
  file_name_ = file_name;
  FreeAll();
  for (const std::string& line : ReadTextFileLines(file_name)) {
    const std::string trimmed = BezVnejsichMezer(line);
    size_t pos = 0;
    while (pos < trimmed.size() && !IsBlank(trimmed[pos])) ++pos;
    const std::string source = AnsiUpperCase(BezVnejsichMezer(trimmed.substr(0, pos)));
    // The target is all that follows the first word: "a b c" gives the pair A and "B C". A line of
    // one word has an empty target and is skipped.
    const std::string target = AnsiUpperCase(BezVnejsichMezer(trimmed.substr(pos)));
    if (source.empty() || target.empty()) continue;
    TSourTarNames* pair = New<TSourTarNames>();
    pair->Source = source;
    pair->Target = target;
    AddElement(pair);
  }
}

// Both getters go through this check, so an index out of range or a child of another class gives
// them an empty text.
TSourTarNames* TMovedItemContainer::Pair(int i) {
  if (i < 0 || i >= ElementsCount()) return nullptr;
  TElement* element = Get(i);
  return element && element->Is<TSourTarNames>() ? static_cast<TSourTarNames*>(element) : nullptr;
}

std::string TMovedItemContainer::GetSourceItem(int i) {
  TSourTarNames* pair = Pair(i);
  return pair ? pair->Source : std::string();
}

std::string TMovedItemContainer::GetTargetItem(int i) {
  TSourTarNames* pair = Pair(i);
  return pair ? pair->Target : std::string();
}

}  // namespace ulmar
