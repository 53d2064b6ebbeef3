// The view stored with a project: only a whole, finite view turns the map, and the main tool
// keeps it beside the project file, filled from the host's map when it saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "exchange/stream/model_stream_saver.h"
#include "host/host_fixture.h"
#include "model/core/entity.h"
#include "render/page/projection.h"
#include "shell/host/projection_info.h"
#include "shell/links/graphic_link_tool.h"
#include "shell/main/main_tool.h"

namespace ulmar::test {
namespace {

class ProjectionInfoTest : public HostTest {
protected:
  TPageProjection& View() { return *host->LinkTool()->GetProjection(); }
};

struct StoredView {
  const char* name;
  double x, y, scale, angle;
  bool applied;
};

class StoredViewTest : public ProjectionInfoTest,
                       public ::testing::WithParamInterface<StoredView> {};

TEST_P(StoredViewTest, TurnsTheMapOnlyWhenWholeAndFinite) {
  OpenSample();
  const StoredView& c = GetParam();
  ElementPtr<TProjectionInfoModel> info(New<TProjectionInfoModel>());
  info->CenterX = c.x;
  info->CenterY = c.y;
  info->Scale = c.scale;
  info->Angle = c.angle;
  const double x = View().Center_X, scale = View().Scale;
  EXPECT_EQ(info->ApplyTo(View()), c.applied);
  if (c.applied) {
    EXPECT_DOUBLE_EQ(View().Center_X, c.x);
    EXPECT_DOUBLE_EQ(View().Center_Y, c.y);
    EXPECT_DOUBLE_EQ(View().Scale, c.scale);
    EXPECT_DOUBLE_EQ(View().Angle, c.angle);
  } else {
    EXPECT_EQ(View().Center_X, x);
    EXPECT_EQ(View().Scale, scale);
  }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Views, StoredViewTest,
    ::testing::Values(StoredView{"Whole", -744700, -1051900, 2.5, 0.25, true},
                      StoredView{"NoScale", -744700, -1051900, 0, 0, false},
                      StoredView{"NegativeScale", -744700, -1051900, -2, 0, false},
                      StoredView{"ScaleNaN", -744700, -1051900, kNaN, 0, false},
                      StoredView{"CentreInfinite", kInf, -1051900, 2, 0, false},
                      StoredView{"AngleNaN", -744700, -1051900, 2, kNaN, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectionInfoTest, TheProjectReopensWithTheViewSavedBesideItsFile) {
  OpenSample();
  TMainTool* main = host->MainTool();
  ASSERT_NE(ModelProjectionInfo(), nullptr) << "a root without the script gets an empty one";
  EXPECT_FALSE(ModelProjectionInfo()->HoldsView());
  host->ZoomIn();
  host->SetCenterX(host->GetCenterX() + 25);
  host->ReView();
  const double x = host->GetCenterX(), scale = host->GetScale();
  main->SaveProjectData();
  ASSERT_TRUE(std::filesystem::exists(scratch.File("Ukazka/LES.JPW")));
  EXPECT_DOUBLE_EQ(ModelProjectionInfo()->Scale, scale) << "filled from the map";

  Restart();
  OpenSample();
  EXPECT_DOUBLE_EQ(host->GetCenterX(), x);
  EXPECT_DOUBLE_EQ(host->GetScale(), scale);
}

// The file beside the project is taken only as a view: an element of another class in it
// never joins the object model, and the project still gets an empty view.
TEST_F(ProjectionInfoTest, AViewFileHoldingSomethingElseIsNotTakenIn) {
  ElementPtr<TEntity> foreign(New<TEntity>());
  foreign->SetName("CIZI");
  SaveModelStream(foreign.get(), Internal("Ukazka/LES.JPW"));
  ASSERT_TRUE(std::filesystem::exists(scratch.File("Ukazka/LES.JPW")));
  OpenSample();
  EXPECT_EQ(Model("CIZI"), nullptr);
  ASSERT_NE(ModelProjectionInfo(), nullptr);
  EXPECT_FALSE(ModelProjectionInfo()->HoldsView());
}

}  // namespace
}  // namespace ulmar::test
