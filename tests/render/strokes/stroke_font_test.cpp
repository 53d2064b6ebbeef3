/*
 * Checks how stroke text is found, loaded, measured and drawn, using a tiny font assembled byte by
 * byte. The fixture points the global root directory at a scratch directory; a test writes a font
 * file there, changes the shared text record, calls the font, and then reads the device's log, the
 * shown messages or the protocol. The font keeps a pointer to the text record, so edits between
 * two calls take effect without setting it again. The tables of units and font names need no
 * fixture, and the last tests load text styles from a library directory.
 */
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "geometry/plane/angles.h"
#include "model/text/string_settings.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "render/devices/device.h"
#include "render/render_test_support.h"
#include "render/strokes/bgi_font.h"
#include "render/strokes/text_styles.h"

namespace ulmar::test {

// Records the pen moves and lines in model units.
class TStrokeLogDevice : public TDevice {
  ULMAR_CLASS(TStrokeLogDevice, TDevice)

  std::vector<std::string> log;
  TPen pen;
  TPen* GetPen() override { return &pen; }
  // Rounding to a thousandth hides the noise a rotation leaves, such as a cosine of 90 degrees
  // that is not quite zero. Going through an integer also turns a negative zero into a plain one,
  // so the strings compare equal.
  static std::string P(double x, double y) {
    auto r = [](double v) { return std::to_string(std::lround(v * 1000) / 1000.0); };
    return r(x) + "," + r(y);
  }
  void MoveTo(double x, double y) override { log.push_back("M " + P(x, y)); }
  void LineTo(double x, double y) override { log.push_back("L " + P(x, y)); }
};
ULMAR_DEFINE_CLASS(TStrokeLogDevice, "stroke_font_test")

namespace {

// Keeps the low seven bits, leaving bit 7 free as a flag. In a pair's first byte the flag marks a
// command; in its second byte it means draw rather than move.
uint8_t Cmd(int v) { return static_cast<uint8_t>(v & 0x7F); }
// The files mark every command but the end in bit 7 of its first byte.
uint8_t Op(int v) { return static_cast<uint8_t>(Cmd(v) | 0x80); }

// A BGI file of two glyphs: "A" (a caret, advance 10) and "B" (a bar, advance 6); cap 8.
std::string TwoGlyphFont(uint8_t cap = 8) {
  // In pairs: move to (0,0), line to (4,8), line to (8,0), move to (10,0) as the advance, then the
  // end pair 0, 0. The raw 0x80 is y = 0 with the draw flag.
  std::vector<uint8_t> strokes_a = {Op(0), Cmd(0), Op(4), Op(8), Op(8), 0x80, Op(10), Cmd(0), 0, 0};
  // "B" has no move of its own and starts with a line to (0,8), so in a text of "B" alone the
  // pen's start comes from the move the font makes before the first glyph.
  std::vector<uint8_t> strokes_b = {Op(0), Op(8), Op(6), Cmd(0), 0, 0};
  std::string f(128, '\0');
  const int count = 2;
  // The strokes follow the 16-byte header, a two-byte offset per glyph and a one-byte width per
  // glyph: 16 + 3 * 2 = 22.
  const int start = 16 + 3 * count;
  std::vector<uint8_t> h(16, 0);
  h[0] = '+';
  h[1] = count;
  h[4] = 'A';
  h[5] = static_cast<uint8_t>(start);
  h[6] = 0;
  h[8] = cap;
  for (uint8_t b : h) f += static_cast<char>(b);
  // Offsets count from the start of the strokes, low byte first: 0 for "A" and 10 for "B", the
  // length of the strokes of "A".
  f += static_cast<char>(0);
  f += static_cast<char>(0);
  f += static_cast<char>(strokes_a.size());
  f += static_cast<char>(0);
  f += static_cast<char>(10);  // widths
  f += static_cast<char>(6);
  for (uint8_t b : strokes_a) f += static_cast<char>(b);
  for (uint8_t b : strokes_b) f += static_cast<char>(b);
  return f;
}

class StrokeFontTest : public RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    // The root directory is global, so its old value is kept here and put back in TearDown;
    // otherwise later tests would look for fonts in a scratch directory that is gone.
    saved_root_ = RootDirectory;
    RootDirectory = FromHostPath(dir.Path().string()) + "\\";
    device.reset(New<TStrokeLogDevice>());
    font.reset(New<TBGIFont>());
    font->SetDevice(device.get());
    font->SetTextInfo(&text);
    text.Font = 8;  // "Simp"
    text.Mode = 1;  // flags bit 3 clear: kH = H metres per font unit
    text.Height = 0.5;
    text.WidthCoef = 1;
  }
  void TearDown() override {
    // The font goes before the device because it was given a bare pointer to it.
    font.reset();
    device.reset();
    RootDirectory = saved_root_;
    RenderTest::TearDown();
  }
  void PutFont(const std::string& name, const std::string& bytes) {
    ScratchDir::Put(dir.File(name), bytes);
  }

