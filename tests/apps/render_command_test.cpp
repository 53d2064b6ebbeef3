// `ulmar render` end to end: the sample model made by its line script, drawn into PNG and
// PDF files; the pictures are compared with ones checked by eye and kept in tests/data.
#include <gtest/gtest.h>

#include <sys/wait.h>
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

class RenderCommand : public ::testing::Test {
protected:
  // The model the line script saves, in the scratch directory.
  std::string MakeModel(const std::string& script, const std::string& name) {
    EXPECT_EQ(Status("run " + script, dir.Path().string()), 0);
    return dir.File(name);
  }
  // The sample map's model, with the stroke fonts beside it (the root of its relative paths);
  // false when the fonts were not made.
  bool MakeSampleModel(std::string& model) {
    const std::filesystem::path fonts = ULMAR_FONT_DIR;
    if (!std::filesystem::exists(fonts / "Simp.LVF")) return false;
    for (const auto& font : std::filesystem::directory_iterator(fonts))
      std::filesystem::copy_file(font.path(), dir.Path() / font.path().filename());
    model = MakeModel(std::string(ULMAR_SAMPLES) + "/mapa.kel", "mapa");
    return true;
  }
  // The picture's pixels of each colour.
  static std::map<uint32_t, int> Colours(const std::string& file) {
    std::map<uint32_t, int> count;
    std::unique_ptr<TBitmap> b = LoadBitmapFile(file);
    if (!b) return count;
    for (int y = 0; y < b->Height(); ++y)
      for (int x = 0; x < b->Width(); ++x) ++count[b->Pixel(x, y)];
    return count;
  }
  // What the command wrote to standard error, with the symbol-library directory given.
  std::string Errors(const std::string& args, const std::string& libraries) {
    const std::string file = dir.File("errors.txt");
    const std::string command = "ULMAR_LIBRARIES='" + libraries + "' " +
                                std::string(ULMAR_PROGRAM) + " " + args + " >/dev/null 2>'" + file +
                                "'";
    (void)std::system(command.c_str());
    return ScratchDir::Contents(file);
  }
  static void ExpectPicture(const std::string& made, const std::string& golden) {
    std::unique_ptr<TBitmap> a = LoadBitmapFile(made);
    std::unique_ptr<TBitmap> b = LoadBitmapFile(std::string(ULMAR_TEST_DATA) + "/render/" + golden);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->Width(), b->Width());
    ASSERT_EQ(a->Height(), b->Height());
    int differ = 0;
    for (int y = 0; y < a->Height(); ++y)
      for (int x = 0; x < a->Width(); ++x) differ += a->Pixel(x, y) != b->Pixel(x, y);
    EXPECT_EQ(differ, 0) << made << " against " << golden;
  }
  ScratchDir dir;
};

// The sample map through its own interpret script: areas hatched from "Srafy.txt", lines
// with the symbols of "linzn.txt", points with those of "Fonty.txt" and labels in the stroke
// fonts with the styles of "Styly.txt", the S-JTSK cross grid and the SMO sheets with their
// names (pictures checked by eye once).
TEST_F(RenderCommand, SampleBecomesPngAndPdf) {
  std::string model;
  if (!MakeSampleModel(model)) GTEST_SKIP() << "the stroke fonts were not made";
  const std::string samples = ULMAR_SAMPLES;
  ASSERT_EQ(
      Status("render " + model + " --out " + dir.File("mapa.png") + " --size 800x650", "", samples),
      0);
  ExpectPicture(dir.File("mapa.png"), "mapa.png");
  ASSERT_EQ(
      Status("render " + model + " --out " + dir.File("mapa.PDF") + " --size 300x250", "", samples),
      0);
  EXPECT_EQ(ScratchDir::Contents(dir.File("mapa.PDF")).substr(0, 5), "%PDF-");
  // A part of it, at a given scale.
  ASSERT_EQ(Status("render " + model + " --out " + dir.File("part.png") +
                       " --size 200x200 --extent -745000,-1052000,-744600,-1051700 --scale 2000",
                   "", samples),
            0);
  ExpectPicture(dir.File("part.png"), "mapa_part.png");
  // At 1:2500 and 1:10000 the symbols keep their sizes on the map.
  ASSERT_EQ(Status("render " + model + " --out " + dir.File("2500.png") +
                       " --size 300x300 --extent -744700,-1051800,-744500,-1051600 --scale 2500",
                   "", samples),
            0);
  ExpectPicture(dir.File("2500.png"), "mapa_2500.png");
  ASSERT_EQ(Status("render " + model + " --out " + dir.File("10000.png") +
                       " --size 400x300 --extent -744750,-1051800,-744550,-1051600 --scale 10000",
                   "", samples),
            0);
  ExpectPicture(dir.File("10000.png"), "mapa_10000.png");
  // The four SMO-5 sheets that meet in the map's lower left corner, each named in its upper
  // left corner, under the cross grid of 100 m.
  ASSERT_EQ(Status("render " + model + " --out " + dir.File("smo.png") +
                       " --size 500x400 --extent -747500,-1054000,-742500,-1050000",
                   "", samples),
            0);
  ExpectPicture(dir.File("smo.png"), "mapa_smo.png");
}

