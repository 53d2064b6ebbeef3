// `ulmar render --layers`: a model built from layer-script lines over a data directory
// (a shapefile that ogr2ogr wrote) and drawn into a picture.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "platform/canvas/picture_io.h"
#include "platform/scratch_dir.h"
#include "program_runs.h"

namespace ulmar::test {
namespace {

using ulmar::testing::ScratchDir;

// Turns one GeoJSON square into a shapefile with ogr2ogr, draws it through a two-layer script and
// counts the inked pixels, then reuses the same script for runs that must fail. Status 1 stands
// for a missing file or directory, 2 for options that do not go together.
TEST(RenderLayers, ShapefileLayerBecomesAPicture) {
  ScratchDir dir;
  ScratchDir::Put(dir.File("p.geojson"),
                  R"({"type":"FeatureCollection","features":[{"type":"Feature",
"properties":{"NAZEV":"Les"},"geometry":{"type":"Polygon","coordinates":[[[-1000,-2000],
[-1000,-1900],[-900,-1900],[-900,-2000],[-1000,-2000]]]}}]})");
  ASSERT_EQ(Shell("mkdir -p '" + dir.File("data") + "' && ogr2ogr -f 'ESRI Shapefile' '" +
                  dir.File("data/parcely.shp") + "' '" + dir.File("p.geojson") + "'"),
            0);
  // The shapefile is named relative to the --data directory. Nothing there matches *.BLK, and the
  // run must still succeed.
  ScratchDir::Put(dir.File("mapa.txt"), "ARE=parcely.shp\n@UseColor=TRUE\nLIN=+*.BLK\n");
  const std::string program = ULMAR_PROGRAM;
  const std::string out = dir.File("mapa.png");
  ASSERT_EQ(Shell(program + " render --layers '" + dir.File("mapa.txt") + "' --data '" +
                  dir.File("data") + "' --out '" + out + "' --size 100x100"),
            0);
  std::unique_ptr<TBitmap> picture = LoadBitmapFile(out);
  ASSERT_TRUE(picture);
  // The mask drops the top byte, so only the colour is compared with white; more than 100 of the
  // 10000 pixels must differ.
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
  // A model and --layers exclude each other, and --data needs --layers. The test makes no file
  // called "model", so 2 instead of 1 shows the options are judged first.
  EXPECT_EQ(Shell(program + " render model --layers '" + dir.File("mapa.txt") + "' --out x.png"),
            2);
  EXPECT_EQ(Shell(program + " render model --data d --out x.png"), 2);
}

}  // namespace
}  // namespace ulmar::test