  ScratchDir dir;
  TStrokeText text;
  ElementPtr<TStrokeLogDevice> device;
  ElementPtr<TBGIFont> font;

private:
  std::string saved_root_;
};

// With 0.5 m per font unit, the peak of "A" at (4,8) lands at (102,204) and its advance of 10 ends
// at 105. The spacing of 1 puts the origin of "B" at 106, and its advance of 6 ends at 109. The
// doubled first move is the start of the text followed by the opening move of "A".
TEST_F(StrokeFontTest, StrokeLoopSequence) {
  PutFont("Simp.CHR", TwoGlyphFont());
  text.Veta = "AB";
  text.VychoziBod = {100, 200};
  text.Spacing = 1;  // metres between glyphs in mode 1
  font->ZobrazText();
  const std::vector<std::string> expected = {
      "M " + TStrokeLogDevice::P(100, 200), "M " + TStrokeLogDevice::P(100, 200),
      "L " + TStrokeLogDevice::P(102, 204), "L " + TStrokeLogDevice::P(104, 200),
      "M " + TStrokeLogDevice::P(105, 200), "L " + TStrokeLogDevice::P(106, 204),
      "M " + TStrokeLogDevice::P(109, 200)};
  EXPECT_EQ(device->log, expected);
}

// A letter the font lacks is drawn as its nearest glyph ("Á" as "A"); a character without
// one is left out and said once.
TEST_F(StrokeFontTest, LackingCharactersTakeTheNearestGlyphOrAreSaidOnce) {
  PutFont("Simp.LVF", TwoGlyphFont());
  text.CodePage = scpLatin2;
  auto draw = [&](const std::string& veta) {
    device->log.clear();
    text.Veta = veta;
    font->ZobrazText();
    return device->log;
  };
  const std::vector<std::string> plain = draw("AB");
  // The literal is split because "B" is a hexadecimal digit and would otherwise be taken into the
  // escape.
  EXPECT_EQ(draw("\xB5"
                 "B"),
            plain);  // CP852 "Á"
  EXPECT_TRUE(protocol.empty());
  EXPECT_EQ(font->SirkaTextu("\xB5"
                             "B"),
            font->SirkaTextu("AB"));
  // Equality with the plain log shows that the left-out character also adds no advance and no
  // move.
  EXPECT_EQ(draw("A\xF5"
                 "B"),
            plain);  // "§": no glyph near it
  // Together with the draw above this makes three uses of the character in two calls, yet the
  // protocol gets a single line.
  draw("\xF5\xF5");
  ASSERT_EQ(protocol.size(), 1u);
  EXPECT_EQ(protocol[0], "Vektorový font Simp.LVF nemá znak \"§\"");
}

