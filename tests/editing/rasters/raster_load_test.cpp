// Rasters read from a folder: into a collection by the loading tool, filtered by extension,
// and into the raster level for the map's view; only georeferenced rasters are kept.
#include <gtest/gtest.h>

#include "cartography/rasters/raster_collection.h"
#include "editing/rasters/raster_loading.h"
#include "model/core/property_text.h"
#include "raster_editor_test.h"

namespace ulmar::test {
namespace {

// Each test starts with these six image and text files in the scratch folder; the level is empty
// until something is read or dropped.
class RasterLoadTest : public RasterEditorTest {
protected:
  void SetUp() override {
    RasterEditorTest::SetUp();
    // Two GeoTIFFs in the view, one far outside it, a georeferenced BMP, a plain BMP and a
    // file of another kind.
    a = GeoTiff("a.tif", 10, 10, 20, 20);
    // The upper-case extension makes the filters prove that they ignore case: both "TIF" and
    // "*.tif" must find this file as well as a.tif.
    b = GeoTiff("b.TIF", 100, 50, 40, 20, 2);
    far = GeoTiff("far.tif", 5000, 5000, 10, 10);
    geo_bmp = Bmp("mapa.bmp", 60, 120, 30, 10, 1);
    // With pixel 0 no world file is written, so this bitmap has no georeference and every listing
    // below must leave it out.
    plain = Bmp("plain.bmp", 0, 0, 10, 10, 0);
    testing::ScratchDir::Put(Host("notes.txt"), "not a raster");
  }
  static std::vector<std::string> Names(TEntity* e) {
    std::vector<std::string> names;
    for (int i = 0; i < e->ElementsCount(); ++i) names.push_back(e->Get(i)->GetName());
    return names;
  }
  std::string a, b, far, geo_bmp, plain;
};

TEST_F(RasterLoadTest, TheLoadingToolTable) {
  // The extension can come from the filter or from a mask at the end of the directory; with a
  // mask, an empty filter or "-" leaves the choice to it. Under "*" notes.txt and plain.bmp still
  // drop out. The last row names a folder that does not exist and expects error 1 with no
  // collection.
  struct {
    std::string directory;
    std::string filter;
    int error;
    std::vector<std::string> names;
    double min_x, min_y;  // of the collection
  } cases[] = {
      {Folder(), "*", 0, {a, b, far, geo_bmp}, 10, 10},
      {Folder(), "TIF", 0, {a, b, far}, 10, 10},
      {Folder() + "*.bmp", "", 0, {geo_bmp}, 60, 120},
      {Folder() + "*.tif", "-", 0, {a, b, far}, 10, 10},
      {Folder() + "nic\\", "*", 1, {}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.directory + " " + c.filter);
    ElementPtr<TLoadRasters> tool(New<TLoadRasters>());
    tool->SetPropertyNumber(0, "LISTY");
    tool->SetPropertyNumber(1, c.directory);
    tool->SetPropertyNumber(2, c.filter);
    // The colour goes in as text like the other properties and is read back as the number 255
    // below.
    tool->SetPropertyNumber(3, "255");
    tool->DoIt();
    EXPECT_EQ(tool->Error, c.error);
    auto* collection = ElementAs<TRasterCollection>(tool->GetOutput());
    if (c.error) {
      EXPECT_EQ(collection, nullptr);
      continue;
    }
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(collection->GetName(), "LISTY");
    // The mask is cut off: "*.bmp" behind the folder must not end up in the collection's
    // directory.
    EXPECT_EQ(collection->GetDirectory(), Folder());
    EXPECT_EQ(Names(collection), c.names);
    for (int i = 0; i < collection->ElementsCount(); ++i) {
      auto* raster = ElementAs<TRaster>(collection->Get(i));
      ASSERT_NE(raster, nullptr);
      EXPECT_FALSE(raster->GetActive()) << "kept, but its server let go";
      EXPECT_EQ(raster->Color, 255);
    }
    // The collection covers its rasters.
    EXPECT_DOUBLE_EQ(collection->GetMinX(), c.min_x);
    EXPECT_DOUBLE_EQ(collection->GetMinY(), c.min_y);
  }
}

TEST_F(RasterLoadTest, ACollectionGivesTheSettingsAndARepositoryTakesTheNewOne) {
  ElementPtr<TRasterCollection> collection(New<TRasterCollection>());
  collection->SetName("BMP");
  collection->SetDirectory(Folder());
  collection->Filter = "BMP";
  collection->Color = 7;
  ElementPtr<TLoadRasters> tool(New<TLoadRasters>());
  tool->SetInput(collection.get());
  tool->DoIt();
  // An input collection is filled in place with its own directory, filter and colour, and is
  // itself the output.
  EXPECT_EQ(tool->GetOutput(), collection.get());
  EXPECT_EQ(Names(collection.get()), std::vector<std::string>{geo_bmp});
  EXPECT_EQ(ElementAs<TRaster>(collection->Get(0))->Color, 7);

  ElementPtr<TRasterRepository> repository(New<TRasterRepository>());
  tool->SetInput(repository.get());
  // The directory is not set again, so the tool still has to hold the one it took from the
  // collection.
  tool->CollectionName = "TIFY";
  tool->Filter = "TIF";
  tool->DoIt();
  ASSERT_EQ(repository->ElementsCount(), 1);
  EXPECT_EQ(tool->GetOutput(), repository->Get(0));
  EXPECT_EQ(repository->Get(0)->GetName(), "TIFY");
  EXPECT_EQ(Names(repository->GetCollectionByDirectoryAndFilter(Folder() + "*.tif")),
            (std::vector<std::string>{a, b, far}));
}

TEST_F(RasterLoadTest, TheViewsRastersReplaceTheLevels) {
  manipulator->AddRasterFile(a);
  Pump();
  ASSERT_EQ(LevelNames(), std::vector<std::string>{a});
  // The rasters read below take their colour from this dialog setting, so it is set before the
  // read.
  dialog->SetAllColor(0x00FF00);
  owner->told.clear();
  SetPropStringByName(manipulator, "RastersForDeviceDirectory", Folder());
  Pump();
  EXPECT_EQ(manipulator->Directory, Folder());
  EXPECT_EQ(LevelNames(), (std::vector<std::string>{a, b, far, geo_bmp}));
  for (int i = 0; i < level->ElementsCount(); ++i) {
    SCOPED_TRACE(level->Get(i)->GetName());
    // Only the raster outside the device's view lets its server go.
    EXPECT_EQ(LevelRaster(i)->GetActive(), level->Get(i)->GetName() != far);
    EXPECT_EQ(LevelRaster(i)->Color, 0x00FF00);
  }
  // The far raster reaches 5000 + 10 pixels of 1 unit, so the level covers it although it is
  // inactive.
  EXPECT_DOUBLE_EQ(level->GetMaxX(), 5010);
  EXPECT_EQ(owner->Count(tm_BreakAndReview), 2) << "the old rasters went, the new came";
  // Read again: the same rasters, not twice.
  SetPropStringByName(manipulator, "RastersForDevice", "True");
  EXPECT_EQ(LevelNames().size(), 4u);
}

TEST_F(RasterLoadTest, AMissingFolderIsReportedAndTheLevelKept) {
  manipulator->AddRasterFile(a);
  Pump();
  // Queued ahead because the message comes up inside ReadRastersForDevice.
  Answer({DialogAnswer::Ok});
  manipulator->Directory = Folder() + "nic";
  manipulator->ReadRastersForDevice();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], "Adresář rastrů nelze najít");
  // The raster dropped earlier is still there: a folder that cannot be found must not empty the
  // level.
  EXPECT_EQ(LevelNames(), std::vector<std::string>{a});
}

}  // namespace
}  // namespace ulmar::test
