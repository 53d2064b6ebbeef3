/*
 * Checks how a canvas device turns model coordinates into canvas calls: projecting, dropping
 * repeated points, rotating, clipping and clamping. The fixture ties a TCanvasDevice to a
 * RecordingCanvas, and many tests compare the recorded calls as text. Limits come in layers: far
 * geometry is cut or clamped before it becomes pixel integers, and the page's clip rectangle
 * narrows drawing while ClipActive is set. The last tests use TBitmapDevice and compare real
 * pixels.
 */
#include "render/devices/canvas_device.h"

#include "geometry/plane/angles.h"
#include "geometry/shapes/poly_elements.h"
#include "platform/canvas/recording_canvas.h"
#include "render/devices/bitmap_device.h"
#include "render/render_test_support.h"

namespace ulmar::test {
namespace {

// A canvas device on a recording canvas of 1000 x 800 pixels at 1000 pixels per metre and
// scale 1000, centre (500, 400): a model unit is a pixel, y turned over (py = 800 - y).
class CanvasDevice : public RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    canvas.SetLogPixels(254, 254);  // 10000 pixels per metre
    device.reset(New<TCanvasDevice>());
    // Scale 10000 over 10000 pixels per metre gives kx = 1, so expected pixels can be read off the
    // model points: (10, 790) becomes (10, 10).
    device->Projection()->ChangeProjection({500, 400}, 10000, device->Page());
    device->SetCanvas(&canvas);
  }
  void TearDown() override {
    // The device goes first, while the canvas it points to and what the base class set up still
    // exist.
    device.reset();
    RenderTest::TearDown();
  }
  template <class T>
  ElementPtr<T> Shape(const std::vector<TDoubleCoord>& vertices) {
    return MakeShape<T>(vertices);
  }
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    for (const CanvasCall& c : canvas.Calls()) calls.push_back(c.ToString());
    return calls;
  }

  RecordingCanvas canvas{{1000, 800}};
  ElementPtr<TCanvasDevice> device;
};

TEST_F(CanvasDevice, SetsUpThePageFromTheCanvas) {
  EXPECT_EQ(device->Page()->Rect, (TRect{0, 0, 1000, 800}));
  EXPECT_EQ(device->Page()->ClipRect, (TRect{0, 0, 1000, 800}));
  EXPECT_DOUBLE_EQ(device->Page()->HRes, 10000);
  EXPECT_DOUBLE_EQ(device->Projection()->kx, 1);
  EXPECT_EQ(device->Projection()->GetPageX(500), 500);
  EXPECT_EQ(device->Projection()->GetPageY(0), 800);
}

TEST_F(CanvasDevice, PolygonInsidePassesWithoutDuplicates) {
  // The repeated start point is dropped because it directly follows its equal; the closing one
  // stays, since its neighbour differs.
  auto ring = Shape<TAreaElement>({{10, 790}, {10, 790}, {100, 790}, {100, 700}, {10, 790}});
  device->Polygon(ring.get());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Polygon[(10,10),(100,10),(100,100),(10,10)]"}));
}

TEST_F(CanvasDevice, TwoPointsArePolylinesButNoPolygons) {
  // Two different points remain once the repeat is dropped: enough for a polyline, too few for a
  // polygon.
  auto two = Shape<TPolyLineElement>({{10, 790}, {100, 790}, {100, 790}});
  device->Polygon(two.get());
  EXPECT_TRUE(canvas.Calls().empty());
  device->Polyline(two.get());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Polyline[(10,10),(100,10)]"}));
}

TEST_F(CanvasDevice, RotationTurnsPolygonsButNotPolylines) {
  // A quarter turn about the centre sends model (600, 400) to (500, 300), which is pixel (500,
  // 500) in the polygon. The polyline keeps the point at pixel (600, 400).
  device->Projection()->Angle = kPi / 2;
  device->Projection()->RotateCenter_X = 500;
  device->Projection()->RotateCenter_Y = 400;
  auto shape = Shape<TAreaElement>({{500, 500}, {600, 400}, {500, 400}});
  device->Polygon(shape.get());
  device->Polyline(shape.get());
  // (500, 500) lies 100 above the centre: turned clockwise it lies 100 to the right.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Polygon[(600,400),(500,500),(500,400)]",
                                               "Polyline[(500,300),(600,400),(500,400)]"}));
}

