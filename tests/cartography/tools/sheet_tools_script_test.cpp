// A line script converts a WGS84 point to the model and names its SMO-5 and ZM 1:10 000
// sheets; the expected names are worked out here from the grid value and the sheet list.
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "cartography/geodesy/wgs84_jtsk.h"
#include "cartography/sheets/smo.h"
#include "cartography/tools/sheet_names_at_point.h"
#include "cartography/tools/wgs84_conversion.h"
#include "cartography/zm/maps_zm.h"
#include "cartography_script_test.h"
#include "model/text/string_settings.h"
#include "platform/files/paths.h"

namespace ulmar::test {
namespace {

// Gives every test an empty directory of its own as RootDirectory, so the sheet list a script run
// finds is the one the test wrote there, or none at all.
class SheetToolsScript : public CoordsScriptTest {
protected:
  void SetUp() override {
    CoordsScriptTest::SetUp();
    // mkdtemp replaces the X's in place, so the pattern has to be a writable string and holds the
    // directory's name only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "ulmar-sheets-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    saved_root = RootDirectory;
    RootDirectory = FromHostPath(dir.string());
  }
  void TearDown() override {
    // The root goes back before the directory is removed, so the global never names a directory
    // that is gone. The error_code overload keeps a failed removal from throwing out of TearDown.
    RootDirectory = saved_root;
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    CoordsScriptTest::TearDown();
  }

