/*
 * Draws on a TCanvas from model coordinates or from device pixels, using the page and projection
 * of the device. Drawing methods call Ready first, which brings the canvas clip in line with the
 * page. Single lines go through CanvasLine, while rings, holes and polylines are converted in one
 * shared TBorderBuffer. The position pen_ is kept apart from the canvas pen: it holds the true,
 * unclipped point, so the next line starts in the right direction even when the last one was cut.
 */
#include "render/devices/canvas_device.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/elements/rect_entity.h"
#include "geometry/plane/clipping.h"
#include "render/devices/border_buffer.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TCanvasDevice, "Device")

namespace {

// How far off the surface lines and rings are cut: far enough that a cut moves no pixel
// inside, near enough that no canvas arithmetic overflows.
constexpr int32_t kFarMargin = 1 << 20;

// The sum is formed in 64 bits and held at the int32 limits, so a rectangle already near them does
// not wrap round.
TRect Grown(const TRect& r, int32_t by) {
  const auto grow = [](int32_t v, int64_t d) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t(v) + d, INT32_MIN, INT32_MAX));
  };
  return {grow(r.Left, -by), grow(r.Top, -by), grow(r.Right, by), grow(r.Bottom, by)};
}

// A rectangle corner kept just outside the surface, so that no canvas arithmetic on far
// coordinates can overflow and the clipped edges stay invisible.
TRect Bounded(const TRect& r, const TRect& clip) {
  const TRect outer = Grown(clip, 2);
  return {std::clamp(r.Left, outer.Left, outer.Right), std::clamp(r.Top, outer.Top, outer.Bottom),
          std::clamp(r.Right, outer.Left, outer.Right),
          std::clamp(r.Bottom, outer.Top, outer.Bottom)};
}

TRect Intersection(const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
  // Rectangles that do not meet give an empty result instead of an inverted one: 0 to 10 with 20
  // to 30 yields Left 20 and Right 10, and Right is then raised to 20.
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  return r;
}

TEntity* HolesOf(TEntity* e) {
  // The property is asked for by name first because not every entity has one; null means there are
  // no holes to draw.
  if (!e || !e->HasPropertyByName("HOLES")) return nullptr;
  // The reference travels as a handle: a number that names no live entity is none.
  return dynamic_cast<TEntity*>(ElementByHandle(e->GetPropertyLongIntByName("HOLES")));
}

}  // namespace

void TCanvasDevice::BeforeDestruction() {
  // The buffer is made on first use by RingPoints or Polyline and belongs to this device.
  if (buffer_) buffer_->Free();
  buffer_ = nullptr;
  // The canvas is not freed here, so the clip that Ready put on it is taken off again.
  if (canvas_ && clip_set_) canvas_->ResetClipRect();
  TDevice::BeforeDestruction();
}

void TCanvasDevice::SetCanvas(TCanvas* canvas) {
  canvas_ = canvas;
  clip_set_ = false;
  // The page takes its size and resolution from the new canvas; the argument is not used by
  // SetupPage.
  if (canvas_) SetupPage(nullptr);
}

bool TCanvasDevice::Ready() {
  if (!canvas_) return false;
  T_Page* page = Page();
  if (page && page->ClipActive) {
    // The old clip is lifted before the canvas is asked for its rectangle. Otherwise each new
    // region would be cut with the previous one and could only shrink: after a right edge of 50, a
    // page edge of 80 would stay at 50.
    if (clip_set_) canvas_->ResetClipRect();
    canvas_->SetClipRect(Intersection(page->ClipRect, canvas_->ClipRect()));
    clip_set_ = true;
  } else if (clip_set_) {
    canvas_->ResetClipRect();
    clip_set_ = false;
  }
  return true;
}

TPoint TCanvasDevice::Convert(double x, double y) const {
  TPageProjection* projection = Projection();
  // Without a projection each model point falls on pixel 0, 0, which is why some callers test the
  // projection themselves.
  if (!projection) return {0, 0};
  return {projection->GetPageX(x), projection->GetPageY(y)};
}

