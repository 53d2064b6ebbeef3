/*
 * Cuts parameter and definition files into section heads, parameters and plain text, one line per
 * call. TCteniParametru splits the whole file at construction and remembers the last value; the
 * typed Dej...Parametr methods convert that value, so they must be called before the next line is
 * read. TCtiDefInfa works on the raw bytes with one line already read, so its position lies behind
 * the line it hands out next.
 */
#include "render/params/parameter_reader.h"

#include "model/text/line_reader.h"
#include "model/text/text_helpers.h"
#include "platform/files/paths.h"
#include "platform/streams/binary_io.h"
#include "platform/text/text_case.h"

namespace ulmar {

namespace {

// Counted from the '=' before trimming, so leading blanks use up part of it.
constexpr size_t kMaxValue = 250;
constexpr size_t kMaxDefLine = 255;

bool IsBlank(char c) { return c == ' ' || c == '\0'; }

std::string UpperTrim(const std::string& s) { return AnsiUpperCase(TrimParameterLine(s)); }

}  // namespace

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path) {
  const std::optional<std::string> host = ToHostPath(path);
  if (!host) return std::nullopt;
  try {
    return ReadWholeFile(*host);
  } catch (const EFOpenError&) {
    return std::nullopt;
  }
}

std::string TrimParameterLine(const std::string& line) {
  size_t from = 0;
  size_t to = line.size();
  while (from < to && IsBlank(line[from])) ++from;
  while (to > from && IsBlank(line[to - 1])) --to;
  return line.substr(from, to - from);
}

TCteniParametru::TCteniParametru(const std::string& file_name, bool& ok) {
  ok = false;
  if (file_name.empty()) {
    parameter_error_ = 1;
    return;
  }
  const std::optional<Bytes> bytes = ReadFileBytes(file_name);
  // A file that cannot be opened leaves the parameter error clear, unlike an empty name.
  if (!bytes) return;
  open_ = true;
  lines_ = SplitLines(std::string(bytes->begin(), bytes->end()));
  ok = !lines_.empty();
}

void TCteniParametru::DejRadek(bool& is_parameter, bool& is_section, bool& end, std::string& name,
                               std::string& value) {
  is_parameter = false;
  is_section = false;
  name.clear();
  value.clear();
  // With three lines, end is false for indexes 0 and 1 and true for 2, where next_ then stays.
  end = lines_.empty() || next_ + 1 >= lines_.size();
  if (lines_.empty()) return;
  const std::string line = TrimParameterLine(lines_[next_]);
  if (!end) ++next_;
  // Blank and comment lines set neither flag and leave last_value_ from the earlier line.
  if (line.empty() || line[0] == ';') return;
  if (line[0] == '[') {
    size_t close = line.find(']', 1);
    std::string head =
        UpperTrim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    // A head may hold one inner pair of brackets: for "[A[1]B]" the first ']' yields "A[1", and
    // the part up to the next ']' completes it to "A[1]B".
    if (head.find('[') != std::string::npos && close != std::string::npos) {
      const size_t next_close = line.find(']', close + 1);
      head += ']';
      head += UpperTrim(line.substr(
          close + 1, next_close == std::string::npos ? std::string::npos : next_close - close - 1));
    }
    is_section = true;
    value = head;
    last_value_ = head;
    return;
  }
  is_parameter = true;
  const size_t eq = line.find('=');
  // Without '=' the value is empty, so DejBooleanParametr returns false for such a line.
  if (eq == std::string::npos) {
    name = AnsiUpperCase(line);
  } else {
    name = UpperTrim(line.substr(0, eq));
    value = TrimParameterLine(line.substr(eq + 1, kMaxValue));
  }
  last_value_ = value;
}

bool TCteniParametru::Next(Line& line) {
  if (at_end_) return false;
  // at_end_ is set along with the last line, which is still delivered; the following call returns
  // false.
  DejRadek(line.is_parameter, line.is_section, at_end_, line.name, line.value);
  return true;
}

void TCteniParametru::SkipBlock() {
  Line l;
  while (Next(l)) {
    if (!l.is_section) continue;
    if (l.value == "END") return;
    // Any head other than END opens a nested block, whose own END must be consumed here or it
    // would close the outer one. The end of the file stops all levels.
    SkipBlock();
  }
}

bool TCteniParametru::DejBooleanParametr() const {
  if (last_value_.empty()) return false;
  // Only the first character counts, in either case.
  switch (AnsiUpperChar(last_value_[0])) {
    case '1':
    case 'A':
    case 'J':
    case 'T':
    case 'Y': return true;
    default: return false;
  }
}

int32_t TCteniParametru::DejLongIntParametr() {
  TCtiRadekClass reader(last_value_);
  const int32_t v = reader.DejLongInt();
  // Each numeric conversion overwrites the error flag, so BylaChybaParametru has to be asked
  // before the next one.
  parameter_error_ = reader.DosloKChybe() ? 1 : 0;
  return parameter_error_ ? 0 : v;
}

double TCteniParametru::DejRealParametr() {
  TCtiRadekClass reader(last_value_);
  const double v = reader.DejReal();
  parameter_error_ = reader.DosloKChybe() ? 1 : 0;
  return parameter_error_ ? 0 : v;
}

long double TCteniParametru::DejExtendedParametr() {
  TCtiRadekClass reader(last_value_);
  const long double v = reader.DejExtended();
  parameter_error_ = reader.DosloKChybe() ? 1 : 0;
  return parameter_error_ ? 0 : v;
}

TCtiDefInfa::TCtiDefInfa(const std::string& file_name, bool& ok) : file_name_(file_name) {
  ok = false;
  std::optional<Bytes> bytes = ReadFileBytes(file_name);
  if (!bytes) {
    error_ = true;
    return;
  }
  bytes_ = std::move(*bytes);
  open_ = true;
  ok = !bytes_.empty();
  // Fills the look-ahead, without which the first DejRadek would return an empty line.
  if (ok) NactiRadek();
}

void TCtiDefInfa::NactiRadek() {
  line_.clear();
  while (!AtEnd()) {
    const char c = static_cast<char>(bytes_[static_cast<size_t>(position_++)]);
    // CR ends a line and takes a directly following LF with it; any other LF is skipped without
    // ending the line.
    if (c == '\r') {
      if (!AtEnd() && bytes_[static_cast<size_t>(position_)] == '\n') ++position_;
      return;
    }
    if (c != '\n') line_ += c;
  }
}

void TCtiDefInfa::DejRadek(bool& is_section, bool& end, std::string& text) {
  is_section = false;
  text.clear();
  // Tested before reading ahead, so it tells whether anything follows the pending line.
  end = AtEnd();
  const std::string line = TrimParameterLine(line_);
  if (!end) NactiRadek();
  if (line.empty() || line[0] == ';') return;
  if (line[0] == '[') {
    // "[Size 10 20]" gives the keyword SIZE and the text "10 20"; the keyword stays until the next
    // section line.
    size_t i = 1;
    std::string keyword;
    while (i < line.size() && line[i] != ' ' && line[i] != ']') keyword += line[i++];
    keyword_ = AnsiUpperCase(keyword);
    const size_t close = line.find(']', i);
    text = TrimParameterLine(
        line.substr(i, close == std::string::npos ? std::string::npos : close - i));
    is_section = true;
    return;
  }
  text = line.substr(0, kMaxDefLine);
}

}  // namespace ulmar
