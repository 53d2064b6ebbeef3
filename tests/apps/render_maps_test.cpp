// `ulmar render --map`: a model drawn through one of the thematic maps it holds, each map
// drawing the same road in its own colour; a map the model lacks is an error.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/canvas/picture_io.h"
#include "program_support.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using ulmar::testing::ScratchDir;

// How many pixels are mostly red and how many mostly blue.
std::pair<int, int> RedAndBlue(const std::string& file) {
  std::unique_ptr<TBitmap> b = LoadBitmapFile(file);
  int red = 0, blue = 0;
  if (!b) return {-1, -1};
  for (int y = 0; y < b->Height(); ++y)
    for (int x = 0; x < b->Width(); ++x) {
      const uint32_t p = b->Pixel(x, y);
      const int r = p & 0xff, g = (p >> 8) & 0xff, bl = (p >> 16) & 0xff;
      if (r > 150 && g < 100 && bl < 100) ++red;
      if (bl > 150 && g < 100 && r < 100) ++blue;
    }
  return {red, blue};
}

TEST(RenderMaps, EachThematicMapDrawsItsLayersInItsColours) {
  ScratchDir dir;
  ASSERT_EQ(Status(std::string("run '") + ULMAR_TEST_DATA + "/render/tematicke.kel'",
                   dir.Path().string()),
            0);
  const std::string png = dir.File("mapa.png");
  const std::string model = dir.File("tematicke");
  ASSERT_EQ(Status("render " + model + " --map cervena --size 200x200 --out " + png), 0);
  auto [red, blue] = RedAndBlue(png);
  EXPECT_GT(red, 150);  // the diagonal across the picture
  EXPECT_EQ(blue, 0);
  ASSERT_EQ(Status("render " + model + " --map Modra --size 200x200 --out " + png), 0);
  std::tie(red, blue) = RedAndBlue(png);
  EXPECT_EQ(red, 0);
  EXPECT_GT(blue, 150);
  EXPECT_EQ(Status("render " + model + " --map Nic --out " + png), 1);
  EXPECT_EQ(Status("render " + model + " --map Modra --page 1 --out " + png), 2);
}

}  // namespace
}  // namespace ulmar::test
