/*
 * Checks two tools that work on a layer of line elements: one thins vertices in place, the other
 * turns what a renderer draws into new sister-format lines. Both take the layer through SetInput
 * and work in DoIt; the first changes the input's own geometry, while the second needs a device as
 * well and hands its result over through GetOutput. Thinning is checked against a table of exact
 * results and, on random walks, against a distance measured by GEOS. Both fixtures install the
 * world hooks before the base setup and empty the message queue before removing the
 * process-messages hook.
 */
#include "exchange/sister/lines/line_tools.h"

#include <geos_c.h>

#include <algorithm>
#include <random>

#include "../../stream_test_support.h"
#include "exchange/sister/fenra_elements.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/world_hooks.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/canvas/recording_canvas.h"
#include "render/devices/canvas_device.h"
#include "render/geometry_interprets/geometry_interprets.h"

namespace ulmar::test {
namespace {

// Progress reports wait in the application's queue; they go with the test.
class LineTools : public StreamTest {
protected:
  void SetUp() override {
    InstallWorldHooks();  // delivers (and frees) them
    StreamTest::SetUp();
  }
  void TearDown() override {
    app->ClearMessages();
    SetProcessMessagesHook(nullptr);
    StreamTest::TearDown();
  }
  ScopedApplication app;
};

// Returns a raw pointer, so the caller has to hand the line on at once, to a layer, a sister
// element or an ElementPtr. The rectangle is recalculated after the last vertex so that it covers
// them all.
TPolyLineElement* Line(const std::vector<std::pair<double, double>>& pts) {
  auto* line = New<TPolyLineElement>();
  for (auto [x, y] : pts) line->AddXY(x, y);
  line->RecalculateRect();
  return line;
}

std::vector<std::pair<double, double>> Vertices(TPolyLineElement* line) {
  std::vector<std::pair<double, double>> out;
  for (int i = 0; i < line->GetCoordsCount(); ++i) out.emplace_back(line->GetX(i), line->GetY(i));
  return out;
}

TEST_F(LineTools, ThinningTable) {
  using V = std::vector<std::pair<double, double>>;
  struct Case {
    std::string what;
    V line;
    double tolerance;
    V kept;
  };
  // The limit is inclusive: a vertex exactly at the tolerance goes. In the -1 case (5, 0.0005) is
  // dropped, but (10, 0) has to stay because it lies about 0.0013 from the chord (0, 0) to (15,
  // 0.002), more than 0.001. In the closed ring the first and last vertices coincide, so the chord
  // between them has no length and distances must still come out right.
  const std::vector<Case> cases = {
      {"collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 0.5, {{0, 0}, {4, 0}}},
      {"0.4 off goes", {{0, 0}, {5, 0.4}, {10, 0}}, 0.5, {{0, 0}, {10, 0}}},
      {"0.5 off goes", {{0, 0}, {5, 0.5}, {10, 0}}, 0.5, {{0, 0}, {10, 0}}},
      {"0.6 off stays", {{0, 0}, {5, 0.6}, {10, 0}}, 0.5, {{0, 0}, {5, 0.6}, {10, 0}}},
      {"tolerance -1 is 0.001",
       {{0, 0}, {5, 0.0005}, {10, 0}, {15, 0.002}, {20, 0}},
       -1,
       {{0, 0}, {10, 0}, {15, 0.002}, {20, 0}}},
      // A spur beyond the chord's end lies on the infinite line but far from the segment.
      {"spur stays",
       {{0, 0}, {10, 0}, {15, 0}, {10, 0.1}, {12, 5}},
       0.5,
       {{0, 0}, {15, 0}, {10, 0.1}, {12, 5}}},
      {"closed ring keeps its shape",
       {{0, 0}, {10, 0.1}, {20, 0}, {20, 20}, {0, 20}, {0, 0}},
       0.5,
       {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}}},
      {"two vertices", {{0, 0}, {1, 1}}, 5, {{0, 0}, {1, 1}}},
  };
  for (const Case& c : cases) {
    ElementPtr<TEntity> layer(New<TGeometryElementCollection>());
    TPolyLineElement* line = Line(c.line);
    layer->AddElement(line);
    ElementPtr<TGeneralizeLines> tool(New<TGeneralizeLines>());
    tool->Tolerance = c.tolerance;
    tool->SetInput(layer.get());
    tool->DoIt();
    // The result is read from the same line object that went in, since the tool edits the layer's
    // geometry and makes no copy.
    EXPECT_EQ(Vertices(line), c.kept) << c.what;
  }
}

TEST_F(LineTools, ThinsSisterLinesAndRecomputesTheRectangle) {
  ElementPtr<TEntity> layer(New<TGeometryElementCollection>());
  auto* fenra = New<TFenraLineElement>();
  TPolyLineElement* line = Line({{0, 0}, {5, 0.1}, {10, 0}});
  // With a true top of 0.1 the wrong value 50 cannot be mistaken for a correct one. After thinning
  // the vertex at 0.1 is gone, so a fresh rectangle has to end at 0.
  line->SetMaxY(50);  // stale
  fenra->SetGeometry(line);
  layer->AddElement(fenra);
  ElementPtr<TGeneralizeLines> tool(New<TGeneralizeLines>());
  tool->Tolerance = 1;
  tool->SetInput(layer.get());
  tool->DoIt();
  EXPECT_EQ(line->GetCoordsCount(), 2);
  EXPECT_EQ(line->GetMaxY(), 0);
  EXPECT_EQ(tool->Comment, tool->GetName());
}

// Hausdorff(original, thinned) <= tolerance, measured by GEOS, on random walks.
TEST_F(LineTools, ThinnedLinesStayWithinTheToleranceOfTheOriginal) {
  GEOSContextHandle_t geos = GEOS_init_r();
  auto geometry = [&](const std::vector<std::pair<double, double>>& pts) {
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geos, unsigned(pts.size()), 2);
    for (size_t i = 0; i < pts.size(); ++i)
      GEOSCoordSeq_setXY_r(geos, seq, unsigned(i), pts[i].first, pts[i].second);
    return GEOSGeom_createLineString_r(geos, seq);
  };
  // The fixed seed gives the same 200 walks in each run with the same library, so a failing line
  // number can be reproduced.
  std::mt19937 random(29);
  std::uniform_real_distribution<double> step(-3, 3);
  int thinned = 0;
  for (int n = 0; n < 200; ++n) {
    std::vector<std::pair<double, double>> pts{{0, 0}};
    // Lines have 3 to 62 vertices, and the tolerance below runs from 0.25 to 7.25 in steps of 1.
    // The added 1 in x makes the walk drift to the right.
    const int count = 3 + n % 60;
    for (int i = 1; i < count; ++i)
      pts.emplace_back(pts.back().first + step(random) + 1, pts.back().second + step(random));
    const double tolerance = 0.25 + (n % 8);
    ElementPtr<TPolyLineElement> line(Line(pts));
    GeneralizeLine(line.get(), tolerance);
    // The comparison counts as 0 or 1, so this sums the lines that lost at least one vertex.
    thinned += line->GetCoordsCount() < count;
    GEOSGeometry* a = geometry(pts);
    GEOSGeometry* b = geometry(Vertices(line.get()));
    double distance = 0;
    // The fraction 0.05 splits each segment into 20 parts for measuring. Comparing vertices alone
    // could give a wrong distance between a long chord and the vertices it replaced.
    ASSERT_EQ(GEOSHausdorffDistanceDensify_r(geos, a, b, 0.05, &distance), 1);
    EXPECT_LE(distance, tolerance + 1e-9) << "line " << n;
    GEOSGeom_destroy_r(geos, a);
    GEOSGeom_destroy_r(geos, b);
  }
  // Guards against an empty success: a tool that removed nothing would pass each distance check
  // above.
  EXPECT_GT(thinned, 150);
  GEOS_finish_r(geos);
}

class CopyAsSimpleLines : public StreamTest {
protected:
  void SetUp() override {
    InstallWorldHooks();
    StreamTest::SetUp();
    // 254 pixels per inch make 10 pixels per millimetre, a round figure for the projection that
    // follows.
    canvas.SetLogPixels(254, 254);
    device.reset(New<TCanvasDevice>());
    device->Projection()->ChangeProjection({500, 400}, 10000, device->Page());
    device->SetCanvas(&canvas);
    layer.reset(New<TGeometryElementCollection>());
  }
  // The device holds a pointer to the canvas, so it is released here while the canvas member still
  // exists.
  void TearDown() override {
    layer.reset();
    device.reset();
    app->ClearMessages();
    SetProcessMessagesHook(nullptr);
    StreamTest::TearDown();
  }
  // Returns the tool itself, because the tests read both Error and the output from it afterwards.
  ElementPtr<TCopyAsSimpleLines> Run(const std::string& interpretName) {
    ElementPtr<TCopyAsSimpleLines> tool(New<TCopyAsSimpleLines>());
    tool->SetDevice(device.get());
    tool->InterpretName = interpretName;
    tool->SetInput(layer.get());
    tool->DoIt();
    return tool;
  }
  ScopedApplication app;
  RecordingCanvas canvas{{1000, 800}};
  ElementPtr<TCanvasDevice> device;
  ElementPtr<TEntity> layer;
};

TEST_F(CopyAsSimpleLines, DrawnStrokesBecomeSisterLines) {
  // Through the default script: a bare polyline, a sister-format line drawn plainly (code 2)
  // and a bare area, which that script leaves undrawn.
  layer->AddElement(Line({{100, 100}, {200, 100}, {200, 300}}));
  auto* fenra = New<TFenraLineElement>();
  fenra->SetGeometry(Line({{500, 500}, {600, 500}}));
  fenra->Barva = 4;
  fenra->Znacka = 2;
  layer->AddElement(fenra);
  auto* area = New<TAreaElement>();
  for (auto [x, y] : {std::pair{300.0, 300.0}, {400, 300}, {400, 400}}) area->AddXY(x, y);
  area->RecalculateRect();
  layer->AddElement(area);
  ElementPtr<TCopyAsSimpleLines> tool = Run("");
  EXPECT_EQ(tool->Error, 0);
  auto* output = dynamic_cast<TEntity*>(tool->GetOutput());
  ASSERT_NE(output, nullptr);
  // Three elements went in and two come out, as the area contributes no stroke.
  ASSERT_EQ(output->ElementsCount(), 2);
  std::vector<int> vertices;
  for (int i = 0; i < output->ElementsCount(); ++i) {
    auto* copy = dynamic_cast<TFenraLineElement*>(output->Get(i));
    ASSERT_NE(copy, nullptr);
    // The copies carry fixed attributes: the sister line's colour 4 and symbol 2 do not pass to
    // its copy.
    EXPECT_EQ((std::vector<int>{copy->Druh, copy->Barva, copy->Znacka}),
              (std::vector<int>{1, 13, 0}));
    vertices.push_back(static_cast<TPolyLineElement*>(copy->GetGeometry())->GetCoordsCount());
  }
  // Sorting keeps the test independent of the order in which the strokes were drawn.
  std::sort(vertices.begin(), vertices.end());
  EXPECT_EQ(vertices, (std::vector<int>{2, 3}));
}

TEST_F(CopyAsSimpleLines, RendererByClassName) {
  layer->AddElement(Line({{100, 100}, {200, 100}}));
  ElementPtr<TCopyAsSimpleLines> byName = Run("TPolyLineElementInterpret");
  EXPECT_EQ(static_cast<TEntity*>(byName->GetOutput())->ElementsCount(), 1);
  // A class that is no renderer: nothing, and still no error.
  ElementPtr<TCopyAsSimpleLines> notRenderer = Run("TPointElement");
  EXPECT_EQ(notRenderer->Error, 0);
  EXPECT_EQ(static_cast<TEntity*>(notRenderer->GetOutput())->ElementsCount(), 0);
  // Built by hand because Run would set a device. The lack of a device is reported as error 1,
  // unlike an unsuitable class name, which gives an empty output and error 0.
  ElementPtr<TCopyAsSimpleLines> noDevice(New<TCopyAsSimpleLines>());
  noDevice->SetInput(layer.get());
  noDevice->DoIt();
  EXPECT_EQ(noDevice->Error, 1);
}

}  // namespace
}  // namespace ulmar::test
