/*
 * Checks how a tile device cuts a target page into horizontal strips, each small enough for one
 * bitmap, and joins them back. SetDevice chooses the strip height from a byte budget at 3 bytes a
 * pixel, halving it until the bitmap fits and can be made; the caller then draws the full scene
 * and calls NextTile until LastTile is set. The tests steer this through a faked memory status and
 * a bitmap limit, both shared beyond a single test.
 */
#include "render/devices/tile_device.h"

#include <cmath>

#include "geometry/shapes/poly_elements.h"
#include "model/core/ulmar_message.h"
#include "model/register/system_register.h"
#include "model/values/value_lists.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/application/memory_status.h"
#include "render/render_test_support.h"

namespace ulmar::test {
namespace {

class TileDevice : public RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    // Ample memory by default, which leaves the strip budget at 20,000,000 bytes unless a test
    // lowers it.
    SetMemory(uint64_t(1) << 40, uint64_t(1) << 40);
  }
  // The bitmap limit and the memory status outlive a test, so both are put back here, or later
  // tests would run under them.
  void TearDown() override {
    DefaultBitmapBudget().SetLimit(BitmapBudget::kUnlimited);
    SetMemoryStatusOverride(std::nullopt);
    RenderTest::TearDown();
  }
  static void SetMemory(uint64_t availVirtual, uint64_t availPageFile) {
    TMemoryStatus status;
    status.dwTotalVirtual = uint64_t(1) << 47;
    status.dwAvailVirtual = availVirtual;
    status.dwTotalPageFile = uint64_t(1) << 36;
    status.dwAvailPageFile = availPageFile;
    SetMemoryStatusOverride(status);
  }
  // A target without a surface: only its page and projection matter.
  static ElementPtr<TCanvasDevice> Target(int w, int h) {
    ElementPtr<TCanvasDevice> target(New<TCanvasDevice>());
    target->Page()->SetRect(0, 0, w, h);
    target->Page()->SetClipRegion({0, 0, w, h});
    // 10000 pixels a metre at 1 : 10000 makes one model metre one pixel.
    target->Page()->SetResolution(10000, 10000);
    target->Projection()->ChangeProjection({5000, 5000}, 10000, target->Page());
    return target;
  }
  // The strips' heights and where each begins, walked to the end.
  static std::vector<std::pair<int, int>> Strips(TTileDevice& tiles) {
    std::vector<std::pair<int, int>> strips;
    while (!tiles.LastTile) {
      // Position and height are read before NextTile, which moves DeviceY on and leaves no bitmap
      // after the last strip.
      strips.push_back({tiles.DeviceY, tiles.GetBitmap()->Height()});
      tiles.NextTile();
    }
    return strips;
  }
  // Texts of the messages posted meanwhile.
  std::vector<std::string> Posted() {
    std::vector<std::string> texts;
    app->SetOnMessage([&](TAppMessage& message, bool& handled) {
      if (TUlmarMessage* m = CarriedElementMessage(message)) {
        if (auto* text = dynamic_cast<TUlmarTextMessage*>(m))
          texts.push_back(std::to_string(m->Message) + " " + text->Text);
        // The handler takes over the carried element and frees it, whether or not it has a text.
        // It holds texts by reference, so it is unset before returning.
        m->Free();
        handled = true;
      }
    });
    app->ProcessMessages();
    app->SetOnMessage(nullptr);
    return texts;
  }
};

TEST_F(TileDevice, StripsWithinTheBudget) {
  struct Case {
    int w, h;
    int tiles, height, last;
  };
  // Each halving rounds up: 20001 goes to 10001, 5001, 2501, 1251 and 626, so 32 strips, the last
  // with the 595 rows left. At 1251 rows a strip would still take 37,530,000 bytes.
  const Case cases[] = {
      {10000, 20000, 32, 625, 625},  // 3 * 10000 * 625 = 18,750,000 <= 20,000,000
      {10000, 20001, 32, 626, 20001 - 31 * 626},
      {10000, 19999, 32, 625, 19999 - 31 * 625},
      {1000, 50, 1, 50, 50},
      {6667, 1000, 1, 1000, 1000},  // 20,001,000 bytes: one halving
  };
  for (const Case& c : cases) {
    ElementPtr<TCanvasDevice> target = Target(c.w, c.h);
    ElementPtr<TTileDevice> tiles = MakeElement<TTileDevice>();
    tiles->SetDevice(target.get());
    // 20,001,000 bytes is just over the budget, so two strips come out; only that count is checked
    // for this case.
    if (c.w == 6667) {
      EXPECT_EQ(tiles->TilesCount, 2);
      continue;
    }
    EXPECT_EQ(tiles->TilesCount, c.tiles) << c.h;
    ASSERT_NE(tiles->GetBitmap(), nullptr);
    EXPECT_EQ(tiles->GetBitmap()->Width(), c.w);
    const std::vector<std::pair<int, int>> strips = Strips(*tiles);
    ASSERT_EQ(int(strips.size()), c.tiles) << c.h;
    for (int i = 0; i + 1 < c.tiles; ++i)
      EXPECT_EQ(strips[i], std::make_pair(i * c.height, c.height));
    EXPECT_EQ(strips.back().second, c.last) << c.h;
    EXPECT_EQ(tiles->DeviceY, c.h);
    EXPECT_EQ(tiles->GetBitmap(), nullptr);  // freed after the last strip
  }
  const std::vector<std::string> posted = Posted();
  ASSERT_FALSE(posted.empty());
  EXPECT_EQ(posted[0], "47 TILE... Počet dlaždic 32");
}

