#pragma once
// A canvas that logs every drawing call with the state it was made in, for tests of
// renderers that check calls rather than pixels. It can pass the calls on to another canvas.
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"

namespace ulmar {

enum class CanvasOp {
  MoveTo,
  LineTo,
  Polyline,
  Polygon,
  PolyPolygon,
  Rectangle,
  Ellipse,
  FillRect,
  FrameRect,
  SetPixel,
  TextOut,
  Draw,
  StretchDraw
};
std::string_view CanvasOpName(CanvasOp op);

struct CanvasCall {
  CanvasOp Op = CanvasOp::MoveTo;
  std::vector<int> Args;       // coordinates and colours, in the order of the call
  std::vector<TPoint> Points;  // vertices of lines and polygons
  std::vector<int> Counts;     // ring sizes of PolyPolygon
  std::string Text;            // TextOut's text (Windows-1250)
  TSize GraphicSize;           // Draw and StretchDraw
  TPen Pen;
  TBrush Brush;
  TFont Font;
  TPoint PenPos;  // before the call
  TRect Clip;
  TPolyFillMode FillMode = pfAlternate;

  // "LineTo(10,20)", "Polygon[(0,0),(5,0),(5,5)]", "TextOut(1,2,\"abc\")".
  std::string ToString() const;
};

class RecordingCanvas : public TCanvas {
public:
  explicit RecordingCanvas(TSize surface, TCanvas* target = nullptr)
      : surface_(surface), target_(target) {}

  const std::vector<CanvasCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

  TSize SurfaceSize() const override { return surface_; }
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Polyline(std::span<const TPoint> points) override;
  void Polygon(std::span<const TPoint> points) override;
  void PolyPolygon(std::span<const TPoint> points, std::span<const int> counts) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void FillRect(const TRect& r) override;
  void FrameRect(const TRect& r) override;
  // The target's pixel; clNone without a target or outside the clip rectangle.
  TColor GetPixel(int x, int y) const override;
  void SetPixel(int x, int y, TColor color) override;
  void TextOut(int x, int y, std::string_view text) override;
  // Measured with the same fonts as the raster canvas.
  TSize TextExtent(std::string_view text) const override;
  void Draw(int x, int y, const TGraphic& graphic) override;
  void StretchDraw(const TRect& dest, const TGraphic& graphic,
                   const TRect& source = TRect{}) override;

  using TCanvas::Ellipse;
  using TCanvas::Rectangle;

private:
  CanvasCall& Record(CanvasOp op, std::initializer_list<int> args);
  // The target, brought to this canvas's state; nullptr without one.
  TCanvas* Target();

  TSize surface_;
  TCanvas* target_;
  std::vector<CanvasCall> calls_;
};

}  // namespace ulmar
