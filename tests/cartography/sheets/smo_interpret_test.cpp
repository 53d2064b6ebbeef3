// The SMO sheets through the recording canvas: each level's outline colour, the scales at
// which a sheet carries its name, the name's corner and height, and the walk into the
// sheets of a sheet from one entry for the root.
#include "cartography/sheets/smo_interpret.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "cartography/sheets/smo.h"
#include "cartography_test_support.h"
#include "platform/canvas/recording_canvas.h"
#include "render/devices/canvas_device.h"

namespace ulmar::test {
namespace {

class SmoInterpret : public CoordsTest {
protected:
  void SetUp() override {
    CoordsTest::SetUp();
    canvas.SetLogPixels(254, 254);  // a pixel is 0.1 mm of paper
    keeper.reset(New<TEntity>());
    device = New<TCanvasDevice>();
    keeper->AddElement(device);
    device->SetCanvas(&canvas);
    // Sheet 24/52 spans S-JTSK Y 600000..625000, X 1040000..1060000.
    root.reset(New<TSMO>());
    root->Add_SMO_50_ByName(24, 52, "AB", "Alpha");
    five = root->Get_SMO_50_ByAbbrev("AB")->Add_SMO_5_ByCR(3, 7);
    five->MakeDetail();  // its SMO-2 sheets
    interpret.reset(New<TSMO_Interpret>());
  }
  void TearDown() override {
    interpret.reset();
    root.reset();
    keeper.reset();
    CoordsTest::TearDown();
  }
  void Draw(double cx, double cy, double scale) {
    canvas.ClearCalls();
    device->Projection()->ChangeProjection({cx, cy}, scale, device->Page());
    interpret->Reset(device);
    interpret->SetInput(root.get());
    interpret->DoIt();
    interpret->Close();
  }
  // Outlines by colour, and the names written.
  std::map<TColor, int> Outlines() const {
    std::map<TColor, int> n;
    for (const CanvasCall& c : canvas.Calls())
      if (c.Op == CanvasOp::Rectangle) {
        ++n[c.Pen.Color];
        EXPECT_EQ(c.Brush.Style, bsClear);
        EXPECT_EQ(c.Pen.Width, 1);
      }
    return n;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const CanvasCall& c : canvas.Calls())
      if (c.Op == CanvasOp::TextOut) names.push_back(c.Text);
    return names;
  }

  RecordingCanvas canvas{{1000, 800}};
  ElementPtr<TEntity> keeper;
  TCanvasDevice* device = nullptr;
  ElementPtr<TSMO> root;
  TSMO_5* five = nullptr;
  ElementPtr<TSMO_Interpret> interpret;
};

constexpr TColor kGreen = RGB(0, 128, 0), kMaroon = RGB(128, 0, 0), kBlack = RGB(0, 0, 0),
                 kRed = RGB(255, 0, 0);

TEST_F(SmoInterpret, ColoursAndNamesByScale) {
  const double cx = (five->GetMinX() + five->GetMaxX()) / 2;
  const double cy = (five->GetMinY() + five->GetMaxY()) / 2;
  ASSERT_EQ(five->GetName(), "AB 3-7");
  struct Case {
    double scale;
    std::set<std::string> names;
  } cases[] = {
      // The root and the SMO-50 are black, the SMO-10 that the SMO-5 lies in red, the SMO-5
      // green, its four SMO-2 maroon.
      {100000,
       {"Alpha", "AB 2-6", "AB 3-7", "AB 3-7 / 1", "AB 3-7 / 2", "AB 3-7 / 3", "AB 3-7 / 4"}},
      {199999,
       {"Alpha", "AB 2-6", "AB 3-7", "AB 3-7 / 1", "AB 3-7 / 2", "AB 3-7 / 3", "AB 3-7 / 4"}},
      {200000, {"Alpha", "AB 2-6", "AB 3-7"}},
      {400000, {"Alpha", "AB 2-6", "AB 3-7"}},
      {600000, {"Alpha", "AB 2-6"}},
      {1000000, {"Alpha"}},
      {5000000, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    Draw(cx, cy, c.scale);
    const std::map<TColor, int> outlines = Outlines();
    EXPECT_EQ(outlines.at(kGreen), 1);
    EXPECT_EQ(outlines.at(kMaroon), 4);
    EXPECT_EQ(outlines.at(kRed), 1);
    EXPECT_EQ(outlines.at(kBlack), 2);
    std::vector<std::string> written = Names();
    // The root's name, when it has one, is not asked about here.
    std::erase_if(written, [&](const std::string& n) { return n == root->GetName(); });
    EXPECT_EQ(std::set<std::string>(written.begin(), written.end()), c.names);
    EXPECT_EQ(written.size(), c.names.size());
  }
}

TEST_F(SmoInterpret, TheNameSitsInTheUpperLeftCornerAtASeventhOfTheSheet) {
  const double cx = (five->GetMinX() + five->GetMaxX()) / 2;
  const double cy = (five->GetMinY() + five->GetMaxY()) / 2;
  Draw(cx, cy, 20000);  // a pixel is 2 m: the 2 km high SMO-5 is 1000 pixels high
  TPageProjection* p = device->Projection();
  bool found = false;
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op != CanvasOp::TextOut || c.Text != "AB 3-7") continue;
    found = true;
    EXPECT_EQ(c.Args[0], p->GetPageX(five->GetMinX()));
    EXPECT_EQ(c.Args[1], p->GetPageY(five->GetMaxY()));
    EXPECT_EQ(c.Font.Name, "Arial");
    EXPECT_EQ(c.Font.Height(), 1000 / 7);
  }
  EXPECT_TRUE(found);
}

TEST_F(SmoInterpret, SheetsOutsideTheViewAreNotDrawn) {
  // 30 km east of the SMO-50: nothing of the series is in view.
  Draw(five->GetMaxX() + 30000, five->GetMinY(), 10000);
  EXPECT_TRUE(Outlines().empty());
  // Over the SMO-5 at 1:10 000 (1 x 0.8 km): it, the SMO-2 sheets in view and the larger
  // sheets around them.
  Draw(five->GetMinX() + 600, five->GetMinY() + 500, 10000);
  const std::map<TColor, int> outlines = Outlines();
  EXPECT_EQ(outlines.at(kGreen), 1);
  EXPECT_EQ(outlines.at(kMaroon), 1);
  EXPECT_EQ(outlines.at(kBlack), 2);
}

TEST_F(SmoInterpret, ClassesItTakes) {
  EXPECT_TRUE(interpret->IsItsClass(five));
  EXPECT_TRUE(interpret->IsItsClass(root.get()));
  ElementPtr<TMapSpace> plain(New<TMapSpace>());
  EXPECT_FALSE(interpret->IsItsClass(plain.get()));
  EXPECT_TRUE(interpret->QGoInside(plain.get()));
  EXPECT_FALSE(interpret->CanUniGoInside(five));
}

}  // namespace
}  // namespace ulmar::test
