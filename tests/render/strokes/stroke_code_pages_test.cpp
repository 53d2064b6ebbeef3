#include "render/strokes/stroke_code_pages.h"

#include <gtest/gtest.h>

#include <string>

#include "model/text/code_page.h"
#include "render/strokes/stroke_text.h"

namespace ulmar::test {
namespace {

// The letters go where the code-page conversion puts them; CP852's symbols to their places;
// the typographic characters CP852 lacks to their plain forms; the rest is left out.
TEST(StrokeCodePages, WindowsTextsForTheLatin2Fonts) {
  for (int w = 0x80; w < 0x100; ++w) {
    const std::string win(1, static_cast<char>(w));
    std::string lacking;
    if (WinTo852(win) != win) {
      EXPECT_EQ(WinToStrokeLatin2(win, lacking), WinTo852(win)) << w;
    }
  }
  struct Case {
    const char* win;
    const char* latin2;
    const char* lacking;
  };
  const Case cases[] = {
      {"§ 5", "\xF5 5", ""},
      {"20°", "20\xF8", ""},
      {"„lesní“", "\"lesn\xA1\"", ""},
      {"1–2—3", "1-2-3", ""},
      {"Łódź", "\x9D\xA2\x64\xAB", ""},
      {"™©x", "x", "™©"},
  };
  for (const Case& c : cases) {
    std::string lacking;
    EXPECT_EQ(WinToStrokeLatin2(c.win, lacking), c.latin2) << c.win;
    EXPECT_EQ(lacking, c.lacking) << c.win;
  }
}

TEST(StrokeCodePages, CodesBackToWindowsAndTheirNearestAscii) {
  EXPECT_EQ(StrokeCodeToWin(0xF5, scpLatin2), '§');
  EXPECT_EQ(StrokeCodeToWin(0xB5, scpLatin2), 'Á');
  EXPECT_EQ(StrokeCodeToWin(0x41, scpLatin2), 'A');
  EXPECT_EQ(StrokeCodeToWin(static_cast<uint8_t>(WinToKAM("Ř")[0]), scpKamenickych), 'Ř');
  EXPECT_EQ(StrokeCodeToWin(0xB5, scpIBM), 0);
  EXPECT_EQ(NearestAscii('Á'), 'A');
  EXPECT_EQ(NearestAscii('ř'), 'r');
  EXPECT_EQ(NearestAscii('–'), '-');
  EXPECT_EQ(NearestAscii('§'), 0);
  EXPECT_EQ(NearestAscii('°'), 0);
}

}  // namespace
}  // namespace ulmar::test
