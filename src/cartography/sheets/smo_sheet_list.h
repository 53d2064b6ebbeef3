#pragma once
// The SMO-50 sheet list ("MAPLSMO.TXT"): a title line, then one sheet a line in columns that
// the first record fixes: column, row (two characters each), abbreviation (4), name (30).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ulmar {

struct TSmoSheetRecord {
  int32_t Col = 0;
  int32_t Row = 0;
  std::string Abbrev;
  std::string Name;
};

// Each record in file order, abbreviation and name as cut from their columns (blanks kept);
// blank lines are skipped. A column or row that is no integer raises EConvertError and ends
// the reading.
void ParseSmoSheetList(std::string_view text,
                       const std::function<void(const TSmoSheetRecord&)>& sheet);
void ReadSmoSheetList(const std::string& path,
                      const std::function<void(const TSmoSheetRecord&)>& sheet);

}  // namespace ulmar
