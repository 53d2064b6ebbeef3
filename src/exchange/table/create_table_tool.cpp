/*
 * Collects field definitions from a script and makes a DBF table of them. Each NextFieldDef is
 * either kept as the name of a definition file or parsed and checked at once, and an accepted
 * field is added to the definitions entity. DoIt then creates the table, from the file if one was
 * named and otherwise from the collected fields. Both steps report through Error, and DoIt goes to
 * work only while it is below 1.
 */
#include "exchange/table/create_table_tool.h"

#include <vector>

#include "exchange/table/dbf_table.h"
#include "exchange/table/table_definitions.h"
#include "model/text/path_helpers.h"
#include "model/text/text_helpers.h"
#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TCreateTable, "procedure_tools")

namespace {

// The comma-separated values of a text, each trimmed.
std::vector<std::string> CommaValues(const std::string& text) {
  // Empty values are kept so that positions hold: "A,,5" gives three values and an empty text
  // gives one. For the last value the length passed to substr exceeds what is left, and substr
  // stops at the end of the text.
  std::vector<std::string> values;
  size_t from = 0;
  for (;;) {
    const size_t comma = text.find(',', from);
    values.push_back(BezVnejsichMezer(text.substr(from, comma - from)));
    if (comma == std::string::npos) return values;
    from = comma + 1;
  }
}

std::vector<DbfFieldDef> FieldsOf(TEntity* definitions) {
  // Children that are not field definitions are passed over.
  std::vector<DbfFieldDef> fields;
  for (int i = 0; i < definitions->ElementsCount(); ++i)
    if (auto* f = dynamic_cast<TFieldDefElement*>(definitions->Get(i)))
      fields.push_back({f->GetName(), f->FieldType, f->Width, f->Decimals});
  return fields;
}

// Expects an upper-case letter; SetNextFieldDef converts the type before asking.
bool IsFieldType(char type) { return type == 'C' || type == 'D' || type == 'L' || type == 'N'; }

}  // namespace

void TCreateTable::DescribeProperties(PropertyBuilder<TCreateTable>& b) {
  b.String("TableName", &TCreateTable::TableName, &TCreateTable::TableName);
  b.String("CRTFileName", &TCreateTable::CRTFileName, &TCreateTable::CRTFileName);
  b.String("NextFieldDef", nullptr, &TCreateTable::SetNextFieldDef).Command();
}

std::string TCreateTable::PositionalName(int n) {
  if (n == 0) return "TableName";
  // Every position after the first is another field definition, so a script can list as many
  // fields as it needs in one call.
  return n > 0 ? "NextFieldDef" : std::string();
}

TOwnerEntity* TCreateTable::GetDefinitions() {
  return HeldChild<TOwnerEntity>(definitions_, "DBF_Def");
}

void TCreateTable::SetNextFieldDef(const std::string& definition) {
  const std::string upper = AnsiUpperCase(definition);
  if (upper.find(".CRT") != std::string::npos || upper.find(".DBF") != std::string::npos) {
    CRTFileName = definition;
    return;
  }
  const std::vector<std::string> values = CommaValues(definition);
  // The type must not be empty, because its first character is read below.
  if (values.size() < 3 || values[1].empty()) {
    Error = 3;
    return;
  }
  // Only the first letter counts, so "char" is taken as C.
  const char type = AnsiUpperCase(values[1].substr(0, 1))[0];
  const int64_t width = StrToIntDef(values[2], 3);
  const int64_t decimals = values.size() > 3 ? StrToIntDef(values[3], 0) : 0;
  // The definition keeps 16 bits: a wider number would wrap into a valid one.
  const auto width16 = static_cast<int16_t>(width);
  const auto decimals16 = static_cast<int16_t>(decimals);
  // A width of 70000 narrows to 4464, no longer equals the 64-bit number and is refused. The field
  // is also checked alone here; a clash of names can only show in DoIt, over the whole list.
  if (!IsFieldType(type) || width != width16 || decimals != decimals16 ||
      !DbfFieldDefError({{values[0], type, width16, decimals16}}).empty()) {
    Error = 3;
    return;
  }
  GetDefinitions()->AddElement(TFieldDefElement::Create(values[0], type, width16, decimals16));
}

void TCreateTable::DoIt() {
  inherited::DoIt();
  if (Error < 1) {
    const std::string table = GetAbsolutePath(TableName);
    if (TableName.empty()) {
      Error = 1;
    } else if (!CRTFileName.empty()) {
      bool created = false;
      // A named definition file takes precedence: fields collected one by one are not used then.
      VytvorDBFDle(GetAbsolutePath(CRTFileName), table, created);
      // A definition of the one field CISLO counts as made, yet makes no table.
      if (!created || !FileExists(table)) Error = 2;
    } else if (GetDefinitions()->NoElements()) {
      Error = 1;
    } else if (!DbfFieldDefError(FieldsOf(GetDefinitions())).empty()) {
      Error = 3;  // two fields of one name
    } else {
      CreateTable(table, GetDefinitions());
    }
  }
  // Set on every path, so a script can read the outcome after a refused run as well.
  Result = IntToStr(Error);
}

}  // namespace ulmar
