#include "render/symbols/point_symbols.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "geometry/plane/angles.h"
#include "platform/files/paths.h"
#include "render/devices/bitmap_device.h"
#include "render/devices/device.h"
#include "render/render_test_support.h"
#include "render/symbols/library_names.h"

namespace ulmar::test {

class TSymbolLogDevice : public TDevice {
  ULMAR_CLASS(TSymbolLogDevice, TDevice)

  std::vector<TDoubleCoord> lines;  // the ends of every LineTo
  TPen pen;
  TPen* GetPen() override { return &pen; }
  void LineTo(double x, double y) override { lines.push_back({x, y}); }
};
ULMAR_DEFINE_CLASS(TSymbolLogDevice, "point_symbols_test")

namespace {

// A symbol font with one glyph of the code: a bar from (0, 0) up to (0, 10); cap 10.
std::string SymbolFont(uint8_t code) {
  std::string f = "PK\x08\x08";
  f.resize(128, '\0');
  const std::string header = {'+', 1, 0, 0, static_cast<char>(code), 19, 0, 0, 10, 0, 0, 0,
                              0,   0, 0, 0};
  f += header;
  f += std::string{0, 0, 4};  // offset 0, width 4
  // Every command but the end marks bit 7 of its first byte, as the files do.
  f += std::string{char(0x80), 0, char(0x80), char(10 | 0x80)};  // move (0, 0), line (0, 10)
  f += std::string{char(4 | 0x80), 0, 0, 0};                     // advance, end
  return f;
}

class PointSymbolsTest : public RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    directory = FromHostPath(dir.Path().string());
    device.reset(New<TSymbolLogDevice>());
  }
  void TearDown() override {
    symbols.reset();
    device.reset();
    RenderTest::TearDown();
  }
  void Open(const std::string& list) {
    ScratchDir::Put(dir.File("Fonty.txt"), list);
    symbols.reset(New<TFenraSymbols>());
    symbols->Load(directory);
    symbols->SetDevice(device.get());
  }

  ScratchDir dir;
  std::string directory;
  ElementPtr<TSymbolLogDevice> device;
  ElementPtr<TFenraSymbols> symbols;
};

// The sample's filled circle (glyph 10 of "Znacky.CHR", an outline hatched by strokes) is a
// disc at any size; the plain circle (glyph 1) stays a ring.
TEST_F(PointSymbolsTest, FilledCircleIsFilledAtLargeSizes) {
  ElementPtr<TBitmapDevice> bitmap(New<TBitmapDevice>());
  bitmap->SetKillBitmap(true);
  bitmap->SetBitmap(new TBitmap(200, 200));
  bitmap->Page()->SetColor(clWhite);
  bitmap->Projection()->SetModelView({0, 0, 200, 200});
  bitmap->Projection()->VirtualScale = 40000;  // 5 mm is 200 m: the glyph is 100 pixels
  symbols.reset(New<TFenraSymbols>());
  symbols->Load(FromHostPath(ULMAR_SAMPLES));
  symbols->SetDevice(bitmap.get());
  for (auto [code, filled] : {std::pair{1010, true}, {1001, false}}) {
    bitmap->Reset();
    symbols->PaintSymbol(100, 100, 0, clBlue, code);
    // The glyph's box, and the pixels well inside it.
    int x0 = 200, x1 = -1, y0 = 200, y1 = -1;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        if (bitmap->GetBitmap()->Pixel(x, y) == clBlue)
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    ASSERT_GT(x1 - x0, 30) << code;
    const double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0, r = (x1 - x0) / 2.0;
    int inside = 0, blue = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (std::hypot(x - cx, y - cy) < 0.6 * r) {
          ++inside;
          blue += bitmap->GetBitmap()->Pixel(x, y) == clBlue;
        }
    if (filled)
      EXPECT_EQ(blue, inside) << code;
    else
      EXPECT_EQ(blue, 0) << code;
  }
}

TEST_F(PointSymbolsTest, FontList) {
  Open(
      "3 Sym.chr M 2.5 0.18\r\n\r\n4 Nula.chr d 0 0.1\n12 Dvanact.chr x 1 0.3\n"
      "0 Zadny.chr S 1 1\n5 Body.chr s 8 0.2\n");
  ASSERT_EQ(symbols->ElementsCount(), 3);
  TBGIFontFile* e = symbols->GetFileCode(3);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->GetName(), "Sym.chr");
  EXPECT_EQ(e->SizeMode, 2);
  EXPECT_DOUBLE_EQ(e->Height, 2.5);
  EXPECT_NEAR(e->PenWidth, 0.18, 1e-9);
  EXPECT_EQ(symbols->GetFileCode(4), nullptr);  // height 0
  EXPECT_EQ(symbols->GetFileCode(12)->SizeMode, 0);
  EXPECT_EQ(symbols->GetFileCode(5)->SizeMode, 0);
  EXPECT_EQ(symbols->GetFileCode(0), nullptr);
}