  std::filesystem::path dir;
  std::string saved_root;
};

// Ten decimals, where std::to_string would give six. Doubles between 524288 and 1048576 are about
// 1.16e-10 apart and the text is off by at most 5e-11, so plane coordinates of that size survive
// the trip through the script exactly.
std::string Fixed(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.10f", v);
  return text;
}

TEST_F(SheetToolsScript, AWgs84PointNamedInBothSeries) {
  int n = 0;
  for (auto [lat, lon] : {std::pair{49.1951, 16.6068}, {50.0875, 14.4213}, {49.8209, 18.2625}}) {
    // The elements of earlier passes stay in the model, so each pass numbers its own: smo1, wgs1,
    // names1, then smo2 and so on.
    const std::string k = std::to_string(++n);
    TMapCoord grid;
    ASSERT_TRUE(WGS84toJTSK(lat, lon, grid));
    // Column and row of the 25000 by 20000 sheet that holds the point. Y 742799 and X 1043011 give
    // column 29 and row 52.
    const int col = static_cast<int>(grid.Y / 25000), row = static_cast<int>(grid.X / 20000);
    const std::string list = (dir / "MAPLSMO.TXT").string();
    {
      char record[64];
      // The list gets a heading line and one record with two places for the column and three for
      // the row, as in "29 52AB  Sheet". AB is the mark that the SMO-5 name must start with.
      std::snprintf(record, sizeof record, "%2d%3dAB  Sheet\n", col, row);
      std::ofstream(list, std::ios::binary) << "SMO sheets\n" << record;
    }
    // Order matters: the list must be on disk before AutoCreate50 is set, and wgs must have run
    // before names takes its X and Y. The last line is a bare expression, so its value ends up in
    // the last result.
    const std::vector<std::string> results = Run({
        "ACTIVEELEMENT.CREATEELEMENT(TSMO, smo" + k + ")",
        "ACTIVEELEMENT.smo" + k + ".AutoCreate50 = 'TRUE'",
        "ACTIVEELEMENT.CREATEELEMENT(TWGS84Conversion, wgs" + k + ")",
        "ACTIVEELEMENT.wgs" + k + ".Latitude = {" + Fixed(lat) + "}",
        "ACTIVEELEMENT.wgs" + k + ".Longitude = {" + Fixed(lon) + "}",
        "ACTIVEELEMENT.wgs" + k + ".DOIT()",
        "ACTIVEELEMENT.CREATEELEMENT(TSheetNamesAtPoint, names" + k + ")",
        "ACTIVEELEMENT.names" + k + ".Input = ACTIVEELEMENT.smo" + k,
        "ACTIVEELEMENT.names" + k + ".X = ACTIVEELEMENT.wgs" + k + ".X",
        "ACTIVEELEMENT.names" + k + ".Y = ACTIVEELEMENT.wgs" + k + ".Y",
        "ACTIVEELEMENT.names" + k + ".DOIT()",
        "ACTIVEELEMENT.names" + k + ".ZM",
    });
    auto* wgs = Named<TWGS84Conversion>("wgs" + k);
    auto* names = Named<TSheetNamesAtPoint>("names" + k);
    ASSERT_NE(wgs, nullptr);
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(wgs->Error, 0);
    EXPECT_NEAR(wgs->X, -grid.Y, 1e-6) << "model x is the negated grid Y";
    // The axes swap as well as change sign: grid X 1043011 becomes model y -1043011.
    EXPECT_NEAR(wgs->Y, -grid.X, 1e-6);
    EXPECT_EQ(names->Error, 0);
    EXPECT_NEAR(names->X, wgs->X, 1e-6) << "the model point reaches the naming tool";
    EXPECT_NEAR(names->Y, wgs->Y, 1e-6);

    const double dy = grid.Y - col * 25000.0, dx = grid.X - row * 20000.0;
    if (std::fmod(dy, 2500) > 1 && std::fmod(dx, 2000) > 1) {  // away from rounding borders
      // The rest inside the sheet is cut into cells of 2500 by 2000. Y 742799 leaves 17799 after
      // column 29 and X 1043011 leaves 3011 after row 52, so the name is "AB   7-1".
      EXPECT_EQ(names->SMO5, "AB   " + std::to_string(static_cast<int>(dy / 2500)) + "-" +
                                 std::to_string(static_cast<int>(dx / 2000)))
          << lat << " " << lon;
    }
    ASSERT_EQ(names->ZM.size(), 8u) << "a 1:10 000 name, NN-NN-NN";
    // The ZM name is checked backwards: a map is built from the name alone and the point has to
    // lie within its corners. Corners are numbered from 1, the array from 0.
    ElementPtr<TMapsZM> zm(New<TMapsZM>());
    zm->SetMapName(names->ZM);
    TXY corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = {zm->GetXCorn(i + 1), zm->GetYCorn(i + 1)};
    EXPECT_TRUE(InsideCorns(-grid.Y, -grid.X, corners)) << names->ZM;
    ASSERT_FALSE(results.empty());
    EXPECT_NE(results.back().find(names->ZM), std::string::npos) << "the last line shows it";
  }
}

TEST_F(SheetToolsScript, ASheetListThatCannotBeReadIsAnErrorLine) {
  struct Case {
    const char* list;  // none: no file
    // The second list has one good record before the column "xx", so one sheet remains; the third
    // fails on its first record.
    int sheets;        // read before the fault
  } cases[] = {
      {nullptr, 0}, {"SMO\n24 52AB  Alpha\nxx 52CD  Gamma\n", 1}, {"SMO\nab 52CD  Gamma\n", 0}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list ? c.list : "no file");
    const std::string k = std::to_string(++n);
    // Without this a case with no file would find the list of the case before it.
    std::filesystem::remove(dir / "MAPLSMO.TXT");
    if (c.list) std::ofstream(dir / "MAPLSMO.TXT", std::ios::binary) << c.list;
    std::vector<std::string> errors;
    for (const std::string& line :
         Run({"ACTIVEELEMENT.CREATEELEMENT(TSMO, smo" + k + ")",
              "ACTIVEELEMENT.smo" + k + ".AutoCreate50 = 'TRUE'",
              "ACTIVEELEMENT.CREATEELEMENT(TOwnerEntity, after" + k + ")"}))
      if (line.starts_with("ERROR ")) errors.push_back(line);
    // One line exactly: the fault is reported once, and nothing after it runs to add another.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("MAPLSMO.TXT"), std::string::npos) << errors[0];
    auto* smo = Named<TSMO>("smo" + k);
    ASSERT_NE(smo, nullptr);
    int sheets = 0;
    // A column may be null, so only those present are counted.
    for (int i = 0; i < smo->GetColumnCount(); ++i)
      if (TSpaces* column = smo->GetColumn(i)) sheets += column->ElementsCount();
    EXPECT_EQ(sheets, c.sheets) << "what was read before the fault stays";
    EXPECT_EQ(Named<TOwnerEntity>("after" + k), nullptr) << "the run stops at the error";
  }
}

// A tool that fails says so in its Error field and does not stop the script: bare is still created
// and run after far has failed. The 7 put in X beforehand shows whether the failed conversion
// wrote to it.
TEST_F(SheetToolsScript, FailuresKeepTheOutputsAndSayWhy) {
  Run({"ACTIVEELEMENT.CREATEELEMENT(TWGS84Conversion, far)", "ACTIVEELEMENT.far.X = {7}",
       "ACTIVEELEMENT.far.Latitude = {0}", "ACTIVEELEMENT.far.Longitude = {0}",
       "ACTIVEELEMENT.far.DOIT()", "ACTIVEELEMENT.CREATEELEMENT(TSheetNamesAtPoint, bare)",
       "ACTIVEELEMENT.bare.X = {-742799}", "ACTIVEELEMENT.bare.Y = {-1043011}",
       "ACTIVEELEMENT.bare.DOIT()"});
  auto* far = Named<TWGS84Conversion>("far");
  ASSERT_NE(far, nullptr);
  EXPECT_EQ(far->Error, TWGS84Conversion::kErrorNoConversion) << "the equator is off the grid";
  EXPECT_EQ(far->X, 7) << "a failed conversion leaves the point";
  auto* bare = Named<TSheetNamesAtPoint>("bare");
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->Error, TSheetNamesAtPoint::kErrorNoSMO);
  // With no Input there is no sheet list to search, and the SMO-5 name is a single blank, not an
  // empty string.
  EXPECT_EQ(bare->SMO5, " ");
  EXPECT_EQ(bare->ZM, GetZMName(-742799, -1043011, 10000)) << "the base map needs no input";
  EXPECT_EQ(bare->ZM.size(), 8u);
}

