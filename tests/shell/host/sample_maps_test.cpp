// The sample root's thematic maps of the sample forest, offered by the host and drawn.
#include <gtest/gtest.h>

#include <set>

#include "host/host_fixture.h"
#include "shell/frames/tool_frames.h"

namespace ulmar::test {
namespace {

class SampleMapsTest : public HostTest {
protected:
  const std::string kSpecies = "Dřeviny";
  const std::string kAges = "Věkové třídy";

  // The colours of the map's bitmap other than the page's white.
  std::set<uint32_t> DrawnColours() {
    const TBitmap& bitmap = host->MapFrame()->Image->Bitmap();
    std::set<uint32_t> colours;
    for (int y = 0; y < bitmap.Height(); ++y)
      for (int x = 0; x < bitmap.Width(); ++x)
        if (bitmap.Pixel(x, y) != 0xFFFFFFu) colours.insert(bitmap.Pixel(x, y));
    return colours;
  }
};

TEST_F(SampleMapsTest, ListsTheMapsThatTheStartScriptCreates) {
  Activate();
  std::vector<std::string> names;
  host->FillMapsList(names);
  EXPECT_EQ(names, (std::vector<std::string>{kSpecies, kAges}));
}

// The sample's five stand groups: four main species (SM twice), and five age decades in
// five colour classes.
TEST_F(SampleMapsTest, EachMapFillsTheStandGroupsByItsOwnProperty) {
  OpenSample();
  host->ShowMap(kSpecies);
  const std::set<uint32_t> species = DrawnColours();
  host->ShowMap(kAges);
  const std::set<uint32_t> ages = DrawnColours();
  EXPECT_EQ(species.size(), 4u);
  EXPECT_EQ(ages.size(), 5u);
  EXPECT_NE(species, ages);
}

}  // namespace
}  // namespace ulmar::test
