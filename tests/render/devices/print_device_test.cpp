/*
 * Prints a small map page to PDF through a virtual printer and compares it, pixel by pixel, with
 * the same drawing on a bitmap device. DrawPage sends the same model coordinates to whichever
 * device it gets, and the PDF is read back with poppler's pdfinfo and pdftoppm, which must be
 * installed. The other tests cover a job that the caller ends and the exact canvas calls for thick
 * lines and pictures.
 */
#include "render/devices/print_device.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "geometry/shapes/poly_elements.h"
#include "platform/canvas/picture_io.h"
#include "platform/canvas/recording_canvas.h"
#include "platform/files/paths.h"
#include "render/devices/bitmap_device.h"
#include "render/devices/tile_device.h"
#include "render/render_test_support.h"

namespace ulmar::test {
namespace {

// The output of a command line (tests only run the poppler tools on their own files).
std::string RunTool(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  return out;
}

// Unquoted, the shell would split "ULMAR tisk.pdf" at the space. The path must hold no single
// quote.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

ElementPtr<TAreaElement> Area(const std::vector<TDoubleCoord>& vertices) {
  ElementPtr<TAreaElement> area(New<TAreaElement>());
  for (const TDoubleCoord& v : vertices) area->AddXY(v.X, v.Y);
  area->RecalculateRect();
  return area;
}

// A page of a map: areas, one with a hole, lines of several widths and styles, a frame, a
// label and a picture. Model units are metres around (1000, 2060) at 1 : 1000.
void DrawPage(TDevice& d, const TBitmap& picture, int variant) {
  // Pen, brush and font are set here rather than taken from the device, so that two devices start
  // alike. The variant changes the field's colour and the label, so swapped pages would not match.
  d.Reset();
  d.GetPen()->Color = clBlack;
  d.GetPen()->Width = 1;
  d.GetPen()->Style = psSolid;
  d.GetBrush()->Style = bsSolid;
  d.GetBrush()->Color = variant == 1 ? RGB(120, 200, 120) : RGB(200, 160, 90);
  ElementPtr<TAreaElement> field =
      Area({{960, 2150}, {1040, 2170}, {1070, 2100}, {1010, 2060}, {950, 2090}});
  d.Polygon(field.get());
  ElementPtr<TAreaElement> pond = Area({{1000, 2000}, {1060, 2010}, {1050, 1940}, {990, 1950}});
  TAreaElement* island = New<TAreaElement>();
  for (TDoubleCoord v : std::vector<TDoubleCoord>{{1015, 1985}, {1035, 1985}, {1030, 1965}})
    island->AddXY(v.X, v.Y);
  island->RecalculateRect();
  pond->AddHole(island);
  d.GetBrush()->Color = clBlue;
  d.PolyPolygon(pond.get());
  d.GetPen()->Color = clRed;
  d.SetPenWidth(1.0);  // a metre: about 4 pixels at 100 dpi
  d.MoveTo(900, 1900);
  d.LineTo(1100, 2120);
  d.LineTo(1150, 1900);
  // Back to one pixel and then a clear brush, or the frame would be thick and would fill over the
  // drawing.
  d.GetPen()->Width = 1;
  d.GetPen()->Color = clBlack;
  d.GetBrush()->Style = bsClear;
  d.Rectangle(905, 2185, 1095, 1815);
  d.GetFont()->SetHeight(-30);
  d.GetFont()->Color = clNavy;
  d.TextOut(930, 2180, variant == 1 ? "Porost 28a" : "Strana 2");
  d.StretchDraw(1060, 1995, 40, 30, 0, 0, 0, 0, &picture);
  d.Close();
}

TBitmap Picture() {
  TBitmap picture(40, 30);
  // Red grows with x up to 39 * 6 = 234 and green with y up to 29 * 8 = 232, so no value overflows
  // a byte and a flipped picture shows other colours.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      picture.SetPixelRGB(x, y, RGB(uint8_t(x * 6), uint8_t(y * 8), 128));
  return picture;
}

void AimAt(TDevice& d) { d.Projection()->ChangeProjection({1000, 2060}, 1000, d.Page()); }

class PrintDevice : public RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    // A4 at 100 dpi is 210 / 25.4 * 100 = 826.8 by 297 / 25.4 * 100 = 1169.3, hence the 827 x 1169
    // pixels expected below.
    printer.SetPaper(210, 297);
    printer.SetResolution(100, 100);
    printer.OutputDirectory = dir.Path().string();
  }
  ScratchDir dir;
  TVirtualPrinter printer;
};

