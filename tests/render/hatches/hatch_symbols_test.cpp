#include "render/hatches/hatch_symbols.h"

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas/recording_canvas.h"
#include "render/colors/color_code.h"
#include "render/devices/device.h"
#include "render/page/projection.h"
#include "render/render_test_support.h"

namespace ulmar::test {

// Keeps every pixel a pen stroke covers, by pen colour; a stroke leaves out its last pixel.
class THatchPixelDevice : public TDevice {
  ULMAR_CLASS(THatchPixelDevice, TDevice)

  std::map<TColor, std::set<std::pair<int, int>>> pixels;
  TPen pen;
  TPoint at;
  TCanvas* canvas = nullptr;  // gives the clip rectangle when set
  TPen* GetPen() override { return &pen; }
  TCanvas* GetHandle() override {
    if (!canvas) return TDevice::GetHandle();
    return canvas;
  }
  void SetPen(const TPen& p) override { pen = p; }
  void MoveToDevice(int32_t x, int32_t y) override { at = {x, y}; }
  void LineToDevice(int32_t x, int32_t y) override {
    const int dx = x > at.X ? 1 : x < at.X ? -1 : 0, dy = y > at.Y ? 1 : y < at.Y ? -1 : 0;
    ASSERT_TRUE(dx == 0 || dy == 0) << "hatch strokes run along rows or columns";
    for (TPoint p = at; !(p == TPoint{x, y}); p = {p.X + dx, p.Y + dy})
      pixels[pen.Color].insert({p.X, p.Y});
    at = {x, y};
  }
};
ULMAR_DEFINE_CLASS(THatchPixelDevice, "hatch_symbols_test")

namespace {

using Pixels = std::set<std::pair<int, int>>;
constexpr TColor kEdgeColor = clFuchsia;

// 10 pixels per map millimetre: 1:1000, 0.1 m per pixel.
class HatchTest : public RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    device.reset(New<THatchPixelDevice>());
    device->Projection()->VirtualScale = 1000;
    device->Projection()->kx = device->Projection()->ky = 0.1;
    file = dir.File("Srafy.txt");
  }
  void TearDown() override {
    library.reset();
    device.reset();
    RenderTest::TearDown();
  }
  void Open(const std::string& text) {
    ScratchDir::Put(file, text);
    library.reset(TPlosneZnacky::Create(file));
    library->SetDevice(device.get());
  }
  // Fills the rings with symbol 1001 of a layer at `angle` and returns its hatch pixels.
  Pixels Fill(const std::string& layer, const std::vector<std::vector<TPoint>>& rings) {
    Open("[PLOSNAZNACKA]\nKOD=1001\nPODKLAD=-1\n[VRSTVASRAF]\n" + layer + "[END]\n[END]\n");
    TPlosnaZnacka* symbol = library->VratZnackuDleKodu(1001);
    EXPECT_NE(symbol, nullptr);
    if (!symbol) return {};
    std::vector<TPoint> points;
    std::vector<int32_t> counts;
    for (const auto& r : rings) {
      points.insert(points.end(), r.begin(), r.end());
      counts.push_back(static_cast<int32_t>(r.size()));
    }
    device->pixels.clear();
    device->pen.Color = kEdgeColor;
    symbol->VyplnPlochu(device.get(), points, counts, static_cast<int32_t>(counts.size()));
    return device->pixels[DejBarvicku(4)];
  }

  ScratchDir dir;
  std::string file;
  ElementPtr<THatchPixelDevice> device;
  ElementPtr<TPlosneZnacky> library;
};

const std::vector<TPoint> kRect = {{10, 10}, {50, 10}, {50, 40}, {10, 40}};
const std::vector<TPoint> kL = {{10, 10}, {50, 10}, {50, 25}, {30, 25}, {30, 40}, {10, 40}};

bool InL(int x, int y) { return y >= 10 && y <= 40 && x >= 10 && (y <= 24 ? x <= 50 : x <= 30); }

// Every pixel of the area for which `on` holds.
Pixels Expected(bool (*inside)(int, int), const std::function<bool(int, int)>& on) {
  Pixels p;
  for (int y = -100; y <= 100; ++y)
    for (int x = -100; x <= 100; ++x)
      if (inside(x, y) && on(x, y)) p.insert({x, y});
  return p;
}

