#pragma once
// A glyph of a stroke font handed over whole: surfaces that keep vectors write each glyph
// once and then only place it, where a path of every stroke would cost far more.
#include <cstdint>
#include <span>

namespace ulmar {

// A pen move or line in the font's units.
struct TGlyphStroke {
  int8_t X = 0;
  int8_t Y = 0;
  bool Draw = false;  // a line to (X, Y); otherwise a move
};

// The font's point (x, y) lies at (X0 + Xx * x + Xy * y, Y0 + Yx * x + Yy * y): in model
// units on a device, in pixels on a canvas (pixel indices, as the canvas's integer points).
struct TStrokeGlyph {
  uint64_t Font = 0;  // equal for fonts of the same bytes
  uint8_t Code = 0;
  std::span<const TGlyphStroke> Strokes;  // begins with a move
  double Xx = 1, Yx = 0, Xy = 0, Yy = 1, X0 = 0, Y0 = 0;
};

}  // namespace ulmar
