/*
 * Drives a PDF canvas, the virtual printer, text outlines and a headless form through their public
 * calls, and judges the written PDF by what outside tools find in it. StrokeOperators counts
 * strokes in the unpacked streams with python3, and Printed renders a page with pdftoppm so that
 * single pixels can be compared. Both read a finished file, so EndDocument has to run before them.
 * The tests that write files keep them in a ScratchDir of their own.
 */
#include "platform/canvas/pdf_canvas.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/canvas/canvas_form.h"
#include "platform/canvas/picture_io.h"
#include "platform/canvas/text_engine.h"
#include "platform/canvas/virtual_printer.h"
#include "support/scratch_dir.h"
#include "support/tool_run.h"

namespace ulmar::test {
namespace {

using ulmar::testing::RunTool;
using ulmar::testing::ScratchDir;

// The stroke operators of a PDF's content streams (Cairo compresses them).
int StrokeOperators(const std::string& pdf) {
  // The script inflates whatever lies between stream and endstream, then counts each S standing
  // between white space. A stream that is not zlib data raises an error in python3, so this suits
  // pages of plain vector drawing.
  const std::string count =
      RunTool(
          "python3 -c \"import re, sys, zlib; d = open(sys.argv[1], 'rb').read(); "
          "print(sum(len(re.findall(rb'\\sS\\s', zlib.decompress(m.group(1)))) for m in "
          "re.finditer(rb'stream\\r?\\n(.*?)endstream', d, re.S)))\" '" +
          pdf + "'")
          .Output;
  // Output that does not start with a number gives 0, so a python3 run that fails appears as a
  // wrong count in the caller.
  return std::atoi(count.c_str());
}

// The page as poppler draws it, at the canvas's resolution.
std::unique_ptr<TBitmap> Printed(const ScratchDir& dir, const std::string& pdf) {
  // At 72 dpi a point is one pixel, so pages set to 72 by 72 can be read with canvas coordinates.
  // Smoothing is off to keep the colours exact, and -singlefile keeps the page number out of the
  // name page.png.
  RunTool("pdftoppm -r 72 -aa no -aaVector no -png -singlefile '" + pdf + "' '" + dir.File("page") +
          "'");
  return LoadBitmapFile(dir.File("page.png"));
}

TEST(PdfCanvas, WithoutADocumentNothingIsDrawn) {
  PdfCanvas canvas;
  canvas.SetPage(827, 1169, 100, 100);
  EXPECT_EQ(canvas.SurfaceSize(), (TSize{827, 1169}));
  EXPECT_EQ(canvas.LogPixelsX(), 100);
  canvas.MoveTo(0, 0);
  canvas.LineTo(100, 100);
  canvas.Rectangle(1, 2, 3, 4);
  canvas.TextOut(5, 5, "text");
  // The pen position is state of the canvas, so it follows LineTo even though nothing is drawn;
  // Rectangle and TextOut do not move it.
  EXPECT_EQ(canvas.PenPos(), (TPoint{100, 100}));
  EXPECT_EQ(canvas.GetPixel(1, 1), clNone);
  EXPECT_GT(canvas.TextWidth("text"), 0);
  EXPECT_EQ(canvas.EndDocument(), 0);
}

TEST(PdfCanvas, WritesPagesAndRefusesAnUnwritableFile) {
  ScratchDir dir;
  PdfCanvas canvas;
  canvas.SetPage(200, 100, 72, 72);
  // A failed start must leave the canvas closed but usable: the same object opens a.pdf right
  // after.
  EXPECT_THROW(canvas.BeginDocument(dir.File("no/such/dir/x.pdf")), EPrinterError);
  EXPECT_FALSE(canvas.DocumentOpen());
  canvas.BeginDocument(dir.File("a.pdf"));
  canvas.Brush().Color = clRed;
  canvas.FillRect({10, 10, 50, 50});
  canvas.NewPage();
  canvas.Polygon(std::vector<TPoint>{{0, 0}, {50, 0}, {0, 50}});
  // BeginDocument opens the first page and NewPage the second, hence 2.
  EXPECT_EQ(canvas.EndDocument(), 2);
  EXPECT_TRUE(ScratchDir::Contents(dir.File("a.pdf")).starts_with("%PDF-"));
}

// 14,400 pt is the largest page readers open: 200 inches, at 600 dpi 120,000 pixels.
TEST(PdfCanvas, RefusesPagesReadersCannotOpen) {
  ScratchDir dir;
  PdfCanvas canvas;
  canvas.SetPage(120000, 600, 600, 600);
  canvas.BeginDocument(dir.File("largest.pdf"));
  // 120001 / 600 * 72 is 14,400.12 pt, just over the limit.
  canvas.SetPage(120001, 600, 600, 600);  // the next page
  EXPECT_THROW(canvas.NewPage(), EPrinterError);
  // The refused page is not counted, and the document with its one good page can still be closed.
  EXPECT_EQ(canvas.EndDocument(), 1);
  EXPECT_THROW(canvas.BeginDocument(dir.File("too.pdf")), EPrinterError);
  EXPECT_FALSE(canvas.DocumentOpen());
  EXPECT_FALSE(std::filesystem::exists(dir.File("too.pdf")));
}

// Segments drawn one by one go to the file as one path while the pen and the clip stay, and
// in their place among the other drawings.
TEST(PdfCanvas, LinesOfOnePenAreOnePathInTheirPlace) {
  ScratchDir dir;
  PdfCanvas canvas;
  canvas.SetPage(100, 100, 72, 72);
  const std::string pdf = dir.File("lines.pdf");
  canvas.BeginDocument(pdf);
  canvas.Pen().Color = clRed;
  // Fifteen rounds, y from 10 to 38, with two segments each.
  for (int y = 10; y < 40; y += 2) {  // a staircase of 30 segments, one path
    canvas.MoveTo(10, y);
    canvas.LineTo(20, y);
    canvas.LineTo(20, y + 1);
  }
  canvas.Brush().Color = clBlue;
  // The fill covers columns 15 to 29. If the collected lines were written only later, they would
  // lie on top and (17, 10) would come out red.
  canvas.FillRect({15, 0, 30, 100});  // over the lines: they come first
  canvas.Pen().Color = clLime;        // another pen, another path
  canvas.MoveTo(40, 50);
  canvas.LineTo(90, 50);
  canvas.SetClipRect({0, 0, 60, 100});  // another clip, another path
  canvas.MoveTo(40, 60);
  canvas.LineTo(90, 60);
  canvas.ResetClipRect();
  EXPECT_EQ(canvas.EndDocument(), 1);
  // The staircase, the line at y = 50 and the clipped line at y = 60 make one stroke each.
  EXPECT_EQ(StrokeOperators(pdf), 3);

  const std::unique_ptr<TBitmap> page = Printed(dir, pdf);
  ASSERT_TRUE(page);
  const struct {
    int x, y;
    TColor color;
  } pixels[] = {{12, 10, clRed},  {12, 38, clRed},  {17, 10, clBlue}, {35, 50, clWhite},
                {45, 50, clLime}, {85, 50, clLime}, {45, 60, clLime}, {85, 60, clWhite}};
  for (const auto& p : pixels)
    EXPECT_EQ(page->Pixel(p.x, p.y), ColorToRGB(p.color)) << p.x << "," << p.y;
}

TEST(VirtualPrinter, PagesFollowPaperResolutionAndOrientation) {
  TVirtualPrinter printer;
  printer.SetResolution(300, 300);
  // 210 mm are 2480.3 pixels and 297 mm are 3507.9, so the sizes are rounded to the nearest pixel.
  EXPECT_EQ(printer.PageWidth(), 2480);  // A4 at 300 dpi
  EXPECT_EQ(printer.PageHeight(), 3508);
  printer.SetOrientation(poLandscape);
  EXPECT_EQ(printer.PageWidth(), 3508);
  EXPECT_EQ(printer.Canvas().SurfaceSize(), (TSize{3508, 2480}));
  ScratchDir dir;
  printer.OutputDirectory = dir.Path().string();
  printer.Title = "Mapa: 1/2";
  printer.BeginDoc();
  EXPECT_TRUE(printer.Printing());
  printer.EndDoc();
  // The colon and the slash of the title each become an underscore; the space stays.
  EXPECT_TRUE(std::filesystem::exists(dir.File("Mapa_ 1_2.pdf")));
}

TEST(TextOutlines, CellAndContoursOfTheText) {
  // Counts contours and tracks the range of y. For curves only the end point is taken, so control
  // points may lie outside the checked range.
  struct Sink : TextOutlineSink {
    int moves = 0, closes = 0;
    double minY = 1e9, maxY = -1e9;
    void MoveTo(double, double y) override {
      ++moves, minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    void LineTo(double, double y) override { minY = std::min(minY, y), maxY = std::max(maxY, y); }
    void CurveTo(double, double, double, double, double, double y) override {
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    void ClosePath() override { ++closes; }
  } sink;
  TFont font;
  font.SetHeight(-40);
  TPoint cell[4];
  TextOutlines(font, "Ho", 10, 20, sink, cell);
  const TextMetrics m = MeasureText(font, "Ho");
  EXPECT_EQ(cell[0], (TPoint{10, 20}));
  // Corner 2 lies diagonally opposite corner 0, which is the point the text was placed at.
  EXPECT_EQ(cell[2], (TPoint{10 + m.Width, 20 + m.Height()}));
  EXPECT_GE(sink.moves, 3);  // H, and o with its counter
  EXPECT_EQ(sink.moves, sink.closes);
  EXPECT_GE(sink.minY, 20);
  EXPECT_LE(sink.maxY, 20 + m.Height());
}

TEST(CanvasForm, HeadlessFormsKeepTheirState) {
  std::unique_ptr<TCanvasForm> form = CreateCanvasForm();
  EXPECT_EQ(form->Canvas().SurfaceSize(), (TSize{640, 480}));
  form->SetClientSize(30, 20);
  // (29, 19) is the last pixel of the 30 x 20 image, so the resize must have reached the image and
  // left it white.
  EXPECT_EQ(form->Image().Pixel(29, 19), 0xFFFFFFu);
  form->SetCaption("x");
  EXPECT_EQ(form->Caption(), "x");
}

}  // namespace
}  // namespace ulmar::test
