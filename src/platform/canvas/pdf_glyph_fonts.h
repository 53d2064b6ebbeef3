#pragma once
// Stroke-font glyphs as Cairo user fonts for the PDF canvas: Cairo's PDF surface writes each
// font as a Type 3 font, every glyph once, and the page then only names glyphs where a path
// of every stroke would be written again for each label.
#include <array>
#include <cstdint>
#include <map>
#include <tuple>

#include "platform/canvas/stroke_glyph.h"

struct _cairo_font_face;

namespace ulmar {

// A glyph ready to be shown: its font, the font matrix and its origin, in pixels.
struct TPlacedGlyph {
  _cairo_font_face* Face = nullptr;
  std::array<double, 4> Matrix{};  // xx, yx, xy, yy
  double X = 0, Y = 0;
  uint8_t Code = 0;
};

class PdfGlyphFonts {
public:
  PdfGlyphFonts() = default;
  PdfGlyphFonts(const PdfGlyphFonts&) = delete;
  PdfGlyphFonts& operator=(const PdfGlyphFonts&) = delete;
  ~PdfGlyphFonts();

  // The glyph drawn by a pen `width` pixels wide (round ends when wider than one, as lines
  // are): false when it cannot be, for a map that flattens it, or when a font of the same
  // bytes showed other strokes for the code.
  bool Place(const TStrokeGlyph& glyph, int width, TPlacedGlyph& placed);

  struct Font;  // what a user font draws from

private:
  // The font's bytes, its shape (the map without its size and turn, in millionths) and the
  // pen relative to the size (in millionths), with the pen's ends.
  using Key = std::tuple<uint64_t, int64_t, int64_t, int64_t, int64_t, bool>;
  std::map<Key, _cairo_font_face*> faces_;
};

}  // namespace ulmar
