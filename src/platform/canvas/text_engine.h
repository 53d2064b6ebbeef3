#pragma once
// TrueType text for the canvases: faces matched by fontconfig (the desktop faces such as
// "Arial" resolve to their metric-compatible Liberation faces, DejaVu as the fallback),
// glyphs rendered monochrome by FreeType so that output is deterministic.
#include <string_view>

#include "platform/canvas/drawing_tools.h"
#include "platform/canvas/pixel_geometry.h"
#include "platform/canvas/span.h"

namespace ulmar {

// Glyphs above this em size are drawn at it: labels that scale with the zoom would otherwise
// ask for bitmaps of millions of pixels.
constexpr int kMaxGlyphPixels = 4096;

struct TextMetrics {
  int Width = 0;    // sum of the advances, no kerning
  int Ascent = 0;   // from the top of the cell to the baseline
  int Descent = 0;  // from the baseline to the bottom of the cell
  int Height() const { return Ascent + Descent; }
};

// Measures Windows-1250 text in a font, along its baseline (no rotation).
TextMetrics MeasureText(const TFont& font, std::string_view text);

// The text extent as the canvas reports it: the cell, with width and height swapped by a
// quarter turn and the bounding box of the turned cell at other escapements.
TSize RotatedExtent(const TFont& font, const TextMetrics& metrics);

struct TextSpans {
  SpanList Ink;   // glyph pixels, underline and strike-out in the font colour
  SpanList Cell;  // the text cell, for an opaque background
};

// Rasterises text whose cell has its top-left corner at (x, y), turned by the font's
// escapement about that corner, clipped to clip.
void RenderText(const TFont& font, std::string_view text, int x, int y, const TRect& clip,
                TextSpans& out);

// Receives the outlines of text in pixel coordinates (y down), for vector surfaces.
class TextOutlineSink {
public:
  virtual ~TextOutlineSink() = default;
  virtual void MoveTo(double x, double y) = 0;
  virtual void LineTo(double x, double y) = 0;
  virtual void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) = 0;
  virtual void ClosePath() = 0;
};

// The same text as RenderText, as the glyphs' outlines (hinted as the monochrome glyphs are),
// with underline and strike-out as closed bands; cell receives the four corners of the text
// cell (top-left, top-right, bottom-right, bottom-left).
void TextOutlines(const TFont& font, std::string_view text, int x, int y, TextOutlineSink& sink,
                  TPoint cell[4]);

}  // namespace ulmar
