// Stroke-font texts on a PDF page: drawn whole as glyphs of a Type 3 font, they look as
// their strokes drawn line by line did (poppler's pictures of both pages compared), and the
// text stays out of the page's searchable text, as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "hershey/hershey_fonts.h"
#include "model/text/string_settings.h"
#include "platform/canvas/pdf_canvas.h"
#include "platform/canvas/picture_io.h"
#include "platform/files/paths.h"
#include "render/devices/canvas_device.h"
#include "render/render_test_support.h"
#include "render/strokes/bgi_font.h"
#include "support/tool_run.h"

namespace ulmar::test {
namespace {

using ulmar::testing::RunTool;

constexpr int kWidth = 400, kHeight = 300;
constexpr double kPi = 3.14159265358979323846;

struct Label {
  std::string text;
  double x, y, unit;  // model units (pixels) per font unit
  double angle, slant, width_coef;
  int pen;
  TColor color;
};

// Upright, wide, turned, slanted and squeezed, in pens of one and of three pixels.
const Label kLabels[] = {
    {"Ulmar 1234 AbcXyz", 10, 255, 1.0, 0, 0, 1, 1, clBlack},
    {"Porost 12A3", 10, 200, 1.4, 0, 0, 1, 3, clRed},
    {"turned 45", 250, 20, 1.0, 45, 0, 1, 1, clBlue},
    {"slanted", 10, 150, 1.5, 0, 20, 1, 1, clGreen},
    {"squeezed", 10, 80, 1.5, 0, 0, 0.6, 2, clPurple},
    {"tiny 567", 10, 20, 0.2, 0, 0, 1, 1, clBlack},
};

class GlyphsOnPaper : public RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    std::ifstream jhf("/usr/share/hershey-fonts/rowmans.jhf");
    if (!jhf) GTEST_SKIP() << "no Hershey fonts";
    const auto glyphs = hershey::ParseJhf(
        std::string(std::istreambuf_iterator<char>(jhf), std::istreambuf_iterator<char>()));
    ASSERT_TRUE(glyphs);
    const std::vector<uint8_t> bytes = hershey::WriteBgiFont(*glyphs, hershey::FontCodePage::kIbm);
    ScratchDir::Put(dir.File("Simp.CHR"), std::string(bytes.begin(), bytes.end()));
    saved_root_ = RootDirectory;
    RootDirectory = FromHostPath(dir.Path().string()) + "\\";
  }
  void TearDown() override {
    RootDirectory = saved_root_;
    RenderTest::TearDown();
  }

  // The labels on a page of their own, then a white rectangle over the first one's end;
  // through a forwarding device their strokes go to the canvas line by line, as before
  // glyphs were handed over whole. A style other than solid is drawn by one-pixel pens, the
  // only ones it applies to.
  std::string Draw(const std::string& name, bool forwarded, TPenStyle style = psSolid,
                   double view_angle = 0, std::span<const Label> labels = kLabels) {
    const std::string pdf = dir.File(name);
    PdfCanvas canvas;
    canvas.SetPage(kWidth, kHeight, 72, 72);
    canvas.BeginDocument(pdf);
    ElementPtr<TCanvasDevice> paper(New<TCanvasDevice>());
    paper->SetCanvas(&canvas);
    paper->Projection()->SetModelView({0, 0, kWidth, kHeight});
    paper->Projection()->SetAngle(view_angle);
    ElementPtr<TDevice_Device> forwarding(New<TDevice_Device>());
    forwarding->SetDevice(paper.get());
    TDevice* device = forwarded ? static_cast<TDevice*>(forwarding.get()) : paper.get();
    ElementPtr<TBGIFont> font(New<TBGIFont>());
    TStrokeText text;
    text.Font = 8;  // "Simp"
    text.Mode = 1;  // kH: Height model units a font unit
    font->SetDevice(device);
    font->SetTextInfo(&text);
    EXPECT_TRUE(font->NovyFont(8, scpIBM));
    for (const Label& l : labels) {
      text.Veta = l.text;
      text.VychoziBod = {l.x, l.y};
      text.Height = l.unit;
      text.WidthCoef = l.width_coef;
      text.Angle = l.angle * kPi / 180;
      text.Slant = l.slant * kPi / 180;
      device->GetPen()->Width = style == psSolid ? l.pen : 1;
      device->GetPen()->Color = l.color;
      device->GetPen()->Style = style;
      font->DrawText();
    }
    // What comes after the glyphs covers them.
    device->SetBrush(TBrush{clWhite, bsSolid});
    device->FillRect(TDoubleRect{250, 250, 400, 290});
    canvas.EndDocument();
    return pdf;
  }
  std::unique_ptr<TBitmap> Printed(const std::string& pdf) {
    const std::string stem = pdf + "-page";
    RunTool("pdftoppm -r 72 -aa no -aaVector no -png -singlefile '" + pdf + "' '" + stem + "'");
    return LoadBitmapFile(stem + ".png");
  }
  std::string Fonts(const std::string& pdf) { return RunTool("pdffonts '" + pdf + "'").Output; }

  ScratchDir dir;

private:
  std::string saved_root_;
};

