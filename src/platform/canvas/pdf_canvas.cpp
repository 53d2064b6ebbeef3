/*
 * Draws canvas calls as vector paths and images into a PDF that Cairo streams to a file. An
 * immediate operation opens with Begin, which first puts out waiting work, then saves the Cairo
 * state and clips; End restores that state. LineTo and StrokeGlyph instead queue segments and
 * glyphs with their pen and clip, and adding to one queue empties the other, which keeps the
 * drawing order. NewPage and EndDocument empty both before the page is shown. Write errors are
 * held in the sink and thrown when the document ends.
 */
#include "platform/canvas/pdf_canvas.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/canvas/line_stepping.h"
#include "platform/canvas/pen_mode.h"
#include "platform/canvas/text_engine.h"
#include "platform/streams/binary_io.h"

namespace ulmar {

namespace {

// PDF sizes are in points, 72 to the inch: 4960 pixels at 600 dpi give 595.2.
double Points(int pixels, int dpi) { return pixels * 72.0 / std::max(1, dpi); }

// Adds outlines to the current path of a borrowed context; starting a new path and filling it are
// left to TextOut.
class CairoOutlineSink : public TextOutlineSink {
public:
  explicit CairoOutlineSink(cairo_t* cr) : cr_(cr) {}
  void MoveTo(double x, double y) override { cairo_move_to(cr_, x, y); }
  void LineTo(double x, double y) override { cairo_line_to(cr_, x, y); }
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) override {
    cairo_curve_to(cr_, x1, y1, x2, y2, x3, y3);
  }
  void ClosePath() override { cairo_close_path(cr_); }

private:
  cairo_t* cr_;
};

// An image surface of a bitmap's pixels (the caller destroys it).
cairo_surface_t* ImageOf(const TBitmap& bitmap) {
  cairo_surface_t* image =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, bitmap.Width(), bitmap.Height());
  // Cairo wants a flush before its pixels are written directly and a mark_dirty afterwards.
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < bitmap.Height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < bitmap.Width(); ++x) {
      const uint32_t rgb = bitmap.Pixel(x, y);
      // RGB24 pixels are native 32-bit words with red in bits 16 to 23, blue lowest and the top
      // byte unused.
      row[x] = (uint32_t(GetRValue(rgb)) << 16) | (uint32_t(GetGValue(rgb)) << 8) | GetBValue(rgb);
    }
  }
  cairo_surface_mark_dirty(image);
  return image;
}

}  // namespace

// Carries bytes from Cairo to the file. Cairo holds a raw pointer to it, so it must outlive the
// finishing of the surface.
struct PdfCanvas::FileSink {
  explicit FileSink(const std::string& path)
      : file(path, 64 * 1024, FileWriter::Mode::kReplaceOnCommit) {}
  static cairo_status_t Write(void* sink, const unsigned char* data, unsigned length) {
    auto* self = static_cast<FileSink*>(sink);
    if (!self->error.empty()) return CAIRO_STATUS_WRITE_ERROR;
    // An exception must not pass through Cairo's C code, so it becomes a status for Cairo and a
    // text for EndDocument.
    try {
      self->file.Write(data, length);
      return CAIRO_STATUS_SUCCESS;
    } catch (const Exception& e) {
      self->error = e.what();
      return CAIRO_STATUS_WRITE_ERROR;
    }
  }
  FileWriter file;
  std::string error;  // the first failure of writing the file
};

PdfCanvas::PdfCanvas() = default;

// Drops an open document: waiting lines and glyphs are not drawn and the file is not committed.
// Finishing the surface can still write, which works because file_ is destroyed only after this
// body.
PdfCanvas::~PdfCanvas() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) {
    cairo_surface_finish(surface_);
    cairo_surface_destroy(surface_);
  }
}

// Values below 1 are raised to 1, so the resolution can be divided by. The font takes its scale
// from the vertical resolution.
void PdfCanvas::SetPage(int width, int height, int dpiX, int dpiY) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  dpi_x_ = std::max(1, dpiX);
  dpi_y_ = std::max(1, dpiY);
  SetLogPixels(dpi_x_, dpi_y_);
  Font().PixelsPerInch = dpi_y_;
}

