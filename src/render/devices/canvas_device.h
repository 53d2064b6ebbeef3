#pragma once
// The device on any platform canvas. Model points go through the view rotation (lines and
// polygons only) and the projection; lines and polygons are clipped to the page's clip
// rectangle before the canvas sees them. While the page's ClipActive is set, the canvas's
// clip rectangle is the page's, so that texts, rectangles, fills, pictures and pixels stay
// inside the rectangle being redrawn too.
#include <cstdint>
#include <vector>

#include "platform/canvas/canvas.h"
#include "render/devices/device.h"

namespace ulmar {

class TBorderBuffer;

class TCanvasDevice : public TDevice {
  ULMAR_CLASS(TCanvasDevice, TDevice)

  double TextAngle = 0;  // the last text orientation set

  TCanvas* GetCanvas() const { return canvas_; }
  // Not owned; a canvas sets up the page.
  virtual void SetCanvas(TCanvas* canvas);
  TPoint PenPosition() const { return pen_; }

  TBrush* GetBrush() override;
  TFont* GetFont() override;
  TPen* GetPen() override;
  TColor GetPixel(double x, double y) override;
  TCanvas* GetHandle() override { return canvas_; }
  void SetBrush(const TBrush& brush) override;
  void SetFont(const TFont& font) override;
  void SetPen(const TPen& pen) override;
  void SetPixel(double x, double y, TColor color) override;
  void SetVisible(bool) override {}
  int32_t GetTextColor() override;
  void SetTextColor(int32_t color) override;
  // Fills the page's clip rectangle (ClipActive) or the canvas's with the page colour.
  void Clear() override;
  void FillRect(const TDoubleRect& r) override;
  void FrameRect(const TDoubleRect& r) override;
  void SetTextOrientation(double angle) override;
  void LineTo(double x, double y) override;
  void MoveTo(double x, double y) override;
  void LineToDevice(int32_t x, int32_t y) override;
  void MoveToDevice(int32_t x, int32_t y) override;
  // Handed to the canvas at once when no line needs clipping first.
  void RowLinesToDevice(std::span<const Span> spans) override;
  void PrepareForPolyPolygon(TEntity* e, std::vector<TPoint>& points, std::vector<int32_t>& counts,
                             int32_t& bytes, int32_t& rings) override;
  // An open line: never rotated, clipped as a line into open pieces.
  void Polyline(TEntity* e) override;
  void Polygon(TEntity* e) override;
  void PolyPolygon(TEntity* e) override;
  // Handed to a canvas that keeps vectors, in the pixels LineTo would give, while the view
  // is not rotated and the glyph lies where no line needs clipping first.
  bool StrokeGlyph(std::span<const TModelStroke> strokes) override;
  void Rectangle(double x1, double y1, double x2, double y2) override;
  void TextOut(double x, double y, const std::string& s) override;
  void TextOutDevice(int32_t x, int32_t y, const std::string& s) override;
  int32_t TextHeight(const std::string& s) override;
  int32_t TextWidth(const std::string& s) override;
  double TextModelHeight(const std::string& s) override;
  double TextModelWidth(const std::string& s) override;
  void Draw(double x, double y, const TGraphic* g) override;
  void StretchDraw(double x, double y, double w, double h, int32_t sx, int32_t sy, int32_t sw,
                   int32_t sh, const TGraphic* g) override;
  void DrawDevice(int32_t x, int32_t y, const TGraphic* g) override;
  void StretchDrawDevice(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
                         int32_t sw, int32_t sh, const TGraphic* g) override;
  void Reset() override { Clear(); }
  // The page from the canvas: its rectangle and clip rectangle the canvas's clip rectangle,
  // its resolution the canvas's; the projection keeps centre and scale.
  void SetupPage(TElement* object) override;

  // The entity's points in pixels, each coordinate clamped to +-32000, consecutive equal
  // points once; no rotation and no clipping. Nothing for an entity above the size limit.
  bool FillBuffer(TEntity* e, std::vector<TPoint>& points);

protected:
  void BeforeDestruction() override;
  // The canvas clip follows the page's ClipActive; true when the canvas can be drawn on.
  bool Ready();
  // A pixel segment clipped to the page's clip rectangle while ClipActive, else to the
  // surface, then painted.
  void CanvasLine(TPoint from, TPoint to);
  // Whether CanvasLine paints the segment as it is, without clipping it first.
  bool Unclipped(TPoint from, TPoint to) const;
  // Paints a segment that lies inside: the canvas line from a to b.
  virtual void PaintLine(TPoint a, TPoint b);
  void MoveCanvas(TPoint p);
  TPoint Convert(double x, double y) const;
  void SetPenPosition(TPoint p) { pen_ = p; }

private:
  // The outer ring or a hole, converted (rotated when the view is) and clipped as a ring.
  std::vector<TPoint> RingPoints(TEntity* e, int32_t minPoints);
  void PrepareBuffer(TBorderBuffer& buffer, int32_t minPoints) const;

  TCanvas* canvas_ = nullptr;
  TBorderBuffer* buffer_ = nullptr;  // owned, reused for every ring
  TPoint pen_;
  bool clip_set_ = false;  // the canvas's clip rectangle is the page's
};

}  // namespace ulmar
