#pragma once
// The tablet's configuration file: the port, its line settings, the initialisation string,
// the layout of the tablet's records and the button lines.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ulmar {

// The layout of a binary record; byte numbers count from 1 (the sync byte), 0 = absent.
struct TabletBinaryLayout {
  uint8_t SyncMask = 64;
  uint8_t ProximityMask = 0;
  uint8_t ButtonByte = 0;
  uint8_t ButtonMask = 0;
  uint8_t XByte = 0;
  uint8_t YByte = 0;
  uint8_t ByteCount = 0;
  uint8_t BitsPerByte = 0;
  bool LowFirst = false;
  uint8_t FirstByteMask = 0;
  uint8_t LastByteMask = 0;
  uint8_t XSignByte = 0;
  uint8_t XSignMask = 0;
  uint8_t YSignByte = 0;
  uint8_t YSignMask = 0;
  bool ActiveHigh = true;
  bool operator==(const TabletBinaryLayout&) const = default;
};

constexpr char kNoButtonChar = 27;

struct TabletConfig {
  std::string CommPort;
  int32_t BaudRate = 0;
  std::optional<uint8_t> Parity;  // absent: unchanged
  int32_t DataBits = 0;
  std::optional<uint8_t> StopBits;  // absent: unchanged
  std::string InitString;
  std::string Line8;  // stored only
  bool Binary = false;
  TabletBinaryLayout Layout;
  std::string Template;
  int32_t RecordLength = 0;
  // Text-mode fields, 1-based; End is the first position after the field (0: none).
  int32_t XStart = 0, XEnd = 0, YStart = 0, YEnd = 0, BStart = 0, BEnd = 0;
  bool ButtonIsChar = false;
  std::array<char, 6> ButtonChars{kNoButtonChar, kNoButtonChar, kNoButtonChar,
                                  kNoButtonChar, kNoButtonChar, kNoButtonChar};
  std::array<std::string, 6> Actions;
};

// The text of a quoted value: the line without its first character, up to the next
// apostrophe (the rest of the line without one).
std::string QuotedValue(const std::string& line);
// Decodes "!" (ESC), "#ddd" (the character of that decimal code) and "\" (CR); a "#" without
// three decimal digits behind it empties the whole string.
std::string DecodeTabletEscapes(const std::string& text);
// The binary layout of a mode line (its first character "B" or "b") and the template after it.
TabletBinaryLayout ParseBinaryModeLine(const std::string& line, std::string& templateText);

// The configuration of the file's lines; none when it has fewer than eight.
std::optional<TabletConfig> ParseTabletConfig(const std::vector<std::string>& lines);

}  // namespace ulmar
