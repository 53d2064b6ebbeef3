// `ulmar render --map` on the sample project: the sample root's two thematic maps of the
// sample forest, each filling the stand groups by its own property.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/canvas/picture_io.h"
#include "program_support.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using ulmar::testing::ScratchDir;

std::set<uint32_t> Colours(const std::string& file) {
  std::set<uint32_t> colours;
  std::unique_ptr<TBitmap> b = LoadBitmapFile(file);
  for (int y = 0; b && y < b->Height(); ++y)
    for (int x = 0; x < b->Width(); ++x)
      if ((b->Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) colours.insert(b->Pixel(x, y) & 0xFFFFFF);
  return colours;
}

TEST(RenderSampleMaps, EachMapOfTheSampleRootDrawsTheSampleForestInItsColours) {
  ScratchDir dir;
  const auto copy = std::filesystem::copy_options::recursive;
  std::filesystem::copy(std::string(ULMAR_SAMPLES) + "/ulmar01", dir.File("ulmar01"), copy);
  std::filesystem::copy(std::string(ULMAR_SAMPLES) + "/les", dir.File("les"), copy);
  const std::string root = dir.File("ulmar01");
  // The script's relative paths are taken from its own directory: it runs in the root.
  std::filesystem::copy_file(std::string(ULMAR_TEST_DATA) + "/render/sample_maps.kel",
                             root + "/sample_maps.kel");
  ASSERT_EQ(Status("run sample_maps.kel", root), 0);
  const std::string model = root + "/mapy.ulm", png = dir.File("mapa.png");
  // Names as a UTF-8 command line gives them.
  ASSERT_EQ(Status("render " + model +
                   " --map 'D\xc5\x99"
                   "eviny' --size 300x300 --out " +
                   png),
            0);
  const std::set<uint32_t> species = Colours(png);
  ASSERT_EQ(Status("render " + model +
                   " --map 'V\xc4\x9b"
                   "kov\xc3\xa9 t\xc5\x99\xc3\xad"
                   "dy' --size 300x300 --out " +
                   png),
            0);
  const std::set<uint32_t> ages = Colours(png);
  EXPECT_EQ(species.size(), 4u) << "SM, BK, BO and DB";
  EXPECT_EQ(ages.size(), 5u) << "five age decades";
  EXPECT_NE(species, ages);
}

}  // namespace
}  // namespace ulmar::test