TEST_F(CanvasDevice, PolygonsFarOutsideAreClipped) {
  // Cut far off the surface (2^20 pixels), so that no outline runs along the view's border
  // and no edge inside moves a pixel.
  auto big = Shape<TAreaElement>({{-1e7, -1e7}, {1e7, -1e7}, {1e7, 1e7}, {-1e7, 1e7}});
  // The cut lies 2^20 = 1048576 pixels beyond the 1000 pixel wide surface, hence 1000 + 1048576 =
  // 1049576 on the right. The cut ring starts at another corner than the shape and repeats its
  // first point at the end.
  device->Polygon(big.get());
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "Polygon[(1049576,1049377),(1049576,-1048576),(-1048576,-1048576),"
                         "(-1048576,1049377),(1049576,1049377)]"}));
  canvas.ClearCalls();
  // Near the view the canvas's own clipping is enough.
  auto near = Shape<TAreaElement>({{-5000, 0}, {500, 0}, {500, 400}});
  device->Polygon(near.get());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Polygon[(-5000,800),(500,800),(500,400)]"}));
  canvas.ClearCalls();
  // This triangle ends at x = -9000000, well left of the cut at -1048576, so nothing remains to
  // draw.
  auto away = Shape<TAreaElement>({{-1e7, 0}, {-9e6, 0}, {-9e6, 100}});
  device->Polygon(away.get());
  EXPECT_TRUE(canvas.Calls().empty());
}

TEST_F(CanvasDevice, PolylinesLeavingTheViewStayOpen) {
  // Out of the left edge and back in: two open pieces, no closing chord along the edge.
  auto line = Shape<TPolyLineElement>({{100, 700}, {-200, 700}, {-200, 500}, {100, 500}});
  // The cut falls at x = -1, one pixel beyond the surface, so each piece reaches the very edge.
  device->Polyline(line.get());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Polyline[(100,100),(-1,100)]",
                                               "Polyline[(-1,300),(100,300)]"}));
}

TEST_F(CanvasDevice, PolyPolygonHandsOverTheHoles) {
  auto area = Shape<TAreaElement>({{0, 800}, {100, 800}, {100, 700}, {0, 700}});
  TAreaElement* hole = New<TAreaElement>();
  for (TDoubleCoord v : std::vector<TDoubleCoord>{{10, 790}, {20, 790}, {20, 780}})
    hole->AddXY(v.X, v.Y);
  hole->RecalculateRect();
  area->AddHole(hole);
  TAreaElement* outside = New<TAreaElement>();
  for (TDoubleCoord v : std::vector<TDoubleCoord>{{-9e6, 0}, {-8e6, 0}, {-8e6, 100}})
    outside->AddXY(v.X, v.Y);
  outside->RecalculateRect();
  area->AddHole(outside);  // clipped away, not handed over
  std::vector<TPoint> points;
  std::vector<int32_t> counts;
  int32_t bytes = 0, rings = 0;
  device->PrepareForPolyPolygon(area.get(), points, counts, bytes, rings);
  // The outer ring comes first with 4 points, then the hole with 3; seven points of 8 bytes make
  // 56.
  EXPECT_EQ(rings, 2);
  EXPECT_EQ(counts, (std::vector<int32_t>{4, 3}));
  EXPECT_EQ(bytes, 7 * 8);
  device->PolyPolygon(area.get());
  // Outline and hole go out in one call, so that the canvas can leave the hole unfilled; two
  // separate polygons would paint over it.
  ASSERT_EQ(canvas.Calls().size(), 1u);
  EXPECT_EQ(canvas.Calls()[0].Op, CanvasOp::PolyPolygon);
  EXPECT_EQ(canvas.Calls()[0].Counts, (std::vector<int>{4, 3}));
  canvas.ClearCalls();
  auto plain = Shape<TAreaElement>({{0, 800}, {100, 800}, {100, 700}});
  device->PolyPolygon(plain.get());  // without holes: a polygon
  ASSERT_EQ(canvas.Calls().size(), 1u);
  EXPECT_EQ(canvas.Calls()[0].Op, CanvasOp::Polygon);
}