TEST_F(StrokeFontTest, TurnedAndSlantedText) {
  PutFont("Simp.CHR", TwoGlyphFont());
  text.Veta = "B";
  text.Angle = kPi / 2;
  font->ZobrazText();
  // The bar of "B" (0,0)-(0,4) turned a quarter turn counter-clockwise runs to -x.
  ASSERT_EQ(device->log.size(), 3u);
  EXPECT_EQ(device->log[1], "L " + TStrokeLogDevice::P(-4, 0));
  // The advance of 6 units is 3 m along the baseline, which now points up.
  EXPECT_EQ(device->log[2], "M " + TStrokeLogDevice::P(0, 3));
  device->log.clear();
  text.Angle = 0;
  text.Slant = kPi / 4;
  font->ZobrazText();
  // The slant shifts x by y * tan(slant): at 45 degrees the top of the bar at y = 4 moves 4 to the
  // right.
  EXPECT_EQ(device->log[1], "L " + TStrokeLogDevice::P(4, 4));
}

TEST_F(StrokeFontTest, WidthsHeightsAndCorners) {
  PutFont("Simp.CHR", TwoGlyphFont());
  text.Veta = "AB";
  // The advances add up to 10 + 6 = 16 units; SirkaTextu scales them to 8 m, while ZaklSirkaTextu
  // below stays in font units.
  EXPECT_EQ(font->SirkaTextu("AB"), 0.5 * 16);
  EXPECT_EQ(font->ZaklSirkaTextu("ABZ"), 16);  // outside the font: no width
  EXPECT_EQ(font->VyskaTextuVMetrech(), 8 * 0.5);
  text.Angle = kPi / 2;
  TDoubleCoord a, b, c, d;
  // The corners run a at the start of the baseline, b at its end, c above a and d above b, so a
  // turn by 90 degrees brings d to (-4, 8).
  font->OpsanyKosodelnik(a, b, c, d);
  EXPECT_NEAR(b.X, 0, 1e-12);
  EXPECT_NEAR(b.Y, 8, 1e-12);  // direction 90: B above A
  EXPECT_NEAR(d.Y, 8, 1e-12);
  EXPECT_NEAR(d.X, -4, 1e-12);
  text.Angle = 0;
  text.Slant = 15 * kPi / 180;
  font->OpsanyKosodelnik(a, b, c, d);
  EXPECT_NEAR(c.X, 4 * std::tan(15 * kPi / 180), 1e-12);
  font->CalculateOpsanyObdelnik();
  // The slanted top edge sticks out past the 8 m baseline by 4 * tan(15°), about 1.07, and the
  // rectangle has to include it.
  EXPECT_NEAR(text.Rect.MaxX, 8 + 4 * std::tan(15 * kPi / 180), 1e-12);
  EXPECT_NEAR(text.Rect.MaxY, 4, 1e-12);
}

TEST_F(StrokeFontTest, LoadingCacheAndCodePages) {
  PutFont("Simp.CHR", TwoGlyphFont());
  // The different cap height, 16 against 8, tells which of the two files was loaded.
  PutFont("Simp.LVF", TwoGlyphFont(16));
  ASSERT_TRUE(font->NovyFont(8, scpIBM));
  EXPECT_EQ(font->Data()->Cap(), 8);
  // The same font and code page read no file: the file may go.
  std::filesystem::remove(dir.File("Simp.CHR"));
  EXPECT_TRUE(font->NovyFont(8, scpIBM));
  EXPECT_TRUE(font->NovyFont(8, scpLatin2));
  EXPECT_EQ(font->Data()->Cap(), 16);
  EXPECT_EQ(text.Font, 8);
}

TEST_F(StrokeFontTest, MissingFontShowsItsMessageOnce) {
  text.Veta = "A";
  font->ZobrazText();
  font->ZobrazText();
  EXPECT_FALSE(font->Loaded());
  ASSERT_EQ(user->Texts().size(), 1u);
  EXPECT_NE(user->Texts()[0].find("Nelze otevřít soubor vektorového fontu: "), std::string::npos);
  EXPECT_TRUE(device->log.empty());
}

