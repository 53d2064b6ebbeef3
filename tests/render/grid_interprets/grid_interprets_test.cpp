// Cross and line grids through the recording devices: grid lines at whole multiples of the
// spacing for several views, scales and rotations, crosses clipped to the view, and the
// refusal of a grid too fine for the view, said once as a protocol text.
#include "render/grid_interprets/grid_interprets.h"

#include <cmath>
#include <numbers>
#include <set>

#include "geometry/layers/geometry_elements.h"
#include "interpret_test_support.h"
#include "render/recording/polyline_device.h"

namespace ulmar::test {
namespace {

class GridInterprets : public InterpretTest {
protected:
  void SetUp() override {
    InterpretTest::SetUp();
    recorder = New<TPolyLine_Device>();
    keeper->AddElement(recorder);
    recorder->SetDevice(device);
    lines = New<TGeometryElementCollection>();
    keeper->AddElement(lines);
    recorder->SetLines(lines);
  }
  // A pixel is 0.1 mm of paper: at 1:10 000 the 1000 x 800 pixels show 1000 x 800 m.
  void View(double cx, double cy, double scale, double angle = 0) {
    TPageProjection* p = device->Projection();
    p->ChangeProjection({cx, cy}, scale, device->Page());
    p->RotateCenter_X = p->RotateCenter_Y = 0;
    p->SetAngle(angle);
  }
  template <class R>
  void Draw(R* r, TElement* grid, TDevice* on = nullptr) {
    lines->FreeAll();
    canvas.ClearCalls();
    r->Reset(on ? on : recorder);
    r->SetInput(grid);
    r->DoIt();
    r->Close();
    recorder->Close();
  }
  TPolyLineElement* Line(int i) { return static_cast<TPolyLineElement*>(lines->Get(i)); }
  // The x of every vertical and the y of every horizontal line drawn.
  void Axes(std::set<double>& xs, std::set<double>& ys) {
    for (int i = 0; i < lines->ElementsCount(); ++i) {
      TPolyLineElement* l = Line(i);
      if (l->GetX(0) == l->GetX(1)) xs.insert(l->GetX(0));
      if (l->GetY(0) == l->GetY(1)) ys.insert(l->GetY(0));
    }
  }

