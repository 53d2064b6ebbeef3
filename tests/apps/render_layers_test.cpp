// `ulmar render --layers`: a model built from layer-script lines over a data directory
// (a shapefile that ogr2ogr wrote) and drawn into a picture.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "platform/canvas/picture_io.h"
#include "platform/scratch_dir.h"

namespace ulmar::test {
namespace {

using ulmar::testing::ScratchDir;

int Shell(const std::string& command) {
  const int raw = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// A layer's settings reach the renderer of its collection: its colour with @UseColor, a
// hatch of the libraries with @UseSymbol, else the plain aqua fill.
TEST(RenderLayers, TheLayersSettingsTakeEffect) {
  ScratchDir dir;
  // A triangle, which ogr2ogr turns into the shapefile of the layer.
  ScratchDir::Put(dir.File("trojuhelnik.geojson"),
                  R"({"type":"Feature","properties":{},"geometry":{"type":"Polygon",
"coordinates":[[[0,0],[100,0],[0,100],[0,0]]]}})");
  ASSERT_EQ(Shell("ogr2ogr -f 'ESRI Shapefile' '" + dir.File("les.shp") + "' '" +
                  dir.File("trojuhelnik.geojson") + "'"),
            0);
  struct Case {
    const char* settings;
    uint32_t ink;  // 0x00BBGGRR
  };
  const Case cases[] = {{"", 0xFFFF00},
                        {"@UseColor=TRUE\n@Color=255\n", 0x0000FF},
                        {"@UseSymbol=TRUE\n@Symbol=1001\n", 0x008000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    ScratchDir::Put(dir.File("mapa.txt"), std::string("ARE=les.shp\n") + c.settings);
    const std::string out = dir.File("mapa.png");
    ASSERT_EQ(
        Shell("ULMAR_LIBRARIES='" + std::string(ULMAR_SAMPLES) + "' " + ULMAR_PROGRAM +
              " render --layers '" + dir.File("mapa.txt") + "' --out '" + out + "' --size 100x100"),
        0);
    std::unique_ptr<TBitmap> picture = LoadBitmapFile(out);
    ASSERT_TRUE(picture);
    int inked = 0;
    for (int y = 0; y < picture->Height(); ++y)
      for (int x = 0; x < picture->Width(); ++x)
        inked += (picture->Pixel(x, y) & 0xFFFFFF) == c.ink;
    EXPECT_GT(inked, 1000);  // a tenth of the picture
  }
}

TEST(RenderLayers, ShapefileLayerBecomesAPicture) {
  ScratchDir dir;
  ScratchDir::Put(dir.File("p.geojson"),
                  R"({"type":"FeatureCollection","features":[{"type":"Feature",
"properties":{"NAZEV":"Les"},"geometry":{"type":"Polygon","coordinates":[[[-1000,-2000],
[-1000,-1900],[-900,-1900],[-900,-2000],[-1000,-2000]]]}}]})");
  ASSERT_EQ(Shell("mkdir -p '" + dir.File("data") + "' && ogr2ogr -f 'ESRI Shapefile' '" +
                  dir.File("data/parcely.shp") + "' '" + dir.File("p.geojson") + "'"),
            0);
  ScratchDir::Put(dir.File("mapa.txt"), "ARE=parcely.shp\n@UseColor=TRUE\nLIN=+*.BLK\n");
  const std::string program = ULMAR_PROGRAM;
  const std::string out = dir.File("mapa.png");
  ASSERT_EQ(Shell(program + " render --layers '" + dir.File("mapa.txt") + "' --data '" +
                  dir.File("data") + "' --out '" + out + "' --size 100x100"),
            0);
  std::unique_ptr<TBitmap> picture = LoadBitmapFile(out);
  ASSERT_TRUE(picture);
  int drawn = 0;
  for (int y = 0; y < picture->Height(); ++y)
    for (int x = 0; x < picture->Width(); ++x)
      drawn += (picture->Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  EXPECT_GT(drawn, 100) << "the parcel is drawn";
  // Usage and missing files.
  EXPECT_EQ(Shell(program + " render --layers '" + dir.File("none.txt") + "' --out '" + out + "'"),
            1);
  EXPECT_EQ(Shell(program + " render --layers '" + dir.File("mapa.txt") + "' --data '" +
                  dir.File("none") + "' --out '" + out + "'"),
            1);
  EXPECT_EQ(Shell(program + " render model --layers '" + dir.File("mapa.txt") + "' --out x.png"),
            2);
  EXPECT_EQ(Shell(program + " render model --data d --out x.png"), 2);
}

}  // namespace
}  // namespace ulmar::test
