#include "exchange/fenra_interprets/fenra_interprets.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../recording_render_test.h"
#include "exchange/model_stream_saver.h"
#include "exchange/sister/block_records.h"
#include "exchange/sister/fenra_elements.h"
#include "exchange/sister/sister_code_pages.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "model/text/code_page.h"
#include "model/text/path_helpers.h"
#include "model/text/string_settings.h"
#include "platform/canvas/recording_canvas.h"
#include "platform/paths.h"
#include "render/colors/color_code.h"
#include "render/devices/canvas_device.h"
#include "render/strokes/bgi_font.h"

namespace ulmar::test {
namespace {

class FenraInterprets : public RecordingRenderTest {
protected:
  std::vector<CanvasCall> Lines() const {
    std::vector<CanvasCall> out;
    for (const CanvasCall& c : canvas.Calls())
      if (c.Op == CanvasOp::LineTo) out.push_back(c);
    return out;
  }
  // The box around every point lined to, as {width, height}.
  std::pair<int, int> LinedExtent() const {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -x0, y1 = -y0;
    for (const CanvasCall& c : Lines()) {
      x0 = std::min(x0, c.Args[0]), x1 = std::max(x1, c.Args[0]);
      y0 = std::min(y0, c.Args[1]), y1 = std::max(y1, c.Args[1]);
    }
    return {x1 - x0, y1 - y0};
  }

