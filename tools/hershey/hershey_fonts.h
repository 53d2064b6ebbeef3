#pragma once
// Stroke fonts of the system's own, made from the public-domain Hershey fonts: a Hershey
// font file (".jhf") is read and written as a BGI stroked font for one code page, the Czech
// letters composed from their base letters and accents where Hershey has none, and a
// degree sign beside them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ulmar::hershey {

struct Point {
  int X = 0;
  int Y = 0;  // down, as Hershey counts
};

struct Glyph {
  int Left = 0;
  int Right = 0;
  std::vector<std::vector<Point>> Strokes;  // pen-down runs
};

// The glyphs of a ".jhf" text in file order (a glyph may run over several lines); none
// when a glyph's count does not fit the text.
std::optional<std::vector<Glyph>> ParseJhf(const std::string& text);

// The code pages of the font files: ".CHR" ASCII, ".LVF" CP852, ".KVF" Kamenický.
enum class FontCodePage { kIbm, kLatin2, kKamenicky };

// The whole ".CHR"/".LVF"/".KVF" file for glyphs 32..126 in ASCII order; empty when a
// coordinate does not fit the format's seven bits.
std::vector<uint8_t> WriteBgiFont(const std::vector<Glyph>& ascii, FontCodePage page);

// A point-symbol font: the drawn glyphs in file order, each once, as characters 1, 2, ...,
// centred on the origin as Hershey draws them (a symbol stands on its point); the cap height
// is that of the tallest glyph, so a symbol's size in "Fonty.txt" is that one's. Empty when
// there is no glyph or a coordinate does not fit.
std::vector<uint8_t> WriteBgiSymbolFont(const std::vector<Glyph>& glyphs);

}  // namespace ulmar::hershey