int Mod(int v, int m) { return ((v % m) + m) % m; }

TEST_F(HatchTest, StraightStripesOnRectangleAndL) {
  // 0.3 mm lines, 0.5 mm apart: 3 rows drawn, 5 left, from the top row 40 down.
  const std::string hatch = "[SRAFA]\nBARVA=4\nSIRKA=0.3\nVZDALENOST=0.5\n[END]\n";
  auto inRect = [](int x, int y) { return x >= 10 && x <= 50 && y >= 10 && y <= 40; };
  const Pixels rows = Fill("UHEL=0\n" + hatch, {kRect});
  EXPECT_EQ(rows, Expected(+inRect, [](int, int y) { return (40 - y) % 8 < 3; }));
  std::set<int> stripes;
  for (auto [x, y] : rows) stripes.insert((40 - y) / 8);
  EXPECT_EQ(stripes.size(), 4u);
  // The edges along a row are drawn as they are met, in the pen's colour of that moment.
  Pixels edges;
  for (int x = 10; x < 50; ++x) edges.insert({x, 10});
  for (int x = 11; x <= 50; ++x) edges.insert({x, 40});
  EXPECT_EQ(device->pixels[kEdgeColor], edges);

  const Pixels columns = Fill("UHEL=90\n" + hatch, {kRect});
  EXPECT_EQ(columns, Expected(+inRect, [](int x, int) { return (50 - x) % 8 < 3; }));

  // The L's inner corner passes the boundary on monotonically: each row is counted once.
  EXPECT_EQ(Fill("UHEL=180\n" + hatch, {kL}),
            Expected(InL, [](int, int y) { return (40 - y) % 8 < 3; }));
  // By columns the row 25 edge bounds the columns 31 to 50 and is part of them.
  EXPECT_EQ(Fill("UHEL=-90\n" + hatch, {kL}),
            Expected(
                +[](int x, int y) { return InL(x, y) || (y == 25 && x > 30 && x <= 50); },
                [](int x, int) { return (50 - x) % 8 < 3; }));
}

TEST_F(HatchTest, VertexRulesAndHoles) {
  const std::string solid = "UHEL=0\n[SRAFA]\nBARVA=4\nSIRKA=0.1\nVZDALENOST=0\n[END]\n";
  // A notch whose bottom vertex (30, 30) is a local extreme: counted twice on its row.
  const Pixels notch = Fill(solid, {{{10, 10}, {30, 30}, {50, 10}, {50, 40}, {10, 40}}});
  EXPECT_EQ(notch, Expected(
                       +[](int x, int y) {
                         if (y < 10 || y > 40 || x < 10 || x > 50) return false;
                         return y >= 30 || x <= y || x >= 60 - y;
                       },
                       [](int, int) { return true; }));
  // A hole: rows through it get two spans.
  const Pixels holed = Fill(solid, {kRect, {{20, 20}, {20, 30}, {40, 30}, {40, 20}}});
  EXPECT_EQ(holed, Expected(
                       +[](int x, int y) {
                         if (y < 10 || y > 40 || x < 10 || x > 50) return false;
                         return !(y >= 20 && y <= 30 && x > 20 && x < 40);
                       },
                       [](int, int) { return true; }));
}

TEST_F(HatchTest, DashesLineUpOnAbsoluteX) {
  // A parallelogram across x = 0, so every row starts elsewhere and on both sides of 0.
  const std::vector<TPoint> slanted = {{-40, 10}, {40, 10}, {60, 30}, {-20, 30}};
  const std::string solid = "UHEL=0\n[SRAFA]\nBARVA=4\nSIRKA=0.1\nVZDALENOST=0\n";
  const Pixels whole = Fill(solid + "[END]\n", {slanted});
  ASSERT_FALSE(whole.empty());
  // D1 10, dash 20, D2 5 pixels: a dash covers x mod 35 from 10 to 30.
  const Pixels dashed = Fill(solid + "D1=1\nDELKAVZORU=2\nD2=0.5\n[END]\n", {slanted});
  Pixels expected;
  for (auto [x, y] : whole)
    if (Mod(x, 35) >= 10 && Mod(x, 35) <= 30) expected.insert({x, y});
  EXPECT_EQ(dashed, expected);
  // A pattern without gaps is no dash pattern.
  EXPECT_EQ(Fill(solid + "D1=0\nDELKAVZORU=2\nD2=0\n[END]\n", {slanted}), whole);
}

