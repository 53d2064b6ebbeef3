#pragma once
// The drawing surface that devices, editors and printing draw on, with the platform's pixel
// rules. RasterCanvas draws into a bitmap, RecordingCanvas logs the calls.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/canvas/bitmap.h"
#include "platform/canvas/drawing_tools.h"
#include "platform/canvas/pixel_geometry.h"
#include "platform/canvas/span.h"

namespace ulmar {

// Polygon fill modes with the platform's values.
enum TPolyFillMode : uint8_t { pfAlternate = 1, pfWinding = 2 };

// A straight line in pixels of the surface, at any fraction of a pixel: (0, 0) is the top
// left corner of the top left pixel.
struct TVectorLine {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// A pen move or line of a stroke font's glyph, in pixels of the surface.
struct TGlyphStroke {
  TPoint At;
  bool Draw = false;  // a line to At; otherwise a move
};

class TCanvas {
public:
  TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;
  virtual ~TCanvas() = default;

  // The canvas's own drawing tools, changed in place; each operation reads them anew.
  TPen& Pen() { return pen_; }
  TBrush& Brush() { return brush_; }
  TFont& Font() { return font_; }
  const TPen& Pen() const { return pen_; }
  const TBrush& Brush() const { return brush_; }
  const TFont& Font() const { return font_; }

  TPoint PenPos() const { return pen_pos_; }
  TPolyFillMode PolyFillMode() const { return fill_mode_; }
  void SetPolyFillMode(TPolyFillMode mode) { fill_mode_ = mode; }

  // Device resolution in pixels per inch: 96 on screen, the printer's on a print page.
  int LogPixelsX() const { return log_pixels_x_; }
  int LogPixelsY() const { return log_pixels_y_; }
  void SetLogPixels(int x, int y);

  virtual TSize SurfaceSize() const = 0;
  // The clip rectangle, the whole surface unless set; every primitive honours it.
  TRect ClipRect() const;
  void SetClipRect(const TRect& clip) { clip_ = clip; }
  void ResetClipRect() { clip_.reset(); }

  virtual void MoveTo(int x, int y);
  // Draws from the pen position up to, not including, (x, y); the pen position moves there.
  virtual void LineTo(int x, int y) = 0;
  // Each span as MoveTo(X0, Y) then LineTo(X1, Y), X0 < X1: the rows of a fill drawn with
  // the pen in one call.
  virtual void RowLines(std::span<const Span> spans);
  virtual void Polyline(std::span<const TPoint> points) = 0;
  virtual void Polygon(std::span<const TPoint> points) = 0;
  // Rings one after another in points, their vertex counts in counts; closed implicitly.
  virtual void PolyPolygon(std::span<const TPoint> points, std::span<const int> counts) = 0;
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  // In the brush, not affected by the pen mode; an empty or inverted rectangle draws nothing.
  virtual void FillRect(const TRect& r) = 0;
  virtual void FrameRect(const TRect& r) = 0;
  virtual TColor GetPixel(int x, int y) const = 0;  // clNone outside the clip rectangle
  virtual void SetPixel(int x, int y, TColor color) = 0;
  // (x, y) is the top-left corner of the text cell; the brush fills the cell unless clear.
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  virtual TSize TextExtent(std::string_view text) const = 0;
  int TextWidth(std::string_view text) const { return TextExtent(text).cx; }
  int TextHeight(std::string_view text) const { return TextExtent(text).cy; }
  virtual void Draw(int x, int y, const TGraphic& graphic) = 0;
  // Nearest neighbour; source is a sub-rectangle of the graphic, the whole one when empty.
  virtual void StretchDraw(const TRect& dest, const TGraphic& graphic,
                           const TRect& source = TRect{}) = 0;

  // Whether the surface keeps vectors (paper): hatches are then laid as lines, not by rows
  // of pixels.
  virtual bool KeepsVectors() const { return false; }
  // Lines `width` pixels wide with square ends, in one colour, inside the rings (vertex
  // coordinates at pixel centres, even-odd). Only surfaces that keep vectors draw them.
  virtual void ClippedLines(std::span<const TPoint> points, std::span<const int> counts,
                            std::span<const TVectorLine> lines, double width, TColor color) {
    (void)points, (void)counts, (void)lines, (void)width, (void)color;
  }
  // A stroke font's glyph in the pen, its first stroke a move, as MoveTo and LineTo would
  // draw it. A surface that keeps vectors may draw it whole and return true; false leaves
  // the strokes to the caller, who draws them as lines, as on every other surface.
  virtual bool StrokeGlyph(std::span<const TGlyphStroke> strokes) {
    (void)strokes;
    return false;
  }

  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }

protected:
  void SetPenPosition(TPoint p) { pen_pos_ = p; }

private:
  TPen pen_;
  TBrush brush_;
  TFont font_;
  TPoint pen_pos_;
  TPolyFillMode fill_mode_ = pfAlternate;
  int log_pixels_x_ = 96;
  int log_pixels_y_ = 96;
  std::optional<TRect> clip_;
};

}  // namespace ulmar
