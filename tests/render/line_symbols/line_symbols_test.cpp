#include "render/line_symbols/line_symbols.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "geometry/shapes/poly_elements.h"
#include "platform/files/paths.h"
#include "render/colors/color_code.h"
#include "render/devices/device.h"
#include "render/render_test_support.h"

namespace ulmar::test {

// Keeps every line drawn, in model units, with the pen it was drawn with.
class TLinkStrokeDevice : public TDevice {
  ULMAR_CLASS(TLinkStrokeDevice, TDevice)

  struct Stroke {
    TDoubleCoord a, b;
    TColor color;
    int width;
  };
  std::vector<Stroke> strokes;
  TPen pen;
  TDoubleCoord at;
  TPen* GetPen() override { return &pen; }
  void MoveTo(double x, double y) override { at = {x, y}; }
  void LineTo(double x, double y) override {
    strokes.push_back({at, {x, y}, pen.Color, pen.Width});
    at = {x, y};
  }
};
ULMAR_DEFINE_CLASS(TLinkStrokeDevice, "line_symbols_test")

namespace {

using Segment = std::tuple<double, double, double, double>;

// 1:10,000 and 1 m per pixel: 1 map millimetre is 10 m, 10 pixels.
class LineSymbolsTest : public RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    device.reset(New<TLinkStrokeDevice>());
    device->Projection()->VirtualScale = 10000;
    device->Projection()->kx = device->Projection()->ky = 1;
    file = dir.File("linzn.txt");
  }
  void TearDown() override {
    library.reset();
    device.reset();
    RenderTest::TearDown();
  }
  void Open(const std::string& text) {
    ScratchDir::Put(file, text);
    library.reset(TLinioveZnacky::Create(FromHostPath(file)));
    library->SetDevice(device.get());
  }
  // Symbol 7 of one chain of the given body.
  TLiniovaZnacka* Chain(const std::string& body) {
    Open("[LINIOVAZNACKA]\nKOD=7\n[RETEZ]\n" + body + "[END]\n[END]\n");
    return library->VratZnackuDleKodu(7);
  }
  // The strokes along the line, each rounded to 1e-9.
  std::vector<Segment> Draw(TLiniovaZnacka* symbol, const std::vector<TDoubleCoord>& line,
                            bool clip = false, const TDoubleRect& r = {}) {
    device->strokes.clear();
    auto poly = MakeShape<TPolyLineElement>(line);
    symbol->ZobrazLinii(device.get(), clRed, poly.get(), clip, r);
    std::vector<Segment> out;
    auto round = [](double v) { return std::round(v * 1e9) / 1e9 + 0.0; };
    for (const auto& s : device->strokes)
      out.emplace_back(round(s.a.X), round(s.a.Y), round(s.b.X), round(s.b.Y));
    return out;
  }

  ScratchDir dir;
  std::string file;
  ElementPtr<TLinkStrokeDevice> device;
  ElementPtr<TLinioveZnacky> library;
};

const std::string kDash = "[CLANEK]\nVELIKOST=2\nVZDALENOST=1\n";

TEST_F(LineSymbolsTest, TwentyMetreStrokesTenMetreGaps) {
  struct Case {
    const char* flags;
    std::vector<Segment> strokes;
  };
  const Case cases[] = {
      {"", {{0, 0, 20, 0}, {30, 0, 50, 0}, {60, 0, 80, 0}, {90, 0, 100, 0}}},
      // Without the remnant flag the stroke the end cuts is left out.
      {"KRESLITZBYTEK=N\n", {{0, 0, 20, 0}, {30, 0, 50, 0}, {60, 0, 80, 0}}},
  };
  for (const Case& c : cases) {
    TLiniovaZnacka* symbol = Chain("SILA=0.3\n" + kDash + c.flags + "[END]\n");
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(Draw(symbol, {{0, 0}, {100, 0}}), c.strokes) << c.flags;
    // The chain's strength at the virtual scale: 0.3 mm is 3 m, 3 pixels.
    EXPECT_EQ(device->strokes.front().width, 3);
    EXPECT_EQ(device->strokes.front().color, clRed);
  }
}