TBrush* TCanvasDevice::GetBrush() { return canvas_ ? &canvas_->Brush() : nullptr; }
TFont* TCanvasDevice::GetFont() { return canvas_ ? &canvas_->Font() : nullptr; }
TPen* TCanvasDevice::GetPen() { return canvas_ ? &canvas_->Pen() : nullptr; }

TColor TCanvasDevice::GetPixel(double x, double y) {
  if (!Ready()) return 0;
  const TPoint p = Convert(x, y);
  return canvas_->GetPixel(p.X, p.Y);
}

void TCanvasDevice::SetBrush(const TBrush& brush) {
  if (canvas_) canvas_->Brush() = brush;
}
void TCanvasDevice::SetFont(const TFont& font) {
  if (canvas_) canvas_->Font() = font;
}
void TCanvasDevice::SetPen(const TPen& pen) {
  if (canvas_) canvas_->Pen() = pen;
}

void TCanvasDevice::SetPixel(double x, double y, TColor color) {
  if (!Ready()) return;
  const TPoint p = Convert(x, y);
  canvas_->SetPixel(p.X, p.Y, color);
}

int32_t TCanvasDevice::GetTextColor() { return canvas_ ? canvas_->Font().Color : 0; }
void TCanvasDevice::SetTextColor(int32_t color) {
  if (canvas_) canvas_->Font().Color = color;
}

void TCanvasDevice::Clear() {
  if (!Ready()) return;
  T_Page* page = Page();
  // The brush keeps the page colour and the solid style afterwards, so a caller that needs its own
  // brush has to set it again.
  canvas_->Brush().Color = page ? page->Color : 0;
  canvas_->Brush().Style = bsSolid;
  // With an active page clip only that region is cleared, otherwise the whole clip rectangle of
  // the canvas.
  canvas_->FillRect(page && page->ClipActive ? page->ClipRect : canvas_->ClipRect());
}

void TCanvasDevice::FillRect(const TDoubleRect& r) {
  if (!Ready() || !Projection()) return;
  canvas_->FillRect(Bounded(Projection()->GetPageRect(r), canvas_->ClipRect()));
}

void TCanvasDevice::FrameRect(const TDoubleRect& r) {
  if (!Ready() || !Projection()) return;
  canvas_->FrameRect(Bounded(Projection()->GetPageRect(r), canvas_->ClipRect()));
}

void TCanvasDevice::SetTextOrientation(double angle) {
  if (canvas_) {
    // Escapement counts tenths of a degree, so 30.04 becomes 300. The clamp keeps the value within
    // int; a NaN passes through it and is turned into 0 below. TextAngle keeps the angle
    // unrounded.
    const double tenths = std::clamp(std::nearbyint(angle * 10), -1e9, 1e9);
    canvas_->Font().Escapement = std::isnan(tenths) ? 0 : static_cast<int>(tenths);
  }
  TextAngle = angle;
}

void TCanvasDevice::PaintLine(TPoint a, TPoint b) {
  // The canvas pen can stand elsewhere than the start, after a clipped line or a point that
  // MoveCanvas held back. It is moved only then.
  if (!(canvas_->PenPos() == a)) canvas_->MoveTo(a.X, a.Y);
  canvas_->LineTo(b.X, b.Y);
}

// Whether the line may go to the canvas uncut. With an active page clip it must lie wholly inside
// that region; without one it is enough that both ends are less than 16,777,216 pixels from zero
// on each axis.
bool TCanvasDevice::Unclipped(TPoint from, TPoint to) const {
  T_Page* page = Page();
  if (page && page->ClipActive) {
    bool inside = false, mayCross = false;
    RelRegionLine(page->ClipRect, from.X, from.Y, to.X, to.Y, inside, mayCross);
    return inside;
  }
  // The canvas clips lines itself without moving their pixels; only far ends, whose
  // arithmetic could overflow, are brought in first, to a rectangle far off the surface.
  constexpr int32_t kNear = 1 << 24;
  const auto near = [](TPoint p) {
    return p.X > -kNear && p.X < kNear && p.Y > -kNear && p.Y < kNear;
  };
  return near(from) && near(to);
}