namespace {

void CheckPageSize(double width, double height) {
  if (width <= kLargestPdfPage && height <= kLargestPdfPage) return;
  throw EPrinterError("The page of " + std::to_string(std::lround(width)) + " x " +
                      std::to_string(std::lround(height)) +
                      " pt is larger than a PDF page can be (14400 pt)");
}

}  // namespace

// A document still open is ended first, so its write errors can surface here. The page size is
// checked before the new file is made.
void PdfCanvas::BeginDocument(const std::string& hostPath) {
  if (cr_) EndDocument();
  CheckPageSize(Points(width_, dpi_x_), Points(height_, dpi_y_));
  try {
    file_ = std::make_unique<FileSink>(hostPath);
  } catch (const Exception& e) {
    throw EPrinterError(e.what());
  }
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      FileSink::Write, file_.get(), Points(width_, dpi_x_), Points(height_, dpi_y_));
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    // The surface must go before the sink it writes to.
    cairo_surface_destroy(surface);
    file_.reset();
    throw EPrinterError("Cannot create file " + hostPath);
  }
  surface_ = surface;
  cr_ = cairo_create(surface_);
  // From here one user unit is one pixel, 0.12 pt at 600 dpi, so coordinates, pen widths and
  // dashes are passed to Cairo in pixels.
  cairo_scale(cr_, 72.0 / dpi_x_, 72.0 / dpi_y_);
  pages_ = 1;
}

void PdfCanvas::NewPage() {
  if (!cr_) return;
  // Waiting lines and glyphs belong to the page being left.
  StrokeLines();
  ShowGlyphs();
  // Checked before the page is shown, so a refused size leaves the current page open.
  CheckPageSize(Points(width_, dpi_x_), Points(height_, dpi_y_));
  cairo_show_page(cr_);
  // Cairo takes a new page size only before anything is drawn on that page.
  cairo_pdf_surface_set_size(surface_, Points(width_, dpi_x_), Points(height_, dpi_y_));
  ++pages_;
}

int PdfCanvas::EndDocument() {
  if (!cr_) return 0;
  StrokeLines();
  ShowGlyphs();
  cairo_show_page(cr_);
  cairo_destroy(cr_);
  cr_ = nullptr;
  // Finishing writes the rest of the PDF through the sink, so the status and the sink's error are
  // read only after it.
  cairo_surface_finish(surface_);
  const cairo_status_t status = cairo_surface_status(surface_);
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  // Held locally, the sink is freed on each way out, and the canvas is already closed if one of
  // the throws below is taken.
  const std::unique_ptr<FileSink> file = std::move(file_);
  if (!file->error.empty()) throw EPrinterError("Cannot write the print file: " + file->error);
  if (status != CAIRO_STATUS_SUCCESS) throw EPrinterError("Cannot write the print file");
  try {
    file->file.Commit();
  } catch (const Exception& e) {
    throw EPrinterError(std::string("Cannot write the print file: ") + e.what());
  }
  return pages_;
}

// StrokeLines and ShowGlyphs use the overload that takes a clip; through this one they would call
// themselves again.
bool PdfCanvas::Begin() {
  StrokeLines();
  ShowGlyphs();
  return Begin(ClipRect());
}

// After true the caller must call End once; after false nothing was saved and End must not be
// called.
bool PdfCanvas::Begin(const TRect& clip) {
  if (!cr_ || clip.IsEmpty()) return false;
  cairo_save(cr_);
  cairo_new_path(cr_);
  cairo_rectangle(cr_, clip.Left, clip.Top, double(clip.Width()), double(clip.Height()));
  cairo_clip(cr_);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
  return true;
}

// Undoes the clip, source, pen settings and transform made since Begin. The current path is not
// part of that state, so callers clear it themselves.
void PdfCanvas::End() { cairo_restore(cr_); }

void PdfCanvas::SetColor(TColor color) {
  const uint32_t rgb = ColorToRGB(color);
  cairo_set_source_rgb(cr_, GetRValue(rgb) / 255.0, GetGValue(rgb) / 255.0, GetBValue(rgb) / 255.0);
}