TEST_F(CanvasDevice, LinesWhileClipActive) {
  device->Page()->SetClipRegion({100, 100, 200, 200});
  device->Page()->ClipActive = true;
  struct Case {
    const char* name;
    TPoint from, to;
    std::vector<std::string> calls;
  };
  // Pixel points; y up in the model is 800 - py.
  const Case cases[] = {
      {"inside", {110, 110}, {150, 150}, {"LineTo(150,150)"}},
      {"outside", {0, 0}, {50, 300}, {}},
      {"partly inside", {50, 150}, {150, 150}, {"MoveTo(100,150)", "LineTo(150,150)"}},
      {"through", {150, 0}, {150, 300}, {"MoveTo(150,100)", "LineTo(150,200)"}},
      {"zero length", {120, 120}, {120, 120}, {}},
  };
  for (const Case& c : cases) {
    // The start may lie outside the clip rectangle, and the call it causes is cleared, so just
    // what LineTo emits is compared. A line from (50, 150) enters at x = 100 and needs a MoveTo
    // there; one that starts inside draws from where the canvas pen already is.
    device->MoveTo(c.from.X, 800 - c.from.Y);
    canvas.ClearCalls();
    device->LineTo(c.to.X, 800 - c.to.Y);
    EXPECT_EQ(Calls(), c.calls) << c.name;
    // The device remembers the unclipped end even if nothing was drawn; otherwise a following line
    // would start at the clip border and change its slope.
    EXPECT_EQ(device->PenPosition(), c.to) << c.name;
  }
}

TEST_F(CanvasDevice, EveryPrimitiveKeepsToTheRedrawnRectangle) {
  device->Page()->SetClipRegion({100, 100, 200, 200});
  device->Page()->ClipActive = true;
  device->TextOut(0, 800, "Text");
  device->FillRect({0, 0, 1000, 800});
  device->Rectangle(0, 800, 1000, 0);
  device->SetPixel(10, 10, clRed);
  TBitmap picture(10, 10);
  device->StretchDraw(150, 650, 100, 100, 0, 0, 0, 0, &picture);
  // Each primitive reaches the canvas, even SetPixel at pixel (10, 790) outside the rectangle;
  // what holds it back is the clip that travels with the call.
  ASSERT_EQ(canvas.Calls().size(), 5u);
  for (const CanvasCall& c : canvas.Calls())
    EXPECT_EQ(c.Clip, (TRect{100, 100, 200, 200})) << c.ToString();
  device->Page()->ClipActive = false;
  canvas.ClearCalls();
  device->FillRect({0, 0, 1000, 800});
  EXPECT_EQ(canvas.Calls()[0].Clip, (TRect{0, 0, 1000, 800}));
}

TEST_F(CanvasDevice, FarCoordinatesNeverReachTheCanvas) {
  // At kx = 1 these values are about 1e12 pixels, beyond a 32-bit int, so they have to be limited
  // while still doubles.
  device->MoveTo(-1e12, 400);
  device->LineTo(1e12, 400);
  device->Rectangle(-1e12, 1e12, 1e12, -1e12);
  for (const CanvasCall& c : canvas.Calls())
    for (int v : c.Args) EXPECT_LE(std::abs(v), (1 << 20) + 1000) << c.ToString();
}

TEST_F(CanvasDevice, ClearFillsWithThePageColour) {
  device->Page()->SetColor(clYellow);
  device->Reset();
  ASSERT_EQ(canvas.Calls().size(), 1u);
  EXPECT_EQ(canvas.Calls()[0].ToString(), "FillRect(0,0,1000,800)");
  EXPECT_EQ(canvas.Calls()[0].Brush.Color, clYellow);
  // With clipping active Clear fills the clip rectangle alone, so a partial redraw leaves the rest
  // of the picture standing.
  device->Page()->SetClipRegion({1, 2, 3, 4});
  device->Page()->ClipActive = true;
  canvas.ClearCalls();
  device->Clear();
  EXPECT_EQ(canvas.Calls()[0].ToString(), "FillRect(1,2,3,4)");
}

TEST_F(CanvasDevice, TextsInModelUnits) {
  // Escapement counts tenths of a degree: 45.04 becomes 450, while TextAngle keeps the value
  // unrounded.
  device->SetTextOrientation(45.04);
  EXPECT_EQ(device->GetFont()->Escapement, 450);
  EXPECT_EQ(device->TextAngle, 45.04);
  device->SetTextOrientation(0);
  device->Projection()->ChangeProjection({500, 400}, 20000, device->Page());  // kx = 2
  const int32_t w = device->TextWidth("Ulmar");
  EXPECT_GT(w, 0);
  EXPECT_DOUBLE_EQ(device->TextModelWidth("Ulmar"), 2.0 * w);
  // A solid brush would paint a box behind the letters, so TextOut switches to bsClear itself. The
  // point (500, 400) is the projection centre and lands in the middle of the page, pixel (500,
  // 400), at this scale too.
  device->GetBrush()->Style = bsSolid;
  device->TextOut(500, 400, "Ulmar");
  EXPECT_EQ(canvas.Calls().back().Brush.Style, bsClear);
  EXPECT_EQ(canvas.Calls().back().ToString(), "TextOut(500,400,\"Ulmar\")");
}