TEST_F(LineSymbolsTest, ThreeStopModesAcrossAVertex) {
  struct Case {
    const char* flags;
    std::vector<Segment> strokes;
  };
  const Case cases[] = {
      // The stroke that reaches the vertex ends there; its rest starts the next segment.
      {"", {{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 20, 10, 40}, {10, 50, 10, 70}, {10, 80, 10, 100}}},
      // Drawn whole across the vertex; the next segment begins with its overrun as a gap.
      {"LAMATZNACKU=N\nKRESLITPOSLEDNI=A\n",
       {{0, 0, 20, 0}, {10, 20, 10, 40}, {10, 50, 10, 70}, {10, 80, 10, 100}}},
      // Postponed whole to the next segment; the one the end cuts is not drawn.
      {"LAMATZNACKU=N\n", {{10, 0, 10, 20}, {10, 30, 10, 50}, {10, 60, 10, 80}}},
  };
  for (const Case& c : cases) {
    TLiniovaZnacka* symbol = Chain(kDash + c.flags + "[END]\n");
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(Draw(symbol, {{0, 0}, {10, 0}, {10, 100}}), c.strokes) << c.flags;
  }
}

TEST_F(LineSymbolsTest, PatternRunsOnOverShortSegments) {
  // A stroke longer than several segments goes on over them all.
  TLiniovaZnacka* symbol = Chain(kDash + "[END]\n");
  ASSERT_NE(symbol, nullptr);
  const std::vector<Segment> expected = {
      {0, 0, 5, 0}, {5, 0, 10, 0}, {10, 0, 15, 0}, {15, 0, 20, 0}, {30, 0, 35, 0}};
  EXPECT_EQ(Draw(symbol, {{0, 0}, {5, 0}, {10, 0}, {10, 0}, {15, 0}, {25, 0}, {35, 0}}), expected);
}

TEST_F(LineSymbolsTest, TickAcrossTheLine) {
  TLiniovaZnacka* symbol = Chain("[CLANEK]\nVELIKOST=2\nUHEL=90\nVZDALENOST=1\n[END]\n");
  ASSERT_NE(symbol, nullptr);
  const auto strokes = Draw(symbol, {{0, 0}, {100, 0}});
  ASSERT_GE(strokes.size(), 3u);
  // Each tick stands on the line; the next begins a size and a gap further along it.
  EXPECT_EQ(strokes[0], Segment(0, 0, 0, 20));
  EXPECT_EQ(strokes[1], Segment(30, 0, 30, 20));
  EXPECT_EQ(strokes[2], Segment(60, 0, 60, 20));
}

TEST_F(LineSymbolsTest, OffsetChainFollowsTheParallelLine) {
  struct Case {
    const char* side;
    double left;  // the offset to the left of the direction: 1 mm is 10 m
  };
  // "L" (and no side at all) is the left of the line's direction, eastward or westward.
  const Case cases[] = {{"", 10},
                        {"STRANA=L\n", 10},
                        {"STRANA=P\n", -10},
                        {"STRANA=R\n", -10},
                        {"STRANA=vlevo\n", 10},
                        {"STRANA=x\n", -10}};
  for (const Case& c : cases) {
    TLiniovaZnacka* symbol = Chain(std::string("VZDALENOST=1\n") + c.side + kDash + "[END]\n");
    ASSERT_NE(symbol, nullptr);
    for (const bool eastward : {true, false}) {
      SCOPED_TRACE(eastward ? "eastward" : "westward");
      const auto strokes = Draw(symbol, eastward ? std::vector<TDoubleCoord>{{0, 0}, {100, 0}}
                                                 : std::vector<TDoubleCoord>{{100, 0}, {0, 0}});
      ASSERT_EQ(strokes.size(), 4u) << c.side;
      const double y = eastward ? c.left : -c.left;
      for (const auto& s : strokes) {
        EXPECT_EQ(std::get<1>(s), y) << c.side;
        EXPECT_EQ(std::get<3>(s), y) << c.side;
      }
    }
  }
}

