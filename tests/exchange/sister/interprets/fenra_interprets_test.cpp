#include "exchange/sister/interprets/fenra_interprets.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../../recording_render_test.h"
#include "exchange/sister/block_records.h"
#include "exchange/sister/fenra_elements.h"
#include "exchange/sister/interprets/layer_interprets.h"
#include "exchange/sister/sister_code_pages.h"
#include "exchange/stream/model_stream_saver.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "model/text/code_page.h"
#include "model/text/path_helpers.h"
#include "model/text/string_settings.h"
#include "platform/canvas/recording_canvas.h"
#include "platform/files/paths.h"
#include "render/colors/color_code.h"
#include "render/devices/bitmap_device.h"
#include "render/devices/canvas_device.h"
#include "render/params/missing_libraries.h"
#include "render/scripts/interpret_script.h"
#include "render/strokes/bgi_font.h"
#include "render/universal/universal_interpret.h"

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

// A vertex that is NaN or infinite: the element is not drawn and said once, however often
// it is drawn; the others are drawn.
TEST_F(FenraInterprets, UndrawableGeometryIsSkippedWithOneText) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  ElementPtr<TInterpretFenLinii> r(New<TInterpretFenLinii>());
  for (auto [what, bad] : {std::pair{"NaN", nan}, {"infinity", inf}, {"-infinity", -inf}}) {
    for (int16_t znacka : {1001, 1003, 4}) {
      protocol.clear();
      ElementPtr<TFenraLineElement> e(Element<TFenraLineElement, TPolyLineElement>(
          {{400, 400}, {500, bad}, {600, 400}}, 8, znacka));
      e->GetGeometry()->SetMinX(400);  // the rectangle in view, as a NaN leaves it
      e->GetGeometry()->SetMinY(300);
      e->GetGeometry()->SetMaxX(600);
      e->GetGeometry()->SetMaxY(500);
      Draw(*r, e.get());
      Draw(*r, e.get());
      EXPECT_TRUE(Lines().empty()) << what << " " << znacka;
      ASSERT_EQ(protocol.size(), 1u) << what << " " << znacka;
      EXPECT_NE(protocol[0].find("NaN"), std::string::npos);
    }
  }
  ElementPtr<TFenraPointElement> point(Point(nan, 400, 11, 1002));
  ElementPtr<TInterpretFenBodu> points(New<TInterpretFenBodu>());
  r->NoRect = true;
  points->NoRect = true;
  protocol.clear();
  Draw(*points, point.get());
  EXPECT_TRUE(canvas.Calls().empty());
  EXPECT_EQ(protocol.size(), 1u);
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

// Without the libraries, a symbol code above 999 says once which file is missing; plain
// codes need none.
TEST_F(FenraInterprets, MissingLibrariesAreSaidOnceEach) {
  ScratchDirectory empty;
  SetPathOfLibraries(AddBackSlash(FromHostPath(empty.File(""))));
  ElementPtr<TInterpretFenBodu> points(New<TInterpretFenBodu>());
  ElementPtr<TInterpretFenLinii> lines(New<TInterpretFenLinii>());
  ElementPtr<TFenraPointElement> cross(Point(500, 400, 11, 5));
  ElementPtr<TFenraLineElement> plain(
      Element<TFenraLineElement, TPolyLineElement>({{400, 400}, {600, 400}}, 8, 1));
  Draw(*points, cross.get());
  Draw(*lines, plain.get());
  EXPECT_TRUE(protocol.empty());
  EXPECT_EQ(MissingLibrariesCount(), 0);
  ElementPtr<TFenraPointElement> symbol(Point(500, 400, 11, 1002));
  ElementPtr<TFenraLineElement> fence(
      Element<TFenraLineElement, TPolyLineElement>({{400, 400}, {600, 400}}, 8, 1002));
  for (int round = 0; round < 2; ++round) {
    Draw(*points, symbol.get());
    Draw(*lines, fence.get());
  }
  ASSERT_EQ(protocol.size(), 2u);
  EXPECT_NE(protocol[0].find("Fonty.txt"), std::string::npos) << protocol[0];
  EXPECT_NE(protocol[1].find("linzn.txt"), std::string::npos) << protocol[1];
  EXPECT_EQ(MissingLibrariesCount(), 2);
}

