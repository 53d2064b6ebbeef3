/*
 * Shapes become horizontal spans cut to ClipRect, which are then painted through an ink of colour,
 * pen mode and pattern; pictures and single pixels go straight to the surface. The interior is
 * painted before the outline. spans_ is shared scratch space, so each step clears it, fills it and
 * paints it before another step may use it. The pen position and dash_phase_ carry over from one
 * LineTo to the next.
 */
#include "platform/canvas/raster_canvas.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/canvas/ellipse.h"
#include "platform/canvas/int_math.h"
#include "platform/canvas/line_stepping.h"
#include "platform/canvas/span_painter.h"
#include "platform/canvas/text_engine.h"

namespace ulmar {

namespace {

// Rows of a rectangle given in wide coordinates, clipped; empty when outside. Emptiness is
// decided before narrowing: an edge beyond the 32-bit range must not wrap onto the surface.
TRect ClipWide(int64_t l, int64_t t, int64_t r, int64_t b, const TRect& clip) {
  l = std::max<int64_t>(l, clip.Left);
  t = std::max<int64_t>(t, clip.Top);
  r = std::min<int64_t>(r, clip.Right);
  b = std::min<int64_t>(b, clip.Bottom);
  if (r <= l || b <= t) return TRect{};
  // A result that is not empty lies within clip, so its edges fit 32 bits.
  return TRect{int32_t(l), int32_t(t), int32_t(r), int32_t(b)};
}

void RectSpans(const TRect& r, SpanList& out) {
  for (int32_t y = r.Top; y < r.Bottom; ++y) out.push_back({y, r.Left, r.Right});
}

// The pixels of outer that are not in inner (inner need not lie inside outer).
void BandSpans(const TRect& outer, const TRect& inner, SpanList& out) {
  for (int32_t y = outer.Top; y < outer.Bottom; ++y) {
    if (inner.IsEmpty() || y < inner.Top || y >= inner.Bottom) {
      out.push_back({y, outer.Left, outer.Right});
      continue;
    }
    // Each pixel is listed once, since a mode such as exclusive-or would undo itself on a second
    // pass. An outer row 0..10 around an inner 3..7 gives 0..3 and 7..10.
    if (outer.Left < inner.Left) out.push_back({y, outer.Left, std::min(inner.Left, outer.Right)});
    if (inner.Right < outer.Right)
      out.push_back({y, std::max(inner.Right, outer.Left), outer.Right});
  }
}

}  // namespace

RasterCanvas::Ink RasterCanvas::PenInk() const {
  return Ink{ColorToRGB(Pen().Color), Pen().Mode, bsSolid};
}

bool RasterCanvas::BrushInk(Ink& ink, bool with_pen_mode) const {
  // A clear brush leaves ink untouched, so callers must test the result before painting.
  if (Brush().Style == bsClear) return false;
  ink = Ink{ColorToRGB(Brush().Color), with_pen_mode ? Pen().Mode : pmCopy, Brush().Style};
  return true;
}

void RasterCanvas::Paint(const SpanList& spans, const Ink& ink) {
  PaintSpans(surface_, spans, ink.rgb, ink.mode, ink.pattern);
}

bool RasterCanvas::PenDraws() const { return Pen().Style != psClear; }
bool RasterCanvas::WidePen() const { return Pen().Width > 1; }

void RasterCanvas::MoveTo(int x, int y) {
  TCanvas::MoveTo(x, y);
  // A new chain of lines starts its dash pattern from the beginning.
  dash_phase_ = 0;
}

void RasterCanvas::LineTo(int x, int y) {
  const TPoint from = PenPos(), to{x, y};
  // The pen moves even when nothing is drawn, so the next LineTo starts from here in any case.
  SetPenPosition(to);
  if (!PenDraws() || from == to) return;
  spans_.clear();
  if (WidePen()) {
    const Segment segment{from, to};
    WideStroke(std::span(&segment, 1), Pen().Width, ClipRect(), spans_);
  } else {
    // The steps are added to the phase, so the pattern runs on through a chain of LineTo calls
    // instead of restarting at each corner.
    dash_phase_ += StepLine(from, to, ClipRect(), DashPatternOf(Pen().Style), dash_phase_, spans_);
  }
  Paint(spans_, PenInk());
}

void RasterCanvas::RowLines(std::span<const Span> spans) {
  if (spans.empty()) return;
  // A wide or patterned pen cannot be painted as plain rows, so the base class takes these.
  if (WidePen() || DashPatternOf(Pen().Style)) return TCanvas::RowLines(spans);
  const Span& last = spans.back();
  // Where the last line leaves the pen, and the steps it drew since its MoveTo.
  SetPenPosition({last.X1, last.Y});
  dash_phase_ = PenDraws() ? int64_t(last.X1) - last.X0 : 0;
  if (!PenDraws()) return;
  const TRect clip = ClipRect();
  spans_.clear();
  for (const Span& s : spans) {
    const int32_t x0 = std::max(s.X0, clip.Left), x1 = std::min(s.X1, clip.Right);
    if (s.Y >= clip.Top && s.Y < clip.Bottom && x0 < x1) spans_.push_back({s.Y, x0, x1});
  }
  Paint(spans_, PenInk());
}

void RasterCanvas::Stroke(std::span<const TPoint> points, bool closed) {
  if (!PenDraws() || points.size() < 2) return;
  // A closed chain has one segment more, from the last point back to the first; the modulo below
  // wraps only for that one.
  const size_t n = points.size(), count = closed ? n : n - 1;
  spans_.clear();
  const TRect clip = ClipRect();
  if (WidePen()) {
    segments_.clear();
    for (size_t i = 0; i < count; ++i) segments_.push_back({points[i], points[(i + 1) % n]});
    WideStroke(segments_, Pen().Width, clip, spans_);
  } else {
    const DashPattern* dash = DashPatternOf(Pen().Style);
    // The phase is local: dashes run on around the corners of this chain, while the phase kept for
    // LineTo stays as it was.
    int64_t phase = 0;
    for (size_t i = 0; i < count; ++i)
      phase += StepLine(points[i], points[(i + 1) % n], clip, dash, phase, spans_);
  }
  Paint(spans_, PenInk());
}

void RasterCanvas::Fill(std::span<const TPoint> points, std::span<const int> counts) {
  Ink ink;
  if (!BrushInk(ink, true)) return;
  spans_.clear();
  filler_.Fill(points, counts, PolyFillMode(), ClipRect(), spans_);
  Paint(spans_, ink);
}

void RasterCanvas::Polyline(std::span<const TPoint> points) { Stroke(points, false); }

void RasterCanvas::Polygon(std::span<const TPoint> points) {
  if (points.size() < 2) return;
  const int count = int(points.size());
  Fill(points, std::span(&count, 1));
  Stroke(points, true);
}

void RasterCanvas::PolyPolygon(std::span<const TPoint> points, std::span<const int> counts) {
  size_t total = 0;
  for (const int c : counts) {
    // All counts are checked before anything is painted. The filler would stop at a bad count with
    // the earlier rings filled, and Stroke would then take a subspan beyond the points.
    if (c < 0 || total + size_t(c) > points.size()) return;  // a count beyond the points
    total += size_t(c);
  }
  // The rings are filled in one call so that the fill mode sees them together and an inner ring
  // can cut a hole; the outlines are then stroked ring by ring.
  Fill(points, counts);
  size_t start = 0;
  for (const int c : counts) {
    Stroke(points.subspan(start, size_t(c)), true);
    start += size_t(c);
  }
}

void RasterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const TRect clip = ClipRect();
  Ink ink;
  if (!PenDraws()) {
    // Without a pen the platform fills one pixel less to the right and at the bottom.
    if (BrushInk(ink, true)) {
      spans_.clear();
      RectSpans(ClipWide(x1, y1, int64_t(x2) - 1, int64_t(y2) - 1, clip), spans_);
      Paint(spans_, ink);
    }
    return;
  }
  const int w = std::max(1, Pen().Width);
  // The two parts add up to w, centring the band on the edge pixels. With w = 3 and x from 10 to
  // 20, the band covers 9..12 on the left and 18..21 on the right, ends excluded; with w = 4 it
  // covers 9..13 and 17..21.
  int64_t out_grow = (w - 1) / 2, in_shrink = w / 2 + 1;
  // Here the whole band lies inside the rectangle, so nothing grows outwards.
  if (Pen().Style == psInsideFrame || w == 1) out_grow = 0, in_shrink = w;
  const int64_t il = int64_t(x1) + in_shrink, it = int64_t(y1) + in_shrink;
  const int64_t ir = int64_t(x2) - in_shrink, ib = int64_t(y2) - in_shrink;
  const TRect inner = ClipWide(il, it, ir, ib, clip);
  // The brush fills only what the pen band leaves free, so a mode that mixes with the surface does
  // not act on the band twice.
  if (BrushInk(ink, true)) {
    spans_.clear();
    RectSpans(inner, spans_);
    Paint(spans_, ink);
  }
  if (x2 == x1 || y2 == y1) return;
  if (w == 1 && DashPatternOf(Pen().Style)) {
    if (int64_t(x2) - x1 == 1 || int64_t(y2) - y1 == 1) {
      // One pixel thin: a single stroke, where the ring would go over its pixels twice.
      const TPoint line[2] = {{x1, y1}, int64_t(x2) - x1 == 1 ? TPoint{x1, y2} : TPoint{x2, y1}};
      Stroke(line, false);
      return;
    }
    // Right and bottom lie outside the rectangle, so the ring runs through the last pixels inside,
    // x2 - 1 and y2 - 1.
    const TPoint ring[4] = {{x1, y1}, {x2 - 1, y1}, {x2 - 1, y2 - 1}, {x1, y2 - 1}};
    Stroke(ring, true);
    return;
  }
  const TRect outer = ClipWide(x1 - out_grow, y1 - out_grow, x2 + out_grow, y2 + out_grow, clip);
  spans_.clear();
  // The inner rectangle unclipped but clamped, so that a clipped edge stays outside the band.
  const TRect hole = (il < ir && it < ib)
                         ? TRect{int32_t(std::clamp<int64_t>(il, INT32_MIN, INT32_MAX)),
                                 int32_t(std::clamp<int64_t>(it, INT32_MIN, INT32_MAX)),
                                 int32_t(std::clamp<int64_t>(ir, INT32_MIN, INT32_MAX)),
                                 int32_t(std::clamp<int64_t>(ib, INT32_MIN, INT32_MAX))}
                         : TRect{};
  BandSpans(outer, hole, spans_);
  Paint(spans_, PenInk());
}

void RasterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const bool pen = PenDraws();
  // Without a pen the box loses its right and bottom pixel, as for Rectangle.
  const TRect box{x1, y1, pen || x2 == x1 ? x2 : x2 - 1, pen || y2 == y1 ? y2 : y2 - 1};
  SpanList outline;
  spans_.clear();
  // One call gives both interior and outline, kept in separate lists because brush and pen paint
  // them with different inks. Width 0 stands for no pen.
  EllipseSpans(box, pen ? std::max(1, Pen().Width) : 0, ClipRect(), outline, spans_);
  Ink ink;
  if (BrushInk(ink, true)) Paint(spans_, ink);
  if (pen) Paint(outline, PenInk());
}

void RasterCanvas::FillRect(const TRect& r) {
  Ink ink;
  // FillRect and FrameRect ignore the pen's mode: passing false makes the brush colour replace the
  // pixels.
  if (r.IsEmpty() || !BrushInk(ink, false)) return;
  spans_.clear();
  RectSpans(IntersectRect(r, ClipRect()), spans_);
  Paint(spans_, ink);
}

void RasterCanvas::FrameRect(const TRect& r) {
  Ink ink;
  if (r.IsEmpty() || !BrushInk(ink, false)) return;
  spans_.clear();
  // The frame is one pixel thick. A rectangle one or two pixels thin has an empty hole and is
  // painted whole.
  const TRect hole{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  BandSpans(IntersectRect(r, ClipRect()), hole.IsEmpty() ? TRect{} : hole, spans_);
  Paint(spans_, ink);
}

TColor RasterCanvas::GetPixel(int x, int y) const {
  if (!ClipRect().Contains(x, y)) return clNone;
  return TColor(surface_.Pixel(x, y));
}

void RasterCanvas::SetPixel(int x, int y, TColor color) {
  if (ClipRect().Contains(x, y)) surface_.SetPixelRGB(x, y, ColorToRGB(color));
}

void RasterCanvas::TextOut(int x, int y, std::string_view text) {
  TextSpans spans;
  RenderText(Font(), text, x, y, ClipRect(), spans);
  // The cell goes first so that the letters land on top of it; a clear brush leaves the old
  // background showing between them. A hatched brush still paints the cell solid.
  if (Brush().Style != bsClear)
    PaintSpans(surface_, spans.Cell, ColorToRGB(Brush().Color), pmCopy, bsSolid);
  PaintSpans(surface_, spans.Ink, ColorToRGB(Font().Color), pmCopy, bsSolid);
}

TSize RasterCanvas::TextExtent(std::string_view text) const {
  return RotatedExtent(Font(), MeasureText(Font(), text));
}

void RasterCanvas::Draw(int x, int y, const TGraphic& graphic) {
  const TBitmap& src = graphic.AsBitmap();
  const TRect dest =
      ClipWide(x, y, int64_t(x) + src.Width(), int64_t(y) + src.Height(), ClipRect());
  if (dest.IsEmpty()) return;
  // Drawing a bitmap onto itself reads from a copy.
  std::optional<TBitmap> copy;
  if (&src == &surface_) copy.emplace(src);
  const TBitmap& from = copy ? *copy : src;
  for (int32_t row = dest.Top; row < dest.Bottom; ++row) {
    // Subtracting x and y turns surface positions into picture positions. A picture drawn at x =
    // -5 with the clip starting at 0 is read from column 5, three bytes to a pixel.
    const uint8_t* s = from.ScanLine(int(int64_t(row) - y)) + size_t(int64_t(dest.Left) - x) * 3;
    std::memcpy(surface_.ScanLine(row) + size_t(dest.Left) * 3, s, size_t(dest.Width()) * 3);
  }
}

void RasterCanvas::StretchDraw(const TRect& dest, const TGraphic& graphic, const TRect& source) {
  using intmath::Wide;
  const TBitmap& picture = graphic.AsBitmap();
  const TRect whole{0, 0, picture.Width(), picture.Height()};
  // An empty source stands for the whole picture. One reaching outside is cut to the picture, and
  // the part left is stretched over all of dest.
  const TRect src = source.IsEmpty() ? whole : IntersectRect(source, whole);
  if (dest.IsEmpty() || src.IsEmpty()) return;
  // Only the loops use target; the scaling below still measures from dest, so clipping hides
  // pixels without shifting or rescaling the picture.
  const TRect target = IntersectRect(dest, ClipRect());
  if (target.IsEmpty()) return;
  std::optional<TBitmap> copy;
  if (&picture == &surface_) copy.emplace(picture);
  const TBitmap& from = copy ? *copy : picture;
  // Each target pixel takes the source pixel under its centre.
  std::vector<int32_t> columns(size_t(target.Width()));
  // Columns map alike in every row, so they are worked out once. Two source pixels over four give
  // 0, 0, 1, 1. The centre of the last pixel still falls short of the source's end, so no index
  // runs past it.
  for (int32_t x = target.Left; x < target.Right; ++x)
    columns[size_t(x - target.Left)] = src.Left + int32_t((Wide(2) * (int64_t(x) - dest.Left) + 1) *
                                                          src.Width() / (Wide(2) * dest.Width()));
  for (int32_t y = target.Top; y < target.Bottom; ++y) {
    const int32_t sy = src.Top + int32_t((Wide(2) * (int64_t(y) - dest.Top) + 1) * src.Height() /
                                         (Wide(2) * dest.Height()));
    const uint8_t* srow = from.ScanLine(sy);
    uint8_t* drow = surface_.ScanLine(y) + size_t(target.Left) * 3;
    for (const int32_t sx : columns) {
      std::memcpy(drow, srow + size_t(sx) * 3, 3);
      drow += 3;
    }
  }
}

}  // namespace ulmar
