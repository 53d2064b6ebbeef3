// Rasters dropped on the map: only a file that opens with a georeference joins the raster
// level, once; every other drop is reported, and the end of a drop redraws the map.
#include <gtest/gtest.h>

#include "raster_editor_test.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using RasterDropTest = RasterEditorTest;

TEST_F(RasterDropTest, DropTable) {
  const std::string geo = GeoTiff("geo.tif", 20, 40, 50, 30, 2);
  const std::string plain = Bmp("plain.bmp", 0, 0, 20, 10, 0);
  testing::ScratchDir::Put(Host("mapa.cit"), "sister format");
  struct {
    std::string file;
    std::vector<std::string> names;  // of the level afterwards
    std::string protocol;            // "" for none
    int count;                       // DropRastersCount afterwards
    int changed;                     // kinds 29 to the owner
  } steps[] = {
      {geo, {geo}, "", 1, 1},
      {geo, {geo}, "Raster: " + geo + " just exists in model!", 1, 0},
      {plain, {geo}, "Raster Manipulator: " + plain + " is not valid raster! ", 1, 0},
      {Internal("none.tif"),
       {geo},
       "Raster Manipulator: " + Internal("none.tif") + " is not valid raster! File not exists",
       1,
       0},
      {Internal("mapa.cit"),
       {geo},
       "Raster Manipulator: " + Internal("mapa.cit") + " is not valid raster! File open error",
       1,
       0},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.file);
    owner->told.clear();
    manipulator->AddRasterFile(s.file);
    const std::vector<std::string> protocol = TakeProtocol();
    EXPECT_EQ(LevelNames(), s.names);
    EXPECT_EQ(protocol, s.protocol.empty() ? std::vector<std::string>{}
                                           : std::vector<std::string>{s.protocol});
    EXPECT_EQ(manipulator->DropRastersCount, s.count);
    EXPECT_EQ(owner->Count(tm_ModelChanged), s.changed);
  }
  // The dropped raster stands on its georeference, and the level around it.
  TRaster* raster = LevelRaster(0);
  ASSERT_NE(raster, nullptr);
  EXPECT_TRUE(raster->GetActive());
  EXPECT_DOUBLE_EQ(raster->GetMinX(), 20);
  EXPECT_DOUBLE_EQ(raster->GetMinY(), 40);
  EXPECT_DOUBLE_EQ(raster->GetMaxX(), 120);
  EXPECT_DOUBLE_EQ(raster->GetMaxY(), 100);
  EXPECT_DOUBLE_EQ(level->GetMaxX(), 120);
  // The end of the drop.
  owner->told.clear();
  manipulator->AddRasterFile("");
  Pump();
  EXPECT_EQ(manipulator->DropRastersCount, 0);
  EXPECT_EQ(owner->Count(tm_BreakAndReview), 1);
}

TEST_F(RasterDropTest, ADropOnTheMapWindowReachesTheManipulator) {
  const std::string geo = GeoTiff("geo.tif", 20, 40, 50, 30, 2);
  Answer({DialogAnswer::Ok});  // the window names each file dropped on it
  frame->SetAcceptFiles(true);
  ASSERT_TRUE(frame->UserDropFiles({geo}));
  Pump();
  EXPECT_EQ(LevelNames(), std::vector<std::string>{geo});
}

TEST_F(RasterDropTest, WithoutItsLevelNothingIsAdded) {
  const std::string geo = GeoTiff("geo.tif", 20, 40, 50, 30, 2);
  manipulator->RasterLayerName = "WORLD.ObjectModel.R.NIC";
  manipulator->AddRasterFile(geo);
  EXPECT_EQ(TakeProtocol(), std::vector<std::string>{
                                "Raster Manipulator: Entity WORLD.ObjectModel.R.NIC not found!"});
  EXPECT_TRUE(LevelNames().empty());
}

TEST_F(RasterDropTest, WithRastersSwitchedOffADropIsRefused) {
  const std::string geo = GeoTiff("geo.tif", 20, 40, 50, 30, 2);
  UseRasters = false;
  manipulator->AddRasterFile(geo);
  EXPECT_EQ(TakeProtocol(),
            std::vector<std::string>{"Raster Manipulator: " + geo + " is not valid raster! "});
  EXPECT_TRUE(LevelNames().empty());
}

}  // namespace
}  // namespace ulmar::test
