#pragma once
// The largest page a PDF reader takes, in points (200 inches).
constexpr double kLargestPdfPage = 14400;

// A canvas that writes pages of a PDF file through Cairo's PDF surface: lines, polygons,
// rectangles and texts as vector paths, pictures as images. It draws in the pixels of its
// resolution with the raster canvas's geometry (fills on the pixel grid, pens through the
// pixel centres, text outlines of the same hinted glyphs), so that a page drawn on both
// looks the same. Pen modes other than copy have no place on paper: they draw as copy,
// except that pmNop draws nothing. A canvas without an open document draws nothing.
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/pdf_glyph_fonts.h"

struct _cairo;
struct _cairo_surface;

namespace ulmar {

ULMAR_DECLARE_EXCEPTION(EPrinterError, Exception);  // the document could not be written

class PdfCanvas : public TCanvas {
public:
  PdfCanvas();
  ~PdfCanvas() override;

  // The page size in pixels at the resolution in pixels per inch; takes effect for the next
  // page (or the document when none is open).
  void SetPage(int width, int height, int dpiX, int dpiY);
  // Opens the file (host path, UTF-8) and begins the first page; EPrinterError on failure,
  // also for a page larger than kLargestPdfPage, which readers refuse. The pages go to a
  // temporary file beside it, which EndDocument flushes and renames over the file: a
  // document that fails or is never ended leaves an old file as it was.
  void BeginDocument(const std::string& hostPath);
  void NewPage();
  // Ends the last page and finishes the file; the page count. EPrinterError when it could
  // not be written.
  int EndDocument();
  bool DocumentOpen() const { return cr_ != nullptr; }
  int PageCount() const { return pages_; }

  TSize SurfaceSize() const override { return {width_, height_}; }
  void LineTo(int x, int y) override;
  void Polyline(std::span<const TPoint> points) override;
  void Polygon(std::span<const TPoint> points) override;
  void PolyPolygon(std::span<const TPoint> points, std::span<const int> counts) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void FillRect(const TRect& r) override;
  void FrameRect(const TRect& r) override;
  bool KeepsVectors() const override { return true; }
  // Through a user font of the pen: each glyph goes to the file once. Not for dashed pens,
  // whose dashes run on along a glyph's strokes.
  bool StrokeGlyph(std::span<const TGlyphStroke> strokes) override;
  void ClippedLines(std::span<const TPoint> points, std::span<const int> counts,
                    std::span<const TVectorLine> lines, double width, TColor color) override;
  TColor GetPixel(int x, int y) const override;  // paper cannot be read: clNone
  void SetPixel(int x, int y, TColor color) override;
  void TextOut(int x, int y, std::string_view text) override;
  TSize TextExtent(std::string_view text) const override;
  void Draw(int x, int y, const TGraphic& graphic) override;
  void StretchDraw(const TRect& dest, const TGraphic& graphic,
                   const TRect& source = TRect{}) override;

  using TCanvas::Ellipse;
  using TCanvas::Rectangle;

private:
  // Begins an operation clipped to the clip rectangle; false when nothing can be drawn.
  bool Begin();
  bool Begin(const TRect& clip);  // without stroking the waiting lines first
  void End();
  bool SetPenSource(const TPen& pen);
  bool SetBrushSource();
  void SetColor(TColor color);
  void Path(std::span<const TPoint> points, bool closed, double offset);
  void Rings(std::span<const TPoint> points, std::span<const int> counts, double offset);
  static double PenOffset(const TPen& pen);
  double PenOffset() const;
  void StrokePen();
  // Strokes the lines that LineTo left waiting.
  void StrokeLines();
  // Shows the glyphs that StrokeGlyph left waiting.
  void ShowGlyphs();
  void FillBrush(bool evenOdd);

  struct FileSink;  // the temporary file the pages go to

  std::unique_ptr<FileSink> file_;
  _cairo_surface* surface_ = nullptr;
  _cairo* cr_ = nullptr;
  int width_ = 0, height_ = 0;
  int dpi_x_ = 96, dpi_y_ = 96;
  int pages_ = 0;
  // Segments from LineTo not stroked yet (pairs of ends), all with one pen and one clip.
  static constexpr size_t kLinesInAPath = 4096;
  std::vector<TPoint> lines_;
  TPen lines_pen_;
  TRect lines_clip_;
  // Glyphs from StrokeGlyph not shown yet, all of one font, pen and clip; lines and
  // glyphs never wait at the same time.
  static constexpr size_t kGlyphsInARun = 4096;
  PdfGlyphFonts fonts_;
  std::vector<TPlacedGlyph> glyphs_;
  TPen glyphs_pen_;
  TRect glyphs_clip_;
};

}  // namespace ulmar