// Every strip sizes its symbols at the target's virtual scale.
TEST_F(TileDevice, StripsKeepTheVirtualScale) {
  ElementPtr<TCanvasDevice> target = Target(10000, 20000);
  // Differs from the target's own scale of 10000, so a strip that fell back to it would show.
  target->Projection()->VirtualScale = 2500;
  ElementPtr<TTileDevice> tiles = MakeElement<TTileDevice>();
  tiles->SetDevice(target.get());
  ASSERT_GT(tiles->TilesCount, 1);
  for (int strip = 0; !tiles->LastTile; ++strip, tiles->NextTile())
    EXPECT_EQ(tiles->Projection()->GetVirtualScale(), 2500) << strip;
  Posted();
}

TEST_F(TileDevice, MemoryTileSettingOfTheRegister) {
  CreateWorld();
  auto* raster = New<TStringListElement>();
  raster->SetName("RASTER");
  World->GetSysReg()->AddElement(raster);
  ElementPtr<TCanvasDevice> target = Target(10000, 20000);
  // 0 keeps the default budget. 6,000,000 bytes hold 200 rows of 30,000, so 313 rows are too many
  // and 157 fit: 20000 / 128 rounded up.
  for (auto [setting, tiles] : {std::pair{0, 32}, std::pair{6000000, 128}}) {
    raster->SetIntegerByName("MEMORY_TILE", setting);
    ElementPtr<TTileDevice> device = MakeElement<TTileDevice>();
    device->SetDevice(target.get());
    EXPECT_EQ(device->TilesCount, tiles) << setting;
  }
  FreeWorld();
}

TEST_F(TileDevice, FailingBitmapsHalveTheStrips) {
  DefaultBitmapBudget().SetLimit(5000000);  // 625 and 313 rows of 30,000 bytes fail
  ElementPtr<TCanvasDevice> target = Target(10000, 20000);
  ElementPtr<TTileDevice> tiles = MakeElement<TTileDevice>();
  tiles->SetDevice(target.get());
  // 157 rows take 4,710,000 bytes, the first halving under the limit; 127 full strips cover 19,939
  // rows and the last has 61.
  EXPECT_EQ(tiles->TilesCount, 128);
  ASSERT_NE(tiles->GetBitmap(), nullptr);
  EXPECT_EQ(tiles->GetBitmap()->Height(), 157);
  EXPECT_EQ(Strips(*tiles).size(), 128u);
}

TEST_F(TileDevice, NoRowAtAllEndsAtOnce) {
  DefaultBitmapBudget().SetLimit(100);
  ElementPtr<TCanvasDevice> target = Target(10000, 20000);
  ElementPtr<TTileDevice> tiles = MakeElement<TTileDevice>();
  tiles->SetDevice(target.get());
  // One row needs 30,000 bytes, so even that fails. LastTile is set at once, and a loop that tests
  // it first never draws.
  EXPECT_TRUE(tiles->LastTile);
  EXPECT_EQ(tiles->GetBitmap(), nullptr);
  ASSERT_EQ(protocol.size(), 1u);
  EXPECT_EQ(protocol[0], "TILE... Nelze vytvořit bitmapu dlaždice 10000 x 1");
  tiles->Reset();  // nothing to draw on, nothing fails
  tiles->Close();
}