// Expects device pixels and does not change pen_; callers set it to the true end themselves. Lines
// that need no cutting take the short way, the rest are cut to the page clip or to a rectangle far
// around the surface.
void TCanvasDevice::CanvasLine(TPoint from, TPoint to) {
  if (!Ready()) return;
  if (Unclipped(from, to)) return PaintLine(from, to);
  T_Page* page = Page();
  const TRect r =
      page && page->ClipActive ? page->ClipRect : Grown(canvas_->ClipRect(), kFarMargin);
  bool inside = false, mayCross = false;
  RelRegionLine(r, from.X, from.Y, to.X, to.Y, inside, mayCross);
  if (inside) return PaintLine(from, to);
  TPoint a, b;
  bool visible = false;
  ClipLine(r, from.X, from.Y, to.X, to.Y, a.X, a.Y, b.X, b.Y, visible);
  if (!visible) return;
  const auto dist = [&](TPoint p) {
    const int64_t dx = int64_t(p.X) - from.X, dy = int64_t(p.Y) - from.Y;
    return dx * dx + dy * dy;
  };
  // ClipLine may return the ends exchanged. The one nearer to the start goes first, so that the
  // line is drawn in its own direction and the canvas pen stops at the far end, where a following
  // line can join it.
  if (dist(a) > dist(b)) std::swap(a, b);
  PaintLine(a, b);
}

void TCanvasDevice::MoveCanvas(TPoint p) {
  if (!canvas_) return;
  // Lines re-position the canvas pen themselves when they must: a far point is kept off
  // the surface, where no canvas arithmetic can overflow.
  const TRect outer = Grown(canvas_->ClipRect(), kFarMargin);
  canvas_->MoveTo(std::clamp(p.X, outer.Left, outer.Right),
                  std::clamp(p.Y, outer.Top, outer.Bottom));
}

void TCanvasDevice::MoveTo(double x, double y) {
  // TransformIn changes x and y in place, so it has to run before Convert.
  TransformIn(x, y);
  pen_ = Convert(x, y);
  MoveCanvas(pen_);
}

void TCanvasDevice::LineTo(double x, double y) {
  TransformIn(x, y);
  const TPoint p = Convert(x, y);
  // An end on the same pixel draws nothing. LineToDevice makes no such test and passes even a line
  // of no length on.
  if (p == pen_) return;
  CanvasLine(pen_, p);
  // The unclipped end is stored; the cut one would bend the next line.
  pen_ = p;
}

void TCanvasDevice::MoveToDevice(int32_t x, int32_t y) {
  pen_ = {x, y};
  MoveCanvas(pen_);
}

void TCanvasDevice::LineToDevice(int32_t x, int32_t y) {
  CanvasLine(pen_, {x, y});
  pen_ = {x, y};
}

void TCanvasDevice::RowLinesToDevice(std::span<const Span> spans) {
  // With no spans or no canvas the base class decides what happens.
  if (spans.empty() || !Ready()) return TDevice::RowLinesToDevice(spans);
  // Each line's MoveToDevice puts the canvas pen on its start: a start MoveCanvas would keep
  // off the surface goes the line-by-line way, as does a line that needs clipping.
  const TRect outer = Grown(canvas_->ClipRect(), kFarMargin);
  const auto whole = [&](const Span& s) {
    return s.X0 >= outer.Left && s.X0 <= outer.Right && s.Y >= outer.Top && s.Y <= outer.Bottom &&
           Unclipped({s.X0, s.Y}, {s.X1, s.Y});
  };
  // One span that fails the test sends the whole batch line by line, so the spans are never split
  // between the two ways and their order is kept.
  if (!std::all_of(spans.begin(), spans.end(), whole)) return TDevice::RowLinesToDevice(spans);
  canvas_->RowLines(spans);
  // Leaves the same position as a last LineToDevice would.
  pen_ = {spans.back().X1, spans.back().Y};
}

