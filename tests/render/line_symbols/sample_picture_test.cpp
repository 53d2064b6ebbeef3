// The sample symbol libraries drawn on a bitmap, every pixel against the pixels the hatch and
// line-symbol rules give.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "geometry/shapes/poly_elements.h"
#include "platform/files/paths.h"
#include "render/colors/color_code.h"
#include "render/devices/bitmap_device.h"
#include "render/hatches/hatch_symbols.h"
#include "render/line_symbols/line_symbols.h"
#include "render/render_test_support.h"

namespace ulmar::test {
namespace {

constexpr int kWidth = 80, kHeight = 60;

// 1:1000 at 0.1 m per pixel: a map millimetre is 10 pixels; pixel (0, 0) is model (0, 6).
class SamplePictureTest : public RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    device.reset(New<TBitmapDevice>());
    device->SetKillBitmap(true);
    device->SetBitmap(new TBitmap(kWidth, kHeight));
    device->Projection()->VirtualScale = 1000;
    device->Projection()->ChangeProjection({4, 3}, 0.1 * device->Page()->GetHRes(), device->Page());
    device->Page()->SetColor(clWhite);
    device->Reset();
    device->GetPen()->Color = clBlack;
    hatches.reset(TPlosneZnacky::Create(Sample("Srafy.txt")));
    hatches->SetDevice(device.get());
    lines.reset(TLinioveZnacky::Create(Sample("linzn.txt")));
    lines->SetDevice(device.get());
  }
  void TearDown() override {
    lines.reset();
    hatches.reset();
    device.reset();
    RenderTest::TearDown();
  }
  static std::string Sample(const std::string& name) {
    return FromHostPath(std::string(ULMAR_SAMPLES) + "/" + name);
  }
  // The rectangle of pixels (10, 10) to (50, 40) hatched with the symbol.
  void Hatch(int32_t code) {
    ElementPtr<TAreaElement> area(New<TAreaElement>());
    for (auto [x, y] : std::vector<std::pair<double, double>>{{1, 5}, {5, 5}, {5, 2}, {1, 2}})
      area->AddXY(x, y);
    area->RecalculateRect();
    TPlosnaZnacka* symbol = hatches->VratZnackuDleKodu(code);
    ASSERT_NE(symbol, nullptr) << code;
    std::vector<TPoint> points;
    std::vector<int32_t> counts;
    int32_t bytes = 0, rings = 0;
    device->PrepareForPolyPolygon(area.get(), points, counts, bytes, rings);
    symbol->VyplnPlochu(device.get(), points, counts, rings);
  }
  // Every pixel that differs from the expected colour (white where none is given).
  std::vector<std::string> Differences(const std::map<std::pair<int, int>, TColor>& expected) {
    std::vector<std::string> out;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const auto it = expected.find({x, y});
        const TColor want = it == expected.end() ? clWhite : it->second;
        const TColor got = static_cast<TColor>(device->GetBitmap()->Pixel(x, y));
        if (got != want)
          out.push_back("(" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                        std::to_string(got) + " instead of " + std::to_string(want));
        if (out.size() > 20) return out;
      }
    return out;
  }

  ElementPtr<TBitmapDevice> device;
  ElementPtr<TPlosneZnacky> hatches;
  ElementPtr<TLinioveZnacky> lines;
};

TEST_F(SamplePictureTest, ForestHatchAndCompartmentBorder) {
  Hatch(1001);
  auto poly = MakeShape<TPolyLineElement>({{0.5, 0.5}, {7.5, 0.5}});
  TLiniovaZnacka* border = lines->VratZnackuDleKodu(1001);
  ASSERT_NE(border, nullptr);
  border->ZobrazLinii(device.get(), clRed, poly.get(), false, {});
  std::map<std::pair<int, int>, TColor> expected;
  // 0.1 mm green lines 0.9 mm apart, from the rectangle's last row up.
  for (int y = 10; y <= 40; ++y)
    for (int x = 10; x <= 50; ++x)
      if ((40 - y) % 10 == 0) expected[{x, y}] = DejBarvicku(2);
  // A 4 mm dash and a 0.5 mm dot, 1 mm gaps, in black, from pixel 5 on row 55 to pixel 75.
  for (int x = 5; x < 75; ++x) {
    const int t = (x - 5) % 65;
    if (t < 40 || (t >= 50 && t < 55)) expected[{x, 55}] = DejBarvicku(13);
  }
  EXPECT_EQ(Differences(expected), std::vector<std::string>());
}

TEST_F(SamplePictureTest, WaterBackgroundUnderItsStripes) {
  Hatch(1005);
  std::map<std::pair<int, int>, TColor> expected;
  // The background fills the ring without its right and bottom edges; the stripes, every
  // 0.5 mm, cover whole rows of the ring, the rows of its flat edges among them.
  for (int y = 10; y < 40; ++y)
    for (int x = 10; x < 50; ++x) expected[{x, y}] = DejBarvicku(10);
  for (int y = 10; y <= 40; y += 5)
    for (int x = 10; x <= 50; ++x) expected[{x, y}] = DejBarvicku(8);
  EXPECT_EQ(Differences(expected), std::vector<std::string>());
}

TEST_F(SamplePictureTest, FenceAndRoad) {
  // The fence: a plain one-pixel line and 1 mm ticks left of it every 3 mm.
  auto fence = MakeShape<TPolyLineElement>({{0.5, 3}, {7.5, 3}});
  TLiniovaZnacka* symbol = lines->VratZnackuDleKodu(1002);
  ASSERT_NE(symbol, nullptr);
  symbol->ZobrazLinii(device.get(), clRed, fence.get(), false, {});
  std::map<std::pair<int, int>, TColor> expected;
  const TColor black = DejBarvicku(13);
  for (int x = 5; x < 75; ++x) expected[{x, 30}] = black;
  for (int x = 5; x < 75; x += 30)
    for (int y = 21; y <= 30; ++y) expected[{x, y}] = black;
  // The road: 2 mm dashes 0.5 mm to either side.
  auto road = MakeShape<TPolyLineElement>({{0.5, 1}, {7.5, 1}});
  TLiniovaZnacka* way = lines->VratZnackuDleKodu(1004);
  ASSERT_NE(way, nullptr);
  way->ZobrazLinii(device.get(), clRed, road.get(), false, {});
  for (int row : {45, 55})
    for (int x = 5; x < 75; ++x)
      if ((x - 5) % 30 < 20) expected[{x, row}] = black;
  EXPECT_EQ(Differences(expected), std::vector<std::string>());
}

}  // namespace
}  // namespace ulmar::test
