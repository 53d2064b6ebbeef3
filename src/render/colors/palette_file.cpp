/*
 * Converts between palette text lines and colours, and moves whole files of such lines to and from
 * disk. Parsing and formatting work on one line at a time and touch no file. Reading reports
 * failure as an empty optional, while writing raises an exception.
 */
#include "render/colors/palette_file.h"

#include <algorithm>
#include <cstdio>

#include "model/text/text_helpers.h"
#include "platform/files/paths.h"
#include "platform/streams/binary_io.h"
#include "platform/streams/stream_errors.h"

namespace ulmar {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A whole number after blanks at pos; pos moves behind it.
bool ReadNumber(const std::string& line, size_t& pos, long& value) {
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  size_t start = pos;
  if (pos < line.size() && (line[pos] == '-' || line[pos] == '+')) ++pos;
  const size_t digits = pos;
  while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9') ++pos;
  // A sign without digits is no number. The position has already moved by then, which does no harm
  // because ReadPaletteLine gives up on the whole line.
  if (pos == digits) return false;
  // Longer numbers are clamped below anyway; keep the value in range while reading.
  long v = 0;
  // Capping at 1000 in each step keeps a digit string of any length from overflowing, and 1000 is
  // still far above the 63 that Scale allows.
  for (size_t i = digits; i < pos; ++i) v = std::min(v * 10 + (line[i] - '0'), 1000L);
  value = line[start] == '-' ? -v : v;
  return true;
}

uint8_t Scale(long component) {
  // 63 gives 252 + 3 = 255, 33 gives 135, and 32 stays at 128. Dividing by 4 in WritePaletteLine
  // brings each of them back to the number read.
  const long c = std::clamp(component, 0L, 63L) * 4;
  return static_cast<uint8_t>(c > 128 ? c + 3 : c);
}

}  // namespace

std::optional<TPaletteLine> ReadPaletteLine(const std::string& line) {
  size_t pos = 0;
  long r = 0, g = 0, b = 0;
  if (!ReadNumber(line, pos, r) || !ReadNumber(line, pos, g) || !ReadNumber(line, pos, b))
    return std::nullopt;
  // A number runs into a letter ("12a"): not three numbers.
  if (pos < line.size() && !IsBlank(line[pos])) return std::nullopt;
  return TPaletteLine{RGB(Scale(r), Scale(g), Scale(b)), line.substr(pos)};
}

std::string WritePaletteLine(TColor color, const std::string& name) {
  const uint32_t rgb = static_cast<uint32_t>(color);
  char numbers[32];
  // Integer division drops the two low bits: a component of 130 is written as 32 and read back as
  // 128.
  std::snprintf(numbers, sizeof numbers, "%3d %3d %3d", GetRValue(rgb) / 4, GetGValue(rgb) / 4,
                GetBValue(rgb) / 4);
  const bool ownBlank = !name.empty() && IsBlank(name[0]);
  return std::string(numbers) + (ownBlank ? "" : " ") + name;
}

std::optional<std::vector<std::string>> ReadPaletteFileLines(const std::string& fileName) {
  if (fileName.empty() || !FileExists(fileName)) return std::nullopt;
  const std::optional<std::string> host = ToHostPath(fileName);
  if (!host) return std::nullopt;
  Bytes bytes;
  try {
    bytes = ReadWholeFile(*host);
  } catch (const EStreamError&) {
    return std::nullopt;
  }
  return SplitLines(std::string(bytes.begin(), bytes.end()));
}

void WritePaletteFileLines(const std::string& fileName, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  const std::optional<std::string> host = ToHostPath(fileName);
  // A name with no host path raises the same kind of error as a failed creation, so callers need
  // no separate check.
  if (!host) throw EFCreateError("Cannot create file " + fileName);
  WriteWholeFile(*host, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

}  // namespace ulmar