// Sets colour, width, ends, joins and dashes for a stroke. False means that nothing is to be
// drawn, and the context is left as it was.
bool PdfCanvas::SetPenSource(const TPen& pen) {
  if (pen.Style == psClear || pen.Mode == pmNop) return false;
  if (pen.Mode == pmBlack)
    SetColor(clBlack);
  else if (pen.Mode == pmWhite)
    SetColor(clWhite);
  else
    SetColor(pen.Color);
  const int width = std::max(1, pen.Width);
  cairo_set_line_width(cr_, width);
  cairo_set_line_cap(cr_, width > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr_, width > 1 ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
  // Styles apply to one-pixel pens only, as on the screen.
  const DashPattern* dash = width == 1 ? DashPatternOf(pen.Style) : nullptr;
  if (dash) {
    double runs[6];
    for (int i = 0; i < dash->Count; ++i) runs[i] = dash->Runs[i];
    // Runs are in pixels: psDashDot gives 9 on, 6 off, 3 on, 6 off.
    cairo_set_dash(cr_, runs, dash->Count, 0);
  } else {
    cairo_set_dash(cr_, nullptr, 0, 0);
  }
  return true;
}

bool PdfCanvas::SetBrushSource() {
  const TBrush& brush = Brush();
  if (brush.Style == bsClear) return false;
  if (brush.Style == bsSolid) {
    SetColor(brush.Color);
    return true;
  }
  // Hatches: the 8 x 8 pattern on the device grid, transparent between its lines.
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  cairo_surface_flush(tile);
  unsigned char* data = cairo_image_surface_get_data(tile);
  const int stride = cairo_image_surface_get_stride(tile);
  const uint32_t rgb = ColorToRGB(brush.Color);
  // ARGB32 holds premultiplied colours; as alpha is only 0 or 255 here, none needs scaling.
  const uint32_t argb = 0xFF000000u | (uint32_t(GetRValue(rgb)) << 16) |
                        (uint32_t(GetGValue(rgb)) << 8) | GetBValue(rgb);
  for (int y = 0; y < 8; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < 8; ++x) row[x] = HatchCovers(brush.Style, x, y) ? argb : 0;
  }
  cairo_surface_mark_dirty(tile);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
  // The tile repeats from the page origin, not from the shape, so the hatches of adjoining fills
  // line up.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_set_source(cr_, pattern);
  // The context keeps the pattern and the pattern keeps the tile, so the local references can go.
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(tile);
  return true;
}

void PdfCanvas::Path(std::span<const TPoint> points, bool closed, double offset) {
  cairo_new_path(cr_);
  for (size_t i = 0; i < points.size(); ++i) {
    const double x = points[i].X + offset, y = points[i].Y + offset;
    if (i == 0)
      cairo_move_to(cr_, x, y);
    else
      cairo_line_to(cr_, x, y);
  }
  if (closed) cairo_close_path(cr_);
}

void PdfCanvas::Rings(std::span<const TPoint> points, std::span<const int> counts, double offset) {
  cairo_new_path(cr_);
  size_t start = 0;
  for (int count : counts) {
    // Stops at a negative count or one that runs past the points, keeping the rings so far: 7
    // points with counts {4, 4} give one ring.
    if (count < 0 || start + size_t(count) > points.size()) break;
    for (int i = 0; i < count; ++i) {
      const double x = points[start + i].X + offset, y = points[start + i].Y + offset;
      if (i == 0)
        cairo_move_to(cr_, x, y);
      else
        cairo_line_to(cr_, x, y);
    }
    if (count > 0) cairo_close_path(cr_);
    start += size_t(count);
  }
}

void PdfCanvas::ClippedLines(std::span<const TPoint> points, std::span<const int> counts,
                             std::span<const TVectorLine> lines, double width, TColor color) {
  // !(width > 0) also turns away NaN. Begin is tested last, so the other early exits leave no
  // saved state behind.
  if (lines.empty() || !(width > 0) || !Begin()) return;
  Rings(points, counts, 0.5);
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
  // Narrows the clip set by Begin to the rings, with holes where they overlap an even number of
  // times.
  cairo_clip(cr_);
  cairo_new_path(cr_);
  for (const TVectorLine& l : lines) {
    cairo_move_to(cr_, l.X1, l.Y1);
    cairo_line_to(cr_, l.X2, l.Y2);
  }
  SetColor(color);
  cairo_set_line_width(cr_, width);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
  cairo_set_dash(cr_, nullptr, 0, 0);
  cairo_stroke(cr_);
  End();
}