// With Invert set, X and Y are the input and DOIT fills Latitude and Longitude.
TEST_F(SheetToolsScript, InvertGoesBackToWgs84) {
  TMapCoord grid;
  ASSERT_TRUE(WGS84toJTSK(50.0875, 14.4214, grid));
  Run({"ACTIVEELEMENT.CREATEELEMENT(TWGS84Conversion, back)",
       "ACTIVEELEMENT.back.X = {" + Fixed(-grid.Y) + "}",
       "ACTIVEELEMENT.back.Y = {" + Fixed(-grid.X) + "}", "ACTIVEELEMENT.back.Invert = 'TRUE'",
       "ACTIVEELEMENT.back.DOIT()"});
  auto* back = Named<TWGS84Conversion>("back");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->X, -grid.Y);
  EXPECT_EQ(back->Error, 0);
  // 2e-5 degrees of latitude is a little over two metres on the ground.
  EXPECT_NEAR(back->Latitude, 50.0875, 2e-5);
  EXPECT_NEAR(back->Longitude, 14.4214, 2e-5);
}

TEST_F(SheetToolsScript, InvertingAPointThatNoPositionReachesIsAnError) {
  // Košice lies east of what the search alone reaches; the far point is no S-JTSK point.
  TMapCoord kosice;
  ASSERT_TRUE(WGS84toJTSK(48.7164, 21.2611, kosice));
  struct Case {
    const char* name;
    double x, y;  // model coordinates
    int error;
  } cases[] = {{"kosice", -kosice.Y, -kosice.X, 0}, {"far", -9e7, -4e7, 1}};
  for (const Case& c : cases) {
    Run({std::string("ACTIVEELEMENT.CREATEELEMENT(TWGS84Conversion, ") + c.name + ")",
         std::string("ACTIVEELEMENT.") + c.name + ".X = {" + Fixed(c.x) + "}",
         std::string("ACTIVEELEMENT.") + c.name + ".Y = {" + Fixed(c.y) + "}",
         std::string("ACTIVEELEMENT.") + c.name + ".Invert = 'TRUE'",
         std::string("ACTIVEELEMENT.") + c.name + ".DOIT()"});
    auto* tool = Named<TWGS84Conversion>(c.name);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->Error, c.error) << c.name;
  }
  // No null check is needed: the loop has already asserted that this element exists.
  auto* back = Named<TWGS84Conversion>("kosice");
  EXPECT_NEAR(back->Latitude, 48.7164, 1e-8);
  EXPECT_NEAR(back->Longitude, 21.2611, 1e-8);
}

}  // namespace
}  // namespace ulmar::test