// Must run before SetRectEntity, which converts the points at once with the projection and minimum
// set here. Without a page the clip rectangle is a default one, and without a projection the model
// rectangle is.
void TCanvasDevice::PrepareBuffer(TBorderBuffer& buffer, int32_t minPoints) const {
  TPageProjection* projection = Projection();
  T_Page* page = Page();
  buffer.SetProjection(projection);
  buffer.MinPointNo = minPoints;
  buffer.ClipRect = page ? page->ClipRect : TRect{};
  buffer.SetDoubleRect(projection
                           ? projection->GetModelRect(buffer.ClipRect.Left, buffer.ClipRect.Top,
                                                      buffer.ClipRect.Right, buffer.ClipRect.Bottom)
                           : TDoubleRect{});
}

std::vector<TPoint> TCanvasDevice::RingPoints(TEntity* e, int32_t minPoints) {
  // Anything but a TRectEntity gives no points, null included; callers treat an empty result as
  // nothing to draw.
  if (!dynamic_cast<TRectEntity*>(e)) return {};
  if (!buffer_) buffer_ = New<TBorderBuffer>();
  PrepareBuffer(*buffer_, minPoints);
  // The clipper cuts along the rectangle's sides with crossings rounded to pixels. Cut far
  // outside, a ring keeps its edges' pixels and shows no outline along the view's border or
  // a strip's seam; the canvas clips the rest without moving a pixel.
  buffer_->ClipRect = Grown(buffer_->ClipRect, kFarMargin);
  // The model rectangle set by PrepareBuffer still describes the smaller, ungrown region. ClipIt
  // can therefore skip clipping only for entities inside the page clip, which also lie inside the
  // grown one.
  TPageProjection* projection = Projection();
  ElementPtr<TRectEntity> turned;
  if (projection && projection->Angle != 0) {
    // A turned copy of the coordinates, with its own rectangle.
    turned.reset(New<TRectEntity>());
    // Children that are not coordinates are skipped, as SetRectEntity does. AddAndUpdateRect gives
    // the copy bounds that fit the turned points, which the inside test in ClipIt relies on.
    for (int i = 0; i < e->ElementsCount(); ++i) {
      auto* c = dynamic_cast<T2DCoordinate*>(e->Get(i));
      if (!c) continue;
      double x = c->X, y = c->Y;
      TransformIn(x, y);
      auto* copy = New<T2DCoordinate>();
      copy->X = x;
      copy->Y = y;
      turned->AddAndUpdateRect(copy);
    }
    // The copy has to live until ClipIt is done, because that asks the entity for its rectangle;
    // this is why it is declared outside the branch.
    buffer_->SetRectEntity(turned.get());
  } else {
    buffer_->SetRectEntity(e);
  }
  buffer_->ClipIt();
  std::vector<TPoint> points = buffer_->TakePoints();
  buffer_->SetRectEntity(nullptr);  // the buffer keeps no reference to the entity
  return points;
}

void TCanvasDevice::Polyline(TEntity* e) {
  if (!Ready() || !dynamic_cast<TRectEntity*>(e)) return;
  if (!buffer_) buffer_ = New<TBorderBuffer>();
  PrepareBuffer(*buffer_, 2);
  buffer_->SetRectEntity(e);
  // A line that leaves the region and comes back gives several pieces, drawn separately so that no
  // stroke joins them across the gap.
  const std::vector<std::vector<TPoint>> pieces = buffer_->ClipAsLine();
  buffer_->SetRectEntity(nullptr);
  for (const std::vector<TPoint>& piece : pieces) canvas_->Polyline(piece);
}

void TCanvasDevice::Polygon(TEntity* e) {
  if (!Ready()) return;
  const std::vector<TPoint> ring = RingPoints(e, 3);
  if (!ring.empty()) canvas_->Polygon(ring);
}

