/*
 * Runs the renderers of polylines, areas and selected geometry on a recording canvas and compares
 * the drawing calls they leave, or for the selection highlight the pixels of a real bitmap.
 * Outside the highlight test, shape and renderer go through Draw, which takes the renderer from
 * Reset to Close. Device and canvas keep their state within a test, so a later draw depends on the
 * view and the recorded calls left by the earlier one.
 */
#include "render/geometry_interprets/geometry_interprets.h"

#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/geometry.h"
#include "geometry/shapes/line_chain.h"
#include "interpret_test_support.h"
#include "render/devices/bitmap_device.h"

namespace ulmar::test {
namespace {

class GeometryInterprets : public InterpretTest {
protected:
  // Reset binds the renderer to the device before the input is set, and Close ends the pass.
  // Recorded calls are not cleared here, so a test that draws twice clears them in between unless
  // the first pass recorded nothing.
  std::vector<std::string> Draw(TInterpret& r, TElement* e) {
    r.Reset(device);
    r.SetInput(e);
    r.DoIt();
    r.Close();
    return Calls();
  }
};

TEST_F(GeometryInterprets, PolylineIsMovedToAndLinedThrough) {
  ElementPtr<TPolyLineElementInterpret> r(New<TPolyLineElementInterpret>());
  ElementPtr<TPolyLineElement> line(Shape<TPolyLineElement>({{100, 100}, {200, 100}, {200, 300}}));
  // Model y grows upward and device y downward: on the 800-pixel page at one pixel per unit, y 100
  // lands on row 800 - 100 = 700 and y 300 on row 500.
  EXPECT_EQ(Draw(*r, line.get()),
            (std::vector<std::string>{"MoveTo(100,700)", "LineTo(200,700)", "LineTo(200,500)"}));
  EXPECT_EQ(canvas.Calls().back().Pen.Color, clBlack);
  // Outside the view: nothing.
  canvas.ClearCalls();
  ElementPtr<TPolyLineElement> far(Shape<TPolyLineElement>({{5000, 5000}, {5100, 5000}}));
  EXPECT_TRUE(Draw(*r, far.get()).empty());
}

// The lines of a multi-polyline (a shapefile's parts) are drawn apart, each whole: no
// segment joins one to the next.
TEST_F(GeometryInterprets, MultiPolylinePartsAreDrawnApart) {
  ElementPtr<TPolyLineElementInterpret> r(New<TPolyLineElementInterpret>());
  ElementPtr<TMultiPolyLineElement> lines(New<TMultiPolyLineElement>());
  lines->AddPolyLine(Shape<TPolyLineElement>({{100, 100}, {200, 100}, {200, 300}}), true);
  lines->AddPolyLine(Shape<TPolyLineElement>({{300, 100}, {400, 100}}), true);
  EXPECT_EQ(Draw(*r, lines.get()),
            (std::vector<std::string>{"MoveTo(100,700)", "LineTo(200,700)", "LineTo(200,500)",
                                      "MoveTo(300,700)", "LineTo(400,700)"}));
}

TEST_F(GeometryInterprets, LinePointsMarkTheStartLarger) {
  ElementPtr<TPolyLineElementInterpret> r(New<TPolyLineElementInterpret>());
  r->LinePoints = true;
  // With a single vertex the only marker is the enlarged one of the start, which leaves just the
  // MoveTo and one rectangle to check.
  ElementPtr<TPolyLineElement> line(Shape<TPolyLineElement>({{100, 100}}));
  line->SetMaxX(101);  // a one-vertex line still has a rectangle in view
  const std::vector<std::string> calls = Draw(*r, line.get());
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], "MoveTo(100,700)");
  EXPECT_EQ(canvas.Calls()[1].Op, CanvasOp::Rectangle);
  const std::vector<int>& a = canvas.Calls()[1].Args;
  EXPECT_NEAR(a[2] - a[0], 9, 1);  // 1.5 x 3 pixels on each side
  EXPECT_EQ(canvas.Calls()[1].Pen.Color, clRed);
}

TEST_F(GeometryInterprets, AreaWithHoleIsFilledAndCrossed) {
  ElementPtr<TAreaElementInterpret> r(New<TAreaElementInterpret>());
  ElementPtr<TAreaElement> area(
      Shape<TAreaElement>({{100, 100}, {300, 100}, {300, 300}, {100, 300}, {100, 100}}));
  area->AddHole(Shape<TAreaElement>({{150, 150}, {200, 150}, {200, 200}, {150, 150}}));
  const std::vector<std::string> calls = Draw(*r, area.get());
  // One fill and a cross of two strokes, each a MoveTo and a LineTo, make five; stopping here
  // keeps the indexing below in range.
  ASSERT_GE(calls.size(), 5u);
  const CanvasCall& fill = canvas.Calls()[0];
  EXPECT_EQ(fill.Op, CanvasOp::PolyPolygon);
  EXPECT_EQ(fill.Counts.size(), 2u);  // the outer ring and the hole
  EXPECT_EQ(fill.Brush.Color, 16776960);
  EXPECT_EQ(fill.Pen.Color, clBlack);
  // The cross of 5 model units around the reference point, in red.
  EXPECT_EQ(canvas.Calls()[1].Op, CanvasOp::MoveTo);
  EXPECT_EQ(canvas.Calls()[2].Pen.Color, clRed);
  EXPECT_EQ(canvas.Calls()[2].Args[0] - canvas.Calls()[1].Args[0], 10);
}

