// The raster manipulator as a tool action: the tool it makes, the level and directory that
// reach a living tool, and the raster calls forwarded to it (nothing without a tool).
#include <gtest/gtest.h>

#include "editing/rasters/raster_action.h"
#include "platform/gui/controls.h"
#include "raster_editor_test.h"

namespace ulmar::test {

namespace {

// Tests TRasterManipulatorAction in its three states: making its own tool, having none, and being
// given the fixture's manipulator. Settings made before a tool exists are held by the action and
// handed over by CreateTool; afterwards they go straight to the tool. The action is made by the
// list and reached by a plain pointer, so it must not be used once TearDown has reset the list.
class RasterActionTest : public RasterEditorTest {
protected:
  void SetUp() override {
    RasterEditorTest::SetUp();
    list = std::make_unique<TUlmarActionList>(nullptr);
    action = &list->Create<TRasterManipulatorAction>("TRasterManipulatorAction");
  }
  void TearDown() override {
    list.reset();
    RasterEditorTest::TearDown();
  }
  std::unique_ptr<TUlmarActionList> list;
  TRasterManipulatorAction* action = nullptr;
};

TEST_F(RasterActionTest, CreateToolMakesOneManipulatorOfTheSettings) {
  action->Set_ed_RasterLayerName("WORLD.ObjectModel.R.RASTRY");
  action->Set_ed_RasterDirectory("C:\\rastry\\");
  action->CreateTool();
  auto* made = dynamic_cast<TRasterManipulator*>(action->Tool());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->RasterLayerName, "WORLD.ObjectModel.R.RASTRY");
  EXPECT_EQ(made->Directory, "C:\\rastry\\");
  EXPECT_NE(dynamic_cast<TRasterDialog*>(made->GetDialog()), nullptr);
  EXPECT_EQ(action->Name(), "Action_TRasterManipulator");
  action->CreateTool();
  EXPECT_EQ(action->Tool(), made) << "a living tool is kept";

  action->Set_ed_RasterLayerName("WORLD.ObjectModel.R.JINE");
  action->Set_ed_RasterDirectory("D:\\jine\\");
  EXPECT_EQ(made->RasterLayerName, "WORLD.ObjectModel.R.JINE");
  EXPECT_EQ(made->Directory, "D:\\jine\\");
  made->Directory = "E:\\tool\\";
  // With a tool the getter reads the tool's own value, so a change made there directly is seen;
  // without one it gives the value the action holds.
  EXPECT_EQ(action->ed_RasterDirectory(), "E:\\tool\\") << "the tool's directory is read";
}

TEST_F(RasterActionTest, WithoutAToolTheForwardsDoNothing) {
  action->Set_ed_RasterDirectory("C:\\rastry\\");
  EXPECT_EQ(action->ed_RasterDirectory(), "C:\\rastry\\");
  const std::string geo = GeoTiff("geo.tif", 20, 40, 50, 30, 2);
  action->AddRasterFile(geo);
  action->AddRastersForView();
  action->FreeAllRasters();
  // With no tool there is nothing to free, and the call still returns true.
  EXPECT_TRUE(action->FreeRaster(geo));
  Pump();
  EXPECT_TRUE(LevelNames().empty());
  TStrings names;
  names.Add("stale");
  action->FillRastersList(names);
  EXPECT_EQ(names.Count(), 0) << "the list is cleared all the same";
}

TEST_F(RasterActionTest, WithAToolTheForwardsReachIt) {
  // The fixture's manipulator takes the place of a tool made by CreateTool, so the forwarded calls
  // act on the level that LevelNames reads.
  action->SetTool(manipulator);
  const std::string geo = GeoTiff("geo.tif", 20, 40, 50, 30, 2);
  const std::string second = GeoTiff("second.tif", 0, 0, 10, 10, 1);
  action->AddRasterFile(geo);
  action->AddRasterFile(second);
  // Added rasters are looked for only after a pump, whereas the removals below are checked
  // straight away.
  Pump();
  ASSERT_EQ(LevelNames(), (std::vector<std::string>{geo, second}));
  TStrings names;
  names.Add("stale");
  action->FillRastersList(names);
  // The list is replaced and not added to: the stale entry is gone and the files stand in the
  // order they were added.
  EXPECT_EQ(names.Items(), (std::vector<std::string>{geo, second}));

  action->FreeRaster(geo);
  EXPECT_EQ(LevelNames(), std::vector<std::string>{second});
  action->FreeAllRasters();
  EXPECT_TRUE(LevelNames().empty());
  action->FillRastersList(names);
  EXPECT_EQ(names.Count(), 0);

  GeoTiff("view.tif", 0, 0, 50, 50, 1);
  manipulator->Directory = Folder();
  action->AddRastersForView();
  Pump();
  // The level was empty before this call. Freeing the rasters left their files on disk, so geo.tif
  // and second.tif come back together with view.tif.
  EXPECT_EQ(LevelNames().size(), 3u) << "the folder's georeferenced rasters join the level";
}

}  // namespace

}  // namespace ulmar::test
