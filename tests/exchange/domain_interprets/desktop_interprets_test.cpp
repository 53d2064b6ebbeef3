// Desktops drawn on the recording canvas: a view's model at the view's scale in its frame's
// visible part with the device put back afterwards, texts too small to read left out, text
// blocks cut at their rectangle, pictures at their size or stretched, selection handles.
#include "exchange/domain_interprets/desktop_interprets.h"

#include <algorithm>
#include <string>
#include <vector>

#include "../recording_render_test.h"
#include "cartography/desktops/desktops.h"
#include "cartography/desktops/views.h"
#include "cartography/rasters/graphic_file_element.h"
#include "geometry/shapes/poly_elements.h"
#include "platform/application/application.h"
#include "platform/canvas/picture_io.h"
#include "render/text/text_blocks.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using ulmar::testing::ScratchDir;

class DesktopInterprets : public RecordingRenderTest {
protected:
  void SetUp() override {
    RecordingRenderTest::SetUp();
    // The desktop's paper at 1:1, a pixel 0.1 mm: the page shows 0.1 x 0.08 m of paper.
    device->Projection()->ChangeProjection({0.05, 0.04}, 1, device->Page());
    desktop.reset(New<TDesktop>());
    desktop->SetByDoubleRect({0, 0, 0.1, 0.08});
  }
  void TearDown() override {
    desktop.reset();
    app->ClearMessages();  // the universal renderers' ends of passes, to their owners
    RecordingRenderTest::TearDown();
  }
  // A frame of 40 x 30 mm at (x, y) on the desktop showing a line across its model rectangle
  // at 1:scale around (1000, 2000).
  TView* AddView(double x, double y, double scale) {
    auto* view = New<TView>();
    view->SetByDoubleRect({x, y, x + 0.04, y + 0.03});
    view->SetScale(scale);
    view->SetModelCenterX(1000);
    view->SetModelCenterY(2000);
    auto* model = New<TEntity>();
    auto* line = New<TPolyLineElement>();
    const double half = 0.02 * scale;
    line->AddXY(1000 - half, 2000);
    line->AddXY(1000 + half, 2000);
    line->RecalculateRect();
    model->AddElement(line);
    view->SetModel(model);
    desktop->AddElement(view);
    return view;
  }
  std::vector<CanvasCall> Calls(CanvasOp op) const {
    std::vector<CanvasCall> found;
    for (const CanvasCall& c : canvas.Calls())
      if (c.Op == op) found.push_back(c);
    return found;
  }

  void DrawDesktop() {
    ElementPtr<TDesktopInterpret> r(New<TDesktopInterpret>());
    Draw(*r, desktop.get());
  }
  // Every point of the polylines and lines drawn.
  std::vector<TPoint> LinePoints() const {
    std::vector<TPoint> points;
    for (const CanvasCall& c : canvas.Calls()) {
      if (c.Op == CanvasOp::Polyline) points.insert(points.end(), c.Points.begin(), c.Points.end());
      if (c.Op == CanvasOp::LineTo) {
        points.push_back(c.PenPos);
        points.push_back({c.Args[0], c.Args[1]});
      }
    }
    return points;
  }

  ScopedApplication app;
  ElementPtr<TDesktop> desktop;
};

TEST_F(DesktopInterprets, AViewDrawsItsModelInItsFrameAtItsScale) {
  for (double scale : {10000.0, 5000.0}) {
    SCOPED_TRACE(scale);
    desktop->FreeAll();
    AddView(0.01, 0.01, scale);
    DrawDesktop();
    // The line runs across the frame's middle: paper x 10..50 mm, y 25 mm.
    const std::vector<TPoint> points = LinePoints();
    ASSERT_FALSE(points.empty());
    int minX = 1 << 30, maxX = -1;
    for (const TPoint& p : points) {
      minX = std::min(minX, p.X);
      maxX = std::max(maxX, p.X);
      EXPECT_NEAR(p.Y, 550, 1);
    }
    EXPECT_NEAR(minX, 100, 1);
    EXPECT_NEAR(maxX, 500, 1);
  }
}

