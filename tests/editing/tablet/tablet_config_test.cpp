/*
 * Checks how a tablet's configuration text turns into settings, from the smallest piece up: escape
 * decoding, quoted values, the compact line that describes binary records, and then the whole
 * file. A whole file is eight lines in fixed order followed by button lines, and the tests vary
 * one good sample of it. Refusal shows in two ways: a bad escape empties the decoded text, while a
 * file that is too short gives no configuration.
 */
#include "editing/tablet/tablet_config.h"

#include <gtest/gtest.h>

#include "tablet/tablet_layouts.h"

namespace ulmar {
namespace {

using test::kSevenBit;
using test::Layout;

// The expected text is a std::string because one case decodes to a zero byte, which a plain C
// string could not hold.
struct EscapeCase {
  const char* text;
  std::string decoded;
};

class TabletEscapes : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(TabletEscapes, Decode) {
  EXPECT_EQ(DecodeTabletEscapes(GetParam().text), GetParam().decoded) << GetParam().text;
}

// "#" takes exactly three decimal digits, so "#065#066C" is A, B and a literal C. Too few digits,
// a non-digit or a value above a byte spoils the whole text: "x#02" loses its x as well.
INSTANTIATE_TEST_SUITE_P(Cases, TabletEscapes,
                         ::testing::Values(EscapeCase{"!", "\x1b"}, EscapeCase{"#027", "\x1b"},
                                           EscapeCase{"a\\b", "a\rb"},
                                           EscapeCase{"#065#066C", "ABC"},
                                           EscapeCase{"#000", std::string(1, '\0')},
                                           EscapeCase{"x#02", ""}, EscapeCase{"x#", ""},
                                           EscapeCase{"ab#0x1cd", ""}, EscapeCase{"#999", ""},
                                           EscapeCase{"plain", "plain"}));

TEST(TabletQuotedValue, IsTheTextAfterTheFirstCharacterUpToTheNextApostrophe) {
  EXPECT_EQ(QuotedValue("'COM1' port"), "COM1");
  // Without a closing apostrophe the value runs to the end of the line.
  EXPECT_EQ(QuotedValue("'/dev/pts/3"), "/dev/pts/3");
  // The first character is dropped unseen, here the space, and the apostrophe after it then closes
  // an empty value.
  EXPECT_EQ(QuotedValue(" 'x'"), "");  // not from the first column: the quote ends it
  EXPECT_EQ(QuotedValue(""), "");
}

struct ModeCase {
  const char* name;
  const char* line;
  TabletBinaryLayout layout;
  const char* templateText;
};

class BinaryModeLines : public ::testing::TestWithParam<ModeCase> {};

TEST_P(BinaryModeLines, Parse) {
  std::string templateText;
  EXPECT_EQ(ParseBinaryModeLine(GetParam().line, templateText), GetParam().layout);
  EXPECT_EQ(templateText, GetParam().templateText);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BinaryModeLines,
    ::testing::Values(ModeCase{"Full", "B128P064T1007S2427aF127063Z10160000A'rest'",
                               Layout(
                                   [](auto& l) {
                                     // F carries two masks of three digits, 127 and 063. Z carries
                                     // a byte digit and a three-digit mask for each axis, 1 with
                                     // 016 and 0 with 000, and the closing A sets ActiveHigh.
                                     l.FirstByteMask = 127;
                                     l.LastByteMask = 63;
                                     l.XSignByte = 1;
                                     l.XSignMask = 16;
                                     l.ActiveHigh = true;
                                     l.YSignByte = 0;
                                     l.YSignMask = 0;
                                   },
                                   kSevenBit),
                               ""},
                      ModeCase{"ZeroSyncIs64", "b000P000T0000S0000x", Layout([](auto& l) {
                                 // A sync of 000 becomes 64. The last case gets there too, because
                                 // "1x8" is no number and counts as 0.
                                 l.SyncMask = 64;
                                 l.LowFirst = false;
                               }),
                               ""},
                      ModeCase{"TAfterSyncSpendsThePSlot", "B128T1007S23281'", Layout([](auto& l) {
                                 // "T" is spent where "P" belongs, "1" where "T" does: both absent.
                                 l.SyncMask = 128;
                                 // Six characters are used up, "B128", "T" and "1"; the rest up to
                                 // the apostrophe, "07S23281", comes back as template text.
                                 l.XByte = 0;
                               }),
                               "07S23281"},
                      ModeCase{"OptionalGroupsLeftOut", "B128p000t1003s2328xZ30010000x",
                               Layout([](auto& l) {
                                 // Group letters may be lower case. With no F group, Z follows S
                                 // directly, and "30010000x" reads as byte 3 with mask 001, then
                                 // byte 0 with mask 000; x in place of A clears ActiveHigh.
                                 l.SyncMask = 128;
                                 l.ButtonByte = 1;
                                 l.ButtonMask = 3;
                                 l.XByte = 2;
                                 l.YByte = 3;
                                 l.ByteCount = 2;
                                 l.BitsPerByte = 8;
                                 l.XSignByte = 3;
                                 l.XSignMask = 1;
                                 l.ActiveHigh = false;
                               }),
                               ""},
                      ModeCase{"DigitsThatAreNoNumberGiveZero", "B1x8P0a0",
                               Layout([](auto& l) { l.SyncMask = 64; }), ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The eight required lines of a text-mode file, with room for button lines after them. Tests
// replace single entries by index, so the order matters.
std::vector<std::string> File(std::vector<std::string> tail = {}) {
  std::vector<std::string> lines{"'/dev/ttyUSB0'", "19200",         "'even'",  "7", "2",
                                 "'!#065;\\#066'", "'XXXXXYYYYYB'", "'line8!'"};
  lines.insert(lines.end(), tail.begin(), tail.end());
  return lines;
}

TEST(TabletConfigFile, TextModeLinesAndButtons) {
  const auto config = ParseTabletConfig(
      File({"'1','a','ZOOM'", "'','b','NONE'", "'3','c','END'", "", "'5','x','NEVER'"}));
  ASSERT_TRUE(config);
  EXPECT_EQ(config->CommPort, "/dev/ttyUSB0");
  EXPECT_EQ(config->BaudRate, 19200);
  EXPECT_EQ(config->Parity, 2);
  EXPECT_EQ(config->DataBits, 7);
  EXPECT_EQ(config->StopBits, 2);
  // The expected literal is split because A is a hex digit and would otherwise be read as part of
  // the \x1b escape.
  EXPECT_EQ(config->InitString,
            "\x1b"
            "A;\rB");
  EXPECT_EQ(config->Line8, "line8\x1b");
  EXPECT_FALSE(config->Binary);
  EXPECT_EQ(config->RecordLength, 11);
  // Columns count from 1 and an end is one past the field: five X fill 1 to 5, five Y fill 6 to
  // 10, and B stands at 11.
  EXPECT_EQ(config->XStart, 1);
  EXPECT_EQ(config->XEnd, 6);
  EXPECT_EQ(config->YStart, 6);
  EXPECT_EQ(config->YEnd, 11);
  EXPECT_EQ(config->BStart, 11);
  EXPECT_TRUE(config->ButtonIsChar);
  EXPECT_EQ(config->ButtonChars[0], '1');
  EXPECT_EQ(config->Actions[0], "ZOOM");
  EXPECT_EQ(config->ButtonChars[1], kNoButtonChar);  // an empty first string names no button
  EXPECT_EQ(config->Actions[1], "NONE");
  EXPECT_EQ(config->ButtonChars[2], '3');
  // Reading stops at the empty line.
  EXPECT_EQ(config->ButtonChars[3], kNoButtonChar);
  // Slots follow line positions, so this is where the '5' line would have gone had reading
  // continued.
  EXPECT_EQ(config->ButtonChars[4], kNoButtonChar);
}

TEST(TabletConfigFile, OtherParityAndStopBitsLeaveTheSettings) {
  std::vector<std::string> lines = File();
  lines[2] = "'none'";
  lines[4] = "3";
  const auto config = ParseTabletConfig(lines);
  ASSERT_TRUE(config);
  // An unknown word or number leaves the optional empty, which differs from holding 0.
  EXPECT_FALSE(config->Parity);
  EXPECT_FALSE(config->StopBits);
  lines[2] = "'odd'";
  lines[4] = "stop 1";
  EXPECT_EQ(ParseTabletConfig(lines)->Parity, 1);
  // The digit is found within other text, and one stop bit is stored as 0; TSerialPort likewise
  // takes 1 to mean one and a half.
  EXPECT_EQ(ParseTabletConfig(lines)->StopBits, 0);
}

TEST(TabletConfigFile, BinaryModeHasRecordLengthTen) {
  std::vector<std::string> lines = File();
  // Starting with B and no apostrophe, the seventh line selects binary mode, and the length
  // becomes 10 in place of the template's 11.
  lines[6] = "B128P064T1007S24272a";
  const auto config = ParseTabletConfig(lines);
  ASSERT_TRUE(config);
  EXPECT_TRUE(config->Binary);
  EXPECT_EQ(config->RecordLength, 10);
  EXPECT_EQ(config->Layout.SyncMask, 128);
}

TEST(TabletConfigFile, FewerThanEightLinesAreNoConfiguration) {
  std::vector<std::string> lines = File();
  // Seven lines is the nearest miss: the file is refused as a whole, with no defaults filled in
  // for the missing line.
  lines.pop_back();
  EXPECT_FALSE(ParseTabletConfig(lines));
}

}  // namespace
}  // namespace ulmar