TEST_F(LineSymbolsTest, SmallScaleDrawsTheBaseSymbol) {
  TLiniovaZnacka* symbol =
      Chain("ZAKLADNIZNACKA=5\nBARVA=4\nSILA=0.5\n[CLANEK]\nVELIKOST=0.2\nVZDALENOST=0.1\n[END]\n");
  ASSERT_NE(symbol, nullptr);
  // 2 m strokes, 1 m gaps: at 1 m per pixel the links are under 3 pixels, the gaps under 2.
  const std::vector<Segment> plain = {{0, 0, 50, 0}, {50, 0, 50, 40}};
  EXPECT_EQ(Draw(symbol, {{0, 0}, {50, 0}, {50, 40}}), plain);
  EXPECT_EQ(device->strokes[0].width, 1);
  EXPECT_EQ(device->strokes[0].color, DejBarvicku(4));
  // At a larger scale the pattern is laid.
  device->Projection()->kx = device->Projection()->ky = 0.25;
  EXPECT_GT(Draw(symbol, {{0, 0}, {50, 0}, {50, 40}}).size(), 2u);
  // Without a base code 1-999 the plain line takes the chain's strength.
  Open("[LINIOVAZNACKA]\nKOD=8\n[RETEZ]\nZAKLADNIZNACKA=0\nSILA=0.5\n[END]\n[END]\n");
  TLiniovaZnacka* base = library->VratZnackuDleKodu(8);
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(Draw(base, {{0, 0}, {50, 0}}), std::vector<Segment>({{0, 0, 50, 0}}));
  EXPECT_EQ(device->strokes[0].width, 20);  // 5 m at 0.25 m per pixel
}

TEST_F(LineSymbolsTest, ClippingKeepsTheStrokesInsideTheWindow) {
  TLiniovaZnacka* symbol = Chain("[CLANEK]\nVELIKOST=0.7\nVZDALENOST=0.45\n[END]\n" + kDash +
                                 "[CLANEK]\nVELIKOST=0\nVZDALENOST=0.3\n[END]\n");
  ASSERT_NE(symbol, nullptr);
  std::mt19937 rng(36);
  std::uniform_real_distribution<double> coord(0, 1000);
  const TDoubleRect window{300, 300, 600, 600};
  auto touches = [&](const Segment& s) {
    const auto [x1, y1, x2, y2] = s;
    return std::max(x1, x2) >= window.MinX && std::min(x1, x2) <= window.MaxX &&
           std::max(y1, y2) >= window.MinY && std::min(y1, y2) <= window.MaxY;
  };
  int compared = 0;
  for (int trial = 0; trial < 50; ++trial) {
    std::vector<TDoubleCoord> line;
    for (int i = 0; i < 30; ++i) line.push_back({coord(rng), coord(rng)});
    std::vector<Segment> all, inside;
    for (const auto& s : Draw(symbol, line))
      if (touches(s)) all.push_back(s);
    for (const auto& s : Draw(symbol, line, true, window))
      if (touches(s)) inside.push_back(s);
    const size_t clipped_count = device->strokes.size();
    EXPECT_EQ(inside, all) << trial;
    EXPECT_LT(clipped_count, Draw(symbol, line).size()) << trial;
    compared += static_cast<int>(all.size());
  }
  EXPECT_GT(compared, 100);
}

// One far vertex: only the part of the line near the window is walked, with the strokes
// there that a line ending near the window has.
TEST_F(LineSymbolsTest, AFarVertexWalksOnlyThePartNearTheWindow) {
  TLiniovaZnacka* symbol = Chain("[CLANEK]\nVELIKOST=0.7\nVZDALENOST=0.45\n[END]\n" + kDash +
                                 "[CLANEK]\nVELIKOST=0.5\nUHEL=90\n[END]\n");
  ASSERT_NE(symbol, nullptr);
  const TDoubleRect window{300, -100, 600, 100};
  auto near = [&](const std::vector<Segment>& strokes) {
    std::vector<Segment> out;
    for (const Segment& s : strokes)
      if (std::get<0>(s) >= 250 && std::get<0>(s) <= 650) out.push_back(s);
    return out;
  };
  const std::vector<Segment> expected = near(Draw(symbol, {{0, 0}, {1000, 0}}, true, window));
  ASSERT_GT(expected.size(), 10u);
  for (double far : {1e7, 1e12, 1e300}) {
    const std::vector<Segment> drawn = Draw(symbol, {{0, 0}, {far, 0}}, true, window);
    EXPECT_LT(drawn.size(), 200u) << far;
    EXPECT_EQ(near(drawn), expected) << far;
    // Also when the far vertex is the first: the walk reaches the window by arithmetic.
    EXPECT_LT(Draw(symbol, {{-far, 0}, {450, 0}, {450, -far}}, true, window).size(), 400u) << far;
  }
}