TEST_F(DesktopInterprets, AViewPartlyOutsideIsDrawnInItsVisiblePartAndTheDeviceIsPutBack) {
  TView* view = AddView(0.08, 0.06, 10000);
  view->SetAngle(0.3);  // about the view's centre
  view->SetRotateCenterX(1000);
  view->SetRotateCenterY(2000);
  TPageProjection* p = device->Projection();
  p->RotateCenter_X = 0.01;
  p->RotateCenter_Y = 0.02;
  p->VirtualScale = 2500;
  const TRect clip = device->Page()->ClipRect;
  DrawDesktop();
  bool clipped = false;
  for (const CanvasCall& c : canvas.Calls())
    if (c.Op == CanvasOp::Polyline || c.Op == CanvasOp::LineTo) {
      // Paper x 80..100 mm, y 60..80 mm of the page.
      EXPECT_EQ(c.Clip, (TRect{800, 0, 1000, 200}));
      clipped = true;
    }
  EXPECT_TRUE(clipped);
  EXPECT_EQ(p->Scale, 1);
  EXPECT_EQ(p->Center_X, 0.05);
  EXPECT_EQ(p->Center_Y, 0.04);
  EXPECT_EQ(p->Angle, 0);
  EXPECT_EQ(p->VirtualScale, 2500);
  EXPECT_EQ(p->RotateCenter_X, 0.01);
  EXPECT_EQ(p->RotateCenter_Y, 0.02);
  EXPECT_EQ(device->Page()->ClipRect, clip);
  EXPECT_FALSE(device->Page()->ClipActive);
  // A view without a model, and one outside the page, draw nothing of a model.
  desktop->FreeAll();
  auto* empty = New<TView>();
  empty->SetByDoubleRect({0.01, 0.01, 0.05, 0.04});
  empty->SetScale(10000);
  desktop->AddElement(empty);
  AddView(0.5, 0.5, 10000);
  DrawDesktop();
  EXPECT_TRUE(LinePoints().empty());
  EXPECT_EQ(p->Scale, 1);
}

TEST_F(DesktopInterprets, TextsBlocksPicturesAndHandles) {
  // 1.4 and 2 pixels high (0.14 and 0.2 mm of paper).
  for (double h : {0.00014, 0.0002}) {
    auto* text = New<TText>();
    text->Text = h < 0.00015 ? "maly" : "citelny";
    text->SetByDoubleRect({0.01, 0.07, 0.05, 0.07 + h});
    desktop->AddElement(text);
  }
  auto* block = New<TTextBlock>();
  block->SetByDoubleRect({0.06, 0.05, 0.09, 0.07});  // 20 mm high: lines 8 mm apart
  block->LineHeight = 0.008;
  block->TextHeight = 0.003;
  block->GetLines()->AddStringList({"prvni", "druhy", "treti", "ctvrty"});
  desktop->AddElement(block);
  ScratchDir dir;
  const std::string png = dir.File("obraz.png");
  SavePng(TBitmap(20, 10), png);
  for (double w : {0.0, 0.004}) {
    auto* picture = New<TBMPFileElement>();
    picture->SetFileName(FromHostPath(png));
    picture->SetByDoubleRect({0.02, 0.02, 0.02 + w, 0.02 + w});
    desktop->AddElement(picture);
  }
  auto* missing = New<TGraphicFileElement>();
  missing->SetFileName("nic.png");
  desktop->AddElement(missing);
  auto* frame = New<TSelectedElement>();
  frame->SetByDoubleRect({0.03, 0.03, 0.0302, 0.0302});  // 2 x 2 pixels
  desktop->AddElement(frame);
  protocol.clear();
  DrawDesktop();
  std::vector<std::string> texts;
  for (const CanvasCall& c : Calls(CanvasOp::TextOut)) texts.push_back(c.Text);
  // The block is a text too: both renderers take it (its own text is empty).
  EXPECT_EQ(texts, (std::vector<std::string>{"citelny", "", "prvni", "druhy", "treti"}));
  ASSERT_EQ(Calls(CanvasOp::Draw).size(), 1u);
  EXPECT_EQ(Calls(CanvasOp::Draw)[0].Args[0], 200);
  ASSERT_EQ(Calls(CanvasOp::StretchDraw).size(), 1u);
  EXPECT_EQ(Calls(CanvasOp::StretchDraw)[0].Args[2] - Calls(CanvasOp::StretchDraw)[0].Args[0], 40);
  EXPECT_NE(std::find(protocol.begin(), protocol.end(), "Soubor nenalezen: nic.png"),
            protocol.end());
  // Eight handles of 10 pixels, also around a frame smaller than they are; the desktop's own
  // rectangle and the frame's are drawn besides.
  int handles = 0;
  for (const CanvasCall& c : Calls(CanvasOp::Rectangle))
    if (c.Args[2] - c.Args[0] == 10 && c.Args[3] - c.Args[1] == 10) {
      ++handles;
      EXPECT_EQ(c.Pen.Color, RGB(128, 128, 128));
      EXPECT_EQ(c.Brush.Color, clBlack);
    }
  EXPECT_EQ(handles, 8);
}

}  // namespace
}  // namespace ulmar::test
