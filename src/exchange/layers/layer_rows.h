#pragma once
// The editing actions of the layer-script editor on its rows, as plain functions. A row is a
// name=value text: the name is the part before the first "=", the value the part after it
// (a row without "=" is all name).
#include <optional>
#include <string>
#include <vector>

namespace ulmar {

using TLayerRows = std::vector<std::string>;

struct TLayerRow {
  std::string Name;
  std::string Value;
};
TLayerRow SplitLayerRow(const std::string& row);
std::string JoinLayerRow(const TLayerRow& row);

// The line a double click on a file adds: its kind by extension, the file's directory for a
// sister-format record file, else the whole name, without a trailing "\".
std::string LayerLineForFile(const std::string& file_name);
// Puts the line into the current row when it is empty, else into the first empty row below,
// else into a new last row; the row used.
int PutLayerLine(TLayerRows& rows, int current, const std::string& line);

// The row actions, each on one row's text.
std::string TogglePlusRow(const std::string& row);   // adds or removes the value's "+"
std::string WildcardRow(const std::string& row);     // "*" + the extension, "+" kept
std::string ShortenPathRow(const std::string& row);  // "+" kept + the file name
std::string ToggleBangRow(const std::string& row);   // "" -> "!", "!" <-> "-"
std::string ToggleMinusRow(const std::string& row);  // "" -> "-", "!" <-> "-"
std::string AtRow(const std::string& row);           // name "@"
std::string DruhRow(const std::string& row);         // name "!DRUH"
// "@COLOR=" + the colour chosen, or 0 when the dialog was cancelled.
std::string ColorRow(std::optional<int32_t> chosen);
// The colour the colour dialog starts with: the value as a whole number (0 when none).
int32_t ColorOfRow(const std::string& row);
std::string UseColorRow(const std::string& row);   // "@USECOLOR", TRUE <-> FALSE
std::string SymbolRow(const std::string& row);     // "@SYMBOL=0"
std::string UseSymbolRow(const std::string& row);  // "@USESYMBOL", TRUE <-> FALSE
std::string ConditionRow(const std::string& row);  // name "@CONDITION"

// The rows themselves; each gives the row that is current afterwards.
int InsertLayerRow(TLayerRows& rows, int current);
int DeleteLayerRow(TLayerRows& rows, int current);
int MoveLayerRowUp(TLayerRows& rows, int current);
int MoveLayerRowDown(TLayerRows& rows, int current);

}  // namespace ulmar
