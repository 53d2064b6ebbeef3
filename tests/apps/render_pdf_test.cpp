// `ulmar render` PDFs hold true vectors: rasterised at 96 dpi by poppler's pdftoppm they
// cover the pixels of the PNG of the same map, at 960 dpi their diagonal hatches are
// straight lines, and a page no reader would open is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/picture_io.h"
#include "program_support.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using ulmar::testing::ScratchDir;

// Ink: a pixel at least about half covered by a line of any colour.
bool Ink(uint32_t rgb) {
  const int r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
  return std::min({r, g, b}) < 112;
}

double InkIntersectionOverUnion(const TBitmap& a, const TBitmap& b) {
  int both = 0, either = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const bool ia = Ink(a.Pixel(x, y)), ib = Ink(b.Pixel(x, y));
      both += ia && ib;
      either += ia || ib;
    }
  return either == 0 ? 0 : double(both) / either;
}

class RenderPdf : public ::testing::Test {
protected:
  void SetUp() override {
    if (!MakeSampleMap(dir)) GTEST_SKIP() << "the stroke fonts were not made";
  }
  int Render(const std::string& out, const std::string& args) {
    return Shell("ULMAR_LIBRARIES='" + std::string(ULMAR_SAMPLES) + "' " + ULMAR_PROGRAM +
                 " render " + dir.File("mapa") + " --out " + dir.File(out) + " " + args);
  }
  // The first page of the PDF at the resolution, as pdftoppm draws it.
  std::unique_ptr<TBitmap> Rasterise(const std::string& pdf, int dpi) {
    const std::string stem = dir.File("page" + std::to_string(dpi));
    if (Shell("pdftoppm -r " + std::to_string(dpi) + " -png -singlefile '" + dir.File(pdf) + "' '" +
              stem + "'") != 0)
      return nullptr;
    return LoadBitmapFile(stem + ".png");
  }
  ScratchDir dir;
};

// The hatched stands (diagonals, rows, dashes and a grid, with the lines over them) cover
// the PNG's pixels, and so does the whole map.
TEST_F(RenderPdf, RasterisedAt96DpiCoversThePngsPixels) {
  struct Case {
    std::string what, args;
    double least;
  };
  const Case cases[] = {
      {"diagonals", "--size 400x300 --extent -744550,-1051950,-744250,-1051760", 0.98},
      {"rows and a brook", "--size 400x300 --extent -744950,-1051950,-744650,-1051760", 0.98},
      {"grid and water", "--size 400x300 --extent -744500,-1051650,-744250,-1051420", 0.98},
      {"the whole map", "--size 800x650", 0.98},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Render("map.png", c.args), 0) << c.what;
    ASSERT_EQ(Render("map.pdf", c.args), 0) << c.what;
    std::unique_ptr<TBitmap> png = LoadBitmapFile(dir.File("map.png"));
    std::unique_ptr<TBitmap> page = Rasterise("map.pdf", 96);
    ASSERT_TRUE(png && page) << c.what;
    ASSERT_EQ(page->Width(), png->Width()) << c.what;
    ASSERT_EQ(page->Height(), png->Height()) << c.what;
    EXPECT_GE(InkIntersectionOverUnion(*png, *page), c.least) << c.what;
  }
}

// At ten times the resolution a diagonal hatch's edge moves on by about a pixel from row to
// row, where stairs of the 96-dpi grid would stand still for ten rows and then jump.
TEST_F(RenderPdf, DiagonalsAreStraightAt960Dpi) {
  ASSERT_EQ(Render("map.pdf", "--size 100x80 --extent -744500,-1051900,-744400,-1051820"), 0);
  std::unique_ptr<TBitmap> page = Rasterise("map.pdf", 960);
  ASSERT_TRUE(page);
  std::map<int, int> shifts;  // how far each run's left edge moved from the row above
  auto edges = [&](int y) {
    std::vector<int> out;
    for (int x = 1; x < page->Width(); ++x)
      if (Ink(page->Pixel(x, y)) && !Ink(page->Pixel(x - 1, y))) out.push_back(x);
    return out;
  };
  std::vector<int> above = edges(100);
  for (int y = 101; y < page->Height() - 100; ++y) {
    const std::vector<int> here = edges(y);
    for (int e : here)
      for (int a : above)
        if (std::abs(e - a) <= 3) ++shifts[e - a];
    above = here;
  }
  int all = 0;
  for (auto [shift, n] : shifts) all += n;
  ASSERT_GT(all, 1000);
  EXPECT_LT(shifts[0], all / 5) << "edges that stand still";
  EXPECT_GT(shifts[1], all / 2) << "edges that move on by a pixel";
}

TEST_F(RenderPdf, PagesLargerThanAReaderOpensAreRefused) {
  // 20000 pixels at 96 dpi are 15,000 pt; PDF readers stop at 14,400.
  EXPECT_EQ(Render("big.pdf", "--size 20000x100"), 1);
  EXPECT_FALSE(std::filesystem::exists(dir.File("big.pdf")));
  EXPECT_EQ(Render("wide.pdf", "--size 19200x100"), 0);
}

}  // namespace
}  // namespace ulmar::test