void TCanvasDevice::PrepareForPolyPolygon(TEntity* e, std::vector<TPoint>& points,
                                          std::vector<int32_t>& counts, int32_t& bytes,
                                          int32_t& rings) {
  TDevice::PrepareForPolyPolygon(e, points, counts, bytes, rings);
  TEntity* holes = HolesOf(e);
  std::vector<TPoint> outer = RingPoints(e, 3);
  // Without an outer ring the holes are not looked at and nothing is added to the output.
  if (outer.empty()) return;
  points = std::move(outer);
  counts.push_back(static_cast<int32_t>(points.size()));
  // The rings lie one after another in points, and counts tells them apart: an outer ring of 4
  // points and a hole of 3 give counts 4 and 3, 56 bytes and 2 rings. A hole that clips to nothing
  // adds no count.
  if (holes) {
    for (int i = 0; i < holes->ElementsCount(); ++i) {
      auto* hole = dynamic_cast<TEntity*>(holes->Get(i));
      if (!hole) continue;
      const std::vector<TPoint> ring = RingPoints(hole, 3);
      if (ring.empty()) continue;
      points.insert(points.end(), ring.begin(), ring.end());
      counts.push_back(static_cast<int32_t>(ring.size()));
    }
  }
  bytes = static_cast<int32_t>(points.size() * 8);
  rings = static_cast<int32_t>(counts.size());
}

// Tries to hand a whole glyph to a canvas that keeps vectors. The strokes are converted and
// checked first, so a glyph refused during those checks has drawn nothing and left pen_ alone.
bool TCanvasDevice::StrokeGlyph(std::span<const TModelStroke> strokes) {
  const TPageProjection* projection = Projection();
  if (!canvas_ || !canvas_->KeepsVectors() || !projection || projection->Angle != 0 ||
      strokes.empty() || !Ready())
    return false;
  std::vector<TGlyphStroke> pixels;
  pixels.reserve(strokes.size());
  TPoint pen;
  for (const TModelStroke& s : strokes) {
    const TPoint p = Convert(s.X, s.Y);
    // Only drawn strokes are tested; a plain move may end anywhere. One stroke that would need
    // cutting refuses the whole glyph.
    if (s.Draw && !Unclipped(pen, p)) return false;
    pixels.push_back({p, s.Draw});
    pen = p;
  }
  if (!canvas_->StrokeGlyph(pixels)) return false;
  pen_ = pen;
  return true;
}

void TCanvasDevice::PolyPolygon(TEntity* e) {
  if (!Ready()) return;
  TEntity* holes = HolesOf(e);
  // An entity without holes is drawn as a simple polygon and needs no ring counts.
  if (!holes || holes->ElementsCount() == 0) return Polygon(e);
  std::vector<TPoint> points;
  std::vector<int32_t> counts;
  int32_t bytes = 0, rings = 0;
  PrepareForPolyPolygon(e, points, counts, bytes, rings);
  if (points.empty() || counts.empty()) return;
  canvas_->PolyPolygon(points, std::vector<int>(counts.begin(), counts.end()));
}

void TCanvasDevice::Rectangle(double x1, double y1, double x2, double y2) {
  if (!Ready()) return;
  const TPoint a = Convert(x1, y1), b = Convert(x2, y2);
  // The corners are bounded after conversion, so a side beyond the surface ends up just outside it
  // and its outline does not show.
  canvas_->Rectangle(Bounded({a.X, a.Y, b.X, b.Y}, canvas_->ClipRect()));
}

void TCanvasDevice::TextOut(double x, double y, const std::string& s) {
  if (!Ready()) return;
  const TPoint p = Convert(x, y);
  // A clear brush leaves the background behind the letters unpainted. The style stays on the
  // canvas, so a later fill has to set its own.
  canvas_->Brush().Style = bsClear;
  canvas_->TextOut(p.X, p.Y, s);
}

void TCanvasDevice::TextOutDevice(int32_t x, int32_t y, const std::string& s) {
  if (!Ready()) return;
  canvas_->Brush().Style = bsClear;
  canvas_->TextOut(x, y, s);
}

int32_t TCanvasDevice::TextHeight(const std::string& s) {
  return canvas_ ? canvas_->TextHeight(s) : 0;
}
int32_t TCanvasDevice::TextWidth(const std::string& s) {
  return canvas_ ? canvas_->TextWidth(s) : 0;
}