// As on the screen, odd widths run through pixel centres and even ones along pixel corners,
// so that a pen of width w covers w rows or columns.
double PdfCanvas::PenOffset(const TPen& pen) { return std::max(1, pen.Width) % 2 ? 0.5 : 0.0; }

double PdfCanvas::PenOffset() const { return PenOffset(Pen()); }

void PdfCanvas::StrokePen() {
  if (SetPenSource(Pen())) cairo_stroke(cr_);
  // A pen that draws nothing leaves the path behind, so it is cleared here.
  cairo_new_path(cr_);
}

void PdfCanvas::StrokeLines() {
  if (lines_.empty()) return;
  // The clip and pen are those noted by LineTo; the canvas may have others by now.
  if (Begin(lines_clip_)) {
    cairo_new_path(cr_);
    // A pen of width 3 along y = 10 runs at 10.5 and covers 9 to 12, three rows.
    const double offset = PenOffset(lines_pen_);
    // A segment that begins where the one before ended goes on from it, as on the screen,
    // unless a dash pattern would then run on across segments that start it afresh.
    const bool chain = std::max(1, lines_pen_.Width) > 1 || !DashPatternOf(lines_pen_.Style);
    for (size_t i = 0; i + 1 < lines_.size(); i += 2) {
      // Points lie in pairs: for (0,0)-(10,0) and (10,0)-(10,5), lines_[2] equals lines_[1], so
      // the path goes on and the corner gets a join.
      if (!chain || i == 0 || lines_[i] != lines_[i - 1])
        cairo_move_to(cr_, lines_[i].X + offset, lines_[i].Y + offset);
      cairo_line_to(cr_, lines_[i + 1].X + offset, lines_[i + 1].Y + offset);
    }
    if (SetPenSource(lines_pen_)) {
      // Round joins cover the corner pixel that butt ends leave out, and a thin pen's mitre
      // would spike at sharp corners.
      cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr_);
    }
    cairo_new_path(cr_);
    End();
  }
  lines_.clear();
}

// Queues the strokes as one glyph of a font made for the pen width. On false nothing was queued
// and the pen position has not moved, so the caller can still draw the strokes as lines.
bool PdfCanvas::StrokeGlyph(std::span<const TGlyphStroke> strokes) {
  const TPen& pen = Pen();
  if (!cr_ || ClipRect().IsEmpty() || pen.Style == psClear || pen.Mode == pmNop) return false;
  if (std::max(1, pen.Width) == 1 && DashPatternOf(pen.Style)) return false;
  TPlacedGlyph placed;
  // Place refuses an empty list, which strokes.back() below relies on, and strokes that reach too
  // far from their first point.
  if (!fonts_.Place(strokes, pen.Width, placed)) return false;
  // Where the lines of the strokes would run.
  placed.X += PenOffset(pen);
  placed.Y += PenOffset(pen);
  // Older lines go out first, so that they stay beneath this glyph.
  StrokeLines();
  const TRect clip = ClipRect();
  // One cairo_show_glyphs call has one face, one source and one clip, so a change in any of them
  // ends the run.
  if (!glyphs_.empty() && (pen != glyphs_pen_ || clip != glyphs_clip_ ||
                           placed.Face != glyphs_.front().Face || glyphs_.size() >= kGlyphsInARun))
    ShowGlyphs();
  if (glyphs_.empty()) {
    glyphs_pen_ = pen;
    glyphs_clip_ = clip;
  }
  glyphs_.push_back(placed);
  SetPenPosition(strokes.back().At);
  return true;
}

void PdfCanvas::ShowGlyphs() {
  if (glyphs_.empty()) return;
  if (Begin(glyphs_clip_)) {
    // Only the colour matters here; the pen's width and round ends are built into the face.
    if (SetPenSource(glyphs_pen_)) {
      cairo_set_font_face(cr_, glyphs_.front().Face);
      cairo_matrix_t pixels;
      // The glyphs are described in pixels, so the identity matrix shows them at their own size.
      cairo_matrix_init_identity(&pixels);
      cairo_set_font_matrix(cr_, &pixels);
      cairo_font_options_t* options = cairo_font_options_create();
      cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
      cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
      cairo_set_font_options(cr_, options);
      cairo_font_options_destroy(options);
      std::vector<cairo_glyph_t> shown;
      shown.reserve(glyphs_.size());
      for (const TPlacedGlyph& g : glyphs_) shown.push_back({g.Index, g.X, g.Y});
      cairo_show_glyphs(cr_, shown.data(), int(shown.size()));
    }
    End();
  }
  glyphs_.clear();
}

