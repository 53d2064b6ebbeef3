// `ulmar render --layers`: a model built from layer-script lines over a data directory
// (a shapefile that ogr2ogr wrote) and drawn into a picture.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas/picture_io.h"
#include "program_support.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using ulmar::testing::ScratchDir;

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
  // A layer that cannot be read (a point shapefile: the import holds areas and lines) is said
  // and fails the run; the rest is drawn.
  const std::string shapes = ULMAR_TEST_DATA "/shapefile/";
  for (const char* ext : {".shp", ".shx", ".dbf", ".cpg"})
    ASSERT_EQ(Shell("cp '" + shapes + "body" + ext + "' '" + dir.File("data") + "'"), 0);
  for (const char* kind : {"PNT", "ARE"}) {
    SCOPED_TRACE(kind);
    ScratchDir::Put(dir.File("body.txt"), "ARE=parcely.shp\n" + std::string(kind) + "=body.shp\n");
    const std::string log = dir.File("body.log");
    EXPECT_EQ(Shell("{ " + program + " render --layers '" + dir.File("body.txt") + "' --data '" +
                    dir.File("data") + "' --out '" + out + "' --size 100x100 2>'" + log + "'; }"),
              1);
    const std::string said = ScratchDir::Contents(log);
    EXPECT_NE(said.find("body.shp"), std::string::npos) << said;
    EXPECT_NE(said.find("1 layer paths could not be read"), std::string::npos) << said;
  }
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

// The dark pixels of a picture (any channel below half).
std::vector<std::pair<int, int>> DarkPixels(const TBitmap& picture) {
  std::vector<std::pair<int, int>> dark;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const uint32_t p = picture.Pixel(x, y);
      if ((p & 0xFF) < 0x80 || ((p >> 8) & 0xFF) < 0x80 || ((p >> 16) & 0xFF) < 0x80)
        dark.push_back({x, y});
    }
  return dark;
}

// How many of the pixels lie farther than `reach` from every pixel of the others.
int FarFrom(const std::vector<std::pair<int, int>>& pixels,
            const std::vector<std::pair<int, int>>& others, int reach) {
  int far = 0;
  for (auto [x, y] : pixels) {
    bool near = false;
    for (auto [u, v] : others)
      if (std::abs(u - x) <= reach && std::abs(v - y) <= reach) {
        near = true;
        break;
      }
    far += !near;
  }
  return far;
}

// linie.shp holds a multi-line of two parts that do not meet (ogr2ogr wrote it): drawn as
// mapnik (python3-mapnik) draws the same file, each part whole and apart.
TEST(RenderLayers, ShapefileLinesAreDrawnAsMapnikDrawsThem) {
  ASSERT_EQ(Shell("/usr/bin/python3 -c 'import mapnik'"), 0) << "python3-mapnik must be installed";
  ScratchDir dir;
  const std::string shapes = ULMAR_TEST_DATA "/shapefile/";
  ScratchDir::Put(dir.File("draw.py"), R"(import mapnik, sys
m = mapnik.Map(190, 190)
m.background = mapnik.Color('white')
s = mapnik.Style(); r = mapnik.Rule()
l = mapnik.LineSymbolizer(); l.stroke = mapnik.Color('black'); l.stroke_width = 1
r.symbols.append(l); s.rules.append(r); m.append_style('l', s)
layer = mapnik.Layer('l'); layer.datasource = mapnik.Shapefile(file=sys.argv[1])
layer.styles.append('l'); m.layers.append(layer)
m.zoom_to_box(mapnik.Box2d(-5, -5, 90, 90))
mapnik.render_to_file(m, sys.argv[2], 'png')
)");
  ASSERT_EQ(Shell("/usr/bin/python3 '" + dir.File("draw.py") + "' '" + shapes + "linie.shp' '" +
                  dir.File("mapnik.png") + "'"),
            0);
  ScratchDir::Put(dir.File("linie.txt"), "LIN=linie.shp\n");
  ASSERT_EQ(Shell(std::string(ULMAR_PROGRAM) + " render --layers '" + dir.File("linie.txt") +
                  "' --data '" + shapes + "' --out '" + dir.File("ulmar.png") +
                  "' --size 190x190 --extent -5,-5,90,90"),
            0);
  std::unique_ptr<TBitmap> theirs = LoadBitmapFile(dir.File("mapnik.png"));
  std::unique_ptr<TBitmap> ours = LoadBitmapFile(dir.File("ulmar.png"));
  ASSERT_TRUE(theirs && ours);
  const auto their_dark = DarkPixels(*theirs);
  const auto our_dark = DarkPixels(*ours);
  ASSERT_GT(their_dark.size(), 100u);
  ASSERT_GT(our_dark.size(), 100u);
  EXPECT_EQ(FarFrom(our_dark, their_dark, 2), 0) << "a segment that mapnik does not draw";
  EXPECT_EQ(FarFrom(their_dark, our_dark, 2), 0) << "a segment left out";
}

}  // namespace
}  // namespace ulmar::test