  template <class E, class S>
  static E* Element(const std::vector<TDoubleCoord>& vertices, int16_t barva, int16_t znacka) {
    auto* e = New<E>();
    auto* shape = New<S>();
    for (const TDoubleCoord& v : vertices) shape->AddXY(v.X, v.Y);
    shape->RecalculateRect();
    e->SetGeometry(shape);
    e->Barva = barva;
    e->Znacka = znacka;
    return e;
  }
  static TFenraPointElement* Point(double x, double y, int16_t barva, int16_t znacka) {
    auto* e = New<TFenraPointElement>();
    auto* p = New<TPointElement>();
    p->SetMinX(x);
    p->SetMinY(y);
    e->SetGeometry(p);
    e->Barva = barva;
    e->Znacka = znacka;
    return e;
  }
};

TEST_F(FenraInterprets, PointSymbolOrCross) {
  ElementPtr<TInterpretFenBodu> r(New<TInterpretFenBodu>());
  // Glyph 2 of "Znacky.CHR" is Hershey's square marker, 12 of the font's 20 units high:
  // at 5 map millimetres that is 3 mm, 15 pixels.
  ElementPtr<TFenraPointElement> square(Point(500, 400, 11, 1002));
  Draw(*r, square.get());
  ASSERT_EQ(Lines().size(), 4u);
  const auto [w, h] = LinedExtent();
  EXPECT_NEAR(w, 15, 1);  // the half-pixel corners round outward
  EXPECT_NEAR(h, 15, 1);
  EXPECT_EQ(Lines()[0].Pen.Color, DejBarvicku(11));
  // A code below 1000: a cross of 2 pixels each way.
  ElementPtr<TFenraPointElement> plain(Point(500, 400, 11, 5));
  Draw(*r, plain.get());
  std::vector<std::string> calls;
  for (const CanvasCall& c : canvas.Calls()) calls.push_back(c.ToString());
  EXPECT_EQ(calls, (std::vector<std::string>{"MoveTo(498,400)", "LineTo(502,400)",
                                             "MoveTo(500,398)", "LineTo(500,402)"}));
  // A font number the list lacks, and a point outside the view, draw nothing.
  for (TFenraPointElement* p : {Point(500, 400, 11, 2002), Point(1500, 400, 11, 1002)}) {
    ElementPtr<TFenraPointElement> held(p);
    Draw(*r, p);
    EXPECT_TRUE(canvas.Calls().empty()) << p->Znacka;
  }
  // With UseSymbol every point gets the renderer's symbol, in its colour with UseColor.
  r->UseSymbol = true;
  r->Symbol = 1001;
  r->UseColor = true;
  r->Color = clLime;
  Draw(*r, plain.get());
  EXPECT_GT(Lines().size(), 10u);  // the circle
  EXPECT_EQ(Lines()[0].Pen.Color, clLime);
}

TEST_F(FenraInterprets, LineSymbolPlainLineOrNothing) {
  const std::vector<TDoubleCoord> line = {{400, 400}, {600, 400}};
  struct Case {
    std::string what;
    int16_t barva, znacka;
    bool simple;
    size_t lines;  // LineTo calls; 0 for none
    int width;     // of the first; -1 for the thick width
    TColor color;
  };
  const std::vector<Case> cases = {
      // The stream: its chain's base symbol, 0.35 mm wide.
      {"stream", 8, 1003, false, 1, 2, DejBarvicku(8)},
      // The compartment border: 4 mm dashes and 0.5 mm dots with 1 mm gaps, a pattern of
      // 32.5 pixels: 7 dashes and 6 dots on 200 pixels.
      {"border", 8, 1001, false, 13, 1, DejBarvicku(13)},
      {"thin", 8, 3, false, 1, 1, DejBarvicku(8)},
      {"thick", 8, 4, false, 1, -1, DejBarvicku(8)},
      {"missing symbol: thick", 8, 1500, false, 1, -1, DejBarvicku(8)},
      {"simple lines", 8, 1001, true, 1, 1, DejBarvicku(8)},
      {"negative code", 8, -1, false, 0, 0, 0},
      {"background colour", 0, 4, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ElementPtr<TInterpretFenLinii> r(New<TInterpretFenLinii>());
    r->SimpleLines = c.simple;
    ElementPtr<TFenraLineElement> e(
        Element<TFenraLineElement, TPolyLineElement>(line, c.barva, c.znacka));
    Draw(*r, e.get());
    ASSERT_EQ(Lines().size(), c.lines) << c.what;
    if (c.lines == 0) continue;
    EXPECT_EQ(Lines()[0].Pen.Width, c.width < 0 ? r->ThickWidth() : c.width) << c.what;
    EXPECT_EQ(Lines()[0].Pen.Color, c.color) << c.what;
  }
}

TEST_F(FenraInterprets, ThickWidthIsAtMostFourPixels) {
  ElementPtr<TInterpretFenLinii> r(New<TInterpretFenLinii>());
  r->Reset(device);
  EXPECT_EQ(r->ThickWidth(), 4);  // 0.7 mm at 1:5000 is 3.5 m, 4 pixels
  r->Close();
  device->Projection()->VirtualScale = 1000;
  r->Reset(device);
  EXPECT_EQ(r->ThickWidth(), 1);
  r->Close();
  device->Projection()->VirtualScale = 50000;
  r->Reset(device);
  EXPECT_EQ(r->ThickWidth(), 4);
  r->Close();
}

TEST_F(FenraInterprets, LineCollectionColoursForThePassOnly) {
  ElementPtr<TInterpretFenLinii> r(New<TInterpretFenLinii>());
  ElementPtr<TPolyLineCollection> layer(New<TPolyLineCollection>());
  layer->UseColor = true;
  layer->Color = clLime;
  auto* e = Element<TFenraLineElement, TPolyLineElement>({{400, 400}, {600, 400}}, 0, 3);
  layer->AddElement(e);
  r->Reset(device);
  ASSERT_TRUE(r->IsItsClass(layer.get()));
  EXPECT_FALSE(r->QProcessBefore(layer.get()));
  canvas.ClearCalls();
  r->SetInput(e);
  r->DoIt();
  r->Close();
  // The collection's colour, also for a line whose own colour code 0 would hide it.
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0].Pen.Color, clLime);
  Draw(*r, e);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(FenraInterprets, VertexMarksAtLargeScales) {
  ElementPtr<TInterpretFenLinii> r(New<TInterpretFenLinii>());
  r->LinePoints = true;
  ElementPtr<TFenraLineElement> e(
      Element<TFenraLineElement, TPolyLineElement>({{400, 400}, {500, 450}, {600, 400}}, 8, 3));
  // Every vertex below 1:10 000, the ends once more below 1:3000.
  for (auto [scale, squares] : {std::pair{10000.0, 0}, {5000.0, 3}, {2000.0, 5}}) {
    device->Projection()->SetScale(scale);
    Draw(*r, e.get());
    const auto n = std::count_if(canvas.Calls().begin(), canvas.Calls().end(),
                                 [](const CanvasCall& c) { return c.Op == CanvasOp::Rectangle; });
    EXPECT_EQ(n, squares) << scale;
  }
}

TEST_F(FenraInterprets, PointSymbolOfALine) {
  ElementPtr<TInterpretFenLinii> r(New<TInterpretFenLinii>());
  ElementPtr<TFenraLineElement> e(
      Element<TFenraLineElement, TPolyLineElement>({{400, 400}, {600, 400}}, 8, 3));
  e->Symbol = 1002;
  Draw(*r, e.get());
  // The line, then the square marker at the line's reference point.
  ASSERT_EQ(Lines().size(), 5u);
  EXPECT_EQ(Lines()[1].Pen.Color, DejBarvicku(8));
}

class FenraTexts : public FenraInterprets {
protected:
  static TFenraTextElement* Text(const std::string& veta, int16_t druh) {
    auto* e = New<TFenraTextElement>();
    auto* shape = New<TTextElement>();
    shape->Text = veta;
    e->SetGeometry(shape);
    e->Druh = druh;
    e->Barva = 8;
    e->TextAtrib = 8;  // the size modes and the styles apply
    e->CodePage = cpWindows;
    e->FenraFont = 8;
    e->Height = 2.5;
    e->WidthCoef = 1;
    e->TextMode = 2;
    e->GetStartPoint()->X = 450;
    e->GetStartPoint()->Y = 400;
    return e;
  }
};

TEST_F(FenraTexts, StyleOfTheKindAndTheCodePage852Font) {
  if (!std::filesystem::exists(std::string(ULMAR_FONT_DIR) + "/Simp.LVF"))
    GTEST_SKIP() << "the stroke fonts were not made (hershey-fonts-data)";
  ElementPtr<TInterpretFenTextu> r(New<TInterpretFenTextu>());
  // Kind 1 is "Číslo porostu": the simplex font 2.5 mm high, a pen of 0.18 mm.
  ElementPtr<TFenraTextElement> e(Text("Č", 1));
  Draw(*r, e.get());
  ASSERT_GT(Lines().size(), 3u);
  EXPECT_EQ(Lines()[0].Pen.Color, DejBarvicku(8));
  EXPECT_EQ(Lines()[0].Pen.Width, 1);  // 0.9 m
  // The "C" with its caron, up to 2.5 mm (12.5 pixels) and the caron above it.
  const auto [w, h] = LinedExtent();
  EXPECT_GT(h, 13);
  EXPECT_LT(h, 20);
  EXPECT_GT(w, 5);
  // Kind 2 is "Název lesa": 4 mm, a pen of 0.35 mm (2 pixels).
  ElementPtr<TFenraTextElement> title(Text("C", 2));
  Draw(*r, title.get());
  ASSERT_FALSE(Lines().empty());
  EXPECT_EQ(Lines()[0].Pen.Width, 2);
  EXPECT_EQ(LinedExtent().second, 20);
  // Outside the view nothing is drawn.
  ElementPtr<TFenraTextElement> far(Text("C", 1));
  far->GetStartPoint()->X = 1900;
  Draw(*r, far.get());
  EXPECT_TRUE(canvas.Calls().empty());
}

TEST_F(FenraTexts, MissingFontIsSaidOnceThenReported) {
  ScratchDirectory empty;
  std::string dir = empty.File("");
  dir.pop_back();
  RootDirectory = FromHostPath(dir);
  ElementPtr<TInterpretFenTextu> r(New<TInterpretFenTextu>());
  ElementPtr<TFenraTextElement> a(Text("A", 1)), b(Text("B", 1));
  r->Reset(device);
  for (TFenraTextElement* e : {a.get(), b.get(), a.get()}) {
    r->SetInput(e);
    r->DoIt();
  }
  r->Close();
  EXPECT_EQ(user->Records().size(), 1u);
  EXPECT_EQ(CountText("Fenra Text interpret - FontError !"), 2);
  EXPECT_TRUE(Lines().empty());
}

// Each font file is indexed in its own code page: ".LVF" CP852 (also for Windows texts,
// converted), ".KVF" Kamenický, ".CHR" the IBM set without accents, in which a Czech label
// is its base letters.
TEST_F(FenraTexts, CzechLabelsInEveryFont) {
  if (!std::filesystem::exists(std::string(ULMAR_FONT_DIR) + "/Simp.KVF"))
    GTEST_SKIP() << "the stroke fonts were not made (hershey-fonts-data)";
  ElementPtr<TInterpretFenTextu> r(New<TInterpretFenTextu>());
  auto extent = [&](const std::string& veta, TCodePage page) {
    ElementPtr<TFenraTextElement> e(Text(veta, 1));
    e->CodePage = page;
    Draw(*r, e.get());
    return std::pair{LinedExtent(), Lines().size()};
  };
  const std::string czech = "Žluťoučký kůň";
  const std::string plain = "Zlutoucky kun";
  const auto base = extent(plain, cpIBM);
  ASSERT_GT(base.second, 20u);
  struct Case {
    TCodePage page;
    std::string bytes;
  };
  const Case accented[] = {
      {cpWindows, czech}, {cpLatin2, WinTo852(czech)}, {cpKamenickych, WinToKAM(czech)}};
  for (const Case& c : accented) {
    const auto drawn = extent(c.bytes, c.page);
    // The accents are strokes of their own above the letters.
    EXPECT_GT(drawn.second, base.second) << int(c.page);
    EXPECT_GT(drawn.first.second, base.first.second) << int(c.page);
    EXPECT_NEAR(drawn.first.first, base.first.first, 2) << int(c.page);
  }
  const auto ibm = extent(WinToIBM(czech), cpIBM);
  EXPECT_EQ(ibm, base);
}

TEST_F(FenraTexts, DrawingLeavesTheModelAsItWas) {
  ElementPtr<TInterpretFenTextu> r(New<TInterpretFenTextu>());
  r->UseColor = true;
  r->Color = clRed;
  ElementPtr<TEntity> model(New<TEntity>());
  TFenraTextElement* e = Text("Les", 1);
  e->TextAtrib = 8 | txtZmena;
  model->AddElement(e);
  const Bytes before = ModelStreamBytes(model.get(), "model");
  Draw(*r, model.get());
  Draw(*r, model.get());
  EXPECT_EQ(e->TextAtrib, 8 | txtZmena);
  EXPECT_EQ(ModelStreamBytes(model.get(), "model"), before);
}

TEST_F(FenraTexts, RedrawGivesThePageColourBack) {
  ElementPtr<TInterpretFenTextu> r(New<TInterpretFenTextu>());
  ElementPtr<TFenraTextElement> e(Text("Les", 1));
  device->Page()->SetColor(clYellow);
  r->Reset(device);
  r->SetInput(e.get());
  canvas.ClearCalls();
  TUlmarMessage* message = nullptr;
  bool handled = false;
  r->On_tm_ReView(message, handled);
  EXPECT_TRUE(handled);
  // Cleared white for the redraw, and the shared page keeps its colour.
  ASSERT_FALSE(canvas.Calls().empty());
  EXPECT_EQ(canvas.Calls()[0].Op, CanvasOp::FillRect);
  EXPECT_EQ(canvas.Calls()[0].Brush.Color, clWhite);
  EXPECT_EQ(device->Page()->Color, clYellow);
  r->Close();
}

}  // namespace
}  // namespace ulmar::test