bool Ink(const TBitmap& b, int x, int y) {
  return x >= 0 && y >= 0 && x < b.Width() && y < b.Height() && b.Pixel(x, y) != 0xFFFFFF;
}

// Ink pixels of a with no ink of b within a pixel of them.
int Unmatched(const TBitmap& a, const TBitmap& b, int& inked) {
  int unmatched = 0;
  inked = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      if (!Ink(a, x, y)) continue;
      ++inked;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) near = Ink(b, x + dx, y + dy);
      unmatched += !near;
    }
  return unmatched;
}

TEST_F(GlyphsOnPaper, LookAsTheirStrokesDrawnLineByLine) {
  const std::string glyphs = Draw("glyphs.pdf", false);
  const std::string lines = Draw("lines.pdf", true);
  EXPECT_NE(Fonts(glyphs).find("Type 3"), std::string::npos) << Fonts(glyphs);
  EXPECT_EQ(Fonts(lines).find("Type 3"), std::string::npos) << Fonts(lines);
  const std::unique_ptr<TBitmap> a = Printed(glyphs), b = Printed(lines);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->Width(), kWidth);
  ASSERT_EQ(b->Height(), kHeight);
  int inked_a = 0, inked_b = 0;
  const int unmatched_a = Unmatched(*a, *b, inked_a), unmatched_b = Unmatched(*b, *a, inked_b);
  ASSERT_GT(inked_b, 2000);
  // The same pixels up to the edges of lines, which a filled outline and a stroke may
  // round apart.
  EXPECT_LE(unmatched_a, inked_a / 200);
  EXPECT_LE(unmatched_b, inked_b / 200);
  EXPECT_NEAR(inked_a, inked_b, inked_b * 0.05);
  // Each label in its pen's colour; nothing under the white rectangle.
  const struct {
    int x, y;
    TColor color;
  } samples[] = {{60, 33, clBlack}, {60, 85, clRed}, {60, 134, clGreen}, {40, 204, clPurple}};
  for (const auto& s : samples) {
    int of_colour = 0, other = 0;
    for (int y = s.y - 10; y < s.y + 10; ++y)
      for (int x = s.x - 30; x < s.x + 30; ++x)
        if (Ink(*a, x, y)) (a->Pixel(x, y) == ColorToRGB(s.color) ? of_colour : other)++;
    EXPECT_GT(of_colour, 20) << s.x << "," << s.y;
    EXPECT_EQ(other, 0) << s.x << "," << s.y;
  }
  for (int y = 10; y < 50; ++y)
    for (int x = 250; x < kWidth; ++x) ASSERT_FALSE(Ink(*a, x, y)) << x << "," << y;
  // Searchable neither way.
  const std::string searchable = RunTool("pdftotext '" + glyphs + "' -").Output;
  for (const Label& l : kLabels) EXPECT_EQ(searchable.find(l.text), std::string::npos) << l.text;
  EXPECT_EQ(searchable.find("Ulmar"), std::string::npos);
}

// The glyph procedures of a PDF (one per glyph of its Type 3 fonts) and its bytes.
int GlyphProcedures(const std::string& pdf) {
  return std::atoi(
      RunTool("python3 -c \"import re, sys, zlib; d = open(sys.argv[1], 'rb').read(); "
              "print(sum(len(re.findall(rb'\\sd1\\s', zlib.decompress(m.group(1)))) for m in "
              "re.finditer(rb'stream\\r?\\n(.*?)endstream', d, re.S)))\" '" +
              pdf + "'")
          .Output.c_str());
}

// A label drawn a hundred times at whole pixels writes each of its glyphs once.
TEST_F(GlyphsOnPaper, EachGlyphIsWrittenOnce) {
  std::vector<Label> labels;
  for (int i = 0; i < 100; ++i)
    labels.push_back(
        {"12A3", double(10 + i % 10 * 38), double(20 + i / 10 * 28), 0.5, 0, 0, 1, 1, clBlack});
  const std::string pdf = Draw("repeated.pdf", false, psSolid, 0, labels);
  EXPECT_EQ(GlyphProcedures(pdf), 4);
}

// A dash pattern runs on along a glyph's strokes, and a turned view maps the model to pixels
// by more than a matrix: their glyphs are drawn by their strokes, as lines.
TEST_F(GlyphsOnPaper, DashedPensAndTurnedViewsDrawStrokesAsLines) {
  const struct {
    std::string what;
    TPenStyle style;
    double view_angle;
  } cases[] = {{"dashed", psDash, 0}, {"dotted", psDot, 0}, {"turned view", psSolid, 0.3}};
  for (const auto& c : cases) {
    const std::string pdf = Draw(c.what + ".pdf", false, c.style, c.view_angle);
    EXPECT_EQ(Fonts(pdf).find("Type 3"), std::string::npos) << c.what;
    const std::unique_ptr<TBitmap> page = Printed(pdf);
    ASSERT_TRUE(page) << c.what;
    int inked = 0;
    for (int y = 0; y < page->Height(); ++y)
      for (int x = 0; x < page->Width(); ++x) inked += Ink(*page, x, y);
    EXPECT_GT(inked, 1000) << c.what;
  }
}

}  // namespace
}  // namespace ulmar::test