TEST_F(LineSymbolsTest, HarmonicaLaysEndsOnce) {
  TLiniovaZnacka* symbol = Chain("HARMONIKA=A\n[CLANEK]\nVELIKOST=0.5\nUHEL=90\n[END]\n" + kDash +
                                 "[END]\n[CLANEK]\nVELIKOST=0.5\nUHEL=-90\n[END]\n");
  ASSERT_NE(symbol, nullptr);
  const std::vector<Segment> expected = {
      {0, 0, 0, 5}, {0, 0, 20, 0}, {30, 0, 50, 0}, {50, 10, 50, 30}, {50, 40, 55, 40}};
  EXPECT_EQ(Draw(symbol, {{0, 0}, {50, 0}, {50, 40}}), expected);
  // The chain's links are as before.
  const auto& links = symbol->Chains()[0]->Links();
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(links[1]->Dalsi, links[2]);
  // One link alone draws nothing in this mode.
  TLiniovaZnacka* single = Chain("HARMONIKA=A\n" + kDash + "[END]\n");
  ASSERT_NE(single, nullptr);
  EXPECT_TRUE(Draw(single, {{0, 0}, {100, 0}}).empty());
}

TEST_F(LineSymbolsTest, TurnedGapOfLombod1RunsBack) {
  // The gap vector turned by the direction and a half turn: each stroke begins where the
  // last one began, less the gap.
  TLiniovaZnacka* symbol = Chain("[CLANEK]\nVELIKOST=2\nVZDALENOST=1\nLOMBOD1=A\n[END]\n");
  ASSERT_NE(symbol, nullptr);
  const std::vector<Segment> expected = {{0, 0, 20, 0}, {10, 0, 30, 0}};
  EXPECT_EQ(Draw(symbol, {{0, 0}, {60, 0}}), expected);
  std::string name;
  EXPECT_TRUE(library->VratSouborCislo(5, name));
  EXPECT_EQ(name, FromHostPath(file));
}

TEST_F(LineSymbolsTest, ReadingFlagsAndAcceptance) {
  Open(
      "[LINIOVAZNACKA]\nKOD=1\n[RETEZ]\n"
      "[CLANEK]\nVELIKOST=1\n[END]\n"
      "[CLANEK]\nVELIKOST=1\nLAMATZNACKU=N\nCENTROVAT=A\nLOMBOD1=1\n[END]\n"
      "[CLANEK]\nVELIKOST=0\nVZDALENOST=0\n[END]\n"
      "[END]\n[RETEZ]\nKRESLITPRVNI=N\nHARMONIKA=A\nZAKLADNIZNACKA=3\n[END]\n[END]\n"
      "[LINIOVAZNACKA]\nKOD=2\nNAZEV=bez retezu\n[END]\n"
      "[LINIOVAZNACKA]\nNAZEV=Plot s dlouhym nazvem, ktery se nevejde\nKOD=3\n"
      "NAHRADNIZNACKA=1\n[RETEZ]\nZAKLADNIZNACKA=1\n[END]\n[END]\n");
  TLiniovaZnacka* one = library->VratZnackuDleKodu(1);
  ASSERT_NE(one, nullptr);
  ASSERT_EQ(one->Chains().size(), 2u);
  // The chain read last comes first.
  EXPECT_EQ(one->Chains()[0]->Priznaky, TLinZnacka::kLamatMezeru);
  EXPECT_EQ(one->Chains()[0]->ZakladniZnacka, 3);
  const auto& links = one->Chains()[1]->Links();
  ASSERT_EQ(links.size(), 2u);  // a link without size and gap is dropped
  EXPECT_EQ(links[0]->Priznaky, 75);
  EXPECT_EQ(links[1]->Priznaky, 75 - 2 + 16 + 4096);
  EXPECT_DOUBLE_EQ(links[0]->Velikost, 10);
  EXPECT_EQ(one->Chains()[1]->Priznaky, TLinZnacka::kKreslitPrvni);
  EXPECT_EQ(library->VratZnackuDleKodu(2), nullptr);
  TLiniovaZnacka* three = library->VratZnackuDleKodu(3);
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(three->Nazev, "Plot s dlouhym nazvem, ktery s");
  EXPECT_EQ(three->NahradniZnacka, 1);
  EXPECT_EQ(library->PosledniKod, 3);
}