double TCanvasDevice::TextModelHeight(const std::string& s) {
  // The text is measured in pixels with the current font and then scaled to model units, so the
  // result changes with both font and projection.
  return Projection() ? Projection()->GetModelLength(TextHeight(s)) : 0;
}
double TCanvasDevice::TextModelWidth(const std::string& s) {
  return Projection() ? Projection()->GetModelLength(TextWidth(s)) : 0;
}

void TCanvasDevice::Draw(double x, double y, const TGraphic* g) {
  const TPoint p = Convert(x, y);
  DrawDevice(p.X, p.Y, g);
}

void TCanvasDevice::StretchDraw(double x, double y, double w, double h, int32_t sx, int32_t sy,
                                int32_t sw, int32_t sh, const TGraphic* g) {
  TPageProjection* projection = Projection();
  if (!projection) return;
  const TPoint p = Convert(x, y);
  // Width and height are converted separately because the two page axes can have different
  // resolutions.
  StretchDrawDevice(p.X, p.Y, projection->GetPageLengthHoriz1(w), projection->GetPageLengthVert1(h),
                    sx, sy, sw, sh, g);
}

void TCanvasDevice::DrawDevice(int32_t x, int32_t y, const TGraphic* g) {
  if (!g || !Ready()) return;
  const TRect clip = canvas_->ClipRect();
  // A picture wholly outside is not drawn at all; one partly in is drawn by the canvas.
  if (int64_t(x) >= clip.Right || int64_t(y) >= clip.Bottom ||
      int64_t(x) + g->Width() <= clip.Left || int64_t(y) + g->Height() <= clip.Top)
    return;
  canvas_->Draw(x, y, *g);
}

void TCanvasDevice::StretchDrawDevice(int32_t x, int32_t y, int32_t w, int32_t h, int32_t, int32_t,
                                      int32_t, int32_t, const TGraphic* g) {
  if (!g || !Ready()) return;
  // The far corner is summed in 64 bits; a picture whose corner does not fit into 32 bits is not
  // drawn.
  const int64_t right = int64_t(x) + w, bottom = int64_t(y) + h;
  if (right > INT32_MAX || bottom > INT32_MAX) return;
  canvas_->StretchDraw({x, y, int32_t(right), int32_t(bottom)}, *g);
}

void TCanvasDevice::SetupPage(TElement*) {
  if (!canvas_) return;
  // The clip is lifted first, so that the page is given the rectangle of the canvas and not the
  // last clip region.
  if (clip_set_) {
    canvas_->ResetClipRect();
    clip_set_ = false;
  }
  T_Page* page = Page();
  TPageProjection* projection = Projection();
  if (!page || !projection) return;
  const TRect r = canvas_->ClipRect();
  page->SetRect(r.Left, r.Top, r.Right, r.Bottom);
  page->SetClipRegion(r);
  // Dots per inch become dots per metre: 96 gives about 3779.5.
  page->SetResolution(canvas_->LogPixelsX() * 1000 / 25.4, canvas_->LogPixelsY() * 1000 / 25.4);
  // Centre and scale are passed back unchanged; only the page they are applied to is new, so the
  // view stays where it was.
  projection->ChangeProjection({projection->Center_X, projection->Center_Y}, projection->Scale,
                               page);
}

bool TCanvasDevice::FillBuffer(TEntity* e, std::vector<TPoint>& points) {
  points.clear();
  TPageProjection* projection = Projection();
  // The list is already empty here, so a false result never leaves old points behind. True can
  // still come with no points, when no child is a coordinate.
  if (!e || !projection) return false;
  if (int64_t(e->ElementsCount()) * 8 > kMaxBorderBytes) return false;
  for (int i = 0; i < e->ElementsCount(); ++i) {
    auto* c = dynamic_cast<T2DCoordinate*>(e->Get(i));
    if (!c) continue;
    // The clamp comes before the comparison, so far points can merge: x of 40000 and of 50000 both
    // become 32000, and with equal y the second is dropped.
    const TPoint p{std::clamp(projection->GetPageX(c->X), -32000, 32000),
                   std::clamp(projection->GetPageY(c->Y), -32000, 32000)};
    if (!points.empty() && points.back() == p) continue;
    points.push_back(p);
  }
  return true;
}

}  // namespace ulmar