// Leaves the path in place, also for a clear brush; the caller must replace or clear it.
void PdfCanvas::FillBrush(bool evenOdd) {
  cairo_set_fill_rule(cr_, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  if (SetBrushSource()) cairo_fill_preserve(cr_);
}

// A stroke of its own costs the PDF surface a clip and a stroke, and stroke fonts and hatch
// edges draw by short segments: a run of them with one pen and one clip waits and goes to the
// file as one path, before anything else is drawn.
void PdfCanvas::LineTo(int x, int y) {
  const TPoint from = PenPos();
  // The pen moves even without a document or with an empty clip, so that later lines start from
  // the right place.
  SetPenPosition({x, y});
  const TRect clip = ClipRect();
  if (!cr_ || clip.IsEmpty()) return;
  ShowGlyphs();
  // lines_ holds two points for each segment, so the limit is 8192 points.
  if (!lines_.empty() &&
      (Pen() != lines_pen_ || clip != lines_clip_ || lines_.size() >= 2 * kLinesInAPath))
    StrokeLines();
  if (lines_.empty()) {
    lines_pen_ = Pen();
    lines_clip_ = clip;
  }
  lines_.push_back(from);
  lines_.push_back({x, y});
}

void PdfCanvas::Polyline(std::span<const TPoint> points) {
  if (points.size() < 2 || !Begin()) return;
  Path(points, false, PenOffset());
  StrokePen();
  End();
}

// Fills lie on pixel corners and outlines at PenOffset, so the path is built twice. Two points
// enclose nothing to fill but still get an outline.
void PdfCanvas::Polygon(std::span<const TPoint> points) {
  if (points.size() < 2 || !Begin()) return;
  Path(points, true, 0);
  FillBrush(PolyFillMode() == pfAlternate);
  Path(points, true, PenOffset());
  StrokePen();
  End();
}

void PdfCanvas::PolyPolygon(std::span<const TPoint> points, std::span<const int> counts) {
  if (!Begin()) return;
  Rings(points, counts, 0);
  FillBrush(PolyFillMode() == pfAlternate);
  Rings(points, counts, PenOffset());
  StrokePen();
  End();
}

// Corners may come in either order. For x from 0 to 10 the fill spans 0 to 10 and the frame runs
// from 0.5 to 9.5, so a one-pixel pen covers columns 0 and 9.
void PdfCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (!Begin()) return;
  const int l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
  cairo_new_path(cr_);
  cairo_rectangle(cr_, l, t, r - l, b - t);
  FillBrush(true);
  cairo_new_path(cr_);
  // The frame runs through the outer row and column of pixels.
  cairo_rectangle(cr_, l + 0.5, t + 0.5, r - l - 1, b - t - 1);
  StrokePen();
  End();
}

void PdfCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (!Begin()) return;
  const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
  const double rx = std::abs(x2 - x1) / 2.0, ry = std::abs(y2 - y1) / 2.0;
  // A scale of 0 would put the Cairo context into a lasting error, so flat ellipses are skipped
  // and the radii below never go under 0.5.
  if (rx > 0 && ry > 0) {
    auto path = [&](double shrink) {
      cairo_new_path(cr_);
      cairo_save(cr_);
      cairo_translate(cr_, cx, cy);
      cairo_scale(cr_, std::max(0.5, rx - shrink), std::max(0.5, ry - shrink));
      cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
      // Undoing the scale before the stroke keeps the pen from being stretched; the path stays,
      // already transformed.
      cairo_restore(cr_);
    };
    path(0);
    FillBrush(true);
    // Half a pixel inwards: for x from 0 to 10 the outline's radius is 4.5, and a one-pixel pen
    // reaches out to 5.
    path(0.5);
    StrokePen();
  }
  End();
}

void PdfCanvas::FillRect(const TRect& r) {
  if (r.IsEmpty() || !Begin()) return;
  cairo_new_path(cr_);
  cairo_rectangle(cr_, r.Left, r.Top, double(r.Width()), double(r.Height()));
  FillBrush(true);
  cairo_new_path(cr_);
  End();
}

