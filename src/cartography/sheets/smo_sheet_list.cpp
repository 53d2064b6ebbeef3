#include "cartography/sheets/smo_sheet_list.h"

#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"
#include "platform/streams/binary_io.h"

namespace ulmar {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

std::string_view Cut(std::string_view line, size_t from, size_t count) {
  return from < line.size() ? line.substr(from, count) : std::string_view();
}

std::string TrimRight(std::string_view s) {
  while (!s.empty() && (Blank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return std::string(s);
}

int32_t Field(std::string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  return static_cast<int32_t>(StrToInt(TrimRight(s)));
}

}  // namespace

void ParseSmoSheetList(std::string_view text,
                       const std::function<void(const TSmoSheetRecord&)>& sheet) {
  size_t colAt = 0, rowAt = 0;
  bool first = true;
  bool title = true;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (title) {
      title = false;
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // the line end
    if (TrimRight(line).empty()) continue;  // a trailing blank line is no record
    if (first) {
      first = false;
      colAt = 0;
      while (colAt < line.size() && Blank(line[colAt])) ++colAt;
      rowAt = colAt + 2;
      while (rowAt < line.size() && Blank(line[rowAt])) ++rowAt;
    }
    TSmoSheetRecord rec;
    rec.Col = Field(Cut(line, colAt, 2));
    rec.Row = Field(Cut(line, rowAt, 2));
    // As cut: sheet names are made of the abbreviation as the list pads it.
    rec.Abbrev = std::string(Cut(line, rowAt + 2, 4));
    rec.Name = std::string(Cut(line, rowAt + 6, 30));
    sheet(rec);
  }
}

void ReadSmoSheetList(const std::string& path,
                      const std::function<void(const TSmoSheetRecord&)>& sheet) {
  // The list is named in the system's own path form, resolved against the root directory.
  const Bytes bytes = ReadWholeFile(ToHostPath(path).value_or(path));
  ParseSmoSheetList(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                    sheet);
}

}  // namespace ulmar
