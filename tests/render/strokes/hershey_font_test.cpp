#include "hershey/hershey_fonts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "render/strokes/bgi_font_data.h"

namespace ulmar::hershey {
namespace {

// A ".jhf" of the 95 ASCII glyphs: blanks of width 12, "H" a bar (split over two lines, as
// long glyphs are) and "c" a dash; Hershey counts y down and puts "R" at 0.
std::string SyntheticJhf() {
  std::string text;
  for (int c = 32; c <= 126; ++c) {
    if (c == 'H')
      text += "    8  3I[MF\nM[\n";  // bounds -9..9; (-5,-12) to (-5,9)
    else if (c == 'c')
      text += "   99  3LXNMVM\n";  // bounds -6..6; (-4,-5) to (4,-5)
    else
      text += "    1  1LX\n";
  }
  return text;
}

std::vector<TStrokeCommand> Commands(const std::vector<uint8_t>& file, uint8_t code) {
  auto font = TBGIFontData::Parse(std::vector<uint8_t>(file.begin() + 128, file.end()));
  EXPECT_TRUE(font.has_value());
  return font ? font->Strokes(code) : std::vector<TStrokeCommand>{};
}

struct Expected {
  int x, y;
  bool draw;
};

void ExpectCommands(const std::vector<TStrokeCommand>& got, const std::vector<Expected>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].X, want[i].x) << i;
    EXPECT_EQ(got[i].Y, want[i].y) << i;
    EXPECT_EQ(got[i].Draw, want[i].draw) << i;
  }
}

TEST(HersheyFonts, GlyphsInTheBgiFrame) {
  const auto glyphs = ParseJhf(SyntheticJhf());
  ASSERT_TRUE(glyphs.has_value());
  ASSERT_EQ(glyphs->size(), 95u);
  const auto file = WriteBgiFont(*glyphs, FontCodePage::kIbm);
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "PK\x08\x08");
  auto font = TBGIFontData::Parse(std::vector<uint8_t>(file.begin() + 128, file.end()));
  ASSERT_TRUE(font.has_value());
  EXPECT_EQ(font->First(), 32);
  EXPECT_EQ(font->Count(), 95);
  EXPECT_EQ(font->Cap(), 21);  // the baseline at Hershey's 9, the cap line at -12
  EXPECT_EQ(font->Width('H'), 18);
  // x from the left bound, y up from the baseline; the last move is the advance.
  ExpectCommands(font->Strokes('H'), {{4, 21, false}, {4, 0, true}, {18, 0, false}});
  ExpectCommands(font->Strokes(' '), {{12, 0, false}});
  EXPECT_FALSE(font->HasGlyph(0x9F));
}

TEST(HersheyFonts, CzechLettersAreComposedPerCodePage) {
  const auto glyphs = ParseJhf(SyntheticJhf());
  ASSERT_TRUE(glyphs.has_value());
  // The dash of "c" at height 14, then the caron centred above its top.
  const std::vector<Expected> c_caron = {{2, 14, false}, {10, 14, true}, {3, 20, false},
                                         {6, 17, true},  {9, 20, true},  {12, 0, false}};
  ExpectCommands(Commands(WriteBgiFont(*glyphs, FontCodePage::kLatin2), 0x9F), c_caron);
  ExpectCommands(Commands(WriteBgiFont(*glyphs, FontCodePage::kKamenicky), 0x87), c_caron);
  ExpectCommands(Commands(WriteBgiFont(*glyphs, FontCodePage::kLatin2), 'c'),
                 {{2, 14, false}, {10, 14, true}, {12, 0, false}});
  // The degree sign, a ring under the cap line (21), where both code pages put it.
  for (FontCodePage page : {FontCodePage::kLatin2, FontCodePage::kKamenicky}) {
    const std::vector<TStrokeCommand> degree = Commands(WriteBgiFont(*glyphs, page), 0xF8);
    ASSERT_EQ(degree.size(), 10u);
    for (size_t i = 0; i + 1 < degree.size(); ++i) {
      EXPECT_EQ(degree[i].Draw, i > 0);
      EXPECT_GE(degree[i].Y, 17);
      EXPECT_LE(degree[i].Y, 21);
    }
  }
  EXPECT_TRUE(Commands(WriteBgiFont(*glyphs, FontCodePage::kIbm), 0xF8).empty());
}

