/*
 * Pins down how a block is stored on disk and what is read back from its files. The lowest layer
 * is the 6-byte real; the record codecs are built on it, and the record files, text file and
 * INFO.TXT reader work on whole blocks. Codecs are checked in each direction against bytes given
 * as hex, not only against each other, so a mistake made the same way in encoder and decoder still
 * shows. Tests on files use a scratch directory and often open a second reader to see what really
 * reached the disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "exchange/sister/bgi_elements.h"
#include "exchange/sister/block_files.h"
#include "exchange/sister/block_info_reader.h"
#include "platform/exception.h"
#include "platform/files/paths.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using testing::ScratchDir;

// Takes two digits per byte; a single digit left at the end is ignored, and std::stoi throws on a
// pair that starts with no hex digit.
std::vector<uint8_t> FromHex(const std::string& hex) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

// Gives capital letters, high half of the byte first. The expected strings are compared as text,
// so they must be written the same way.
std::string ToHex(const uint8_t* p, size_t n) {
  static const char* digits = "0123456789ABCDEF";
  std::string hex;
  for (size_t i = 0; i < n; ++i) {
    hex += digits[p[i] >> 4];
    hex += digits[p[i] & 15];
  }
  return hex;
}

// Bytes worked out from the layout by hand (exponent + 129, 39-bit fraction LSB first, sign
// in the top bit of the last byte).
struct Real48Case {
  double value;
  const char* hex;
  bool exact;  // the value has no more than 40 significant bits
};
const Real48Case kReal48Cases[] = {
    {1, "810000000000", true},           {-1, "810000000080", true},
    {0.5, "800000000000", true},         {2.5, "820000000020", true},
    {1234567.125, "95000039B416", true}, {-1234567.125, "95000039B496", true},
    {0.1, "7DCDCCCCCC4C", false},        {1e30, "E404CDC9F249", false},
    {1e-30, "1D5EF75F4222", false},      {0, "000000000000", true},
};

TEST(Real48Codec, WritesAndReadsTheTable) {
  // Reading starts from the bytes of the table, not from those just written, so that each
  // direction is tested on its own.
  for (const Real48Case& c : kReal48Cases) {
    SCOPED_TRACE(c.hex);
    uint8_t bytes[6] = {};
    WriteReal48(bytes, c.value);
    EXPECT_EQ(ToHex(bytes, 6), c.hex);
    const std::vector<uint8_t> stored = FromHex(c.hex);
    const double read = ReadReal48(stored.data());
    // The tolerance is relative to the value, so for 0 it is 0 and the result must match exactly.
    EXPECT_NEAR(read, c.value, std::fabs(c.value) * 1e-12);
    // Values such as 0.1 are rounded to fit the 40 bits and cannot come back equal; those that fit
    // must.
    if (c.exact) {
      EXPECT_EQ(read, c.value);
    }
  }
}

TEST(Real48Codec, ExponentZeroIsZeroWhateverFollowsAndExtremesHold) {
  EXPECT_EQ(ReadReal48(FromHex("00123456789A").data()), 0.0);
  EXPECT_EQ(ReadReal48(FromHex("00FFFFFFFFFF").data()), 0.0);
  // The largest value: exponent byte 255, every fraction bit set.
  const double max = ReadReal48(FromHex("FFFFFFFFFF7F").data());
  // Exponent byte 255 less 129 gives 126, and 39 fraction bits all set give 2 - 2^-39, just below
  // 2.
  EXPECT_EQ(max, std::ldexp(2.0 - std::ldexp(1.0, -39), 126));
  EXPECT_EQ(ReadReal48(FromHex("FFFFFFFFFFFF").data()), -max);
  // The smallest non-zero exponent byte, 1, gives 1 - 129 = -128.
  EXPECT_EQ(ReadReal48(FromHex("010000000000").data()), std::ldexp(1.0, -128));
  uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
  // The largest value is a little under 2^127, about 1.7e38, so 1e39 has no representation and
  // must throw instead of being cut down.
  EXPECT_THROW(WriteReal48(bytes, 1e39), EOverflow);
  // The limit itself must still be written, without being rounded up into an overflow. The buffer
  // starts with other values, so all six bytes have to be set.
  WriteReal48(bytes, max);
  EXPECT_EQ(ToHex(bytes, 6), "FFFFFFFFFF7F");
}

// Records with a different value in every field, against their bytes laid out by hand.
const char* kLinHex =
    "07000000FDFF0205010C00FBFFE9030908070664000000780000000B00000001FFFFFFFF000D000000010E0000"
    "000004000000FFFFFFFF8200000000208A000000007A8B000000007A8B000000803B8C00000080228B00000050"
    "1C8C000000C40F800000000000";
const char* kAreHex =
    "090000009101020103004D0001020304150000000506070801FFFFFFFF840000000028850000000022810000"
    "0000008200000000008200000000408300000000008F0000005043";
const char* kPntHex = "050000000C00030100FEFF2C01AABBCCDD94000008E62A950000024706810000000080";
const char* kTbxHex =
    "02000000210001010203040A0206870000000048880000000048820000000020800000000000810000000000"
    "018400000000707F00000000000400F9FF000102030405060708090A0B0C0D0E0F1011121314151617";

TEST(BlockRecords, LineRecordBytes) {
  TLin r;
  r.Cislo = 7;
  r.Druh = -3;
  r.Presnost = 2;
  r.Atrib = ZrusenaL | lnKrivka;
  r.Vyber = true;
  r.Barva = 12;
  r.Znacka = -5;
  r.Symbol = 1001;
  r.Reserved = {9, 8, 7, 6};
  r.FirstCrd = 100;
  r.LastCrd = 120;
  // There are four links, each with a line and an orientation of its own, so exchanged links or
  // flags would show in the bytes.
  r.DrziSe.Links = {{{11, true}, {-1, false}, {13, true}, {14, false}}};
  r.LeftArea = 4;
  r.RightArea = -1;
  r.Delka = 2.5;
  r.Obdelnik = {1000, 2000, 1500, 2600};
  r.Ref = {1250.5, 2300.25};
  r.Angle = 0.5;
  // The buffer is not cleared, so the encoder has to set every byte of the record for the
  // comparison to hold.
  uint8_t bytes[kLinRecordSize];
  EncodeLin(bytes, r);
  EXPECT_EQ(ToHex(bytes, kLinRecordSize), kLinHex);
  // Compares whole records, so a field that is encoded but forgotten in decoding fails here.
  EXPECT_EQ(DecodeLin(FromHex(kLinHex).data()), r);
}

TEST(BlockRecords, AreaRecordBytes) {
  TPlocha r;
  r.Cislo = 9;
  r.Druh = 401;
  r.Atrib = PlochaBezVazby;
  r.Vyber = true;
  r.Barva = 3;
  r.Znacka = 77;
  // Reserved bytes are carried through both ways, so a record that is read and written again keeps
  // them.
  r.Reserved1 = {1, 2, 3, 4};
  r.LineNo = 21;
  r.Reserved2 = {5, 6, 7, 8};
  r.HasChildren = true;
  // A negative number checks that the field is read back as signed.
  r.PaterNo = -1;
  r.Ref = {10.5, 20.25};
  r.Obdelnik = {1, 2, 3, 4};
  r.Plocha = 25000;
  uint8_t bytes[kAreRecordSize];
  EncodePlocha(bytes, r);
  EXPECT_EQ(ToHex(bytes, kAreRecordSize), kAreHex);
  EXPECT_EQ(DecodePlocha(FromHex(kAreHex).data()), r);
}

TEST(BlockRecords, PointRecordBytes) {
  TBod r;
  r.Cislo = 5;
  r.Druh = 12;
  r.Presnost = 3;
  r.Atrib = ZrusenB;
  r.Barva = -2;
  r.Znacka = 300;
  r.Reserved = {0xAA, 0xBB, 0xCC, 0xDD};
  // Both coordinates need far fewer than 40 significant bits, so they survive the 6-byte real
  // exactly and the records can be compared with ==.
  r.X = 700000.5;
  r.Y = 1100000.25;
  r.Angle = -1;
  uint8_t bytes[kPntRecordSize];
  EncodeBod(bytes, r);
  EXPECT_EQ(ToHex(bytes, kPntRecordSize), kPntHex);
  EXPECT_EQ(DecodeBod(FromHex(kPntHex).data()), r);
}

TEST(BlockRecords, TextRecordBytes) {
  TTextBox r;
  r.Cislo = 2;
  r.Druh = 33;
  r.Vyber = true;
  r.Reserved1 = {1, 2, 3, 4};
  r.Atrib = OkT | T30;
  r.TextMode = 2;
  r.FenraFont = 6;
  r.X = 100;
  r.Y = 200;
  r.Height = 2.5;
  r.WidthCoef = 0.5;
  r.Direction = 1;
  r.Slope = 15;
  r.Distance = 0.25;
  r.Barva = 4;
  r.Znacka = -7;
  // The bytes 0 to 23 are all different, so a shifted or reversed copy of the reserved block would
  // be noticed.
  for (int i = 0; i < 24; ++i) r.Reserved2[i] = static_cast<uint8_t>(i);
  uint8_t bytes[kTbxRecordSize];
  EncodeTextBox(bytes, r);
  EXPECT_EQ(ToHex(bytes, kTbxRecordSize), kTbxHex);
  EXPECT_EQ(DecodeTextBox(FromHex(kTbxHex).data()), r);
}

TEST(BlockRecords, CoordinateRecordAndLinks) {
  uint8_t bytes[kCrdRecordSize];
  // A vertex is two 6-byte reals, x before y, 12 bytes in all.
  EncodeSour(bytes, {1, -1});
  EXPECT_EQ(ToHex(bytes, kCrdRecordSize), "810000000000810000000080");
  // Four links of five bytes each: a 4-byte line number and one byte for the orientation.
  uint8_t links[20];
  EncodeDrziSe(links, NedrziSe);
  EXPECT_EQ(ToHex(links, 20), "FFFFFFFF00FFFFFFFF00FFFFFFFF00FFFFFFFF00");
}

TEST(BlockRecords, AFailingRealLeavesTheRecordAsItWas) {
  TBod r;
  r.Cislo = 1;
  // Too large for the 6-byte real, while the number and x before it can be encoded. A codec that
  // wrote straight into the buffer would leave those behind when it throws.
  r.Y = 1e40;
  std::vector<uint8_t> bytes(kPntRecordSize, 0x5A);
  EXPECT_THROW(EncodeBod(bytes.data(), r), EOverflow);
  // The fill value shows any byte that was touched: either the whole record is written or none of
  // it.
  EXPECT_EQ(bytes, std::vector<uint8_t>(kPntRecordSize, 0x5A));
}

// An area is regular when its size is above 0.001, the limit itself excluded, and none of three
// flags is set: ZrusenaP, NeosetrenaP or PlochaBezVazby. Other flags, such as PAtr4 and PAtr6,
// make no difference, and a negative size is never regular.
TEST(BlockRecords, RegularAreas) {
  struct Case {
    uint8_t atrib;
    double area;
    bool regular;
  } cases[] = {
      {0, 10, true},
      {0, 0.001, false},
      {0, 0.0011, true},
      {ZrusenaP, 10, false},
      {NeosetrenaP, 10, false},
      {PlochaBezVazby, 10, false},
      {PAtr4 | PAtr6, 10, true},
      {0, -5, false},
  };
  for (const Case& c : cases) {
    TPlocha area;
    area.Atrib = c.atrib;
    area.Plocha = c.area;
    EXPECT_EQ(RegulerniPlocha(area), c.regular) << int(c.atrib) << " " << c.area;
  }
}

// Negating swaps the ends: Xmin 1000 becomes MaxX -1000 and Xmax 1500 becomes MinX -1500. Negating
// without the swap would give a rectangle whose minimum is above its maximum. Converting back
// restores the original.
TEST(BlockRecords, RectanglesAreNegated) {
  const TDoubleRect r = ObdelnikToInternal({1000, 2000, 1500, 2600});
  EXPECT_EQ(r.MinX, -1500);
  EXPECT_EQ(r.MinY, -2600);
  EXPECT_EQ(r.MaxX, -1000);
  EXPECT_EQ(r.MaxY, -2000);
  EXPECT_EQ(InternalToObdelnik(r), (TObdelnik{1000, 2000, 1500, 2600}));
}

class BlockFiles : public ::testing::Test {
protected:
  // The block's path in the program's own form, for the code under test; File below gives host
  // paths for looking at the bytes. Neither creates anything.
  std::string Block() const { return FromHostPath(dir.File("A.BLK")); }
  std::string File(const std::string& name) const { return dir.File("A.BLK/" + name); }
  ScratchDir dir;
};

TEST_F(BlockFiles, NewBlockHasItsHeaderRecords) {
  // Nothing in the test makes the directory DATA, so creating the block has to make the
  // directories above it too.
  CreateNewBlock(FromHostPath(dir.File("DATA/A.BLK")));
  auto contents = [&](const char* name) {
    return ScratchDir::Contents(dir.File("DATA/A.BLK/") + name);
  };
  EXPECT_EQ(contents(kCrdFile), std::string(12, '\0'));
  // A header record is all zeros but for one byte, whose place and value depend on the file.
  struct Header {
    const char* name;
    size_t size;
    size_t flag_at;
    char flag;
  } headers[] = {
      {kLinFile, 103, 7, 1}, {kAreFile, 71, 6, 4}, {kPntFile, 35, 7, 1}, {kTbxFile, 85, 11, 1}};
  for (const Header& h : headers) {
    // The contents must equal exactly one record, so a header written twice or cut short fails as
    // well.
    std::string expected(h.size, '\0');
    expected[h.flag_at] = h.flag;
    EXPECT_EQ(contents(h.name), expected) << h.name;
  }
  EXPECT_EQ(contents(kTtxFile), "Ulmar-export pro Fenra (2002) ... soubor textu pro blok " +
                                    FromHostPath(dir.File("DATA/A.BLK")) + "\r\n");
  // Only header records: no objects.
  for (const Header& h : headers)
    EXPECT_EQ(TBlockRecordFile(BlockFilePath(FromHostPath(dir.File("DATA/A.BLK")), h.name),
                               static_cast<int>(h.size))
                  .RecordCount(),
              1);
}

TEST_F(BlockFiles, RecordsAreReadAndWrittenAtTheirPlaceAndBounded) {
  CreateNewBlock(Block());
  // A damaged tail of 10 bytes is no record.
  ScratchDir::Put(File(kPntFile), ScratchDir::Contents(File(kPntFile)) + std::string(10, 'x'));
  // The file has 35 + 10 bytes, and only whole records count, which leaves the header.
  TBlockRecordFile points(BlockFilePath(Block(), kPntFile), kPntRecordSize);
  EXPECT_EQ(points.RecordCount(), 1);
  // Valid numbers run from 0 to the count less one, so with one record number 1 is already
  // outside.
  EXPECT_THROW(points.Record(1), EReadError);
  EXPECT_THROW(points.Record(-1), EReadError);
  TBod bod;
  bod.Cislo = 1;
  bod.X = 700000.5;
  uint8_t bytes[kPntRecordSize];
  EncodeBod(bytes, bod);
  // The record goes to place 1, over the damaged tail. Put after the tail, it would start at byte
  // 45 and no reader would find it.
  EXPECT_EQ(points.AppendRecord(bytes), 1);
  // There are two records now, so 2 would append but 3 would leave a gap.
  EXPECT_THROW(points.WriteRecord(3, bytes), EWriteError);
  EXPECT_THROW(points.WriteRecord(-1, bytes), EWriteError);
  // A second object on the same path reads what is in the file, not what the first one remembers.
  TBlockRecordFile again(BlockFilePath(Block(), kPntFile), kPntRecordSize);
  ASSERT_EQ(again.RecordCount(), 2);
  EXPECT_EQ(DecodeBod(again.Record(1)), bod);
  // Record 1 starts right after the 35 bytes of the header, and its number is stored low byte
  // first.
  EXPECT_EQ(ScratchDir::Contents(File(kPntFile)).substr(kPntRecordSize, 4),
            std::string("\1\0\0\0", 4));
  // A run replaces and appends in one write, each record at its place, read at once by
  // another reader of the file; a run that starts past the end writes nothing.
  TBod second = bod, third = bod;
  second.Cislo = 2;
  third.Cislo = 3;
  uint8_t run[2 * kPntRecordSize];
  EncodeBod(run, second);
  EncodeBod(run + kPntRecordSize, third);
  // Record 1 exists and is replaced, record 2 is new, so the count goes from 2 to 3.
  points.WriteRecords(1, run, 2);
  EXPECT_THROW(points.WriteRecords(4, run, 2), EWriteError);
  // The refused run started at 4, past the end at 3, and must leave the count alone.
  EXPECT_EQ(points.RecordCount(), 3);
  TBlockRecordFile after_run(BlockFilePath(Block(), kPntFile), kPntRecordSize);
  ASSERT_EQ(after_run.RecordCount(), 3);
  EXPECT_EQ(DecodeBod(after_run.Record(1)), second);
  EXPECT_EQ(DecodeBod(after_run.Record(2)), third);
  EXPECT_EQ(DecodeBod(points.Record(2)), third);
  // A missing file has no records.
  EXPECT_EQ(TBlockRecordFile(BlockFilePath(Block(), "TN.XXX"), 12).RecordCount(), 0);
}

TEST_F(BlockFiles, TextHeaderAndLines) {
  CreateNewBlock(Block());
  // Replaces the heading line of the new block instead of adding to it; the text box file has just
  // its header record.
  WriteTextHeader(Block());
  EXPECT_EQ(ScratchDir::Contents(File(kTtxFile)), "ULMAR 2002\r\n");
  std::string header(85, '\0');
  header[11] = 1;
  EXPECT_EQ(ScratchDir::Contents(File(kTbxFile)), header);
  AppendTextLine(Block(), "Lesní cesta");
  EXPECT_EQ(ReadTextLines(Block()), (std::vector<std::string>{"ULMAR 2002", "Lesní cesta"}));
}

TEST_F(BlockFiles, InfoRectangle) {
  // Makes only the directory, so INFO.TXT is absent until the test puts it there.
  std::filesystem::create_directories(dir.File("A.BLK"));
  // No INFO.TXT: no rectangle, every rectangle matches.
  TDoubleRect r = GetBlokRect(Block());
  EXPECT_EQ(r.MinX, 0);
  EXPECT_EQ(r.MaxY, 0);
  EXPECT_TRUE(BlokInRect(Block(), {5, 5, 6, 6}));
  ScratchDir::Put(File(kInfoFile),
                  "SOURADNYSYSTEM=JTSK\r\nOPSANYOBDELNIKBLOKU=1000 2000 1500 2600\r\n");
  r = GetBlokRect(Block());
  EXPECT_EQ(r.MinX, -1500);
  EXPECT_EQ(r.MinY, -2600);
  EXPECT_EQ(r.MaxX, -1000);
  EXPECT_EQ(r.MaxY, -2000);
  // Set to 1 beforehand, so an output that the reader leaves alone cannot pass for a result.
  double min_x = 1, min_y = 1, max_x = 1, max_y = 1;
  ElementPtr<TFenraBlokInfoReader> info(New<TFenraBlokInfoReader>());
  info->Init(Block());
  info->ReadRectangle(min_x, min_y, max_x, max_y);
  EXPECT_EQ(min_x, -1500);
  EXPECT_EQ(min_y, -2600);
  EXPECT_EQ(max_x, -1000);
  EXPECT_EQ(max_y, -2000);
  EXPECT_TRUE(BlokInRect(Block(), {-1600, -2100, -1500, -2000}));  // touching a corner
  // The region ends at -1500.5, half a unit before the block's MinX of -1500.
  EXPECT_FALSE(BlokInRect(Block(), {-1600, -2100, -1500.5, -2000}));
  // Reading stops at the first thing that is no number.
  ScratchDir::Put(File(kInfoFile), "OPSANYOBDELNIKBLOKU=1000 2000 1.5.0 2600\r\n");
  r = GetBlokRect(Block());
  // The first two numbers are world minima and so give MaxX and MaxY. The third is unreadable, so
  // MinX and MinY stay 0 even though a good number follows it.
  EXPECT_EQ(r.MaxX, -1000);
  EXPECT_EQ(r.MaxY, -2000);
  EXPECT_EQ(r.MinX, 0);
  EXPECT_EQ(r.MinY, 0);
  // The key is exact.
  ScratchDir::Put(File(kInfoFile), "opsanyobdelnikbloku=1 2 3 4\r\n");
  EXPECT_EQ(GetBlokRect(Block()).MaxX, 0);
}

TEST_F(BlockFiles, InfoCodePage) {
  std::filesystem::create_directories(dir.File("A.BLK"));
  EXPECT_EQ(GetCodePage(Block()), cpIBM);  // no file
  // A code page can be given by its number or by a short code from 0 to 2, with spaces around it
  // allowed. An empty, unknown or unreadable value falls back to cpIBM, as does a block without
  // the file.
  const std::pair<const char*, TCodePage> cases[] = {
      {"852", cpLatin2},    {"867", cpKamenickych}, {"1250", cpWindows}, {"0", cpIBM},
      {"1", cpKamenickych}, {"2", cpLatin2},        {" 2 ", cpLatin2},   {"437", cpIBM},
      {"", cpIBM},          {"HOGOFOGO", cpIBM},
  };
  for (const auto& [value, cp] : cases) {
    // The file is written anew for each value, and a new info reader is made for it, so no earlier
    // value can be returned.
    ScratchDir::Put(File(kInfoFile), std::string("CODEPAGE=") + value + "\r\n");
    EXPECT_EQ(GetCodePage(Block()), cp) << value;
    ElementPtr<TFenraBlokInfoReader> info(New<TFenraBlokInfoReader>());
    info->Init(Block());
    EXPECT_EQ(info->GetCodePage(), cp) << value;
  }
}

TEST(BGIElements, RegionTestsIncludeTheirBounds) {
  ElementPtr<TRectBGIElement> e(New<TRectBGIElement>());
  TRectangle* r = e->GetRect();
  // Repeated calls give the same rectangle, so setting it through r changes the element itself.
  EXPECT_EQ(e->GetRect(), r);
  r->SetDoubleRect({0, 0, 10, 10});
  struct Case {
    TDoubleRect region;
    // "over" means that the element and the region share at least a point, "in" that the element
    // lies wholly within the region. The region 1 to 9 lies inside the element, so it is over but
    // not in.
    bool over, in;
  } cases[] = {
      {{0, 0, 10, 10}, true, true},        {{10, 10, 20, 20}, true, false},
      {{-5, -5, 0, 0}, true, false},       {{-1, -1, 11, 11}, true, true},
      {{10.001, 0, 20, 10}, false, false}, {{1, 1, 9, 9}, true, false},
  };
  for (const Case& c : cases) {
    const TDoubleRect& g = c.region;
    EXPECT_EQ(e->IsOverRegion(g.MinX, g.MinY, g.MaxX, g.MaxY), c.over) << g.MinX << " " << g.MaxX;
    EXPECT_EQ(e->IsInRegion(g.MinX, g.MinY, g.MaxX, g.MaxY), c.in) << g.MinX << " " << g.MaxX;
  }
  // The element takes the new rectangle; r must not be used after this.
  e->SetRect(New<TRectangle>());  // the old one freed (the leak checker sees it)
}

TEST(BGIElements, CodePageDoesNotConvertTheText) {
  ElementPtr<TBGIText> t(New<TBGIText>());
  t->SetPropertyStringByName("Veta", "Žluťoučký kůň");
  // Set after the text on purpose: changing the code page only records it, and the text already
  // stored stays as it was.
  t->SetPropertyStringByName("CodePage", "cpLatin2");
  EXPECT_EQ(t->CodePage, cpLatin2);
  EXPECT_EQ(t->Veta, "Žluťoučký kůň");
  EXPECT_EQ(t->GetVychoziBod(), t->GetVychoziBod());
  t->SetPropertyStringByName("Druh", "70000");  // 16 bits wrap
  // 70000 - 65536 = 4464 is what remains in 16 bits; the value is neither refused nor limited to
  // the largest one.
  EXPECT_EQ(t->Druh, static_cast<int16_t>(70000));
  EXPECT_EQ(DefaultCodePage, cpLatin2);
}

}  // namespace
}  // namespace ulmar::test