  TPolyLine_Device* recorder = nullptr;
  TGeometryElementCollection* lines = nullptr;
};

TEST_F(GridInterprets, LinesLieOnWholeMultiplesOfTheSpacing) {
  struct Case {
    const char* what;
    double cx, cy, scale, w, h;
    std::set<double> xs, ys;
  } cases[] = {
      // View x -745 123.4 .. -744 123.4: truncation toward zero starts inside the view.
      {"S-JTSK",
       -744623.4,
       -1051500,
       10000,
       250,
       200,
       {-745000, -744750, -744500, -744250},
       {-1051800, -1051600, -1051400, -1051200}},
      // View x 734.5 .. 1734.5: the first column lies just left of the view.
      {"positive", 1234.5, 400, 10000, 250, 400, {500, 750, 1000, 1250, 1500}, {0, 400, 800}},
      // At 1:5 000 the view is 500 x 400 m.
      {"1:5 000",
       -744623.4,
       -1051500,
       5000,
       100,
       100,
       {-744800, -744700, -744600, -744500, -744400},
       {-1051700, -1051600, -1051500, -1051400, -1051300}},
      {"1:20 000", 0, 0, 20000, 500, 500, {-1000, -500, 0, 500, 1000}, {-500, 0, 500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ElementPtr<TLines> grid(New<TLines>());
    grid->Width = c.w;
    grid->Height = c.h;
    ElementPtr<TLinesInterpret> r(New<TLinesInterpret>());
    View(c.cx, c.cy, c.scale);
    Draw(r.get(), grid.get());
    std::set<double> xs, ys;
    Axes(xs, ys);
    EXPECT_EQ(xs, c.xs);
    EXPECT_EQ(ys, c.ys);
    // Each line runs across the whole view.
    const TGridCover& cover = r->Cover();
    for (int i = 0; i < lines->ElementsCount(); ++i) {
      TPolyLineElement* l = Line(i);
      if (l->GetX(0) == l->GetX(1)) {
        EXPECT_EQ(l->GetY(0), cover.MinY);
        EXPECT_EQ(l->GetY(1), cover.MaxY);
      } else {
        EXPECT_EQ(l->GetX(0), cover.MinX);
        EXPECT_EQ(l->GetX(1), cover.MaxX);
      }
    }
  }
}

TEST_F(GridInterprets, PenColourAndModelWidth) {
  ElementPtr<TLines> grid(New<TLines>());
  grid->Width = grid->Height = 500;
  grid->Color = RGB(10, 20, 30);
  grid->PenWidth = 3;  // 3 m: 3 pixels at 1:10 000
  ElementPtr<TLinesInterpret> r(New<TLinesInterpret>());
  View(0, 0, 10000);
  Draw(r.get(), grid.get(), device);
  ASSERT_FALSE(canvas.Calls().empty());
  for (const CanvasCall& call : canvas.Calls()) {
    EXPECT_EQ(call.Pen.Color, RGB(10, 20, 30));
    EXPECT_EQ(call.Pen.Width, 3);
    EXPECT_EQ(call.Pen.Style, psSolid);
  }
}

// Rotated, the page shows a turned rectangle of the model: the grid covers the box of its
// corners, so no corner of the page is left without lines, and the lines are turned.
TEST_F(GridInterprets, RotatedViewsAreCoveredToTheirCorners) {
  for (double degrees : {30.0, 90.0, 135.0}) {
    SCOPED_TRACE(degrees);
    ElementPtr<TLines> grid(New<TLines>());
    grid->Width = grid->Height = 100;
    ElementPtr<TLinesInterpret> r(New<TLinesInterpret>());
    View(1000, 2000, 10000, degrees * std::numbers::pi / 180);
    Draw(r.get(), grid.get());
    // The model points of the page corners.
    TPageProjection* p = device->Projection();
    const TGridCover& cover = r->Cover();
    for (auto [px, py] : {std::pair{0, 0}, {1000, 0}, {0, 800}, {1000, 800}}) {
      TDoubleCoord m = p->GetModelPoint(px, py);
      device->TransformOut(m.X, m.Y);
      EXPECT_GE(m.X, cover.MinX - 1e-6);
      EXPECT_LE(m.X, cover.MaxX + 1e-6);
      EXPECT_GE(m.Y, cover.MinY - 1e-6);
      EXPECT_LE(m.Y, cover.MaxY + 1e-6);
    }
    std::set<double> xs, ys;
    Axes(xs, ys);
    ASSERT_FALSE(xs.empty());
    EXPECT_EQ(*xs.begin(), std::trunc(cover.MinX / 100) * 100);
    for (double x : xs) EXPECT_EQ(std::fmod(x, 100), 0);
    for (double y : ys) EXPECT_EQ(std::fmod(y, 100), 0);
  }
  // On the canvas a vertical model line at 30 degrees runs askew.
  ElementPtr<TLines> grid(New<TLines>());
  grid->Width = 100000;
  grid->Height = 100000;
  ElementPtr<TLinesInterpret> r(New<TLinesInterpret>());
  View(0, 0, 10000, std::numbers::pi / 6);
  Draw(r.get(), grid.get(), device);
  bool askew = false;
  for (const CanvasCall& call : canvas.Calls())
    if (call.Op == CanvasOp::LineTo && call.Args[0] != call.PenPos.X &&
        call.Args[1] != call.PenPos.Y)
      askew = true;
  EXPECT_TRUE(askew);
}

TEST_F(GridInterprets, CrossesAtGridPointsClippedToTheView) {
  ElementPtr<TCross> cross(New<TCross>());
  cross->SetPropertyStringByName("Step", "250");
  EXPECT_EQ(cross->Width, 250);
  EXPECT_EQ(cross->Height, 250);
  // Scripts set them by name; the crosses' Size stands in place of the element's own.
  cross->SetPropertyStringByName("Size", "40");
  cross->SetPropertyStringByName("PenWidth", "2");
  EXPECT_EQ(cross->GetPropertyStringByName("Size"), "40");
  ElementPtr<TInterpretKrizku> r(New<TInterpretKrizku>());
  View(0, 0, 10000);  // -500 .. 500, -400 .. 400
  Draw(r.get(), cross.get());
  EXPECT_EQ(r->HalfSize, 20);
  EXPECT_EQ(cross->PenWidth, 2);
  // Columns -500 .. 500 and rows -250 .. 250: two strokes a cross.
  ASSERT_EQ(lines->ElementsCount(), 5 * 3 * 2);
  std::set<std::pair<double, double>> centres;
  for (int i = 0; i < lines->ElementsCount(); i += 2) {
    TPolyLineElement* across = Line(i);
    TPolyLineElement* up = Line(i + 1);
    EXPECT_EQ(across->GetX(1) - across->GetX(0), 40);
    EXPECT_EQ(up->GetY(1) - up->GetY(0), 40);
    centres.insert({up->GetX(0), across->GetY(0)});
  }
  const std::set<std::pair<double, double>> expected = {
      {-500, -250}, {-500, 0},  {-500, 250}, {-250, -250}, {-250, 0},
      {-250, 250},  {0, -250},  {0, 0},      {0, 250},     {250, -250},
      {250, 0},     {250, 250}, {500, -250}, {500, 0},     {500, 250}};
  EXPECT_EQ(centres, expected);
  // On the page every stroke reaches into it; the canvas cuts what lies beyond.
  Draw(r.get(), cross.get(), device);
  int strokes = 0;
  for (const CanvasCall& call : canvas.Calls()) {
    if (call.Op != CanvasOp::LineTo) continue;
    ++strokes;
    EXPECT_EQ(call.Clip, (TRect{0, 0, 1000, 800}));
    EXPECT_LE(std::min(call.Args[0], call.PenPos.X), 1000);
    EXPECT_GE(std::max(call.Args[0], call.PenPos.X), 0);
    EXPECT_LE(std::min(call.Args[1], call.PenPos.Y), 800);
    EXPECT_GE(std::max(call.Args[1], call.PenPos.Y), 0);
  }
  EXPECT_EQ(strokes, 30);
}

TEST_F(GridInterprets, AGridTooFineForTheViewIsRefusedOnceUntilItChanges) {
  struct Case {
    double scale;  // the view is scale / 10 m wide and scale / 12.5 m high
    double w, h;
    bool drawn;
  } cases[] = {
      {1e7, 1000, 1000, true},     // 1 000 000 m wide: exactly 1000 columns
      {1.5e7, 1000, 1000, false},  // 1500 columns
      {1e7, 1000, 500, false},     // 800 000 m high: 1600 rows
      {10000, 0, 100, false},     {10000, 100, -5, false}, {10000, NAN, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    ElementPtr<TLines> grid(New<TLines>());
    grid->Width = c.w;
    grid->Height = c.h;
    ElementPtr<TLinesInterpret> r(New<TLinesInterpret>());
    View(0, 0, c.scale);
    protocol.clear();
    Draw(r.get(), grid.get());
    EXPECT_EQ(lines->ElementsCount() > 0, c.drawn);
    EXPECT_EQ(protocol.size(), c.drawn ? 0u : 1u);
    if (!c.drawn) {
      EXPECT_EQ(protocol[0],
                "Objekt TLines:TLines má vzhledem k zobrazované ploše nevhodně nastavenou šířku či "
                "výšku");
    }
  }
  // The crosses are refused alike.
  ElementPtr<TCross> cross(New<TCross>());
  cross->Width = cross->Height = 1;
  ElementPtr<TInterpretKrizku> crosses(New<TInterpretKrizku>());
  View(0, 0, 20000);
  protocol.clear();
  Draw(crosses.get(), cross.get());
  EXPECT_EQ(lines->ElementsCount(), 0);
  ASSERT_EQ(protocol.size(), 1u);
  EXPECT_EQ(protocol[0].substr(0, 15), "Objekt TCross:T");
  // Redraws of a view left too wide say nothing more; a change of spacing or a pass that
  // drew it makes the next refusal said again. No modal box at any time.
  ElementPtr<TLines> grid(New<TLines>());
  grid->Width = grid->Height = 10;
  ElementPtr<TLinesInterpret> r(New<TLinesInterpret>());
  View(0, 0, 1e6);  // 100 km wide
  protocol.clear();
  for (int pass = 0; pass < 3; ++pass) Draw(r.get(), grid.get());
  EXPECT_EQ(protocol.size(), 1u);
  grid->Width = 20;
  Draw(r.get(), grid.get());
  EXPECT_EQ(protocol.size(), 2u);
  View(0, 0, 10000);
  Draw(r.get(), grid.get());
  EXPECT_GT(lines->ElementsCount(), 0);
  View(0, 0, 1e6);
  Draw(r.get(), grid.get());
  EXPECT_EQ(protocol.size(), 3u);
  EXPECT_TRUE(user->Records().empty());
}

// The renderers take their own classes; only the exact class is drawn.
TEST_F(GridInterprets, ClassesTheyTake) {
  ElementPtr<TCross> cross(New<TCross>());
  ElementPtr<TLines> grid(New<TLines>());
  ElementPtr<TInterpretKrizku> crosses(New<TInterpretKrizku>());
  ElementPtr<TLinesInterpret> gridLines(New<TLinesInterpret>());
  EXPECT_TRUE(crosses->IsItsClass(cross.get()));
  EXPECT_FALSE(crosses->IsItsClass(grid.get()));
  EXPECT_TRUE(crosses->QProcessBefore(cross.get()));
  EXPECT_TRUE(gridLines->QProcessBefore(grid.get()));
  EXPECT_FALSE(gridLines->QProcessBefore(cross.get()));
  EXPECT_FALSE(crosses->CanUniGoInside(cross.get()));
}

}  // namespace
}  // namespace ulmar::test
