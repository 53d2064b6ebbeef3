// The ZM grid drawn through the recording device: which levels appear at which element and
// device scales, the outline order of a sheet, the pen, and the element left as it was.
#include "cartography/zm/interpret_zm.h"

#include <algorithm>
#include <set>

#include "cartography_test_support.h"
#include "geometry/layers/geometry_elements.h"
#include "platform/canvas/recording_canvas.h"
#include "render/devices/canvas_device.h"
#include "render/recording/polyline_device.h"

namespace ulmar::test {
namespace {

class InterpretZMTest : public CoordsTest {
protected:
  void SetUp() override {
    CoordsTest::SetUp();
    canvas.SetLogPixels(254, 254);  // a pixel is 0.1 mm: the view is 0.1 x 0.08 m of paper
    keeper.reset(New<TEntity>());
    device = New<TCanvasDevice>();
    keeper->AddElement(device);
    device->SetCanvas(&canvas);
    recorder = New<TPolyLine_Device>();
    keeper->AddElement(recorder);
    recorder->SetDevice(device);
    lines = New<TGeometryElementCollection>();
    keeper->AddElement(lines);
    recorder->SetLines(lines);
    zm.reset(New<TMapsZM>());
    interpret.reset(New<TInterpretZM>());
  }
  void TearDown() override {
    interpret.reset();
    zm.reset();
    keeper.reset();
    CoordsTest::TearDown();
  }

  // Draws the element with the view centred at (x, y) at that scale denominator.
  void Draw(double x, double y, double scale) {
    device->Projection()->ChangeProjection({x, y}, scale, device->Page());
    interpret->Reset(recorder);
    interpret->SetInput(zm.get());
    interpret->DoIt();
    interpret->Close();
    recorder->Close();
  }
  void DrawAtSheetCentre(double scale) {
    ElementPtr<TMapsZM> at(New<TMapsZM>());
    at->SetMapName("12-23-13");
    Draw(at->GetZMCenterX(), at->GetZMCenterY(), scale);
  }
  TPolyLineElement* Line(int i) { return static_cast<TPolyLineElement*>(lines->Get(i)); }
  // The level of a drawn outline by its width: a 1:200 000 sheet is about 93 km wide.
  std::set<int> Levels() {
    std::set<int> levels;
    for (int i = 0; i < lines->ElementsCount(); ++i) {
      const double w = Line(i)->GetMaxX() - Line(i)->GetMinX();
      levels.insert(w > 60000 ? 200 : w > 30000 ? 100 : w > 15000 ? 50 : w > 8000 ? 25 : 10);
    }
    return levels;
  }

  RecordingCanvas canvas{{1000, 800}};
  ElementPtr<TEntity> keeper;
  TCanvasDevice* device = nullptr;
  TPolyLine_Device* recorder = nullptr;
  TGeometryElementCollection* lines = nullptr;
  ElementPtr<TMapsZM> zm;
  ElementPtr<TInterpretZM> interpret;
};

TEST_F(InterpretZMTest, LevelsByElementAndDeviceScale) {
  struct Case {
    int32_t scale;
    double device_scale;
    std::set<int> levels;
  };
  const Case cases[] = {
      {200000, 8000000, {200}},
      {200000, 100000, {200}},  // nothing below the element's own level
      {200000, 8000001, {}},
      {100000, 4000000, {200, 100}},
      {100000, 4000001, {200}},
      {50000, 2000000, {200, 100, 50}},
      {50000, 2000001, {200, 100}},
      {25000, 1000000, {200, 100, 50, 25}},
      {25000, 1000001, {200, 100, 50}},
      {25000, 100000, {200, 100, 50, 25}},
      {10000, 400000, {200, 100, 50, 10}},
      {10000, 400001, {200, 100, 50}},
      {10000, 8000001, {}},
      {30000, 100000, {200, 100, 50}},  // no level of its own below 1:50 000
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale) + " at 1:" + std::to_string(c.device_scale));
    lines->FreeAll();
    zm->SetScale(c.scale);
    DrawAtSheetCentre(c.device_scale);
    EXPECT_EQ(Levels(), c.levels);
  }
}

TEST_F(InterpretZMTest, WholeGridAndSheetOutline) {
  const double cx = (zm->GetMinX() + zm->GetMaxX()) / 2, cy = (zm->GetMinY() + zm->GetMaxY()) / 2;
  Draw(cx, cy, 8000000);                  // 800 x 640 km: every sheet in view
  ASSERT_EQ(lines->ElementsCount(), 19);  // 1-4, 11-15, 21-26, 32-35; 16 is no sheet
  ElementPtr<TMapsZM> first(New<TMapsZM>());
  first->SetMap200(1);
  const TZMCorners& c = first->LevelCorners(0);
  TPolyLineElement* outline = Line(0);
  ASSERT_EQ(outline->GetCoordsCount(), 5);
  const int order[5] = {0, 1, 3, 2, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(outline->GetX(i), c[order[i]].X) << i;
    EXPECT_EQ(outline->GetY(i), c[order[i]].Y) << i;
  }
}

TEST_F(InterpretZMTest, OnlySheetsInViewAreDrawn) {
  zm->SetScale(10000);
  Draw(0, 0, 100000);  // the origin lies far from the republic
  EXPECT_EQ(lines->ElementsCount(), 0);
  DrawAtSheetCentre(20000);  // 2 x 1.6 km inside cell 13: its sheets and the cell alone
  EXPECT_EQ(lines->ElementsCount(), 4);
  EXPECT_EQ(Levels(), (std::set<int>{200, 100, 50, 10}));
}

TEST_F(InterpretZMTest, PenFromTheElementAndNumbersKept) {
  zm->SetMapName("12-23-05");
  zm->Color = clRed;
  zm->PenStyle = psDash;
  zm->PenWidth = 2000;  // 2 km at 1:1 000 000 is 2 mm, 20 pixels
  DrawAtSheetCentre(1000000);
  ASSERT_NE(recorder->GetPen(), nullptr);
  EXPECT_EQ(*recorder->GetPen(), (TPen{clRed, 20, psDash, pmCopy}));
  // Drawing walks a sheet of its own: the element still names its sheet.
  EXPECT_EQ(zm->GetMapName(), "12-23-05");
  EXPECT_EQ(zm->GetMap10(), 5);
  EXPECT_EQ(canvas.Calls().size(), 0u);  // every stroke went into the recorder
}

TEST_F(InterpretZMTest, ClassesAndTheViewOutsideAPass) {
  ElementPtr<TEntity> other(New<TEntity>());
  EXPECT_TRUE(interpret->IsItsClass(zm.get()));
  EXPECT_TRUE(interpret->QProcessBefore(zm.get()));
  EXPECT_FALSE(interpret->IsItsClass(other.get()));
  EXPECT_FALSE(interpret->QProcessBefore(other.get()));
  EXPECT_FALSE(interpret->IsOverCorns(zm->LevelCorners(0)));  // no pass, no view
}

}  // namespace
}  // namespace ulmar::test