TEST_F(HatchTest, DiagonalsRunOnAcrossParts) {
  // 0.2 mm lines 0.4 mm apart: 2 px * 1.414 -> 3 - 1 = 2, 4 px * 1.414 -> 6 + 1 = 7; a run
  // covers phases 0..2 of the period 9.
  const std::string hatch = "[SRAFA]\nBARVA=4\nSIRKA=0.2\nVZDALENOST=0.4\n[END]\n";
  const std::vector<TPoint> low = {{60, 70}, {90, 70}, {90, 95}, {60, 95}};
  auto inParts = [](int x, int y) {
    return InL(x, y) || (x >= 60 && x <= 90 && y >= 70 && y <= 95);
  };
  // Direction 1 moves the pattern one pixel left per row upward: x - y is constant.
  EXPECT_EQ(Fill("UHEL=45\n" + hatch, {kL, low}),
            Expected(+inParts, [](int x, int y) { return Mod(x - y, 9) <= 2; }));
  EXPECT_EQ(Fill("UHEL=-45\n" + hatch, {kL}),
            Expected(InL, [](int x, int y) { return Mod(x - y, 9) <= 2; }));
  EXPECT_EQ(Fill("UHEL=135\n" + hatch, {kL, low}),
            Expected(+inParts, [](int x, int y) { return Mod(x + y, 9) <= 2; }));
  // Rows far beyond 15,000 and below 0 follow the same lines.
  const std::vector<TPoint> far = {{10, 40000}, {40, 40000}, {40, 40020}, {10, 40020}};
  const Pixels deep =
      Fill("UHEL=45\n" + hatch, {far, {{-30, -50}, {-5, -50}, {-5, -30}, {-30, -30}}});
  Pixels expected;
  for (int y = 40000; y <= 40020; ++y)
    for (int x = 10; x <= 40; ++x)
      if (Mod(x - y, 9) <= 2) expected.insert({x, y});
  for (int y = -50; y <= -30; ++y)
    for (int x = -30; x <= -5; ++x)
      if (Mod(x - y, 9) <= 2) expected.insert({x, y});
  Pixels got;
  for (auto p : deep) got.insert(p);
  EXPECT_EQ(got.size(), expected.size());
  EXPECT_EQ(got, expected);
}

TEST_F(HatchTest, EveryLayerDrawsTheEdgesAlongItsRowsWithThePenOfTheCall) {
  // The layer at 90 degrees is read last and filled first; the row layer's flat edges
  // would take its maroon otherwise.
  Fill(
      "UHEL=0\n[SRAFA]\nBARVA=4\nSIRKA=0.3\nVZDALENOST=0.5\n[END]\n[END]\n"
      "[VRSTVASRAF]\nUHEL=90\n[SRAFA]\nBARVA=1\nSIRKA=0.2\nVZDALENOST=0.5\n[END]\n",
      {kRect});
  Pixels edges;
  for (int x = 10; x < 50; ++x) edges.insert({x, 10});
  for (int x = 11; x <= 50; ++x) edges.insert({x, 40});
  for (int y = 11; y <= 40; ++y) edges.insert({10, y});  // the columns' edges along a column
  for (int y = 10; y < 40; ++y) edges.insert({50, y});
  EXPECT_EQ(device->pixels[kEdgeColor], edges);
}

