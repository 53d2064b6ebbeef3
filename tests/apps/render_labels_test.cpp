// Labels of the general text renderer, set up by the line script that its script file
// names, drawn by `ulmar render`: each label centred on its stand's point, in the colour
// and size the script gave.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/picture_io.h"
#include "program_support.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using ulmar::testing::ScratchDir;

struct Box {
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  void Add(int x, int y) {
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  }
  double MidX() const { return (minX + maxX) / 2.0; }
  double MidY() const { return (minY + maxY) / 2.0; }
};

// The boxes of the red pixels left and right of the picture's middle.
std::vector<Box> RedBoxes(const std::string& file) {
  std::vector<Box> boxes(2);
  std::unique_ptr<TBitmap> b = LoadBitmapFile(file);
  if (!b) return {};
  for (int y = 0; y < b->Height(); ++y)
    for (int x = 0; x < b->Width(); ++x) {
      const uint32_t p = b->Pixel(x, y);
      const int r = p & 0xff, g = (p >> 8) & 0xff, bl = (p >> 16) & 0xff;
      if (r > 150 && g < 100 && bl < 100) boxes[x < b->Width() / 2 ? 0 : 1].Add(x, y);
    }
  return boxes;
}

TEST(RenderLabels, TheScriptSetRendererLabelsEachStand) {
  ScratchDir dir;
  ASSERT_EQ(
      Status(std::string("run '") + ULMAR_TEST_DATA + "/render/popisy.kel'", dir.Path().string()),
      0);
  struct Case {
    const char* args;
    double first, apart;  // the stands' middles in pixels
  } cases[] = {
      // 800 x 300 m into 400 x 300 pixels: 2 m a pixel.
      {" --size 400x300", 100, 200},
      // 1 m a pixel: the map twice as large, the labels as large as before (sizes on paper).
      {" --size 800x300 --scale 3779.528", 200, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const std::string png = dir.File("popisy.png");
    ASSERT_EQ(Status("render " + dir.File("popisy") + " --out " + png + c.args), 0);
    const std::vector<Box> boxes = RedBoxes(png);
    ASSERT_EQ(boxes.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      ASSERT_GE(boxes[i].maxX, 0) << "no label " << i;
      EXPECT_NEAR(boxes[i].MidX(), c.first + c.apart * i, 4);
      EXPECT_NEAR(boxes[i].MidY(), 150, 4);
      // 4 mm on paper at 96 dpi is 15 pixels of em; the digits fill most of it.
      EXPECT_GE(boxes[i].maxY - boxes[i].minY, 8);
      EXPECT_LE(boxes[i].maxY - boxes[i].minY, 16);
      EXPECT_GE(boxes[i].maxX - boxes[i].minX, 30);  // "12A1 7"
    }
  }
}

}  // namespace
}  // namespace ulmar::test
