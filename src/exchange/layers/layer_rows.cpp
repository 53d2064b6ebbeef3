/*
 * Edits layer-script rows as plain text. The functions for one row split it at the first "=",
 * change the name or the value, and join the halves into a new string. The functions for the whole
 * list change the vector in place and return the index that should be current next, so a caller
 * must replace its old index with the result.
 */
#include "exchange/layers/layer_rows.h"

#include <algorithm>
#include <utility>

#include "exchange/layers/layer_kinds.h"
#include "model/text/number_text.h"
#include "model/text/text_helpers.h"
#include "platform/numbers/float_text.h"
#include "platform/text/file_name_text.h"
#include "platform/text/text_case.h"

namespace ulmar {
namespace {

bool Empty(const std::string& row) { return row.empty(); }

std::string WithName(const std::string& row, const std::string& name) {
  TLayerRow r = SplitLayerRow(row);
  r.Name = name;
  return JoinLayerRow(r);
}

// Changes just the first character, so "!DRUH" becomes "-DRUH" and back; a name that begins with
// another character stays as it is. The two public toggles differ in the sign they give an empty
// name.
std::string ToggleSign(const std::string& row, char empty_sign) {
  TLayerRow r = SplitLayerRow(row);
  if (r.Name.empty())
    r.Name = std::string(1, empty_sign);
  else if (r.Name[0] == '!')
    r.Name[0] = '-';
  else if (r.Name[0] == '-')
    r.Name[0] = '!';
  return JoinLayerRow(r);
}

std::string ToggleTrue(const std::string& row, const std::string& name) {
  TLayerRow r = SplitLayerRow(row);
  r.Name = name;
  // Anything but "TRUE" in some letter case, an empty value included, turns into "TRUE".
  r.Value = UpperCase(r.Value) == "TRUE" ? "FALSE" : "TRUE";
  return JoinLayerRow(r);
}

bool InRange(const TLayerRows& rows, int i) { return i >= 0 && i < static_cast<int>(rows.size()); }

}  // namespace

TLayerRow SplitLayerRow(const std::string& row) {
  const size_t eq = row.find('=');
  // Such a row gains the sign when joined again: "abc" comes back as "abc=".
  if (eq == std::string::npos) return {row, ""};
  // Later "=" signs stay in the value: "@CONDITION=A=1" splits into "@CONDITION" and "A=1".
  return {row.substr(0, eq), row.substr(eq + 1)};
}

std::string JoinLayerRow(const TLayerRow& row) { return row.Name + "=" + row.Value; }

std::string LayerLineForFile(const std::string& file_name) {
  const std::string ext = UpperCase(ExtractFileExt(file_name));
  // For "C:\data\a.lin" the value is the directory, and the line becomes "LIN=C:\data";
  // "C:\data\a.shp" keeps its file name and gives "ARE=C:\data\a.shp".
  std::string value = FenraLayer(ext) ? ExtractFilePath(file_name) : file_name;
  if (!value.empty() && value.back() == '\\') value.pop_back();
  return LayerTypeForExt(ext) + "=" + value;
}

// Rows above the current one are not looked at, even when they are empty. A negative index starts
// the search at the top, and one past the end leads straight to appending.
int PutLayerLine(TLayerRows& rows, int current, const std::string& line) {
  if (current < 0) current = 0;
  for (int i = current; i < static_cast<int>(rows.size()); ++i)
    if (Empty(rows[size_t(i)])) {
      rows[size_t(i)] = line;
      return i;
    }
  rows.push_back(line);
  return static_cast<int>(rows.size()) - 1;
}

std::string TogglePlusRow(const std::string& row) {
  TLayerRow r = SplitLayerRow(row);
  r.Value = !r.Value.empty() && r.Value[0] == '+' ? r.Value.substr(1) : "+" + r.Value;
  return JoinLayerRow(r);
}

std::string WildcardRow(const std::string& row) {
  TLayerRow r = SplitLayerRow(row);
  const bool plus = !r.Value.empty() && r.Value[0] == '+';
  // The directory is dropped along with the name: "LIN=+maps\a.lin" becomes "LIN=+*.lin". The "+"
  // is cut off before the extension is taken and then put back.
  r.Value = std::string(plus ? "+" : "") + "*" + ExtractFileExt(plus ? r.Value.substr(1) : r.Value);
  return JoinLayerRow(r);
}

std::string ShortenPathRow(const std::string& row) {
  TLayerRow r = SplitLayerRow(row);
  const bool plus = !r.Value.empty() && r.Value[0] == '+';
  r.Value = std::string(plus ? "+" : "") + ExtractFileName(plus ? r.Value.substr(1) : r.Value);
  return JoinLayerRow(r);
}

std::string ToggleBangRow(const std::string& row) { return ToggleSign(row, '!'); }
std::string ToggleMinusRow(const std::string& row) { return ToggleSign(row, '-'); }
std::string AtRow(const std::string& row) { return WithName(row, "@"); }
std::string DruhRow(const std::string& row) { return WithName(row, "!DRUH"); }

std::string ColorRow(std::optional<int32_t> chosen) {
  return "@COLOR=" + IntToStr(chosen.value_or(0));
}

int32_t ColorOfRow(const std::string& row) {
  return StrToLongInt(BezVnejsichMezer(SplitLayerRow(row).Value));
}

std::string UseColorRow(const std::string& row) { return ToggleTrue(row, "@USECOLOR"); }
std::string SymbolRow(const std::string&) { return "@SYMBOL=0"; }
std::string UseSymbolRow(const std::string& row) { return ToggleTrue(row, "@USESYMBOL"); }
std::string ConditionRow(const std::string& row) { return WithName(row, "@CONDITION"); }

int InsertLayerRow(TLayerRows& rows, int current) {
  // An index outside the list, such as -1 for no current row, means insertion at the end.
  if (!InRange(rows, current)) current = static_cast<int>(rows.size());
  rows.insert(rows.begin() + current, std::string());
  return current;
}

int DeleteLayerRow(TLayerRows& rows, int current) {
  if (!InRange(rows, current)) return current;
  // The last remaining row is emptied instead of erased, so deleting never leaves the list without
  // a row.
  if (rows.size() == 1) {
    rows[0].clear();
    return 0;
  }
  rows.erase(rows.begin() + current);
  // After the bottom row goes, the new bottom row becomes current: deleting index 2 of three rows
  // gives 1.
  return std::min(current, static_cast<int>(rows.size()) - 1);
}

int MoveLayerRowUp(TLayerRows& rows, int current) {
  if (!InRange(rows, current) || current == 0) return current;
  std::swap(rows[size_t(current)], rows[size_t(current - 1)]);
  return current - 1;
}

int MoveLayerRowDown(TLayerRows& rows, int current) {
  if (!InRange(rows, current) || current + 1 >= static_cast<int>(rows.size())) return current;
  std::swap(rows[size_t(current)], rows[size_t(current + 1)]);
  return current + 1;
}

}  // namespace ulmar
