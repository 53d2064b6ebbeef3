/*
 * Checks the bytes of a stroke font once in Parse and then reads glyph widths and strokes straight
 * from them. The later methods rely on those checks for their table and offset reads.
 */
#include "render/strokes/bgi_font_data.h"

#include <limits>

namespace ulmar {

std::optional<TBGIFontData> TBGIFontData::Parse(std::vector<uint8_t> data) {
  // The size test comes first because the header accessors index the bytes directly.
  if (data.size() < kFontHeader || data[0] != '+') return std::nullopt;
  TBGIFontData font(std::move(data));
  const size_t count = font.Count();
  // Each glyph has a two-byte offset and a one-byte width: 100 glyphs end the tables at 16 + 300 =
  // 316.
  const size_t tables_end = kFontHeader + 3 * count;
  if (font.Cap() == 0 || tables_end > font.data_.size()) return std::nullopt;
  if (font.StrokeStart() < tables_end || font.StrokeStart() > font.data_.size())
    return std::nullopt;
  for (size_t i = 0; i < count; ++i) {
    if (font.StrokeStart() + size_t{font.GlyphOffset(static_cast<int>(i))} > font.data_.size())
      return std::nullopt;
  }
  return font;
}

uint16_t TBGIFontData::GlyphOffset(int index) const {
  const size_t at = kFontHeader + 2 * static_cast<size_t>(index);
  return static_cast<uint16_t>(data_[at] | data_[at + 1] << 8);
}

uint8_t TBGIFontData::Width(uint8_t code) const {
  if (!HasGlyph(code)) return 0;
  return data_[kFontHeader + 2 * size_t{Count()} + (code - First())];
}

std::vector<TStrokeCommand> TBGIFontData::Strokes(uint8_t code) const {
  std::vector<TStrokeCommand> commands;
  if (!HasGlyph(code)) return commands;
  const int index = code - First();
  const size_t begin = StrokeStart() + size_t{GlyphOffset(index)};
  // A glyph ends at the first offset of another glyph that lies after its own.
  size_t end = data_.size();
  for (int i = 0; i < Count(); ++i) {
    const size_t other = StrokeStart() + size_t{GlyphOffset(i)};
    if (other > begin && other < end) end = other;
  }
  // Commands are byte pairs; an odd last byte is ignored. 0x05 0x8A is a line to (5, 10), and 0x7F
  // as a coordinate is -1.
  for (size_t at = begin; at + 1 < end; at += 2) {
    const uint8_t b0 = data_[at];
    const uint8_t b1 = data_[at + 1];
    if (b0 == 0 && b1 == 0) break;
    commands.push_back({SevenBitValue(b0), SevenBitValue(b1), (b1 & 0x80) != 0});
  }
  return commands;
}

bool TBGIFontData::Shows(uint8_t code) const {
  if (!HasGlyph(code)) return false;
  // A space has a width but no lines, and still counts as shown.
  if (Width(code) > 0) return true;
  for (const TStrokeCommand& c : Strokes(code))
    if (c.Draw) return true;
  return false;
}

}  // namespace ulmar