// An area reaching far beyond the canvas is filled only on the rows and columns of the
// clip rectangle, with the same pixels there as the whole fill.
TEST_F(HatchTest, OnlyTheRowsAndColumnsOfTheClipAreFilled) {
  const std::vector<TPoint> tall = {{-100, -2000}, {200, -2000}, {60, 3000}, {10, 3000}};
  RecordingCanvas canvas({100, 80});
  canvas.SetClipRect({5, 20, 90, 70});
  const TRect clip = canvas.ClipRect();
  for (const std::string& layer :
       {std::string("UHEL=0\n[SRAFA]\nBARVA=4\nSIRKA=0.3\nVZDALENOST=0.5\n[END]\n"),
        std::string("UHEL=90\n[SRAFA]\nBARVA=4\nSIRKA=0.3\nVZDALENOST=0.5\n[END]\n"),
        std::string("UHEL=0\n[SRAFA]\nBARVA=4\nSIRKA=0.1\nD1=1\nDELKAVZORU=2\nD2=0.5\n[END]\n"),
        std::string("UHEL=45\n[SRAFA]\nBARVA=4\nSIRKA=0.2\nVZDALENOST=0.4\n[END]\n")}) {
    device->canvas = nullptr;
    Pixels whole;
    for (auto p : Fill(layer, {tall}))
      if (clip.Contains(p.first, p.second)) whole.insert(p);
    ASSERT_FALSE(whole.empty()) << layer;
    device->canvas = &canvas;
    Pixels clipped = Fill(layer, {tall});
    // A stroke may end on the pixel beside the clip, which the canvas leaves out.
    const TRect beside{clip.Left - 1, clip.Top - 1, clip.Right + 1, clip.Bottom + 1};
    Pixels inside;
    for (auto p : clipped) {
      EXPECT_TRUE(beside.Contains(p.first, p.second)) << layer << p.first << "," << p.second;
      if (clip.Contains(p.first, p.second)) inside.insert(p);
    }
    EXPECT_EQ(inside, whole) << layer;
  }
}

// A surface that keeps vectors, logging the lines the fill lays on it.
class VectorSurface : public RecordingCanvas {
public:
  struct Laid {
    size_t lines;
    double width;
    TColor color;
    friend bool operator==(const Laid&, const Laid&) = default;
  };
  using RecordingCanvas::RecordingCanvas;
  bool KeepsVectors() const override { return true; }
  void ClippedLines(std::span<const TPoint>, std::span<const int>,
                    std::span<const TVectorLine> lines, double width, TColor color) override {
    laid.push_back({lines.size(), width, color});
  }
  std::vector<Laid> laid;
};

// Bands of one width and colour go to such a surface at once: one clip by the rings and one
// stroke for the area; bands that differ go apart, in their order.
TEST_F(HatchTest, BandsOfOneWidthAndColourAreLaidTogether) {
  VectorSurface surface({100, 80});
  device->canvas = &surface;
  const std::string green = "[SRAFA]\nBARVA=4\nSIRKA=0.3\nVZDALENOST=0.5\n[END]\n";
  Fill("UHEL=0\n" + green, {kRect});
  using Laid = VectorSurface::Laid;
  EXPECT_EQ(surface.laid, (std::vector<Laid>{{4, 3, DejBarvicku(4)}}));
  surface.laid.clear();
  Fill("UHEL=0\n" + green + "[SRAFA]\nBARVA=1\nSIRKA=0.3\nVZDALENOST=0.5\n[END]\n", {kRect});
  const Laid one_green{1, 3, DejBarvicku(4)}, one_other{1, 3, DejBarvicku(1)};
  // The hatch read last heads the ring.
  EXPECT_EQ(surface.laid, (std::vector<Laid>{one_other, one_green, one_other, one_green}));
}