// The layer renderers share one renderer between a kind's collection and its objects, so
// that the settings a layer gives its collection hold for the objects the walk reaches.
TEST_F(FenraInterprets, LayerRenderersTakeTheCollectionsSettings) {
  ElementPtr<TUniversalInterpret> uni(New<TUniversalInterpret>());
  auto* script = New<TInterpretScript>();
  AddLayerInterprets(script);
  uni->SetScript(script);
  ElementPtr<TPolyLineCollection> layer(New<TPolyLineCollection>());
  layer->AddElement(Element<TFenraLineElement, TPolyLineElement>({{400, 400}, {600, 400}}, 8, 1));
  layer->ResetAndUpdate();
  for (const bool use_color : {false, true}) {
    layer->UseColor = use_color;
    layer->Color = clLime;
    canvas.ClearCalls();
    uni->SetInput(layer.get());
    uni->Reset(device);
    uni->DoIt();
    uni->Close();
    ASSERT_EQ(Lines().size(), 1u) << use_color;
    EXPECT_EQ(Lines()[0].Pen.Color, use_color ? clLime : DejBarvicku(8));
  }
}

// A picture drawn in memory strips equals the same picture drawn whole: point symbols, offset
// chains and wide pens that cross a strip join are drawn on both sides of it. Model units
// are pixels of a 3000 x 3000 page (y up) at the virtual scale 5000; the default strip budget
// cuts the page into two strips that join at row 1500, model y 1500.
TEST_F(FenraInterprets, StripsJoinPixelForPixel) {
  constexpr int kSize = 3000;
  ElementPtr<TEntity> model(New<TEntity>());
  for (int offset = -24; offset <= 24; offset += 3) {
    const double y = 1500 + offset, x = 1500 + 40 * offset;
    for (auto [dx, znacka] : {std::pair{0, 1001}, {20, 1002}, {40, 1004}})
      model->AddElement(Point(x + dx, y, 12, int16_t(znacka)));
    const std::vector<std::pair<std::vector<TDoubleCoord>, int16_t>> lines = {
        {{{100, y}, {600, y + 0.4}}, 1001},        // the border: dashes and dots
        {{{700, y}, {1100, y}}, 1004},             // the road: two offset chains
        {{{2500, y}, {2900, y - 0.3}}, 1003},      // the brook: a wide pen
        {{{200, y + 100}, {300, y - 100}}, 1002},  // the fence across the join
        {{{1200, y}, {1400, y}}, 4}};              // a thick plain line
    for (const auto& [vertices, znacka] : lines)
      model->AddElement(Element<TFenraLineElement, TPolyLineElement>(vertices, 9, znacka));
  }
  auto render = [&](bool strips) {
    ElementPtr<TUniversalInterpret> uni(New<TUniversalInterpret>());
    auto* script = New<TInterpretScript>();
    script->SetNewClassAndInterpret(TFenraPointElement::StaticClass(), New<TInterpretFenBodu>());
    script->SetNewClassAndInterpret(TFenraLineElement::StaticClass(), New<TInterpretFenLinii>());
    uni->SetScript(script);
    uni->SetInput(model.get());
    auto bitmap = std::make_unique<TBitmap>(kSize, kSize);
    bitmap->Canvas().SetLogPixels(96, 96);
    ElementPtr<TBitmapDevice> page(New<TBitmapDevice>());
    page->SetBitmap(bitmap.get());
    page->Page()->SetColor(clWhite);
    page->Projection()->SetModelView({0, 0, double(kSize), double(kSize)});
    page->Projection()->VirtualScale = 5000;
    page->Reset();
    uni->SetTile(strips);
    uni->Reset(page.get());
    uni->DoIt();
    uni->Close();
    EXPECT_EQ(uni->FailedPasses, 0);
    page->SetBitmap(nullptr);
    return bitmap;
  };
  const std::unique_ptr<TBitmap> whole = render(false);
  const std::unique_ptr<TBitmap> stripped = render(true);
  int differ = 0, inked = 0, at_join = 0;
  for (int r = 0; r < kSize; ++r)
    for (int c = 0; c < kSize; ++c) {
      differ += whole->Pixel(c, r) != stripped->Pixel(c, r);
      inked += whole->Pixel(c, r) != 0xFFFFFF;
      at_join += r == 1500 && whole->Pixel(c, r) != 0xFFFFFF;
    }
  EXPECT_GT(inked, 10000);
  EXPECT_GT(at_join, 100) << "symbols cross the join";
  EXPECT_EQ(differ, 0);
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

// A text of a kind without a style, and every text without "Styly.txt", is drawn at its own
// height, which a script sets by name as for any property.
TEST_F(FenraTexts, TextsWithoutAStyleUseTheirOwnHeight) {
  if (!std::filesystem::exists(std::string(ULMAR_FONT_DIR) + "/Simp.LVF"))
    GTEST_SKIP() << "the stroke fonts were not made (hershey-fonts-data)";
  ScratchDirectory no_styles;
  struct Case {
    const char* what;
    int16_t druh;
    bool styles;
  };
  for (const Case& c : {Case{"a kind without a style", 77, true}, Case{"no Styly.txt", 1, false}}) {
    SCOPED_TRACE(c.what);
    if (!c.styles) SetPathOfLibraries(AddBackSlash(FromHostPath(no_styles.File(""))));
    ElementPtr<TInterpretFenTextu> r(New<TInterpretFenTextu>());
    ElementPtr<TFenraTextElement> e(Text("C", c.druh));
    e->Height = 0;
    e->SetPropertyStringByName("Height", "2.5");
    EXPECT_EQ(e->GetPropertyStringByName("Height"), "2.5");
    EXPECT_EQ(e->Height, 2.5);
    Draw(*r, e.get());
    // 2.5 map millimetres at 1:5000 are 12.5 pixels.
    EXPECT_NEAR(LinedExtent().second, 12.5, 1);
    // The missing styles are said, the kind without one is not.
    EXPECT_EQ(MissingLibrariesCount(), c.styles ? 0 : 1);
  }
  ASSERT_EQ(protocol.size(), 1u);
  EXPECT_NE(protocol[0].find("Styly.txt"), std::string::npos) << protocol[0];
}

// Typographic quotes and dashes, which code page 852 lacks, print as the plain ones, "°" as
// itself; a character the font cannot show ("§") is said once and never printed as another
// letter.
TEST_F(FenraTexts, CharactersTheFontsLackAreNearestOrSaidOnce) {
  if (!std::filesystem::exists(std::string(ULMAR_FONT_DIR) + "/Simp.LVF"))
    GTEST_SKIP() << "the stroke fonts were not made (hershey-fonts-data)";
  ElementPtr<TInterpretFenTextu> r(New<TInterpretFenTextu>());
  auto drawn = [&](const std::string& veta) {
    ElementPtr<TFenraTextElement> e(Text(veta, 77));
    Draw(*r, e.get());
    std::vector<std::string> calls;
    for (const CanvasCall& c : canvas.Calls()) calls.push_back(c.ToString());
    return calls;
  };
  const std::vector<std::string> plain = drawn("\"A\" - B");
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(drawn("„A“ – B"), plain);
  // The degree sign has a glyph of its own.
  EXPECT_GT(drawn("20°").size(), drawn("20").size() + 5);
  EXPECT_TRUE(protocol.empty());
  EXPECT_EQ(drawn("A§"), drawn("A"));
  drawn("§");
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(CountText("Vektorový font Simp.LVF nemá znak \"§\""), 1);
  EXPECT_EQ(protocol.size(), 1u);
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
  EXPECT_EQ(MissingLibrariesCount(), 1);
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