// Every hatch leaves its colour; without the libraries the areas are not drawn (their codes
// name hatches), the lines are plain and the points crosses, each missing library is named
// once and the map is not taken for a whole one.
TEST_F(RenderCommand, SampleSymbolsComeFromTheLibraries) {
  std::string model;
  if (!MakeSampleModel(model)) GTEST_SKIP() << "the stroke fonts were not made";
  // Inside the SMO sheet lines along the map's left and bottom edges, which are drawn in
  // the green of hatch 1001 with or without the libraries.
  const std::string out = " --out " + dir.File("mapa.png") +
                          " --size 400x325 --extent -744990,-1051990,-744150,-1051320";
  ASSERT_EQ(Status("render " + model + out, "", ULMAR_SAMPLES), 0);
  std::map<uint32_t, int> with = Colours(dir.File("mapa.png"));
  ASSERT_EQ(Status("render " + model + out, "", dir.Path().string()), 1);
  const std::string said = Errors("render " + model + out, dir.Path().string());
  for (const char* library : {"Srafy.txt", "linzn.txt", "Fonty.txt", "Styly.txt"}) {
    const size_t at = said.find(library);
    EXPECT_NE(at, std::string::npos) << library << " in " << said;
    EXPECT_EQ(said.find(library, at + 1), std::string::npos) << library << " once in " << said;
  }
  std::map<uint32_t, int> without = Colours(dir.File("mapa.png"));
  struct Ink {
    std::string what;
    uint32_t rgb;  // 0x00BBGGRR
  };
  for (const Ink& ink : {Ink{"1001 green stripes", 0x008000},
                         Ink{"1002 maroon diagonals", 0x000080}, Ink{"1003 grey grid", 0x808080},
                         Ink{"1004 brown dashes", 0x404080}, Ink{"1005 aqua water", 0xFFFF00}}) {
    EXPECT_GT(with[ink.rgb], 300) << ink.what;
    EXPECT_LT(without[ink.rgb], with[ink.rgb] / 20) << ink.what;  // a cross at most
  }
  EXPECT_GT(with[0xFF0000], 200) << "the blue brook, 0.35 mm wide, and the water's stripes";
  EXPECT_GT(with[0x0000FF], 20) << "the red boundary stones";
  EXPECT_GT(without[0x0000FF], 0) << "the stones' crosses";
}

