#pragma once
// The contents of a BGI stroked-font file after its 128-byte text header: the font header,
// the glyph offsets and widths, and the stroke commands. Every count and offset is checked
// against the bytes at hand, because font files come from outside.
#include <cstdint>
#include <optional>
#include <vector>

namespace ulmar {

struct TStrokeCommand {
  int8_t X = 0;
  int8_t Y = 0;
  bool Draw = false;  // a line to (X, Y); otherwise a move
};

class TBGIFontData {
public:
  static constexpr size_t kTextHeader = 128;
  static constexpr size_t kFontHeader = 16;

  // The data after the text header (the whole file without its first 128 bytes); none when
  // the header, the tables or the cap height do not hold.
  static std::optional<TBGIFontData> Parse(std::vector<uint8_t> data);

  uint8_t Count() const { return data_[1]; }
  uint8_t First() const { return data_[4]; }
  uint8_t Cap() const { return data_[8]; }
  bool HasGlyph(uint8_t code) const { return code >= First() && code - First() < Count(); }
  // A glyph that draws or advances: the codes between a font's letters may be empty.
  bool Shows(uint8_t code) const;
  // 0 for a code outside the font.
  uint8_t Width(uint8_t code) const;
  // The glyph's commands up to its end command, the next glyph's strokes or the end of the
  // data, whichever comes first; empty for a code outside the font.
  std::vector<TStrokeCommand> Strokes(uint8_t code) const;
  // Offset of the stroke definitions from the start of the font header.
  uint16_t StrokeStart() const { return static_cast<uint16_t>(data_[5] | data_[6] << 8); }

private:
  explicit TBGIFontData(std::vector<uint8_t> data) : data_(std::move(data)) {}
  uint16_t GlyphOffset(int index) const;

  std::vector<uint8_t> data_;
};

// Bits 0 to 6 of a byte as a 7-bit two's-complement number.
inline int8_t SevenBitValue(uint8_t b) {
  const int v = b & 0x7F;
  return static_cast<int8_t>(v & 0x40 ? v - 128 : v);
}

}  // namespace ulmar