TEST_F(CanvasDevice, FillBufferClampsAndKeepsOrder) {
  // Clamping at 32000 applies per coordinate: x = 1e9 becomes 32000 while its y stays 400, and y =
  // -1e9 turns into 800 + 1e9 pixels, then 32000.
  auto line = Shape<TPolyLineElement>({{1e9, 400}, {1e9, 400}, {500, -1e9}, {600, 300}});
  std::vector<TPoint> points;
  ASSERT_TRUE(device->FillBuffer(line.get(), points));
  EXPECT_EQ(points, (std::vector<TPoint>{{32000, 400}, {500, 32000}, {600, 500}}));
}

TEST_F(CanvasDevice, BitmapDeviceDrawsPixels) {
  ElementPtr<TBitmapDevice> bitmapDevice = MakeElement<TBitmapDevice>();
  auto* bitmap = new TBitmap(50, 40);
  // With this set the device frees its bitmap, so the local pointer must not be used once
  // SetBitmap has put another in its place.
  bitmapDevice->SetKillBitmap(true);
  bitmapDevice->SetBitmap(bitmap);
  EXPECT_EQ(bitmapDevice->Page()->GetWidth(), 50);
  // 96 dots per inch are 96 * 1000 / 25.4 pixels per metre, so this scale makes one model unit one
  // pixel.
  bitmapDevice->Projection()->ChangeProjection({25, 20}, 96 * 1000 / 25.4, bitmapDevice->Page());
  bitmapDevice->Page()->SetColor(clNavy);
  bitmapDevice->Reset();
  EXPECT_EQ(bitmap->Pixel(3, 3), uint32_t(clNavy));
  bitmapDevice->GetPen()->Color = clRed;
  bitmapDevice->MoveTo(5, 35);  // pixel (5, 5)
  bitmapDevice->LineTo(15, 35);
  EXPECT_EQ(bitmap->Pixel(5, 5), uint32_t(clRed));
  EXPECT_EQ(bitmap->Pixel(15, 5), uint32_t(clNavy));  // the last pixel is left out
  EXPECT_EQ(bitmapDevice->GetPixel(10, 35), clRed);
  bitmapDevice->SetBitmap(new TBitmap(10, 10));  // the first one is freed
  EXPECT_EQ(bitmapDevice->Page()->GetWidth(), 10);
}

// Rows handed to a device at once draw what its line-by-line lines draw, inside the page's
// clip rectangle while it is active, and with ends far off the surface.
TEST_F(CanvasDevice, RowLinesDrawAsTheLinesOneByOne) {
  struct Case {
    const char* name;
    bool clip_active;
    std::vector<Span> spans;
  };
  const Case cases[] = {
      {"inside", false, {{5, 2, 30}, {6, 2, 30}, {7, 10, 11}}},
      {"across the page clip", true, {{5, 2, 30}, {15, 0, 40}, {25, 12, 13}}},
      {"far ends", false, {{8, -(1 << 22), 20}, {9, 5, 1 << 25}, {10, 1, 3}}},
  };
  for (const Case& c : cases) {
    ElementPtr<TBitmapDevice> one = MakeElement<TBitmapDevice>(),
                              rows = MakeElement<TBitmapDevice>();
    for (TBitmapDevice* d : {one.get(), rows.get()}) {
      d->SetKillBitmap(true);
      d->SetBitmap(new TBitmap(40, 30));
      // A picture XOR changes visibly: a pixel painted twice shows its old value again.
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
          d->GetBitmap()->SetPixelRGB(x, y, uint32_t(x * 7919 + y * 104729));
      d->Page()->SetClipRegion({4, 4, 20, 28});
      d->Page()->ClipActive = c.clip_active;
      d->GetPen()->Mode = pmXor;
      d->GetPen()->Color = clWhite;
    }
    // The qualified call runs the base class version, which draws line by line, and not an
    // override; its picture is the reference.
    one->TDevice::RowLinesToDevice(c.spans);
    rows->RowLinesToDevice(c.spans);
    EXPECT_TRUE(*rows->GetBitmap() == *one->GetBitmap()) << c.name;
    // The pens have to agree as well, both the device's and the canvas's, since the next line
    // starts from there.
    EXPECT_EQ(rows->PenPosition(), one->PenPosition()) << c.name;
    EXPECT_EQ(rows->GetCanvas()->PenPos(), one->GetCanvas()->PenPos()) << c.name;
  }
}

}  // namespace
}  // namespace ulmar::test
