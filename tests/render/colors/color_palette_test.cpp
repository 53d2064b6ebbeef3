/*
 * Checks the colour list, the text line that stores one colour, and the loading of a palette file
 * into the shared system palette. ReadPaletteLine and WritePaletteLine are counterparts, with file
 * components 0 to 63 against 0 to 255 in a colour. NactiBarvickuZeSouboru turns the readable lines
 * of a file into the new system palette and notes the file's name in PaletFile.
 */
#include "render/colors/color_palette.h"

#include "platform/exception.h"
#include "platform/files/paths.h"
#include "render/colors/palette_file.h"
#include "render/render_test_support.h"

namespace ulmar::test {
namespace {

using ColorPalette = RenderTest;

TEST_F(ColorPalette, SystemPaletteHoldsTheBuiltInColours) {
  TColorPalette* palette = SystemColorPalette();
  ASSERT_EQ(palette->ElementsCount(), 16);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(palette->GetColor(i), OrigColorTab[i]);
    EXPECT_EQ(palette->GetColorName(i), "Color " + std::to_string(i));
  }
  EXPECT_EQ(palette->GetColor(0), RGB(255, 255, 255));
  EXPECT_EQ(palette->GetColor(6), RGB(128, 64, 64));
  EXPECT_EQ(palette->GetColor(14), RGB(255, 255, 0));
}

TEST_F(ColorPalette, NextRGBColorParts) {
  ElementPtr<TColorPalette> palette = MakeElement<TColorPalette>();
  // Setting the property appends a colour, just as calling NextRGBColor does.
  palette->SetPropertyStringByName("NextRGBColor", "10,20,30");
  palette->NextRGBColor("1,2,3,Jasně modrá");
  palette->NextRGBColor("7");        // missing parts are 0
  palette->NextRGBColor("300,0,0");  // the low byte
  ASSERT_EQ(palette->ElementsCount(), 4);
  EXPECT_EQ(palette->GetColor(0), RGB(10, 20, 30));
  // The list was empty when this colour came, so its default name carries no number.
  EXPECT_EQ(palette->GetColorName(0), "Color");
  EXPECT_EQ(palette->GetColor(1), RGB(1, 2, 3));
  EXPECT_EQ(palette->GetColorName(1), "Jasně modrá");
  EXPECT_EQ(palette->GetColor(2), RGB(7, 0, 0));
  EXPECT_EQ(palette->GetColor(3), RGB(44, 0, 0));
  // The bad number is found before anything is added, so the count stays 4.
  EXPECT_THROW(palette->NextRGBColor("x,1,2"), EConvertError);
  EXPECT_EQ(palette->ElementsCount(), 4);
}

TEST_F(ColorPalette, NextColorNamesByCount) {
  ElementPtr<TColorPalette> palette = MakeElement<TColorPalette>();
  palette->SetPropertyLongIntByName("NextColor", clRed);
  palette->NextColor(clBlue);
  EXPECT_EQ(palette->GetColorName(1), "Color 1");
  EXPECT_EQ(palette->GetColor(1), clBlue);
  palette->PutColor(0, clLime);
  EXPECT_EQ(palette->GetColor(0), clLime);
  palette->PutColor(5, clLime);  // no such colour
  EXPECT_EQ(palette->GetColor(5), 0);
}

TEST_F(ColorPalette, PaletteLines) {
  struct Case {
    const char* line;
    bool read;
    TColor color;
    const char* name;
  };
  // Components are held to 0..63 and multiplied by 4, with 3 added above 32: 32 gives 128, 33
  // gives 135, 63 gives 255. Blanks after the third number stay in the name, and a third number
  // that runs into a letter, as in "3x", spoils the line.
  const Case cases[] = {
      {"63 0 32 Růžová", true, RGB(255, 0, 128), " Růžová"},  // the blank kept
      {"  1   2   3", true, RGB(4, 8, 12), ""},
      {"32 33 16  two words", true, RGB(128, 135, 64), "  two words"},
      {"64 70 -5 clamped", true, RGB(255, 255, 0), " clamped"},
      {"1 2", false, 0, ""},
      {"abc 1 2 3", false, 0, ""},
      {"1 2 3x", false, 0, ""},
      {"", false, 0, ""},
  };
  for (const Case& c : cases) {
    const std::optional<TPaletteLine> line = ReadPaletteLine(c.line);
    ASSERT_EQ(line.has_value(), c.read) << c.line;
    if (!line) continue;
    EXPECT_EQ(line->Color, c.color) << c.line;
    EXPECT_EQ(line->Name, c.name) << c.line;
  }
}

TEST_F(ColorPalette, WrittenLinesReadBackTheSame) {
  EXPECT_EQ(WritePaletteLine(RGB(255, 0, 128), "Red"), " 63   0  32 Red");
  // Division by 4 drops the rest: 4 gives 1 and 3 gives 0. A blank is put before a name that has
  // none, as with "Red" above, but not doubled here.
  EXPECT_EQ(WritePaletteLine(RGB(200, 4, 3), " Named"), " 50   1   0 Named");
  const std::string line = WritePaletteLine(RGB(255, 200, 0), " Name");
  const std::optional<TPaletteLine> read = ReadPaletteLine(line);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Color, RGB(255, 203, 0));  // 200 div 4 * 4 + 3
  // The rounding happens once: 200 is stored as 50, read as 203, and 203 is stored as 50 again.
  EXPECT_EQ(WritePaletteLine(read->Color, read->Name), line);
}

TEST_F(ColorPalette, PaletteFileReplacesTheSystemPalette) {
  ScratchDir dir;
  const std::string file = dir.File("PALETA.TXT");
  ScratchDir::Put(file, "63 0 0 Červená\r\nnonsense\r\n0 63 0\r\n0 0 63 Modrá");
  ASSERT_TRUE(NactiBarvickuZeSouboru(FromHostPath(file)));
  TColorPalette* palette = SystemColorPalette();
  // The unreadable line takes no index, so the nameless green colour is number 1. The last line
  // counts though no line end follows it.
  ASSERT_EQ(palette->ElementsCount(), 3);
  EXPECT_EQ(palette->GetColor(0), RGB(255, 0, 0));
  EXPECT_EQ(palette->GetColorName(0), " Červená");
  EXPECT_EQ(palette->GetColorName(1), "Color 1");
  EXPECT_EQ(palette->GetColor(2), RGB(0, 0, 255));
  EXPECT_EQ(PaletFile, FromHostPath(file));
}

TEST_F(ColorPalette, UnreadablePaletteFilesKeepThePalette) {
  ScratchDir dir;
  PaletFile = "before";
  EXPECT_FALSE(NactiBarvickuZeSouboru(FromHostPath(dir.File("missing.txt"))));
  // A missing file clears PaletFile, whereas a file without colours leaves it as it was.
  EXPECT_EQ(PaletFile, "");
  EXPECT_EQ(SystemColorPalette()->ElementsCount(), 16);

  // A file without one colour would leave every index black.
  const std::string empty = dir.File("empty.txt");
  ScratchDir::Put(empty, "no colours here\r\n\r\n");
  PaletFile = "before";
  EXPECT_FALSE(NactiBarvickuZeSouboru(FromHostPath(empty)));
  EXPECT_EQ(SystemColorPalette()->ElementsCount(), 16);
  EXPECT_EQ(PaletFile, "before");
  EXPECT_EQ(SystemColorPalette()->GetColor(0), clWhite);
}

}  // namespace
}  // namespace ulmar::test
