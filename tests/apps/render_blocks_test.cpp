// `ulmar render --layers` over a sister-format block: a model without an interpret script of
// its own is drawn through the default script, each object by its own colour and symbol.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "exchange/sister/block_fixture.h"
#include "model/text/code_page.h"
#include "platform/canvas/picture_io.h"
#include "platform/files/paths.h"
#include "program_support.h"
#include "render/colors/color_code.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using ulmar::testing::ScratchDir;

// A closed line around the square from (x, y), of the area with the number given.
void Square(BlockBuilder& b, int32_t area, double x, double y, double side) {
  b.Line({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}}, area, 0,
         {area, true}, {area, false});
}

TEST(RenderBlocks, ObjectsDrawnByTheirOwnSymbology) {
  const std::filesystem::path fonts = ULMAR_FONT_DIR;
  if (!std::filesystem::exists(fonts / "Simp.LVF"))
    GTEST_SKIP() << "the stroke fonts were not made";
  ScratchDir dir;
  for (const auto& font : std::filesystem::directory_iterator(fonts))
    std::filesystem::copy_file(font.path(), dir.Path() / font.path().filename());
  const int16_t kArea = 4, kLine = 12, kPoint = 11, kText = 5;
  {
    BlockBuilder b(FromHostPath(dir.File("A.BLK")));
    Square(b, 1, 110, 210, 80);  // boundaries of colour 0: not drawn
    Square(b, 2, 210, 210, 80);
    const int32_t road = b.Line({{110, 195}, {290, 195}}, 0, 0, {}, {});
    TLin r = b.GetLine(road);
    r.Barva = kLine;
    r.Znacka = 1001;  // the sample's dash-dot border
    b.PutLine(road, r);
    b.Barva = kArea;
    b.Znacka = 5;  // a plain fill in its colour
    b.Area(1, 0, {150, 250});
    b.Znacka = 1001;  // the sample's green hatch
    b.Area(2, 0, {250, 250});
    b.Barva = kPoint;
    b.Znacka = 1002;  // the sample's square marker
    b.Point(250, 305, 1);
    b.Barva = kText;
    b.Znacka = 0;
    b.TextHeight = 10;
    b.Text(WinTo852("Čáp"), 1, 0);
  }
  // The block's texts are CP852, drawn in the ".LVF" fonts.
  ScratchDir::Put(dir.File("A.BLK/INFO.TXT"),
                  ScratchDir::Contents(dir.File("A.BLK/INFO.TXT")) + "CODEPAGE=852\r\n");
  ScratchDir::Put(dir.File("mapa.txt"), "ARE=A.BLK\nLIN=A.BLK\nPNT=A.BLK\nTXT=A.BLK\n");
  const std::string out = dir.File("mapa.png");
  ASSERT_EQ(Status("render --layers " + dir.File("mapa.txt") + " --out " + out +
                       " --size 800x450 --extent -310,-320,-40,-170",
                   "", ULMAR_SAMPLES),
            0);
  std::unique_ptr<TBitmap> picture = LoadBitmapFile(out);
  ASSERT_TRUE(picture);
  // About 3 pixels a metre: the line's row is near 75, left of column 610.
  std::map<uint32_t, int> count;
  int line_pixels = 0;
  for (int y = 0; y < picture->Height(); ++y)
    for (int x = 0; x < picture->Width(); ++x) {
      ++count[picture->Pixel(x, y) & 0xFFFFFF];
      line_pixels += y > 55 && y < 100 && x < 615 && (picture->Pixel(x, y) & 0xFFFFFF) == 0;
    }
  auto pixels = [&](TColor c) { return count[static_cast<uint32_t>(c) & 0xFFFFFF]; };
  const TColor area = DejBarvicku(kArea), hatch = DejBarvicku(2), point = DejBarvicku(kPoint),
               text = DejBarvicku(kText);
  ASSERT_EQ((std::set<TColor>{area, hatch, point, text, clWhite, clBlack}).size(), 6u);
  EXPECT_GT(pixels(area), 10000) << "the plain fill";
  EXPECT_GT(pixels(hatch), 500) << "the hatch";
  // the square is about 240 x 240 pixels: a fill would ink all of it, the hatch a part
  EXPECT_LT(pixels(hatch), 30000) << "hatched, not filled";
  // The symbol's chains keep their own black; 180 m plain would be 530 pixels and more.
  EXPECT_GT(line_pixels, 200) << "the line symbol";
  EXPECT_LT(line_pixels, 520) << "dashed, not plain";
  EXPECT_GT(pixels(point), 20) << "the point symbol";
  EXPECT_GT(pixels(text), 60) << "the text in the stroke font, its accents too";
}

}  // namespace
}  // namespace ulmar::test