TEST_F(PointSymbolsTest, CodeSplitAndDrawing) {
  ScratchDir::Put(dir.File("Dvanact.chr"), SymbolFont(34));
  Open("12 Dvanact.chr D 5 0.25\n");
  device->Projection()->VirtualScale = 1000;
  symbols->PaintSymbol(100, 50, 0, clRed, 12034);
  // Mode 1 (metres): 5 m of symbol over a cap of 10 units.
  ASSERT_EQ(device->lines.size(), 1u);
  EXPECT_NEAR(device->lines[0].X, 100, 1e-12);
  EXPECT_NEAR(device->lines[0].Y, 55, 1e-12);
  EXPECT_EQ(device->pen.Color, clRed);
  symbols->PaintSymbol(0, 0, kPi / 2, clRed, 12034);  // a quarter turn counter-clockwise
  ASSERT_EQ(device->lines.size(), 2u);
  EXPECT_NEAR(device->lines[1].X, -5, 1e-12);
  EXPECT_NEAR(device->lines[1].Y, 0, 1e-12);
  symbols->PaintSymbol(0, 0, 0, clRed, 12035);  // a glyph the font lacks
  symbols->PaintSymbol(0, 0, 0, clRed, 999);    // entry 0 is never listed
  symbols->PaintSymbol(0, 0, 0, clRed, 13034);
  EXPECT_EQ(device->lines.size(), 2u);
}

TEST_F(PointSymbolsTest, FontFileIsReadOnce) {
  ScratchDir::Put(dir.File("Dvanact.chr"), SymbolFont(34));
  Open("12 Dvanact.chr D 5 0.25\n");
  symbols->PaintSymbol(0, 0, 0, clBlack, 12034);
  std::filesystem::remove(dir.File("Dvanact.chr"));
  symbols->PaintSymbol(0, 0, 0, clBlack, 12034);
  EXPECT_EQ(device->lines.size(), 2u);
  EXPECT_TRUE(user->Texts().empty());
}

TEST_F(PointSymbolsTest, BadFontFiles) {
  std::string unsigned_font = SymbolFont(34);
  unsigned_font[0] = 'X';
  ScratchDir::Put(dir.File("Bez.chr"), unsigned_font);
  Open("1 Bez.chr D 5 0.25\n2 Chybi.chr D 5 0.25\n3 ..\\Venku.chr D 5 0.25\n");
  symbols->PaintSymbol(0, 0, 0, clBlack, 1034);  // no signature: nothing, silently
  EXPECT_TRUE(user->Texts().empty());
  symbols->PaintSymbol(0, 0, 0, clBlack, 2034);
  symbols->PaintSymbol(0, 0, 0, clBlack, 2034);
  EXPECT_EQ(user->Texts().size(), 1u);           // the message of a missing file once
  symbols->PaintSymbol(0, 0, 0, clBlack, 3034);  // a name climbing out is not opened
  EXPECT_EQ(user->Texts().size(), 1u);
  EXPECT_TRUE(device->lines.empty());
}

TEST_F(PointSymbolsTest, MissingListGivesAnEmptyLibrary) {
  symbols.reset(New<TFenraSymbols>());
  symbols->Load(directory);
  symbols->SetDevice(device.get());
  EXPECT_EQ(symbols->ElementsCount(), 0);
  symbols->PaintSymbol(0, 0, 0, clBlack, 1034);
  EXPECT_TRUE(device->lines.empty());
}

struct NameCase {
  std::string name;
  std::string path;
};

TEST(LibraryNames, AbsoluteAndClimbingNamesAreRefused) {
  const std::vector<NameCase> cases = {
      {"Sym.chr", "D:\\Lib\\Sym.chr"},
      {"sub\\Sym.chr", "D:\\Lib\\sub\\Sym.chr"},
      {"..\\Sym.chr", ""},
      {"sub\\..\\..\\x", ""},
      {"a/../b", ""},
      {"C:\\Windows\\x", ""},
      {"\\x", ""},
      {"/etc/passwd", ""},
      {"", ""},
      {"..x.chr", "D:\\Lib\\..x.chr"},
  };
  for (const auto& c : cases) EXPECT_EQ(LibraryFilePath("D:\\Lib", c.name), c.path) << c.name;
}

}  // namespace
}  // namespace ulmar::test