TEST_F(HatchTest, ReadingSymbols) {
  Open(
      "[PLOSNAZNACKA]\nKOD=1001\nNAZEV=Smrk ztepily s velmi dlouhym jmenem navic\nPODKLAD=4\n"
      "[VRSTVASRAF]\nUHEL=0\n[SRAFA]\nBARVA=4\nSIRKA=0.1\nVZDALENOST=0.2\n[END]\n"
      "[SRAFA]\nBARVA=4\nSIRKA=0.05\n[END]\n[SRAFA]\nBARVA=4\nSIRKA=0\n[END]\n[END]\n[END]\n"
      "[PLOSNAZNACKA]\nKOD=1002\n[END]\n"
      "[PLOSNAZNACKA]\nKOD=1003\nPODKLAD=-1\n[VRSTVASRAF]\nUHEL=45\n"
      "[SRAFA]\nBARVA=2\nSIRKA=0.1\nVZDALENOST=0.1\n[END]\n"
      "[SRAFA]\nBARVA=-1\nSIRKA=0.3\nD1=1\nDELKAVZORU=2\n[END]\n[END]\n[END]\n");
  std::vector<std::string> codes = {"x"};
  library->VratListKodu(codes);
  EXPECT_EQ(codes, (std::vector<std::string>{"1001", "1002", "1003"}));
  EXPECT_EQ(library->ElementsCount(), 0);

  TPlosnaZnacka* a = library->VratZnackuDleKodu(1001);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Nazev, "Smrk ztepily s velmi dlouhym j");
  EXPECT_EQ(a->Color, 4);
  EXPECT_TRUE(a->JeStatus(TPlosnaZnacka::kOnlyBackground));  // all hatches in the background's
  ASSERT_NE(a->Layers(), nullptr);
  EXPECT_EQ(a->Layers()->Count, 2);        // a hatch of width 0 is dropped
  EXPECT_EQ(a->Layers()->Head->Width, 1);  // half a pixel is still one
  EXPECT_EQ(a->Layers()->Head->Spacing, 0);
  EXPECT_EQ(a->Layers()->Head->Next->Spacing, 2);

  EXPECT_EQ(library->VratZnackuDleKodu(1002), nullptr);  // neither a layer nor a base code
  TPlosnaZnacka* c = library->VratZnackuDleKodu(1003);
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->JeStatus(TPlosnaZnacka::kOnlyBackground));
  // The hatch written last comes first; the ring closes on it.
  const TSrafa* head = c->Layers()->Head;
  EXPECT_EQ(c->Layers()->Direction, 1);
  EXPECT_TRUE(head->UseExternalColor);
  EXPECT_EQ(head->Width, 3);    // 3 px * 1.414 -> 4, less 1
  EXPECT_EQ(head->Spacing, 2);  // 0 becomes 1 after the turn, and 1 more
  EXPECT_TRUE(head->Dashed);
  EXPECT_EQ(head->Period, 30);
  EXPECT_EQ(head->Next->Color, 2);
  EXPECT_EQ(head->Next->Next, head);
  EXPECT_EQ(library->VratZnackuDleKodu(1001), a);
  EXPECT_EQ(library->ElementsCount(), 2);

  // A code the file lacks is remembered: the file is not read for it again.
  EXPECT_EQ(library->VratZnackuDleKodu(1004), nullptr);
  ScratchDir::Put(file, "[PLOSNAZNACKA]\nKOD=1004\nZAKLADNIZNACKA=5\n[END]\n");
  EXPECT_EQ(library->VratZnackuDleKodu(1004), nullptr);
  library->NastavNabidku();  // freeing the symbols forgets the missing codes too
  EXPECT_EQ(library->ElementsCount(), 0);
  ASSERT_NE(library->VratZnackuDleKodu(1004), nullptr);
  EXPECT_EQ(library->VratZnackuDleKodu(1004)->BaseCode, 5);

  // Every symbol at once; an unreadable file gives nothing.
  library->ZrusNabidku();
  Open(
      "[PLOSNAZNACKA]\nKOD=7\nZAKLADNIZNACKA=5\n[END]\n[PLOSNAZNACKA]\nKOD=8\n[END]\n"
      "[PLOSNAZNACKA]\nKOD=9\nZAKLADNIZNACKA=1\n");
  library->PridejVsechnyZnacky();
  ASSERT_EQ(library->ElementsCount(), 2);
  EXPECT_EQ(dynamic_cast<TPlosnaZnacka*>(library->Get(1))->Kod, 9);  // no [END]: the file's end
  library.reset(TPlosneZnacky::Create(dir.File("missing.txt")));
  EXPECT_EQ(library->VratZnackuDleKodu(1001), nullptr);
  library->VratListKodu(codes);
  EXPECT_TRUE(codes.empty());
}

}  // namespace
}  // namespace ulmar::test