// Sizes in map millimetres hold at the scale drawn: the 1 mm stripes of hatch 1001 and a
// 2.5 mm label measure the same in pixels at 1:2500, 1:5000 and 1:10000.
TEST_F(RenderCommand, SymbolSizesFollowTheScale) {
  std::string fonts;
  if (!MakeSampleModel(fonts)) GTEST_SKIP() << "the stroke fonts were not made";
  const std::string model =
      MakeModel(std::string(ULMAR_TEST_DATA) + "/render/meritka.kel", "meritka");
  struct Measure {
    double period = 0;  // of the stripes, in pixels
    int label = 0;      // the label's height in pixels
  };
  auto measure = [&](int scale) {
    Measure m;
    const std::string out = dir.File("m" + std::to_string(scale) + ".png");
    EXPECT_EQ(Status("render " + model + " --out " + out +
                         " --size 200x200 --extent -740010,-1050510,-739990,-1050490 --scale " +
                         std::to_string(scale),
                     "", ULMAR_SAMPLES),
              0);
    std::unique_ptr<TBitmap> b = LoadBitmapFile(out);
    if (!b) return m;
    std::vector<int> starts;
    for (int y = 1; y < b->Height(); ++y)
      if ((b->Pixel(20, y) & 0xFFFFFF) == 0x008000 && (b->Pixel(20, y - 1) & 0xFFFFFF) != 0x008000)
        starts.push_back(y);
    if (starts.size() >= 2)
      m.period = double(starts.back() - starts.front()) / double(starts.size() - 1);
    int top = b->Height(), bottom = -1;
    for (int y = 0; y < b->Height(); ++y)
      for (int x = 110; x < b->Width(); ++x)
        if ((b->Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) top = std::min(top, y), bottom = y;
    m.label = bottom - top + 1;
    return m;
  };
  // 1 mm is 3.78 pixels at 96 dpi, 2.5 mm 9.45.
  for (int scale : {2500, 5000, 10000}) {
    SCOPED_TRACE(scale);
    const Measure m = measure(scale);
    EXPECT_NEAR(m.period, 3.78, 0.3);
    EXPECT_NEAR(m.label, 9.45, 1.6);
  }
}

TEST_F(RenderCommand, SecondModel) {
  const std::string model = MakeModel(std::string(ULMAR_TEST_DATA) + "/render/cesta.kel", "cesta");
  ASSERT_EQ(Status("render " + model + " --out " + dir.File("cesta.png") + " --size 120x80"), 0);
  ExpectPicture(dir.File("cesta.png"), "cesta.png");
}

// The sample forest: its line script builds the forest from the shapefile of stand groups
// and the block of roads and saves the map of its groups, which covers most of the picture
// in the area fill.
TEST_F(RenderCommand, TheSampleForestBuiltFromItsLayersIsDrawn) {
  const std::string model = MakeModel(std::string(ULMAR_SAMPLES) + "/les.kel", "lesni_mapa");
  ASSERT_TRUE(std::filesystem::exists(model));
  ASSERT_EQ(Status("render " + model + " --out " + dir.File("les.png") + " --size 400x300"), 0);
  std::map<uint32_t, int> colours = Colours(dir.File("les.png"));
  int most = 0;
  for (auto [colour, count] : colours)
    if (colour != 0xFFFFFF) most = std::max(most, count);
  EXPECT_GT(most, 400 * 300 / 2) << "the stand groups' fill";
  // the block's roads are of colour 0, which the sister format leaves undrawn
  EXPECT_GE(colours.size(), 2u) << "fill and borders";
}

// The sample cadastre: its line script imports the land register's VFK file of 24 parcels
// and saves the map of their parts and boundaries, the parts filled over half the picture.
TEST_F(RenderCommand, TheSampleCadastreImportedFromVfkIsDrawn) {
  const std::string model =
      MakeModel(std::string(ULMAR_SAMPLES) + "/katastr.kel", "katastralni_mapa");
  ASSERT_TRUE(std::filesystem::exists(model));
  ASSERT_EQ(Status("render " + model + " --out " + dir.File("katastr.png") + " --size 400x300"), 0);
  int most = 0;
  for (auto [colour, count] : Colours(dir.File("katastr.png")))
    if (colour != 0xFFFFFF) most = std::max(most, count);
  EXPECT_GT(most, 400 * 300 / 2) << "the parcels' fill";
}

TEST_F(RenderCommand, BadArgumentsAreUsageErrors) {
  const std::string model = MakeModel(std::string(ULMAR_SAMPLES) + "/mapa.kel", "mapa");
  const std::string out = " --out " + dir.File("x.png");
  for (const std::string& args :
       {std::string("render"), "render " + model, "render --out " + dir.File("x.png"),
        "render " + model + out + " --size 0x10", "render " + model + out + " --size 10",
        "render " + model + out + " --extent 1,2,3", "render " + model + out + " --extent 5,0,1,1",
        "render " + model + out + " --scale -3", "render " + model + out + " --colour red",
        "render " + model + " " + model + out})
    EXPECT_EQ(Status(args), 2) << args;
  EXPECT_EQ(Status("render --help"), 0);
}

TEST_F(RenderCommand, DamagedOrMissingModelIsAnError) {
  ScratchDir::Put(dir.File("broken"), std::string("ULM0") + std::string(40, '\x7f'));
  ScratchDir::Put(dir.File("text"), "no model at all");
  for (const char* name : {"broken", "text", "missing"})
    EXPECT_EQ(Status("render " + dir.File(name) + " --out " + dir.File("x.png")), 1) << name;
  EXPECT_EQ(Status("render " + dir.Path().string() + " --out " + dir.File("x.png")), 1);
}

// A line script places a GeoTIFF (made by GDAL) and a path over it and saves the model with
// the raster's relative file name; `ulmar render` finds the file beside the model and draws
// its window as `gdal_translate` cuts it, with the path on top.
TEST_F(RenderCommand, RasterUnderTheVectorsOfASavedModel) {
  std::string ppm = "P6 200 150 255\n";
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 200; ++x) ppm += {char(40 + x), char(40 + y), char(x / 20 % 2 ? 200 : 90)};
  ScratchDir::Put(dir.File("pattern.ppm"), ppm);
  ASSERT_EQ(std::system(("gdal_translate -q -a_srs EPSG:5514 -a_ullr -740100 -1050000 -739900 "
                         "-1050150 -co TILED=YES -co BLOCKXSIZE=64 -co BLOCKYSIZE=64 '" +
                         dir.File("pattern.ppm") + "' '" + dir.File("orto.tif") + "'")
                            .c_str()),
            0);
  ScratchDir::Put(dir.File("mapa.kel"),
                  "ACTIVEELEMENT = WORLD.ObjectModel\n"
                  "ACTIVEELEMENT.CREATEELEMENT(TGeometryElementCollection, Mapa)\n"
                  "ACTIVEELEMENT = ACTIVEELEMENT.Mapa\n"
                  "ACTIVEELEMENT.CREATEELEMENT(TRaster, Orto)\n"
                  "ACTIVEELEMENT.Orto.FileName = 'orto.tif'\n"
                  "ACTIVEELEMENT.CREATEELEMENT(TPolyLineElement, Cesta)\n"
                  "ACTIVEELEMENT = ACTIVEELEMENT.Cesta\n"
                  "ACTIVEELEMENT.CREATEELEMENT(T2DCoordinate, v)\n"
                  "FOR P IN ACTIVEELEMENT\n"
                  "  P.X = {-740050.5}\n"
                  "  P.Y = {-1050075.5}\n"
                  "END\n"
                  "ACTIVEELEMENT.CREATEELEMENT(T2DCoordinate, v)\n"
                  "FOR P IN ACTIVEELEMENT\n"
                  "  IF P.X = 0 THEN\n"
                  "    P.X = {-739950.5}\n"
                  "    P.Y = {-1050075.5}\n"
                  "  END\n"
                  "END\n"
                  "ACTIVEELEMENT.MinX = {-740050.5}\n"
                  "ACTIVEELEMENT.MaxX = {-739950.5}\n"
                  "ACTIVEELEMENT.MinY = {-1050075.5}\n"
                  "ACTIVEELEMENT.MaxY = {-1050075.5}\n"
                  "ACTIVEELEMENT = WORLD.ObjectModel.Mapa\n"
                  "TSave('mapa.ulm')\n");
  const std::string model = MakeModel(dir.File("mapa.kel"), "mapa.ulm");
  // Drawn from elsewhere: the raster's name is relative to the model's directory.
  ASSERT_EQ(Status("render " + model + " --out " + dir.File("drawn.png") +
                   " --size 200x150 --extent -740100,-1050150,-739900,-1050000"),
            0);
  ASSERT_EQ(std::system(("gdal_translate -q -r near -of PNG -projwin -740100 -1050000 -739900 "
                         "-1050150 -outsize 200 150 '" +
                         dir.File("orto.tif") + "' '" + dir.File("gdal.png") + "'")
                            .c_str()),
            0);
  std::unique_ptr<TBitmap> drawn = LoadBitmapFile(dir.File("drawn.png"));
  std::unique_ptr<TBitmap> gdal = LoadBitmapFile(dir.File("gdal.png"));
  ASSERT_TRUE(drawn && gdal);
  ASSERT_EQ(drawn->Width(), 200);
  ASSERT_EQ(drawn->Height(), 150);
  int path = 0, differ = 0;
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 200; ++x) {
      if (drawn->Pixel(x, y) == 0) {
        ++path;  // black: the path over the raster
        EXPECT_NEAR(y, 75, 1) << x;
        continue;
      }
      differ += drawn->Pixel(x, y) != gdal->Pixel(x, y);
    }
  EXPECT_GE(path, 99) << "the path is drawn over the raster";
  EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace ulmar::test