TEST_F(PrintDevice, AJobOfTwoPagesIsOnePdf) {
  const TBitmap picture = Picture();
  {
    ElementPtr<TPrintDevice> device(TPrintDevice::Create(&printer));
    EXPECT_EQ(device->GetName(), "PRINTER");
    EXPECT_TRUE(printer.Printing());
    EXPECT_EQ(device->Page()->Rect, (TRect{0, 0, 827, 1169}));
    EXPECT_DOUBLE_EQ(device->Page()->HRes, 100 * 1000 / 25.4);
    EXPECT_EQ(device->Page()->Color, clWhite);
    AimAt(*device);
    DrawPage(*device, picture, 1);
    printer.NewPage();
    // The second page through strips, as large prints are made.
    ElementPtr<TTileDevice> tiles = MakeElement<TTileDevice>();
    tiles->SetDevice(device.get());
    while (!tiles->LastTile) {
      tiles->GetBitmap()->Canvas().SetLogPixels(100, 100);
      // The whole page is drawn again for every strip; NextTile then moves on, until LastTile ends
      // the loop.
      DrawPage(*tiles, picture, 2);
      tiles->NextTile();
    }
  }  // the device ends the job it began
  EXPECT_FALSE(printer.Printing());
  const std::string pdf = dir.File("ULMAR tisk.pdf");
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string info = RunTool("pdfinfo " + Quoted(pdf));
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  double w = 0, h = 0;
  const size_t at = info.find("Page size:");
  ASSERT_NE(at, std::string::npos) << info;
  ASSERT_EQ(std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &w, &h), 2) << info;
  // 827 pixels make 595.44 points and 1169 make 841.68, each within a point of true A4 because the
  // page is rounded to whole pixels.
  EXPECT_NEAR(w, 827 * 72.0 / 100, 0.01);
  EXPECT_NEAR(h, 1169 * 72.0 / 100, 0.01);
  EXPECT_NEAR(w, 595.28, 1);  // A4
  EXPECT_NEAR(h, 841.89, 1);

  // Each page against the raster canvas's picture of it.
  for (int page = 1; page <= 2; ++page) {
    const std::string prefix = dir.File("page");
    // At 100 dpi one PNG pixel matches one printer pixel, and without smoothing the edges stay
    // comparable. With fewer than ten pages pdftoppm writes a one-digit page number, as the name
    // below assumes.
    RunTool("pdftoppm -r 100 -aa no -aaVector no -png -f " + std::to_string(page) + " -l " +
            std::to_string(page) + " " + Quoted(pdf) + " " + Quoted(prefix));
    const std::string png = prefix + "-" + std::to_string(page) + ".png";
    ASSERT_TRUE(std::filesystem::exists(png)) << png;
    std::unique_ptr<TBitmap> printed = LoadBitmapFile(png);

    ElementPtr<TBitmapDevice> raster = MakeElement<TBitmapDevice>();
    auto* bitmap = new TBitmap(827, 1169);
    bitmap->Canvas().SetLogPixels(100, 100);
    raster->SetKillBitmap(true);
    raster->SetBitmap(bitmap);
    raster->Page()->SetColor(clWhite);
    AimAt(*raster);
    DrawPage(*raster, picture, page);

    // A page one pixel short each way is accepted, and the loops stop at 826 x 1168 so that
    // neither bitmap is read past its edge.
    ASSERT_GE(printed->Width(), 826);
    ASSERT_GE(printed->Height(), 1168);
    int differ = 0, inked = 0;
    for (int y = 0; y < 1168; ++y)
      for (int x = 0; x < 826; ++x) {
        const uint32_t a = bitmap->Pixel(x, y), b = printed->Pixel(x, y);
        inked += a != uint32_t(clWhite);
        const int d = std::max({std::abs(int(GetRValue(a)) - GetRValue(b)),
                                std::abs(int(GetGValue(a)) - GetGValue(b)),
                                std::abs(int(GetBValue(a)) - GetBValue(b))});
        differ += d > 48;
      }
    // Two blank pages would agree too, so the raster must hold enough ink. Of 964,768 pixels at
    // most 9,647, one percent, may have a channel off by more than 48.
    EXPECT_GT(inked, 20000) << page;
    EXPECT_LE(differ, 826 * 1168 / 100) << page;
  }
}