TEST_F(LineSymbolsTest, MissingCodeIsRememberedUntilTheLibraryGoes) {
  Open("[LINIOVAZNACKA]\nKOD=1\n[RETEZ]\n" + kDash + "[END]\n[END]\n[END]\n");
  EXPECT_EQ(library->VratZnackuDleKodu(9), nullptr);
  // The file now holds it, but the library does not read it again.
  ScratchDir::Put(file, "[LINIOVAZNACKA]\nKOD=9\n[RETEZ]\n" + kDash + "[END]\n[END]\n[END]\n");
  EXPECT_EQ(library->VratZnackuDleKodu(9), nullptr);
  library.reset(TLinioveZnacky::Create(FromHostPath(file)));
  library->SetDevice(device.get());
  EXPECT_NE(library->VratZnackuDleKodu(9), nullptr);
  // A file that cannot be opened gives no symbol.
  library.reset(TLinioveZnacky::Create(FromHostPath(dir.File("chybi.txt"))));
  EXPECT_EQ(library->VratZnackuDleKodu(1), nullptr);
}

// A stroke font of one glyph, code 65, width 10, cap 10: a move to (0, 5), a line to (10, 5),
// then the advance.
std::string GlyphFont() {
  std::string f = "PK\x08\x08";
  f.resize(128, '\0');
  const std::string header = {'+', 1, 0, 0, 65, 19, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0};
  f += header;
  f += std::string{0, 0, 10};                         // offset 0, width 10
  f += std::string{char(0x80), char(5)};              // move (0, 5)
  f += std::string{char(10 | 0x80), char(5 | 0x80)};  // line (10, 5)
  f += std::string{char(10 | 0x80), char(0)};         // move (10, 0)
  f += std::string{0, 0};                             // end
  return f;
}

TEST_F(LineSymbolsTest, GlyphLinksFromAStrokeFont) {
  ScratchDir::Put(dir.File("znak.chr"), GlyphFont());
  TLiniovaZnacka* symbol =
      Chain("[PETRKLIC]\nSOUBOR=znak.chr\nKOD=65\nVELIKOST=2\nVZDALENOST=1\n[END]\n");
  ASSERT_NE(symbol, nullptr);
  ASSERT_EQ(symbol->Chains()[0]->Links().size(), 1u);
  EXPECT_EQ(symbol->Chains()[0]->Links()[0]->Priznaky, 15);
  // k = 20 m / width 10: the bar 10 m left of the line, 20 m long; the next glyph 30 m on.
  const std::vector<Segment> expected = {{0, 10, 20, 10}, {30, 10, 50, 10}};
  EXPECT_EQ(Draw(symbol, {{0, 0}, {55, 0}}), expected);
  EXPECT_TRUE(user->Texts().empty());
  // A glyph of a name leaving the directory is only its length, with the open error.
  TLiniovaZnacka* refused =
      Chain("[PETRKLIC]\nSOUBOR=..\\znak.chr\nKOD=65\nVELIKOST=2\nVZDALENOST=1\n[END]\n");
  ASSERT_NE(refused, nullptr);
  EXPECT_TRUE(Draw(refused, {{0, 0}, {55, 0}}).empty());
  ASSERT_EQ(user->Texts().size(), 1u);
  EXPECT_NE(user->Texts()[0].find("Nelze otevřít soubor vektorového fontu"), std::string::npos);
  // A glyph code outside 1-255 drops the link.
  EXPECT_EQ(Chain("[PETRKLIC]\nSOUBOR=znak.chr\nKOD=300\nVELIKOST=2\n[END]\n"), nullptr);
}

}  // namespace
}  // namespace ulmar::test