TEST_F(GeometryInterprets, TinyAreasAreSkippedAndMultiAreasUseMultiColor) {
  ElementPtr<TAreaElementInterpret> r(New<TAreaElementInterpret>());
  ElementPtr<TAreaElement> tiny(Shape<TAreaElement>({{100, 100}, {102, 100}, {102, 102}}));
  // At one pixel per unit the triangle is only 2 x 2 pixels, too small to be drawn.
  EXPECT_TRUE(Draw(*r, tiny.get()).empty());
  device->Projection()->ChangeProjection({101, 101}, 1000, device->Page());  // 20 pixels now
  EXPECT_FALSE(Draw(*r, tiny.get()).empty());
  // The close-up shows only x 51 to 151, so the second part at x 200 would lie outside it; the
  // wider view comes back first.
  device->Projection()->ChangeProjection({500, 400}, 10000, device->Page());

  ElementPtr<TMultiAreaElement> multi(New<TMultiAreaElement>());
  multi->AddElement(Shape<TAreaElement>({{100, 100}, {150, 100}, {150, 150}}));
  multi->AddElement(Shape<TAreaElement>({{200, 100}, {250, 100}, {250, 150}}));
  multi->SetByDoubleRect({100, 100, 250, 150});
  canvas.ClearCalls();
  Draw(*r, multi.get());
  int fills = 0;
  for (const CanvasCall& c : canvas.Calls())
    if (c.Op == CanvasOp::PolyPolygon || c.Op == CanvasOp::Polygon) {  // one ring: a polygon
      ++fills;
      EXPECT_EQ(c.Brush.Color, 255);
    }
  EXPECT_EQ(fills, 2);
}

TEST_F(GeometryInterprets, OutlinesOnly) {
  ElementPtr<TAreaAsLineInterpret> r(New<TAreaAsLineInterpret>());
  r->Color = 0x00FF00;
  ElementPtr<TAreaElement> area(Shape<TAreaElement>({{100, 100}, {300, 100}, {300, 300}}));
  const std::vector<std::string> calls = Draw(*r, area.get());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(canvas.Calls()[0].Brush.Style, bsClear);
  EXPECT_EQ(canvas.Calls()[0].Pen.Color, 0x00FF00);
}

TEST_F(GeometryInterprets, SelectionHighlightDrawnTwiceRestoresTheImage) {
  TBitmap* bitmap = new TBitmap(200, 200);
  // 254 pixels per inch are 10 per millimetre, so at 1:10 000 a pixel is one model unit and the
  // view centred on (100, 100) spans 0 to 200 both ways, the whole bitmap.
  bitmap->Canvas().SetLogPixels(254, 254);
  auto* raster = New<TBitmapDevice>();
  keeper->AddElement(raster);
  raster->SetKillBitmap(true);
  raster->SetBitmap(bitmap);
  raster->Projection()->ChangeProjection({100, 100}, 10000, raster->Page());
  bitmap->Canvas().Brush() = TBrush{0x336699, bsSolid};
  bitmap->Canvas().FillRect({0, 0, 200, 200});
  // Copied after the fill, so the comparisons below see only what the highlight changes.
  const TBitmap before = *bitmap;

  ElementPtr<TGeometryElement> owner(New<TGeometryElement>());
  owner->SetGeometry(Shape<TPolyLineElement>({{20, 20}, {150, 40}, {180, 170}}));
  ElementPtr<TPointElement> point(New<TPointElement>());
  point->SetMinX(60);
  point->SetMinY(120);
  ElementPtr<TSelectedGeometryInterpret> r(New<TSelectedGeometryInterpret>());
  for (TElement* e : {static_cast<TElement*>(owner.get()), static_cast<TElement*>(point.get())}) {
    r->Reset(raster);
    r->SetInput(e);
    r->DoIt();
    EXPECT_EQ(r->Color, clSilver);
    EXPECT_FALSE(*bitmap == before);
    // The second pass runs on the same device and input, without a new Reset, and has to undo the
    // first pixel by pixel; Close waits until both are done.
    r->DoIt();
    EXPECT_TRUE(*bitmap == before);
    r->Close();
  }
  ElementPtr<TGeometryElement> empty(New<TGeometryElement>());
  EXPECT_FALSE(r->QProcessBefore(empty.get()));
  EXPECT_TRUE(r->QGoInside(empty.get()));  // no shape: its children may hold some
  EXPECT_FALSE(r->QGoInside(owner.get()));
}

}  // namespace
}  // namespace ulmar::test
