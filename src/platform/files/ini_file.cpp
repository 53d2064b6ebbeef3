/*
 * Treats an ini file as a list of lines and keeps none of it between calls: a read loads the file
 * anew, and a change loads it, edits the list and saves it whole. Each line holds its original
 * text beside its parsed meaning, so comments, blank lines and spacing outside the edited entry
 * survive a save. The integer, boolean and float methods go through ReadString and WriteString,
 * which settle lookup and placement for them.
 */
#include "platform/files/ini_file.h"

#include <limits>
#include <optional>

#include "platform/numbers/float_text.h"
#include "platform/streams/binary_io.h"
#include "platform/text/text_case.h"

namespace ulmar {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// One line of the file as it stands, with what it means.
struct Line {
  enum Kind { kOther, kSection, kKey };
  std::string text;
  Kind kind = kOther;
  std::string name;   // section or ident
  std::string value;  // ident's value as read: trimmed, unquoted
};

Line Parse(std::string text) {
  Line line;
  const std::string_view t = Trim(text);
  if (!t.empty() && t.front() == '[') {
    line.kind = Line::kSection;
    // In "[Main]" the bracket is at 5 and the name is the 4 characters after the first. Without a
    // closing bracket the rest of the line is the name.
    const size_t close = t.find(']');
    line.name =
        Trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
  } else if (!t.empty() && t.front() != ';') {
    const size_t eq = t.find('=');
    // A line without an equals sign stays kOther: it is kept on saving but no lookup finds it. The
    // first sign splits, so "a=b=c" gives the value "b=c".
    if (eq != std::string_view::npos) {
      line.kind = Line::kKey;
      line.name = Trim(t.substr(0, eq));
      std::string_view v = Trim(t.substr(eq + 1));
      // Takes off one pair of equal quotes, which is how a value keeps blanks at its ends. The
      // size check stops a lone quote from counting as both.
      if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
      }
      line.value = v;
    }
  }
  // Moved last, because t and the views cut from it look into text.
  line.text = std::move(text);
  return line;
}

// The lines of the file; a missing or unreadable file has none.
std::vector<Line> Load(const std::string& file_name) {
  std::vector<Line> lines;
  Bytes bytes;
  try {
    bytes = ReadWholeFile(file_name);
  } catch (const EStreamError&) {
    // An empty list makes reads fall back to their defaults and lets the first write create the
    // file.
    return lines;
  }
  const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = all.size();
    lines.push_back(Parse(std::string(all.substr(start, end - start))));
    // A CR LF pair is one line break, as is a CR or LF alone. A break at the end of the file adds
    // no empty line.
    if (end < all.size() && all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

void Save(const std::string& file_name, const std::vector<Line>& lines) {
  std::string text;
  for (const Line& line : lines) {
    text += line.text;
    // Each line ends in CR LF whatever it was read with, the last one included, so a save makes
    // the line breaks uniform.
    text += "\r\n";
  }
  try {
    WriteWholeFile(file_name, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  } catch (const EStreamError&) {
    throw EIniFileException("Unable to write to " + file_name);
  }
}

// Lines [begin, end) of the body of a section: from after its header to the next header.
struct Span {
  size_t begin;
  size_t end;
};

// Gives lines.size() for the last section, and header + 1 when the next header follows at once.
size_t BodyEnd(const std::vector<Line>& lines, size_t header) {
  size_t i = header + 1;
  while (i < lines.size() && lines[i].kind != Line::kSection) ++i;
  return i;
}

// Where a section name is repeated, the first one counts; lookups do not see keys under the later
// ones.
std::optional<Span> FindSection(const std::vector<Line>& lines, std::string_view section) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind == Line::kSection && AnsiSameText(lines[i].name, section)) {
      return Span{i + 1, BodyEnd(lines, i)};
    }
  }
  return std::nullopt;
}

// The result points into lines, so it is valid only while the caller keeps that vector unchanged.
// Of several equal idents the first wins.
const Line* FindKey(const std::vector<Line>& lines, std::string_view section,
                    std::string_view ident) {
  const auto body = FindSection(lines, section);
  if (!body) return nullptr;
  for (size_t i = body->begin; i < body->end; ++i) {
    if (lines[i].kind == Line::kKey && AnsiSameText(lines[i].name, ident)) return &lines[i];
  }
  return nullptr;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Refuses names and values that Parse would take apart differently: a line break would split the
// entry, a "]" would end the section name early, an "=" in the ident would move the split, and a
// leading "[" or ";" would make the line a header or a comment.
void CheckWritable(std::string_view section, std::string_view ident, std::string_view value) {
  const std::string_view id = Trim(ident);
  if (HasLineBreak(section) || HasLineBreak(ident) || HasLineBreak(value) ||
      section.find(']') != std::string_view::npos || id.empty() ||
      id.find('=') != std::string_view::npos || id.front() == '[' || id.front() == ';') {
    throw EIniFileException("Invalid ini entry: [" + std::string(section) + "] " +
                            std::string(ident));
  }
}

}  // namespace

std::string TIniFile::ReadString(std::string_view section, std::string_view ident,
                                 std::string_view default_value) const {
  const std::vector<Line> lines = Load(file_name_);
  const Line* key = FindKey(lines, section, ident);
  return key ? key->value : std::string(default_value);
}