TEST_F(StrokeFontTest, BadFontFilesAreRefused) {
  std::string zero_cap = TwoGlyphFont(0);
  std::string bad_offset = TwoGlyphFont();
  // The low byte of the second offset becomes 240, while the strokes take just 16 bytes.
  bad_offset[128 + 16 + 2] = static_cast<char>(0xF0);  // glyph "B" far beyond the data
  std::string bad_count = TwoGlyphFont();
  // Tables for 200 glyphs would need 600 bytes, more than the whole file holds.
  bad_count[128 + 1] = static_cast<char>(200);
  std::string bad_start = TwoGlyphFont();
  bad_start[128 + 5] = 3;  // strokes inside the tables
  const std::vector<std::string> files = {zero_cap,
                                          bad_offset,
                                          bad_count,
                                          bad_start,
                                          std::string(100, 'x'),
                                          TwoGlyphFont().substr(0, 140)};
  for (const auto& bytes : files) {
    PutFont("Simp.CHR", bytes);
    // A new font for each file keeps the state of one failed load from hiding the message of the
    // next.
    ElementPtr<TBGIFont> f(New<TBGIFont>());
    EXPECT_FALSE(f->NovyFont(8, scpIBM));
    EXPECT_FALSE(f->Loaded());
  }
  EXPECT_EQ(user->Texts().size(), files.size());
  EXPECT_NE(user->Texts()[0].find("Chyba v načtení vektorového fontu"), std::string::npos);
}

TEST_F(StrokeFontTest, GlyphStopsAtTheNextGlyph) {
  std::string f = TwoGlyphFont();
  // Drop the end command of "A": its strokes still end where "B" begins.
  const size_t end_a = 128 + 16 + 6 + 8;
  // A pair of ones has no flag in bit 7 but is not the end pair either, so it counts as a fifth
  // command, and the next glyph's offset is what stops the reading.
  f[end_a] = static_cast<char>(Cmd(1));
  f[end_a + 1] = static_cast<char>(Cmd(1));
  PutFont("Simp.CHR", f);
  ASSERT_TRUE(font->NovyFont(8, scpIBM));
  EXPECT_EQ(font->Data()->Strokes('A').size(), 5u);
  EXPECT_EQ(font->Data()->Strokes('B').size(), 2u);
}

struct UnitsCase {
  uint8_t flags;
  uint8_t mode;
  double height_metres;  // H = 2, S = 3, cap 8, scale 1000, virtual scale 5000
  double sm;
};

// Bit 3 of the flags makes H the height of the capitals; with it clear, mode 1 takes H per font
// unit, so 8 * 2 = 16 m. In mode 2 with the bit set, H is millimetres at the virtual scale: 5000 *
// 2 / 1000 = 10 m.
TEST(StrokeUnitsTable, ByFlagsAndMode) {
  const std::vector<UnitsCase> cases = {
      {8, 0, 1000 * 0.000376 * 2, 1000 * 0.000376 * 3},
      {8, 2, 5000 * 2 / 1000.0, 5000 * 3 / 1000.0},
      {8, 1, 2, 3},
      {0, 1, 8 * 2, 3},
      {0, 0, 1000 * 0.000376 * 2, 1000 * 0.000376 * 3},
      {0, 2, 1000 * 0.000376 * 2, 1000 * 0.000376 * 3},
  };
  for (const auto& c : cases) {
    TStrokeText t;
    t.Flags = c.flags;
    t.Mode = c.mode;
    t.Height = 2;
    t.Spacing = 3;
    const TStrokeUnits u = StrokeUnits(t, 8, 1000, 5000);
    EXPECT_DOUBLE_EQ(u.HeightMetres, c.height_metres) << int(c.flags) << int(c.mode);
    EXPECT_DOUBLE_EQ(u.Sm, c.sm) << int(c.flags) << int(c.mode);
    EXPECT_DOUBLE_EQ(u.kH, c.flags == 0 && c.mode == 1 ? 2 : c.height_metres / 8);
  }
  TStrokeText t;
  t.Flags = 8;
  // A cap of 0 yields a factor of 0 instead of a division by zero.
  EXPECT_EQ(StrokeUnits(t, 0, 1000, 5000).kH, 0);
}