TEST(HersheyFonts, BadInput) {
  EXPECT_FALSE(ParseJhf("    1  5LX\n").has_value());  // fewer pairs than counted
  EXPECT_FALSE(ParseJhf("    1  xLX\n").has_value());
  const auto few = ParseJhf("    1  1LX\n");
  ASSERT_TRUE(few.has_value());
  EXPECT_TRUE(WriteBgiFont(*few, FontCodePage::kIbm).empty());  // not the 95 ASCII glyphs
}

TEST(HersheyFonts, TheDebianSimplexFontConverts) {
  const std::string path = "/usr/share/hershey-fonts/rowmans.jhf";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "hershey-fonts-data is not installed";
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto glyphs = ParseJhf(text);
  ASSERT_TRUE(glyphs.has_value());
  for (FontCodePage page : {FontCodePage::kIbm, FontCodePage::kLatin2, FontCodePage::kKamenicky}) {
    const auto file = WriteBgiFont(*glyphs, page);
    ASSERT_FALSE(file.empty());
    auto font = TBGIFontData::Parse(std::vector<uint8_t>(file.begin() + 128, file.end()));
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->Cap(), 21);
    EXPECT_GT(font->Strokes('A').size(), 3u);
  }
}

TEST(HersheyFonts, SymbolFontCentresEachDrawnGlyphOnce) {
  // An empty glyph, a bar from (-2, -3) to (2, 5) (Hershey's y down), the bar again and a
  // dash: glyphs 1 and 2, centred where Hershey puts 0, y up; the cap is the bar's 8.
  const auto glyphs = ParseJhf(
      "    1  1JZ\n"
      "    2  3NVPOTW\n"
      "    3  3NVPOTW\n"
      "    4  3NVOROR\n");
  ASSERT_TRUE(glyphs.has_value());
  const auto file = WriteBgiSymbolFont(*glyphs);
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "PK\x08\x08");
  auto font = TBGIFontData::Parse(std::vector<uint8_t>(file.begin() + 128, file.end()));
  ASSERT_TRUE(font.has_value());
  EXPECT_EQ(font->First(), 1);
  EXPECT_EQ(font->Count(), 2);
  EXPECT_EQ(font->Cap(), 8);
  ExpectCommands(font->Strokes(1), {{-2, 3, false}, {2, -5, true}, {8, 0, false}});
  ExpectCommands(font->Strokes(2), {{-3, 0, false}, {-3, 0, true}, {8, 0, false}});
  EXPECT_TRUE(WriteBgiSymbolFont(*ParseJhf("    1  1JZ\n")).empty());  // nothing drawn
}

// The sample point-symbol font is the converter's output for Hershey's markers.
TEST(HersheyFonts, TheSampleSymbolFontIsTheMarkersFont) {
  const std::string path = "/usr/share/hershey-fonts/markers.jhf";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "hershey-fonts-data is not installed";
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto glyphs = ParseJhf(text);
  ASSERT_TRUE(glyphs.has_value());
  std::ifstream sample(std::string(ULMAR_SAMPLES) + "/Znacky.CHR", std::ios::binary);
  const std::vector<uint8_t> committed{std::istreambuf_iterator<char>(sample),
                                       std::istreambuf_iterator<char>()};
  EXPECT_EQ(WriteBgiSymbolFont(*glyphs), committed);
  auto font = TBGIFontData::Parse(std::vector<uint8_t>(committed.begin() + 128, committed.end()));
  ASSERT_TRUE(font.has_value());
  EXPECT_EQ(font->Count(), 16);  // the markers once each, the repeated half left out
  EXPECT_EQ(font->Cap(), 20);    // the diamond, from -10 to 10
}

}  // namespace
}  // namespace ulmar::hershey