void TIniFile::WriteString(std::string_view section, std::string_view ident,
                           std::string_view value) {
  CheckWritable(section, ident, value);
  std::vector<Line> lines = Load(file_name_);
  const auto body = FindSection(lines, section);
  if (!body) {
    // Sets the new section off with a blank line, unless the file is empty or already ends in one.
    if (!lines.empty() && !Trim(lines.back().text).empty()) lines.push_back(Parse(""));
    lines.push_back(Parse("[" + std::string(section) + "]"));
    lines.push_back(Parse(std::string(Trim(ident)) + "=" + std::string(value)));
    Save(file_name_, lines);
    return;
  }
  for (size_t i = body->begin; i < body->end; ++i) {
    Line& line = lines[i];
    if (line.kind == Line::kKey && AnsiSameText(line.name, ident)) {
      // The line is rebuilt, not patched: " Key = 1" written with 2 becomes "Key=2". Later
      // duplicates stay, but reads stop at this one.
      line = Parse(line.name + "=" + std::string(value));  // the ident keeps its spelling
      Save(file_name_, lines);
      return;
    }
  }
  // After the last line of the section that is not blank.
  size_t at = body->end;
  while (at > body->begin && Trim(lines[at - 1].text).empty()) --at;
  // With the body "a=1" and a blank line, the new entry goes between the two, so the gap before
  // the next header remains. In a section of blank lines only it lands right below the header.
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
               Parse(std::string(Trim(ident)) + "=" + std::string(value)));
  Save(file_name_, lines);
}

int32_t TIniFile::ReadInteger(std::string_view section, std::string_view ident,
                              int32_t default_value) const {
  const std::string text = ReadString(section, ident, "");
  int64_t value = 0;
  // Parsing into 64 bits shows 3000000000 to be out of range, so it gives the default instead of a
  // wrapped number.
  if (!TryStrToInt(text, value) || value < std::numeric_limits<int32_t>::min() ||
      value > std::numeric_limits<int32_t>::max()) {
    return default_value;
  }
  return static_cast<int32_t>(value);
}

void TIniFile::WriteInteger(std::string_view section, std::string_view ident, int32_t value) {
  WriteString(section, ident, IntToStr(value));
}

bool TIniFile::ReadBool(std::string_view section, std::string_view ident,
                        bool default_value) const {
  // Any number but 0 is true; a word such as "yes" is no number and gives the default.
  return ReadInteger(section, ident, default_value ? 1 : 0) != 0;
}

void TIniFile::WriteBool(std::string_view section, std::string_view ident, bool value) {
  WriteString(section, ident, value ? "1" : "0");
}

double TIniFile::ReadFloat(std::string_view section, std::string_view ident,
                           double default_value) const {
  const std::string text = ReadString(section, ident, "");
  double value = 0;
  // A missing key and an empty value look the same here, and both give the default.
  return !text.empty() && TryStrToFloat(text, value) ? value : default_value;
}

void TIniFile::WriteFloat(std::string_view section, std::string_view ident, double value) {
  WriteString(section, ident, FloatToStr(value));
}

std::vector<std::string> TIniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> idents;
  const std::vector<Line> lines = Load(file_name_);
  const auto body = FindSection(lines, section);
  if (!body) return idents;
  for (size_t i = body->begin; i < body->end; ++i) {
    // A line such as "=5" has a key without a name and is not listed.
    if (lines[i].kind != Line::kKey || lines[i].name.empty()) continue;
    bool seen = false;
    // Idents that differ only in letter case are listed once, in the spelling met first.
    for (const std::string& s : idents) seen = seen || AnsiSameText(s, lines[i].name);
    if (!seen) idents.push_back(lines[i].name);
  }
  return idents;
}

std::vector<std::string> TIniFile::ReadSections() const {
  std::vector<std::string> sections;
  // The loop keeps the loaded list alive until it ends, so line stays valid.
  for (const Line& line : Load(file_name_)) {
    if (line.kind != Line::kSection) continue;
    bool seen = false;
    for (const std::string& s : sections) seen = seen || AnsiSameText(s, line.name);
    if (!seen) sections.push_back(line.name);
  }
  return sections;
}

std::vector<std::string> TIniFile::ReadSectionValues(std::string_view section) const {
  std::vector<std::string> out;
  const std::vector<Line> lines = Load(file_name_);
  for (const std::string& ident : ReadSection(section)) {
    out.push_back(ident + "=" + FindKey(lines, section, ident)->value);
  }
  return out;
}

bool TIniFile::SectionExists(std::string_view section) const {
  // A header with no named keys below it counts as no section.
  return !ReadSection(section).empty();
}

bool TIniFile::ValueExists(std::string_view section, std::string_view ident) const {
  const std::vector<Line> lines = Load(file_name_);
  return FindKey(lines, section, ident) != nullptr;
}

void TIniFile::EraseSection(std::string_view section) {
  std::vector<Line> lines = Load(file_name_);
  bool changed = false;
  for (size_t i = 0; i < lines.size();) {
    if (lines[i].kind == Line::kSection && AnsiSameText(lines[i].name, section)) {
      // Removes the header with its body. i stays put, since the next header has moved to this
      // index and may bear the same name; unlike lookups, this reaches every section of that name.
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i),
                  lines.begin() + static_cast<std::ptrdiff_t>(BodyEnd(lines, i)));
      changed = true;
    } else {
      ++i;
    }
  }
  // Without a match nothing is written, so a missing file is not created.
  if (changed) Save(file_name_, lines);
}

void TIniFile::DeleteKey(std::string_view section, std::string_view ident) {
  std::vector<Line> lines = Load(file_name_);
  const auto body = FindSection(lines, section);
  if (!body) return;
  bool changed = false;
  // Goes backwards so that an erased line does not shift those still to be checked. All duplicates
  // in the section go; otherwise the next one would turn up in reads.
  for (size_t i = body->end; i-- > body->begin;) {
    if (lines[i].kind == Line::kKey && AnsiSameText(lines[i].name, ident)) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      changed = true;
    }
  }
  if (changed) Save(file_name_, lines);
}

}  // namespace ulmar