TEST_F(PrintDevice, JobsToAFileAndExternalJobs) {
  ElementPtr<TPrintDevice> device(TPrintDevice::CreateExternal(&printer));
  EXPECT_EQ(device->GetName(), "extPRINTER");
  EXPECT_TRUE(device->ExternalPrint);
  EXPECT_FALSE(printer.Printing());
  device->SetCaption("Tisk mapy porostů lesního hospodářského celku Ulmar");
  const std::string file = dir.File("mapa.pdf");
  device->BeginDocToFile(FromHostPath(file));
  EXPECT_TRUE(printer.Printing());
  // The title is cut to 31 characters, counting ů and í as one each.
  EXPECT_EQ(printer.DocumentName(), "Tisk mapy porostů lesního hospo");
  AimAt(*device);
  DrawPage(*device, Picture(), 1);
  device.reset();
  EXPECT_TRUE(printer.Printing());  // the caller's job goes on
  printer.EndDoc();
  EXPECT_NE(RunTool("pdfinfo " + Quoted(file)).find("Pages:           1"), std::string::npos);
}

TEST_F(PrintDevice, ThickLinesAndPictures) {
  ElementPtr<TPrintDevice> device(TPrintDevice::CreateExternal(&printer));
  RecordingCanvas canvas({827, 1169});
  device->SetCanvas(&canvas);
  device->ThickLines = true;
  canvas.Pen().Color = clBlack;
  device->MoveToDevice(10, 10);
  device->LineToDevice(20, 10);  // black: a plain line
  canvas.Pen().Color = clRed;
  canvas.Pen().Width = 5;
  canvas.Brush().Color = clLime;
  device->LineToDevice(30, 10);  // red: a quadrilateral hw = 2 to each side
  ASSERT_EQ(canvas.Calls().size(), 3u);
  EXPECT_EQ(canvas.Calls()[1].ToString(), "LineTo(20,10)");
  // Width 5 gives a half width of 2, so y runs from 8 to 12, and x from 20, where the black line
  // ended, to 30. The pen's red becomes the fill, and the cleared pen adds no outline.
  EXPECT_EQ(canvas.Calls()[2].ToString(), "Polygon[(20,8),(20,12),(30,12),(30,8)]");
  EXPECT_EQ(canvas.Calls()[2].Pen.Style, psClear);
  EXPECT_EQ(canvas.Calls()[2].Brush.Color, clRed);
  EXPECT_EQ(canvas.Pen().Style, psSolid);
  EXPECT_EQ(canvas.Brush().Color, clLime);  // the caller's brush is kept
  canvas.ClearCalls();
  device->ThickLine(5, 5, 5, 5);  // shorter than a pixel: nothing
  EXPECT_TRUE(canvas.Calls().empty());

  const TBitmap picture = Picture();
  // An all-zero source rectangle means the whole 40 x 30 picture. Sizes become corners: 100 + 80 =
  // 180 and 200 + 60 = 260, and in the second call 10 + 20 = 30 and 5 + 10 = 15.
  device->StretchDrawDevice(100, 200, 80, 60, 0, 0, 0, 0, &picture);
  device->StretchDrawDevice(100, 200, 80, 60, 10, 5, 20, 10, &picture);
  ASSERT_EQ(canvas.Calls().size(), 2u);
  EXPECT_EQ(canvas.Calls()[0].ToString(), "StretchDraw(100,200,180,260,0,0,40,30)");
  EXPECT_EQ(canvas.Calls()[1].ToString(), "StretchDraw(100,200,180,260,10,5,30,15)");
  device->Reset();  // a printer page is never cleared
  EXPECT_EQ(canvas.Calls().size(), 2u);
  // The canvas was declared after the device and is destroyed first, so the device must let go of
  // it here.
  device->SetCanvas(nullptr);
}

}  // namespace
}  // namespace ulmar::test
