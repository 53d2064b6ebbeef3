// The map frame's controller: each gesture moves the view as the map window's commands say
// and redraws the bitmap; redraws run one pass at a time; redraw requests never own data.
#include <gtest/gtest.h>

#include <functional>

#include "geometry/shapes/poly_elements.h"
#include "map_fixture.h"

namespace ulmar::test {
namespace {

// Drives a link tool by commands, keys, mouse and wheel, and compares the model rectangle it then
// shows with one worked out from the first view. That view is centred on (50, 50) and spans 160 x
// 120 units on 400 x 300 pixels, or 0.4 units a pixel. Each table case starts from ResetView, so
// cases do not build on each other. Results are read after Pump, because keys travel as messages
// and redraws wait in the queue.
struct ViewBox {
  double cx, cy, w, h;
};
ViewBox Box(const TDoubleRect& r) {
  return {(r.MinX + r.MaxX) / 2, (r.MinY + r.MaxY) / 2, r.MaxX - r.MinX, r.MaxY - r.MinY};
}

class GraphicLinkToolTest : public MapFixture {
public:
  // The key only joins the queue, so several calls in a row are handled in order at the next Pump.
  void Key(uint16_t key, TShiftState shift = 0) {
    tool->PostKeyEvent(tm_Keydown, tool.get(), key, shift);
  }
};

TEST_F(GraphicLinkToolTest, TheMapIsDrawnIntoTheFramesBitmap) {
  const TBitmap& bitmap = frame->Image->Bitmap();
  EXPECT_EQ(bitmap.Width(), 400);
  const ViewBox v = Box(View());
  EXPECT_NEAR(v.cx, 50, 1e-9);
  EXPECT_NEAR(v.cy, 50, 1e-9);
  EXPECT_NEAR(v.h, 120, 1e-9) << "the line's extent fits the height";
  // The bitmap's middle shows model (50, 50), inside the square area. Pixel (2, 2) below shows
  // about (-29.2, 109.2), outside it.
  EXPECT_NE(bitmap.Pixel(200, 150), 0xFFFFFFu) << "the area is filled";
  EXPECT_EQ(bitmap.Pixel(2, 2), 0xFFFFFFu) << "beside the map the page is white";
  EXPECT_EQ(tool->GetInput()->GetName(), "Obálka");
}

TEST_F(GraphicLinkToolTest, GesturesChangeTheViewAndTheBitmap) {
  struct Case {
    const char* name;
    std::function<void(GraphicLinkToolTest&)> gesture;
    // Offsets are added to the centre in model units, while sizes are multiplied. A shift moves by
    // three quarters of the view: 0.75 x 120 = 90 up or down, 0.75 x 160 = 120 to a side. SetZoom
    // works by 1.5 but the keys by 2, so three F6 presses give 2 x 2 x 2 = 8.
    ViewBox expected;  // in units of the first view: centre offsets and size factors
    // Counts the calls of OnProjectionChanged since ResetView. Commands that are not recognised, a
    // resize and a view set by a rectangle announce nothing.
    int announced;
  };
  // The first view: centre (50, 50), 160 x 120.
  const Case cases[] = {
      {"zoom in", [](auto& t) { t.tool->SetZoom("IN"); }, {0, 0, 1 / 1.5, 1 / 1.5}, 1},
      {"zoom out", [](auto& t) { t.tool->SetZoom("OUT"); }, {0, 0, 1.5, 1.5}, 1},
      {"zoom in lower case", [](auto& t) { t.tool->SetZoom("in"); }, {0, 0, 1, 1}, 0},
      {"shift up", [](auto& t) { t.tool->SetShiftView("UP"); }, {0, 90, 1, 1}, 1},
      {"shift down", [](auto& t) { t.tool->SetShiftView("DOWN"); }, {0, -90, 1, 1}, 1},
      {"shift left", [](auto& t) { t.tool->SetShiftView("LEFT"); }, {-120, 0, 1, 1}, 1},
      {"shift right", [](auto& t) { t.tool->SetShiftView("RIGHT"); }, {120, 0, 1, 1}, 1},
      {"unknown shift", [](auto& t) { t.tool->SetShiftView("NORTH"); }, {0, 0, 1, 1}, 0},
      {"F5 zooms in twice", [](auto& t) { t.Key(116); }, {0, 0, 0.5, 0.5}, 1},
      {"F6 three times", [](auto& t) { t.Key(117), t.Key(117), t.Key(117); }, {0, 0, 8, 8}, 3},
      {"view all after zoom and shift",
       [](auto& t) {
         t.tool->SetZoom("IN");
         t.tool->SetShiftView("LEFT");
         t.tool->SetViewAll(true);
       },
       {0, 0, 1, 1},
       3},
      {"Ctrl+F5 shows all", [](auto& t) { t.Key(116), t.Key(116, ssCtrl); }, {0, 0, 1, 1}, 2},
      {"F7 centres on the mouse",
       [](auto& t) {
         // 0.4 units a pixel about (200, 150): (300, 75) is model (90, 80).
         t.frame->Image->MouseMove(0, 300, 75);
         t.Key(118);
       },
       {40, 30, 1, 1},
       1},
      {"resize keeps centre and scale",
       [](auto& t) { t.form->UserResize(200, 150); },
       {0, 0, 0.5, 0.5},
       0},
      {"fit to an element",
       [](auto& t) {
         ElementPtr<TPolyLineElement> line(New<TPolyLineElement>());
         line->AddXY(0, 0), line->AddXY(40, 30);
         // The fit uses the line's extent, which is brought up to date after the points are added.
         // It is 40 x 30 about (20, 15): a quarter of the first view, with the centre moved by
         // (-30, -35).
         line->RecalculateRect();
         t.tool->SetElementForProjection(line.get());
       },
       {-30, -35, 0.25, 0.25},
       1},
      {"view by a rectangle",
       [](auto& t) {
         ElementPtr<TRectEntity> r(New<TRectEntity>());
         // The rectangle from (0, 0) to (80, 60) is half the first view in each direction, and its
         // centre (40, 30) lies (-10, -20) from the old one.
         r->GetRect()->GetMin()->SetX(0), r->GetRect()->GetMin()->SetY(0);
         r->GetRect()->GetMax()->SetX(80), r->GetRect()->GetMax()->SetY(60);
         t.tool->SetReViewByElement(r.get());
       },
       {-10, -20, 0.5, 0.5},
       0},
  };
  // Taken while the fixture's first view is still on the bitmap, as the picture that unmoved cases
  // must reproduce exactly.
  const std::vector<uint32_t> first = Pixels();
  for (const Case& c : cases) {
    ResetView();
    c.gesture(*this);
    Pump();
    const ViewBox v = Box(View());
    EXPECT_NEAR(v.cx, 50 + c.expected.cx, 1e-6) << c.name;
    EXPECT_NEAR(v.cy, 50 + c.expected.cy, 1e-6) << c.name;
    EXPECT_NEAR(v.w, 160 * c.expected.w, 1e-6) << c.name;
    EXPECT_NEAR(v.h, 120 * c.expected.h, 1e-6) << c.name;
    EXPECT_EQ(announcements, c.announced) << c.name;
    // Width alone stands for the size here, because each case scales both sides by the same
    // factor. A new case that changes only the height would need its own term.
    const bool moved = c.expected.cx != 0 || c.expected.cy != 0 || c.expected.w != 1;
    // A resized bitmap has another number of pixels and would differ from the first whatever was
    // drawn, so the comparison would prove nothing there.
    if (moved && std::string(c.name).find("resize") == std::string::npos) {
      EXPECT_NE(Pixels(), first) << c.name << ": the bitmap is drawn anew";
    } else if (!moved) {
      EXPECT_EQ(Pixels(), first) << c.name;
    }
  }
}

TEST_F(GraphicLinkToolTest, F7CentresOnTheMouseWhereverTheWindowLies) {
  form->SetBounds(700, 120, 400, 300);
  Pump();
  ResetView();
  // Over another window, beside the map: the point the map would have there.
  TForm other;
  other.Show();
  auto& beside = other.Create<TPanel>("beside");
  beside.SetBounds(0, 0, 2000, 1000);
  // The window's corner is at (700, 120), so this point is (600, 150) relative to it, 400 pixels
  // right of the map's middle. At 0.4 units a pixel the centre moves 160 units, from 50 to 210.
  beside.MouseMove(0, 700 + 600, 120 + 150);
  Key(118);
  Pump();
  const ViewBox v = Box(View());
  EXPECT_NEAR(v.cx, 50 + 400 * 0.4, 1e-6);
  EXPECT_NEAR(v.cy, 50, 1e-6);
  EXPECT_EQ(announcements, 1);
}

TEST_F(GraphicLinkToolTest, TheWheelZoomsAboutTheCursor) {
  struct Case {
    int delta;
    double width;
  };
  // One wheel notch is 120. A delta of -240 is two notches out, so the width becomes 160 x 2.25 =
  // 360, yet it is announced once; a delta of 0 changes nothing.
  for (const Case& c : {Case{120, 160 / 1.5}, Case{-240, 160 * 1.5 * 1.5}, Case{0, 160}}) {
    ResetView();
    // Pixel (300, 100) shows model (90, 70) at first. It lies off the centre on purpose, since a
    // zoom about the centre would move it.
    const TDoubleCoord under = tool->GetProjection()->GetModelPoint(300, 100);
    frame->Image->MouseWheel(0, c.delta, 300, 100);
    Pump();
    const TDoubleCoord after = tool->GetProjection()->GetModelPoint(300, 100);
    EXPECT_NEAR(after.X, under.X, 0.5) << c.delta << ": the point stays under the cursor";
    EXPECT_NEAR(after.Y, under.Y, 0.5) << c.delta;
    EXPECT_NEAR(View().MaxX - View().MinX, c.width, 1e-6) << c.delta;
    EXPECT_EQ(announcements, c.delta ? 1 : 0);
  }
}

}  // namespace
}  // namespace ulmar::test
