/*
 * Turns the lines of a tablet's configuration file into a TabletConfig without touching the port.
 * ParseTabletConfig takes lines by position: eight with settings, then up to six button lines. The
 * first character of the mode line chooses between a binary layout, read column by column with
 * ModeCursor, and a text template whose runs of letters mark the fields. Malformed numbers in a
 * binary mode line become 0 instead of ending the parse.
 */
#include "editing/tablet/tablet_config.h"

#include <cctype>

#include "model/text/line_reader.h"

namespace ulmar {
namespace {

// Unlike std::isdigit, this is defined for negative char values too.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The characters of a mode line, each spent when read.
class ModeCursor {
public:
  // Only a reference is kept, so the line must outlive the cursor.
  explicit ModeCursor(const std::string& line) : line_(line) {}
  char Next() { return position_ < line_.size() ? line_[position_++] : '\0'; }
  // The next `count` characters as a decimal number, 0 when they are not one.
  uint8_t Number(int count) {
    // All `count` characters are spent even after a bad one, so that later groups keep their
    // columns. "064" gives 64; "300" exceeds a byte and gives 0.
    int value = 0;
    bool valid = true;
    for (int i = 0; i < count; ++i) {
      const char c = Next();
      if (!IsDigit(c)) valid = false;
      value = value * 10 + (c - '0');
    }
    return valid && value <= 255 ? static_cast<uint8_t>(value) : 0;
  }
  // Spends the group's letter when it stands next; `optional` groups leave another character.
  bool Group(char letter, bool optional) {
    // Only the line's character is folded to upper case, so `letter` must be a capital. A required
    // group spends one character whether or not it matches.
    const char c = position_ < line_.size() ? line_[position_] : '\0';
    const bool found = std::toupper(static_cast<unsigned char>(c)) == letter;
    if (found || !optional) ++position_;
    return found;
  }
  std::string Rest() {
    const size_t end = line_.find('\'', position_);
    // Group can move position_ past the end, where substr would throw, hence the min. In that case
    // find returns npos and the subtraction is not reached.
    return line_.substr(std::min(position_, line_.size()),
                        end == std::string::npos ? std::string::npos : end - position_);
  }

private:
  const std::string& line_;
  size_t position_ = 1;
};

// The 1-based start of the first run of `c` and the first position after it.
void FieldOf(const std::string& text, char c, int32_t& start, int32_t& end) {
  const size_t at = text.find(c);
  if (at == std::string::npos) {
    start = end = 0;
    return;
  }
  // In "XXXXX,YYYYY,B" the X field gets 1 and 6, Y gets 7 and 12, B gets 13 and 14. A second run
  // of the same letter is ignored.
  size_t after = at;
  while (after < text.size() && text[after] == c) ++after;
  start = static_cast<int32_t>(at) + 1;
  end = static_cast<int32_t>(after) + 1;
}

int32_t IntegerOf(const std::string& line) {
  TCtiRadekClass reader(line);
  return reader.DejInteger();
}

// A button line: three quoted strings, one character between each.
bool ParseButtonLine(const std::string& line, char& button, std::string& action) {
  // Only an empty line gives false, which ends the button lines for the caller.
  if (line.empty()) return false;
  std::vector<std::string> parts;
  size_t at = 1;
  for (int i = 0; i < 3; ++i) {
    const size_t end = line.find('\'', at);
    parts.push_back(line.substr(std::min(at, line.size()),
                                end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    // In 'A','x','AddPoint' the first string ends at index 2, so the next one starts at 5.
    at = end + 3;  // the apostrophe, the separator and the next opening apostrophe
  }
  // A line whose first string is empty names no button.
  button = parts[0].empty() ? kNoButtonChar : parts[0][0];
  // The third string counts even without its closing apostrophe, because it was stored before that
  // check. The second is read past and not used.
  action = parts.size() == 3 ? parts[2] : std::string();
  return true;
}

}  // namespace

std::string QuotedValue(const std::string& line) {
  // substr(1) would throw on an empty line.
  if (line.empty()) return {};
  const size_t end = line.find('\'', 1);
  return line.substr(1, end == std::string::npos ? std::string::npos : end - 1);
}

std::string DecodeTabletEscapes(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '!') {
      out += '\x1b';
    } else if (c == '\\') {
      out += '\r';
    } else if (c == '#') {
      if (i + 3 >= text.size()) return {};
      int code = 0;
      for (size_t k = i + 1; k <= i + 3; ++k) {
        if (!IsDigit(text[k])) return {};
        code = code * 10 + (text[k] - '0');
      }
      // A code such as #256 fits no character and empties the result, just as missing digits do.
      if (code > 255) return {};
      out += static_cast<char>(code);
      i += 3;
    } else {
      out += c;
    }
  }
  return out;
}

// "B064P002T1028S2456A" gives SyncMask 64, ProximityMask 2, ButtonByte 1, ButtonMask 28, XByte 2,
// YByte 4, ByteCount 5, BitsPerByte 6 and LowFirst true. The groups are read strictly in this
// order.
TabletBinaryLayout ParseBinaryModeLine(const std::string& line, std::string& templateText) {
  TabletBinaryLayout layout;
  ModeCursor cursor(line);
  layout.SyncMask = cursor.Number(3);
  if (layout.SyncMask == 0) layout.SyncMask = 64;
  if (cursor.Group('P', false)) layout.ProximityMask = cursor.Number(3);
  if (cursor.Group('T', false)) {
    layout.ButtonByte = cursor.Number(1);
    layout.ButtonMask = cursor.Number(3);
  }
  if (cursor.Group('S', false)) {
    layout.XByte = cursor.Number(1);
    layout.YByte = cursor.Number(1);
    layout.ByteCount = cursor.Number(1);
    layout.BitsPerByte = cursor.Number(1);
    layout.LowFirst = std::toupper(static_cast<unsigned char>(cursor.Next())) == 'A';
  }
  // When an optional group is absent its character stays unread, so it can still open the next
  // group or the template.
  if (cursor.Group('F', true)) {
    layout.FirstByteMask = cursor.Number(3);
    layout.LastByteMask = cursor.Number(3);
  }
  if (cursor.Group('Z', true)) {
    layout.XSignByte = cursor.Number(1);
    layout.XSignMask = cursor.Number(3);
    layout.YSignByte = cursor.Number(1);
    layout.YSignMask = cursor.Number(3);
    // Without a Z group ActiveHigh keeps its default true; with one, only an "A" here keeps it so.
    layout.ActiveHigh = std::toupper(static_cast<unsigned char>(cursor.Next())) == 'A';
  }
  templateText = cursor.Rest();
  return layout;
}

std::optional<TabletConfig> ParseTabletConfig(const std::vector<std::string>& lines) {
  if (lines.size() < 8) return std::nullopt;
  TabletConfig config;
  config.CommPort = QuotedValue(lines[0]);
  config.BaudRate = IntegerOf(lines[1]);
  const std::string parity = QuotedValue(lines[2]);
  const char p = parity.empty()
                     ? '\0'
                     : static_cast<char>(std::toupper(static_cast<unsigned char>(parity[0])));
  if (p == 'E') config.Parity = 2;
  if (p == 'O') config.Parity = 1;
  config.DataBits = IntegerOf(lines[3]);
  // The file gives a count, the field holds a code: 1 becomes 0 and 2 stays 2. Any other count
  // leaves StopBits absent.
  const int32_t stop = IntegerOf(lines[4]);
  if (stop == 1) config.StopBits = 0;
  if (stop == 2) config.StopBits = 2;
  // The quotes come off before the escapes are decoded, so an apostrophe written as #039 does not
  // end the string.
  config.InitString = DecodeTabletEscapes(QuotedValue(lines[5]));
  const std::string& mode = lines[6];
  if (!mode.empty() && (mode[0] == 'B' || mode[0] == 'b')) {
    config.Binary = true;
    config.Layout = ParseBinaryModeLine(mode, config.Template);
    config.RecordLength = 10;
  } else {
    config.Template = QuotedValue(mode);
    FieldOf(config.Template, 'X', config.XStart, config.XEnd);
    FieldOf(config.Template, 'Y', config.YStart, config.YEnd);
    FieldOf(config.Template, 'B', config.BStart, config.BEnd);
    // A single "B" in the template makes the button one character; a run such as "BB" does not.
    config.ButtonIsChar = config.BStart > 0 && config.BEnd - config.BStart == 1;
    config.RecordLength = static_cast<int32_t>(config.Template.size());
  }
  config.Line8 = DecodeTabletEscapes(QuotedValue(lines[7]));
  // The first empty line ends the buttons; the remaining slots keep kNoButtonChar.
  for (size_t i = 0; i < 6 && 8 + i < lines.size(); ++i) {
    if (!ParseButtonLine(lines[8 + i], config.ButtonChars[i], config.Actions[i])) break;
  }
  return config;
}

}  // namespace ulmar
