#pragma once
// The software rasteriser: draws into a 24-bit bitmap with the platform's pixel rules.
#include "platform/canvas/canvas.h"
#include "platform/canvas/polygon_fill.h"
#include "platform/canvas/span.h"
#include "platform/canvas/wide_line.h"

namespace ulmar {

class RasterCanvas : public TCanvas {
public:
  explicit RasterCanvas(TBitmap& surface) : surface_(surface) {}

  TBitmap& Surface() { return surface_; }
  TSize SurfaceSize() const override { return {surface_.Width(), surface_.Height()}; }

  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  // A solid one-pixel pen paints the clipped spans at once.
  void RowLines(std::span<const Span> spans) override;
  void Polyline(std::span<const TPoint> points) override;
  void Polygon(std::span<const TPoint> points) override;
  void PolyPolygon(std::span<const TPoint> points, std::span<const int> counts) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void FillRect(const TRect& r) override;
  void FrameRect(const TRect& r) override;
  TColor GetPixel(int x, int y) const override;
  void SetPixel(int x, int y, TColor color) override;
  void TextOut(int x, int y, std::string_view text) override;
  TSize TextExtent(std::string_view text) const override;
  void Draw(int x, int y, const TGraphic& graphic) override;
  void StretchDraw(const TRect& dest, const TGraphic& graphic,
                   const TRect& source = TRect{}) override;

  using TCanvas::Ellipse;
  using TCanvas::Rectangle;

private:
  // How a set of spans is painted: a colour through a pen mode, optionally through the
  // 8x8 pattern of a hatch brush (transparent between its lines).
  struct Ink {
    uint32_t rgb = 0;
    TPenMode mode = pmCopy;
    TBrushStyle pattern = bsSolid;
  };
  Ink PenInk() const;
  bool BrushInk(Ink& ink, bool with_pen_mode) const;
  void Paint(const SpanList& spans, const Ink& ink);
  bool PenDraws() const;
  bool WidePen() const;
  // The outline of a chain of points, closed or open, with the current pen.
  void Stroke(std::span<const TPoint> points, bool closed);
  void Fill(std::span<const TPoint> points, std::span<const int> counts);

  TBitmap& surface_;
  int64_t dash_phase_ = 0;  // steps of the styled pattern since the last MoveTo
  SpanList spans_;
  std::vector<Segment> segments_;
  PolygonFiller filler_;
};

}  // namespace ulmar