// Fills between two nested rectangles by the even-odd rule: 10 x 6 less an inner 8 x 4 leaves a
// border of 28 pixels. The brush gives only its colour, so a hatched one draws solid.
void PdfCanvas::FrameRect(const TRect& r) {
  if (r.IsEmpty() || !Begin()) return;
  cairo_new_path(cr_);
  cairo_rectangle(cr_, r.Left, r.Top, double(r.Width()), double(r.Height()));
  cairo_rectangle(cr_, r.Left + 1, r.Top + 1, double(r.Width() - 2), double(r.Height() - 2));
  if (Brush().Style != bsClear) {
    SetColor(Brush().Color);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr_);
  }
  cairo_new_path(cr_);
  End();
}

TColor PdfCanvas::GetPixel(int, int) const { return clNone; }

void PdfCanvas::SetPixel(int x, int y, TColor color) {
  if (!Begin()) return;
  cairo_new_path(cr_);
  // A filled unit square covers just this pixel; the pen and brush play no part.
  cairo_rectangle(cr_, x, y, 1, 1);
  SetColor(color);
  cairo_fill(cr_);
  End();
}

void PdfCanvas::TextOut(int x, int y, std::string_view text) {
  if (!Begin()) return;
  CairoOutlineSink sink(cr_);
  TPoint cell[4];
  cairo_new_path(cr_);
  // Builds the glyph path and reports the cell's corners in one call, so for a background the path
  // must be set aside, the cell filled and the path put back.
  TextOutlines(Font(), text, x, y, sink, cell);
  if (Brush().Style != bsClear) {
    // The cell first, under the glyphs.
    cairo_path_t* glyphs = cairo_copy_path(cr_);
    cairo_new_path(cr_);
    cairo_move_to(cr_, cell[0].X, cell[0].Y);
    for (int i = 1; i < 4; ++i) cairo_line_to(cr_, cell[i].X, cell[i].Y);
    cairo_close_path(cr_);
    SetColor(Brush().Color);
    cairo_fill(cr_);
    cairo_append_path(cr_, glyphs);
    cairo_path_destroy(glyphs);
  }
  SetColor(Font().Color);
  // Under the even-odd rule, overlapping contours would cut holes in each other.
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr_);
  End();
}

TSize PdfCanvas::TextExtent(std::string_view text) const {
  return RotatedExtent(Font(), MeasureText(Font(), text));
}

void PdfCanvas::Draw(int x, int y, const TGraphic& graphic) {
  StretchDraw({x, y, x + graphic.Width(), y + graphic.Height()}, graphic);
}

// An empty source stands for the whole bitmap. Source and destination may differ in size and
// shape; each axis is scaled on its own.
void PdfCanvas::StretchDraw(const TRect& dest, const TGraphic& graphic, const TRect& source) {
  const TBitmap& bitmap = graphic.AsBitmap();
  if (bitmap.Width() <= 0 || bitmap.Height() <= 0 || dest.IsEmpty()) return;
  TRect src = source;
  if (src.IsEmpty()) src = {0, 0, bitmap.Width(), bitmap.Height()};
  if (!Begin()) return;
  cairo_surface_t* image = ImageOf(bitmap);
  cairo_new_path(cr_);
  cairo_rectangle(cr_, dest.Left, dest.Top, double(dest.Width()), double(dest.Height()));
  // When source is only a part, the rest of the bitmap would otherwise show around dest.
  cairo_clip(cr_);
  // After the shift and the scale one user unit is one source pixel, and the corner of src lands
  // on that of dest. A source 50 wide in a dest 100 wide is scaled by 2.
  cairo_translate(cr_, dest.Left, dest.Top);
  cairo_scale(cr_, double(dest.Width()) / double(src.Width()),
              double(dest.Height()) / double(src.Height()));
  cairo_set_source_surface(cr_, image, -src.Left, -src.Top);
  // The filter belongs to the source pattern, so it can be set only after the source. Nearest
  // keeps enlarged pixels hard-edged.
  cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
  cairo_paint(cr_);
  cairo_surface_destroy(image);
  End();
}

}  // namespace ulmar
