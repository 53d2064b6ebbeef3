/*
 * Runs one scene through a canvas that logs its calls, and checks both the log and the pixels of a
 * target behind it. DrawScene knows only TCanvas, so the same calls go to a bitmap, to a recorder
 * alone and to a recorder that passes them on. It changes pen, brush, fill mode and clip between
 * calls, so that a log entry must hold the state of its own moment. The list and the indices in
 * the first test follow the scene's order and have to change with it.
 */
#include <gtest/gtest.h>

#include "canvas_test_support.h"
#include "platform/canvas/raster_canvas.h"
#include "platform/canvas/recording_canvas.h"

namespace ulmar {
namespace {

// The same drawing, on any canvas.
void DrawScene(TCanvas& c) {
  c.Pen().Color = clRed;
  c.Pen().Mode = pmXor;
  c.MoveTo(1, 2);
  c.LineTo(30, 20);
  c.Pen().Mode = pmCopy;
  c.Pen().Width = 3;
  const TPoint tri[3] = {{5, 5}, {35, 8}, {12, 36}};
  c.Brush().Style = bsBDiagonal;
  c.Polygon(tri);
  c.SetPolyFillMode(pfWinding);
  const TPoint rings[6] = {{0, 0}, {20, 0}, {0, 20}, {40, 40}, {20, 40}, {40, 20}};
  const int counts[2] = {3, 3};
  c.PolyPolygon(rings, counts);
  c.SetClipRect({2, 2, 38, 38});
  c.Brush().Style = bsSolid;
  c.Brush().Color = clAqua;
  c.FillRect({10, 10, 20, 20});
  c.Rectangle(22, 22, 30, 30);
  c.Ellipse(3, 25, 15, 37);
  c.SetPixel(37, 37, clBlue);
  c.Font().SetHeight(-12);
  c.TextOut(4, 4, "Kůň");
}

TEST(RecordingCanvas, LogsEachCallWithTheStateItWasMadeIn) {
  RecordingCanvas c({40, 40});
  DrawScene(c);
  std::vector<std::string> calls;
  for (const CanvasCall& call : c.Calls()) calls.push_back(call.ToString());
  const std::vector<std::string> expected = {
      "MoveTo(1,2)",
      "LineTo(30,20)",
      "Polygon[(5,5),(35,8),(12,36)]",
      "PolyPolygon[(0,0),(20,0),(0,20),(40,40),(20,40),(40,20)]{3,3}",
      "FillRect(10,10,20,20)",
      "Rectangle(22,22,30,30)",
      "Ellipse(3,25,15,37)",
      "SetPixel(37,37,16711680)",
      "TextOut(4,4,\"Kůň\")"};
  EXPECT_EQ(calls, expected);
  // Changes of state make no entries of their own, so the indices count drawing calls and MoveTo
  // only.
  const auto& log = c.Calls();
  EXPECT_EQ(log[1].Pen.Mode, pmXor);
  // The entry holds the position before the call: LineTo starts from (1, 2) and ends at (30, 20).
  EXPECT_EQ(log[1].PenPos, (TPoint{1, 2}));
  EXPECT_EQ(log[2].Pen.Width, 3);
  EXPECT_EQ(log[2].Brush.Style, bsBDiagonal);
  EXPECT_EQ(log[2].FillMode, pfAlternate);
  EXPECT_EQ(log[3].FillMode, pfWinding);
  // The clip is set only after this call, so the entry shows the whole surface.
  EXPECT_EQ(log[3].Clip, (TRect{0, 0, 40, 40}));
  EXPECT_EQ(log[4].Clip, (TRect{2, 2, 38, 38}));
  EXPECT_EQ(log[4].Brush.Color, clAqua);
  EXPECT_EQ(log[8].Font.Height(), -12);
  EXPECT_EQ(c.PenPos(), (TPoint{30, 20}));
  c.ClearCalls();
  EXPECT_TRUE(c.Calls().empty());
}

TEST(RecordingCanvas, PassesCallsOnSoTheTargetDrawsTheSamePixels) {
  TBitmap direct(40, 40), through(40, 40);
  DrawScene(direct.Canvas());
  RecordingCanvas recorder({40, 40}, &through.Canvas());
  DrawScene(recorder);
  EXPECT_TRUE(direct == through);
  // The recorder asks its target for the pixel; the one without a target answers clNone.
  EXPECT_EQ(recorder.GetPixel(37, 37), clBlue);
  EXPECT_EQ(recorder.TextExtent("Kůň"), direct.Canvas().TextExtent("Kůň"));
  RecordingCanvas alone({40, 40});
  EXPECT_EQ(alone.GetPixel(1, 1), clNone);
  // DrawScene left the other canvases at height -12, so the lone recorder needs the same height
  // for equal extents.
  alone.Font().SetHeight(-12);
  EXPECT_EQ(alone.TextExtent("Kůň"), direct.Canvas().TextExtent("Kůň"));
}

}  // namespace
}  // namespace ulmar