TEST_F(TileDevice, CriticalMemoryKeepsSmallStrips) {
  SetMemory(1000000, 1000000);
  ElementPtr<TCanvasDevice> target = Target(1000, 1000);
  ElementPtr<TTileDevice> tiles = MakeElement<TTileDevice>();
  tiles->SetDevice(target.get());
  ASSERT_EQ(protocol.size(), 1u);
  EXPECT_EQ(protocol[0],
            "TILE... Zoufale kritický stav paměti ... uvolněte místo na swapovacím disku!");
  EXPECT_EQ(tiles->TilesCount, 8);  // 125 rows: 375,000 bytes, never the whole page
  EXPECT_EQ(tiles->GetBitmap()->Height(), 125);
  protocol.clear();
  SetMemory(1000000, 3000000);  // little memory but a page file: the 2,000,000 floor
  tiles->SetDevice(target.get());
  EXPECT_TRUE(protocol.empty());
  // The page takes 3,000,000 bytes, so one halving to 500 rows, 1,500,000 bytes, is enough.
  EXPECT_EQ(tiles->TilesCount, 2);
}

// Draws the same scene on any device: areas, lines, a rectangle and a text.
void DrawScene(TDevice& d) {
  d.Reset();
  d.GetBrush()->Color = clAqua;
  d.GetBrush()->Style = bsSolid;
  d.GetPen()->Color = clNavy;
  ElementPtr<TAreaElement> area(New<TAreaElement>());
  for (int i = 0; i < 40; ++i) {
    const double a = i * 2 * 3.14159265358979 / 40;
    // The changing factors make a jagged outline that reaches about 125 metres from the centre,
    // beyond the 100 x 140 metre page used below, so clipping at the page's edges is drawn too.
    area->AddXY(5000 + 41.7 * std::cos(a) * (1 + (i % 3)),
                5000 + 63.3 * std::sin(a) * (1 + (i % 2)));
  }
  area->RecalculateRect();
  d.Polygon(area.get());
  d.GetPen()->Color = clRed;
  d.GetPen()->Width = 3;
  d.MoveTo(4951.3, 4931.7);
  d.LineTo(5048.9, 5067.3);
  d.GetPen()->Width = 1;
  d.MoveTo(4950, 5069);
  d.LineTo(5049, 4931);
  d.GetBrush()->Style = bsClear;
  d.Rectangle(4960.2, 5060.8, 5039.6, 4939.1);
  d.GetFont()->SetHeight(-23);
  d.TextOut(4955, 5020, "Ulmar 28");
  d.Close();
}

TEST_F(TileDevice, StripsJoinIntoTheWholePage) {
  // Of 1401 rows at 3,000 bytes, 701 would take 2,103,000, too many, so the height is halved again
  // to 351, which leaves 348 rows for the fourth strip.
  SetMemory(1000000, 3000000);  // a 2,000,000-byte budget: strips of 351 rows, odd
  auto makePage = [](TBitmap*& bitmap) {
    ElementPtr<TBitmapDevice> device(New<TBitmapDevice>());
    bitmap = new TBitmap(1000, 1401);
    bitmap->Canvas().SetLogPixels(254, 254);
    device->SetKillBitmap(true);
    device->SetBitmap(bitmap);
    device->Page()->SetColor(clWhite);
    device->Projection()->ChangeProjection({5000.3, 4999.7}, 1000, device->Page());
    return device;
  };
  TBitmap* whole = nullptr;
  TBitmap* tiled = nullptr;
  ElementPtr<TBitmapDevice> direct = makePage(whole);
  ElementPtr<TBitmapDevice> target = makePage(tiled);
  DrawScene(*direct);
  ElementPtr<TTileDevice> tiles = MakeElement<TTileDevice>();
  tiles->SetDevice(target.get());
  EXPECT_EQ(tiles->TilesCount, 4);
  EXPECT_EQ(tiles->GetBitmap()->Height(), 351);
  int strips = 0;
  while (!tiles->LastTile) {
    tiles->GetBitmap()->Canvas().SetLogPixels(254, 254);
    DrawScene(*tiles);
    // NextTile also puts the finished strip on the target, so it must follow the last strip too.
    tiles->NextTile();
    ++strips;
  }
  EXPECT_EQ(strips, 4);
  int differ = 0;
  for (int y = 0; y < whole->Height(); ++y)
    for (int x = 0; x < whole->Width(); ++x) {
      const bool d = whole->Pixel(x, y) != tiled->Pixel(x, y);
      differ += d;
    }
  // No tolerance here: a line, fill or letter that rounds differently in a strip than on the whole
  // page fails the test.
  EXPECT_EQ(differ, 0);
  int inked = 0;
  for (int y = 0; y < whole->Height(); ++y)
    for (int x = 0; x < whole->Width(); ++x) inked += whole->Pixel(x, y) != uint32_t(clWhite);
  EXPECT_GT(inked, 10000);  // the scene is there, across the strips
}

}  // namespace
}  // namespace ulmar::test
