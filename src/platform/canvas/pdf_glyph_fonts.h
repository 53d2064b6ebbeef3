#pragma once
// Stroke-font glyphs as Cairo user fonts for the PDF canvas: Cairo's PDF surface writes each
// font as Type 3 fonts, every glyph once, and the page then only names glyphs where a path
// of every stroke would be written again for each label. A glyph is its strokes in pixels
// from its first point, so that a page shows the pixels lines would have run through.
#include <map>
#include <span>

#include "platform/canvas/canvas.h"

struct _cairo_font_face;

namespace ulmar {

// A glyph ready to be shown: its font and index, and where its first point lies.
struct TPlacedGlyph {
  _cairo_font_face* Face = nullptr;
  unsigned long Index = 0;
  double X = 0, Y = 0;
};

class PdfGlyphFonts {
public:
  // How far from its first point a glyph may reach, in pixels: a font's extents, by which
  // Cairo bounds a run of its glyphs, must hold every glyph.
  static constexpr int kReach = 4096;

  PdfGlyphFonts() = default;
  PdfGlyphFonts(const PdfGlyphFonts&) = delete;
  PdfGlyphFonts& operator=(const PdfGlyphFonts&) = delete;
  ~PdfGlyphFonts();

  // The glyph of the strokes (the first a move) drawn by a pen `width` pixels wide, round
  // ended when wider than one as lines are; false for one reaching farther than kReach.
  bool Place(std::span<const TGlyphStroke> strokes, int width, TPlacedGlyph& placed);

  struct Font;  // what a user font draws from

private:
  std::map<int, _cairo_font_face*> faces_;  // by the pen's width
};

}  // namespace ulmar
