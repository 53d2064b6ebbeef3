/*
 * Takes tablet bytes to readings along two paths. On the binary path a framer cuts incoming blocks
 * into records at sync bytes and a decoder reads X, Y, button and release by a layout; on the text
 * path records end at CR or LF and column ranges pick the fields. Both framers hold an unfinished
 * record between calls of Feed, so the order of blocks matters, and a test that must start clean
 * makes its own framer.
 */
#include "editing/tablet/tablet_records.h"

#include <gtest/gtest.h>

#include "tablet/tablet_layouts.h"

namespace ulmar {
namespace {

using test::kSevenBit;
using test::Layout;

// released is expected where the record's proximity bit is clear: a first byte of 0x80 gives true,
// 0xC1 gives false.
struct DecodeCase {
  const char* name;
  TabletBinaryLayout layout;
  std::string record;
  double x, y;
  int32_t button;
  bool released;
};

// Appends char by char, so zero bytes stay in the string instead of ending it.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

class BinaryDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(BinaryDecoding, Decode) {
  const DecodeCase& c = GetParam();
  const TabletReading r = DecodeBinaryRecord(c.record, c.layout);
  EXPECT_EQ(r.X, c.x);
  EXPECT_EQ(r.Y, c.y);
  EXPECT_EQ(r.Button, c.button);
  EXPECT_EQ(r.Released, c.released);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BinaryDecoding,
    ::testing::Values(
        DecodeCase{"LowFirstSevenBits", kSevenBit, Bytes({0xC1, 0x05, 0x02, 0x7F, 0x01}),
                   2 * 128 + 5, 1 * 128 + 127, 1, false},
        DecodeCase{"OutOfProximity", kSevenBit, Bytes({0x80, 0, 0, 0, 0}), 0, 0, 0, true},
        DecodeCase{"HighFirst", Layout([](auto& l) {
                     // The first byte of a pair now weighs 128: 5, 2 gives 642, where low-first
                     // order would give 261.
                     l = kSevenBit;
                     l.LowFirst = false;
                   }),
                   Bytes({0xC0, 0x05, 0x02, 0x00, 0x01}), 5 * 128 + 2, 1, 0, false},
        // Every byte adds only its low bits, whatever stands above them.
        DecodeCase{"HighBitsOfEveryByteMasked", Layout([](auto& l) {
                     // Byte positions count from 1. X now takes bytes 2 to 4, so Y has to move to
                     // byte 5 or the fields would overlap.
                     l = kSevenBit;
                     l.ByteCount = 3;
                     l.YByte = 5;
                   }),
                   Bytes({0xC0, 0x81, 0x82, 0x83, 0, 0, 0}), 3 * 16384 + 2 * 128 + 1, 0, 0, false},
        DecodeCase{"FirstAndLastByteMasks", Layout([](auto& l) {
                     // The low byte keeps 0x7F & 0x0F = 15 and the high byte 0x7F & 0x03 = 3, so
                     // both coordinates are 399.
                     l = kSevenBit;
                     l.FirstByteMask = 0x0F;
                     l.LastByteMask = 0x03;
                   }),
                   Bytes({0xC0, 0x7F, 0x7F, 0x7F, 0x7F}), 3 * 128 + 15, 3 * 128 + 15, 0, false},
        DecodeCase{"ButtonMaskShifted", Layout([](auto& l) {
                     // 0xE0 & 0x30 is 0x20, which shifted down to the mask's lowest bit is button
                     // 2.
                     l = kSevenBit;
                     l.ButtonMask = 0x30;
                   }),
                   Bytes({0xE0, 0, 0, 0, 0}), 0, 0, 2, false},
        DecodeCase{"SignActiveHigh", Layout([](auto& l) {
                     // 0xD0 has bit 0x10 set and bit 0x08 clear, so X turns negative and Y does
                     // not.
                     l = kSevenBit;
                     l.XSignByte = 1;
                     l.XSignMask = 0x10;
                     l.YSignByte = 1;
                     l.YSignMask = 0x08;
                   }),
                   Bytes({0xD0, 3, 0, 4, 0}), -3, 4, 0, false},
        DecodeCase{"SignActiveLowOnlyWhereASignByteIs", Layout([](auto& l) {
                     l = kSevenBit;
                     l.XSignByte = 1;
                     l.XSignMask = 0x10;
                     l.ActiveHigh = false;
                   }),
                   Bytes({0xC0, 3, 0, 4, 0}), -3, 4, 0, false},
        DecodeCase{"NoCoordinates", Layout([](auto& l) {
                     // A zero XByte turns off both coordinates; the button is still read from the
                     // first byte.
                     l = kSevenBit;
                     l.XByte = 0;
                   }),
                   Bytes({0xC2, 9, 9, 9, 9}), 0, 0, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<std::string> Frame(BinaryRecordFramer& framer, const std::vector<std::string>& blocks) {
  std::vector<std::string> records;
  for (const std::string& block : blocks)
    framer.Feed(block, [&](const std::string& r) { records.push_back(r); });
  return records;
}

TEST(BinaryFraming, RecordsSplitAtEveryBytePositionAreAllKept) {
  const std::string a = Bytes({0xC1, 1, 2, 3, 4});
  const std::string b = Bytes({0xC2, 5, 6, 7, 8});
  const std::string c = Bytes({0xC3, 9, 10, 11, 12});
  const std::string stream = Bytes({7, 7}) + a + b + c;
  // The stream has 17 bytes, so there are 18 cuts; the first and the last one feed an empty block.
  for (size_t cut = 0; cut <= stream.size(); ++cut) {
    BinaryRecordFramer framer;
    framer.SetLayout(kSevenBit);
    const auto records = Frame(framer, {stream.substr(0, cut), stream.substr(cut)});
    EXPECT_EQ(records, (std::vector<std::string>{a, b, c})) << "cut at " << cut;
  }
}

TEST(BinaryFraming, ALoneRecordIsCompleteWithoutTheNextSyncByte) {
  BinaryRecordFramer framer;
  framer.SetLayout(kSevenBit);
  const std::string lone = Bytes({0xC1, 1, 0, 1, 0});
  EXPECT_EQ(Frame(framer, {lone}), std::vector<std::string>{lone});
}

TEST(BinaryFraming, ARecordCutShortIsDroppedAndBytesOutsideRecordsSkipped) {
  BinaryRecordFramer framer;
  framer.SetLayout(kSevenBit);
  const std::string whole = Bytes({0xC1, 1, 2, 3, 4});
  // 0xC1 arrives as the fourth byte of the record begun by 0xC5. A sync byte starts a new record
  // even there, so the three bytes before it are lost.
  EXPECT_EQ(Frame(framer, {Bytes({1, 2, 0xC5, 1, 2}) + whole + Bytes({9, 9, 9})}),
            std::vector<std::string>{whole});
}

TEST(BinaryFraming, TheLayoutSetsTheRecordLength) {
  EXPECT_EQ(BinaryRecordLength(kSevenBit), 5u);
  EXPECT_EQ(BinaryRecordLength(TabletBinaryLayout{}), 1u);
  // The record ends with the last byte of Y: 7 + 3 - 1 = 9.
  EXPECT_EQ(BinaryRecordLength(Layout([](auto& l) {
              l = kSevenBit;
              l.ByteCount = 3;
              l.YByte = 7;
            })),
            9u);
}

TEST(TextFraming, RecordsEndAtCrOrLfAndCarryOverBetweenBlocks) {
  TextRecordFramer framer;
  framer.SetLimit(11);
  std::vector<std::string> records;
  auto take = [&](const std::string& r) { records.push_back(r); };
  framer.Feed("00100", take);
  framer.Feed("002001\r", take);
  // The LF after a CR closes an empty record, and 0000 stays held for the next block.
  framer.Feed("\n0000", take);
  EXPECT_EQ(records, (std::vector<std::string>{"00100002001", ""}));
  framer.Feed(std::string(100000, '9') + "\n", take);
  EXPECT_EQ(records.back().size(), 12u);  // a record that can never match is not kept whole
}

TEST(TextRecords, FieldsByTheTemplate) {
  TabletConfig c;
  // Columns count from 1 and the end is exclusive: X is characters 1 to 5, Y 6 to 10 and the
  // button 11.
  c.XStart = 1, c.XEnd = 6, c.YStart = 6, c.YEnd = 11, c.BStart = 11, c.BEnd = 12;
  c.ButtonIsChar = true;
  TabletReading r;
  ASSERT_TRUE(DecodeTextRecord("01.50  2003", c, r));
  EXPECT_EQ(r.X, 1.5);
  EXPECT_EQ(r.Y, 200);
  EXPECT_EQ(r.Button, 3);
  ASSERT_TRUE(DecodeTextRecord("00001000020", c, r));
  EXPECT_EQ(r.Button, 0);
  ASSERT_TRUE(DecodeTextRecord("0000100002x", c, r));
  EXPECT_EQ(r.Button, 0);  // no integer: button 0
  // Unlike the button, a coordinate that is no decimal number rejects the whole record.
  EXPECT_FALSE(DecodeTextRecord("0x0010000201", c, r));
  EXPECT_FALSE(DecodeTextRecord("00010 y0021", c, r));
}

}  // namespace
}  // namespace ulmar