TEST(FontNames, Table) {
  EXPECT_EQ(FontFileBaseName(1), "Bold");
  EXPECT_EQ(FontFileBaseName(10), "Tscr");
  EXPECT_EQ(FontFileBaseName(0), "Simp");
  EXPECT_EQ(FontFileBaseName(11), "Simp");
  EXPECT_EQ(FontSouborNaTyp("Goth"), 3);
  // The lookup is case-sensitive, so "goth" falls back to 8, the number of "Simp".
  EXPECT_EQ(FontSouborNaTyp("goth"), 8);
  EXPECT_EQ(FontSouborNaTyp("FONTX"), 99);
  EXPECT_EQ(FontFileExtension(scpIBM), ".CHR");
  EXPECT_EQ(FontFileExtension(scpLatin2), ".LVF");
  EXPECT_EQ(FontFileExtension(scpKamenickych), ".KVF");
  EXPECT_EQ(FontFileExtension(scpWindows), ".KVF");
}

// Decimal commas and points are both read, and the mode letter may be in either case. The record
// with a bad DRUH is dropped with a protocol line, and the one without [END] is dropped silently,
// leaving two of four.
TEST_F(StrokeFontTest, TextStyles) {
  ScratchDir::Put(dir.File("Styly.txt"),
                  "[STYL]\nNAZEV=Popis\nDRUH=5\nREZIM=m\nFONT=3\nVYSKA=2,5\nSKLON=15.5\n"
                  "SILAPERA=0,18\n[END]\n"
                  "[STYL]\nNAZEV=Spatny\nDRUH=x7\n[END]\n"
                  "[STYL]\nNAZEV=Druhy\nDRUH=6\nSKLON=15,5\nREZIM=S\n[END]\n"
                  "[STYL]\nNAZEV=Neukonceny\nDRUH=9\n");
  font->SetLibraryPath(FromHostPath(dir.Path().string()));
  TTextStyles* styles = font->Styles();
  ASSERT_EQ(styles->ElementsCount(), 2);
  bgifont::TTextStyle* s = styles->GetStyleOfCode(5);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetName(), "Popis");
  EXPECT_EQ(s->REZIM, 2);
  EXPECT_EQ(s->FONT, 3);
  EXPECT_DOUBLE_EQ(s->VYSKA, 2.5);
  EXPECT_EQ(double(s->SKLON), double(styles->GetStyleOfCode(6)->SKLON));
  EXPECT_EQ(styles->GetStyleOfCode(6)->REZIM, 0);
  EXPECT_EQ(styles->GetStyleOfCode(9), nullptr);
  ASSERT_EQ(protocol.size(), 1u);
  EXPECT_NE(protocol[0].find("Spatny"), std::string::npos);
}

TEST_F(StrokeFontTest, SampleStylesLoadWhole) {
  const std::string samples = std::string(ULMAR_TEST_DATA) + "/../../samples";
  font->SetLibraryPath(FromHostPath(std::filesystem::canonical(samples).string()));
  TTextStyles* styles = font->Styles();
  ASSERT_EQ(styles->ElementsCount(), 3);
  EXPECT_EQ(styles->GetStyleOfCode(1)->GetName(), "Číslo porostu");
  EXPECT_EQ(styles->GetStyleOfCode(2)->FONT, 9);
  EXPECT_NEAR(double(styles->GetStyleOfCode(2)->SKLON), 15, 1e-9);
  EXPECT_TRUE(protocol.empty());
}

}  // namespace
}  // namespace ulmar::test
