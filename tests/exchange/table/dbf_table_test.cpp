/*
 * Checks the DBF table engine against ogrinfo as an independent reader: records, values and field
 * layout must agree for stored fixtures and for tables the engine writes itself. A table is made
 * with Create, opened with Open and changed by Append or Edit, then the setters, then Post; calls
 * outside that order are expected to throw. Other tests cover damaged and padded headers, refused
 * definitions, file modes and the mapping between language bytes and code pages. The fixtures are
 * compared with stored dumps, while tables written here need ogrinfo installed.
 */
#include "exchange/table/dbf_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/numbers/float_text.h"
#include "platform/streams/binary_io.h"
#include "platform/text/utf8.h"
#include "support/ogrinfo_dump.h"
#include "support/scratch_dir.h"

namespace ulmar {
namespace {

using testing::OgrDump;
using testing::ParseOgrinfo;
using testing::ScratchDir;

const std::string kData = ULMAR_TEST_DATA "/dbf/";

// The tests address fields by their position in this list, 0 for NAZEV up to 5 for DATUM, so a
// change of order here changes the meaning of the indexes below.
const std::vector<DbfFieldDef> kFixtureFields = {
    {"NAZEV", 'C', 30, 0}, {"POCET", 'N', 8, 0},  {"PLOCHA", 'N', 12, 2},
    {"PODIL", 'F', 10, 3}, {"PLATNY", 'L', 1, 0}, {"DATUM", 'D', 8, 0},
};

// Every feature ogrinfo reads is the record the engine walks to, with the same values; the
// texts go through `to_internal` from the table's bytes.
template <class ToInternal>
void ExpectSameAsOgrinfo(DbfTable& table, const OgrDump& dump, ToInternal to_internal) {
  // Counts the live records walked. Next passes over deleted records and the dump lists no feature
  // for them, so both sides stay in step.
  size_t next = 0;
  for (table.First(); !table.Eof(); table.Next(), ++next) {
    // Stops the test before the dump is indexed past its end when the engine walks too many
    // records; the comparison after the loop catches too few.
    ASSERT_LT(next, dump.Features.size());
    const testing::OgrFeature& feature = dump.Features[next];
    // ogrinfo counts from 0 and the engine from 1, so Fid 2 is record 3. A deleted record keeps
    // its number, and the gap it leaves must show on both sides.
    EXPECT_EQ(table.RecNo(), feature.Fid + 1);
    for (int i = 0; i < table.FieldCount(); ++i) {
      const DbfFieldDef& f = table.Fields()[i];
      SCOPED_TRACE(f.Name + " of record " + std::to_string(table.RecNo()));
      const auto expected = feature.Value(f.Name);
      ASSERT_EQ(table.IsNull(i), !expected.has_value());
      if (!expected) continue;
      if (f.Type == 'C' || f.Type == 'L') {
        EXPECT_EQ(to_internal(table.AsString(i)), Utf8ToAnsi(*expected));
      } else if (f.Type == 'D') {
        // ogrinfo writes 2024/02/29 where the table holds 20240229, so the slashes go before the
        // texts are compared.
        std::string date = *expected;
        std::erase(date, '/');
        EXPECT_EQ(table.AsString(i), date);
      } else if (f.Decimals == 0) {
        // AsInteger rounds, so it is compared just for fields without decimals; the others go
        // through AsFloat.
        EXPECT_EQ(table.AsInteger(i), std::stoll(*expected));
      } else {
        EXPECT_DOUBLE_EQ(table.AsFloat(i), StrToFloat(*expected));
      }
    }
  }
  EXPECT_EQ(next, dump.Features.size());
}

TEST(DbfTable, ReadsGdalFixtureAsOgrinfoDoes) {
  auto table = DbfTable::Open(kData + "cp1250.dbf", true);
  EXPECT_EQ(table->Fields(), kFixtureFields);
  EXPECT_EQ(table->Language(), kDbfLanguage1250);
  EXPECT_EQ(table->CodePage(), 1250);
  EXPECT_EQ(table->RecordCount(), 5);  // the deleted record counts, as ogrinfo counts it
  const OgrDump dump = ParseOgrinfo(ScratchDir::Contents(kData + "cp1250.ogrinfo.txt"));
  // Five records less the deleted one.
  ASSERT_EQ(dump.Features.size(), 4u);
  // The bytes of this table are already in the code page Utf8ToAnsi gives, so the texts need no
  // conversion.
  ExpectSameAsOgrinfo(*table, dump, [](const std::string& s) { return s; });
}

TEST(DbfTable, DeletedRecordIsSkippedButReachableByNumber) {
  auto table = DbfTable::Open(kData + "cp852.dbf", true);
  EXPECT_EQ(table->CodePage(), 852);
  std::vector<int> walked;
  for (table->First(); !table->Eof(); table->Next()) walked.push_back(table->RecNo());
  EXPECT_EQ(walked, (std::vector<int>{1, 3, 4, 5}));
  // Moving by number does not skip: record 2 was passed over in the walk, yet its values can still
  // be read here.
  table->SetRecNo(2);
  EXPECT_TRUE(table->IsDeleted());
  EXPECT_EQ(table->AsInteger(1), -7);
  // Record numbers run from 1 to RecordCount, which is 5 here, so both 6 and 0 are refused.
  EXPECT_THROW(table->SetRecNo(6), EDatabaseError);
  EXPECT_THROW(table->SetRecNo(0), EDatabaseError);
}

TEST(DbfTable, TypedReadsOfOneRecord) {
  auto table = DbfTable::Open(kData + "cp1250.dbf", true);
  table->SetRecNo(5);
  EXPECT_EQ(table->AsInteger(1), -99999);
  EXPECT_DOUBLE_EQ(table->AsFloat(2), -0.01);
  EXPECT_EQ(table->AsString(2), "-0.01");
  EXPECT_DOUBLE_EQ(table->AsFloat(3), -3.5);
  EXPECT_EQ(table->AsInteger(3), -4);  // rounded half to even
  EXPECT_FALSE(table->AsBoolean(4));   // "n"
  table->SetRecNo(3);
  EXPECT_TRUE(table->AsBoolean(4));   // "Y"
  EXPECT_EQ(table->AsInteger(3), 0);  // null
  // The two failures differ in type: text that is no number is a conversion error, while index 6,
  // one past the last field, is a database error.
  EXPECT_THROW(table->AsInteger(0), EConvertError);
  EXPECT_THROW(table->AsString(6), EDatabaseError);
}

TEST(DbfTable, CreatedTableIsReadByOgrinfo) {
  ScratchDir dir;
  const std::string path = dir.File("new.dbf");
  DbfTable::Create(path, kFixtureFields, kDbfLanguage1250);
  {
    // The inner block closes the table before ogrinfo opens the same file.
    auto table = DbfTable::Open(path, false);
    EXPECT_EQ(table->Fields(), kFixtureFields);
    EXPECT_EQ(table->RecordCount(), 0);
    EXPECT_TRUE(table->Eof());
    struct Row {
      const char* name;
      int64_t count;
      double area, share;
      bool valid;
      const char* date;
    };
    // The values are picked for their rounding: 12345.678 is stored with two decimals as 12345.68,
    // while -0.004 and 1e-4 both round to zero. The empty name and date give blank fields.
    for (const Row& r : {Row{"Dub letní", 17, 12345.678, 0.5, true, "2024-02-29"},
                         Row{"", -3, -0.004, 1e-4, false, ""}}) {
      table->Append();
      table->SetAsString(0, r.name);
      table->SetAsInteger(1, r.count);
      table->SetAsFloat(2, r.area);
      table->SetAsFloat(3, r.share);
      table->SetAsBoolean(4, r.valid);
      table->SetAsString(5, r.date);
      table->Post();
    }
    EXPECT_EQ(table->RecordCount(), 2);
    // After Post the table stands on the record just added.
    EXPECT_EQ(table->RecNo(), 2);
  }
  const OgrDump dump = ParseOgrinfo(testing::RunOgrinfo(path));
  ASSERT_EQ(dump.Fields.size(), 6u) << "ogrinfo (gdal-bin) must be installed";
  // These are the types as GDAL names them: N without decimals is an Integer, N or F with decimals
  // a Real, and L a String of width 1.
  const std::vector<std::tuple<std::string, std::string, int, int>> fields = {
      {"NAZEV", "String", 30, 0}, {"POCET", "Integer", 8, 0}, {"PLOCHA", "Real", 12, 2},
      {"PODIL", "Real", 10, 3},   {"PLATNY", "String", 1, 0}, {"DATUM", "Date", 10, 0}};
  for (size_t i = 0; i < fields.size(); ++i) {
    const auto& [name, type, width, decimals] = fields[i];
    EXPECT_EQ(dump.Fields[i].Name, name);
    EXPECT_EQ(dump.Fields[i].Type, type);
    EXPECT_EQ(dump.Fields[i].Width, width);
    EXPECT_EQ(dump.Fields[i].Decimals, decimals);
  }
  ASSERT_EQ(dump.Features.size(), 2u);
  const auto& first = dump.Features[0].Values;
  EXPECT_EQ(Utf8ToAnsi(*first.at("NAZEV")), "Dub letní");
  EXPECT_EQ(*first.at("POCET"), "17");
  EXPECT_EQ(*first.at("PLOCHA"), "12345.68");
  EXPECT_EQ(*first.at("PODIL"), "0.500");
  EXPECT_EQ(*first.at("PLATNY"), "T");
  EXPECT_EQ(*first.at("DATUM"), "2024/02/29");
  const auto& second = dump.Features[1].Values;
  EXPECT_FALSE(second.at("NAZEV").has_value());
  EXPECT_EQ(*second.at("PLOCHA"), "0.00");  // no "-0.00"
  EXPECT_EQ(*second.at("PODIL"), "0.000");
  EXPECT_EQ(*second.at("PLATNY"), "F");
  EXPECT_FALSE(second.contains("DATUM"));  // blank: GDAL lists it not at all
}

TEST(DbfTable, EditWritesOnlyOnPostAndKeepsOtherFields) {
  ScratchDir dir;
  const std::string path = dir.File("edit.dbf");
  DbfTable::Create(path, {{"CISLO", 'N', 6, 0}, {"JMENO", 'C', 5, 0}});
  auto table = DbfTable::Open(path, false);
  table->Append();
  table->SetAsInteger(0, 7);
  table->SetAsString(1, "abcdefgh");  // cut to the width
  EXPECT_EQ(table->AsString(1), "abcde");
  table->Post();
  EXPECT_THROW(table->SetAsInteger(0, 8), EDatabaseError);  // not in edit state
  // Cancel drops the 8, so the read after it gives the posted 7 again.
  table->Edit();
  table->SetAsInteger(0, 8);
  table->Cancel();
  EXPECT_EQ(table->AsInteger(0), 7);
  table->Edit();
  // A text too long is cut, but a number of seven digits in a field of six is refused, since fewer
  // digits would be a different number.
  EXPECT_THROW(table->SetAsInteger(0, 1234567), EDatabaseError);  // wider than 6
  EXPECT_THROW(table->SetAsString(0, "x1"), EConvertError);
  // The two refused values above left the edit state as it was, so this one is still taken; the
  // spaces around the number are ignored.
  table->SetAsString(0, " 12 ");
  table->Post();
  // The first table is still open, so this shows that Post itself brought the record into the
  // file.
  auto again = DbfTable::Open(path, true);
  EXPECT_EQ(again->AsInteger(0), 12);
  EXPECT_EQ(again->AsString(1), "abcde");
  const OgrDump dump = ParseOgrinfo(testing::RunOgrinfo(path));
  ASSERT_EQ(dump.Features.size(), 1u) << "ogrinfo (gdal-bin) must be installed";
  EXPECT_EQ(dump.Features[0].Value("CISLO"), "12");
  EXPECT_EQ(dump.Features[0].Value("JMENO"), "abcde");
  // The second table was opened read-only, which refuses both ways into the edit state.
  EXPECT_THROW(again->Edit(), EDatabaseError);
  EXPECT_THROW(again->Append(), EDatabaseError);
}

// A text of a UTF-8 table (its ".cpg") is cut to the width before a character that does not
// fit whole, so that ogrinfo reads what was kept.
TEST(DbfTable, Utf8TextsAreCutBetweenCharacters) {
  ScratchDir dir;
  const std::string path = dir.File("utf8.dbf");
  DbfTable::Create(path, {{"A", 'C', 3, 0}, {"B", 'C', 4, 0}});
  // The .cpg must be in place before Open, which is where the table learns its code page.
  ScratchDir::Put(dir.File("utf8.cpg"), "UTF-8");
  {
    auto table = DbfTable::Open(path, false);
    EXPECT_EQ(table->CodePage(), kUtf8CodePage);
    table->Append();
    // The č takes two bytes, so the text has four. In width 3 its first byte alone would fit, and
    // the text is kept as ab; in width 4 it fits whole.
    const std::string text = "ab\xC4\x8D";  // "abč"
    table->SetAsString(0, text);
    table->SetAsString(1, text);
    EXPECT_EQ(table->AsString(0), "ab");
    EXPECT_EQ(table->AsString(1), text);
    table->Post();
  }
  const OgrDump dump = ParseOgrinfo(testing::RunOgrinfo(path));
  ASSERT_EQ(dump.Features.size(), 1u) << "ogrinfo (gdal-bin) must be installed";
  EXPECT_EQ(dump.Features[0].Value("A"), "ab");
  EXPECT_EQ(dump.Features[0].Value("B"), "ab\xC4\x8D");
}

TEST(DbfTable, EmptyTableKeepsFieldsAndCodePage) {
  ScratchDir dir;
  const std::string path = dir.File("empty.dbf");
  DbfTable::Create(path, kFixtureFields, kDbfLanguage852);
  auto table = DbfTable::Open(path, false);
  for (int i = 0; i < 3; ++i) {
    table->Append();
    table->SetAsInteger(1, i);
    table->Post();
  }
  table->EmptyTable();
  EXPECT_EQ(table->RecordCount(), 0);
  EXPECT_TRUE(table->Eof());
  EXPECT_EQ(table->Fields(), kFixtureFields);
  EXPECT_EQ(table->Language(), kDbfLanguage852);
  // The emptied table takes new records without being opened again.
  table->Append();
  table->SetAsInteger(1, 42);
  table->Post();
  auto again = DbfTable::Open(path, true);
  EXPECT_EQ(again->RecordCount(), 1);
  EXPECT_EQ(again->AsInteger(1), 42);
  const OgrDump dump = ParseOgrinfo(testing::RunOgrinfo(path));
  ASSERT_EQ(dump.Fields.size(), kFixtureFields.size()) << "ogrinfo (gdal-bin) must be installed";
  ASSERT_EQ(dump.Features.size(), 1u);
  EXPECT_EQ(dump.Features[0].Value("POCET"), "42");
}

// A table is created as any file is (0666 less the umask), and one that replaces a table, or
// empties it, keeps the mode the old file had.
TEST(DbfTable, FilesGetTheModeOfAPlainCreate) {
  // The mask 0777 drops the file type bits that st_mode carries beside the permissions.
  auto mode_of = [](const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
  };
  // The umask can be read only by setting a new one, so 022 serves just to get the old value; the
  // loop sets its own masks.
  const mode_t saved = ::umask(022);
  for (const mode_t mask : {022, 027, 002}) {
    SCOPED_TRACE(mask);
    ScratchDir dir;
    ::umask(mask);
    const std::string path = dir.File("mode.dbf");
    DbfTable::Create(path, {{"A", 'C', 3, 0}});
    // With mask 027, for example, 0666 becomes 0640.
    EXPECT_EQ(mode_of(path), 0666 & ~mask);
    ::chmod(path.c_str(), 0604);
    // None of the three masks yields 0604, so finding that mode again shows it was taken from the
    // replaced file.
    DbfTable::Create(path, {{"B", 'N', 4, 0}});
    EXPECT_EQ(mode_of(path), 0604u);
    {
      auto table = DbfTable::Open(path, false);
      table->Append();
      table->SetAsInteger(0, 7);
      table->Post();
      table->EmptyTable();
    }
    EXPECT_EQ(mode_of(path), 0604u);
    const OgrDump dump = ParseOgrinfo(testing::RunOgrinfo(path));
    ASSERT_EQ(dump.Fields.size(), 1u) << "ogrinfo (gdal-bin) must be installed";
    EXPECT_EQ(dump.Fields[0].Name, "B");
    EXPECT_TRUE(dump.Features.empty());
  }
  ::umask(saved);
}

TEST(DbfTable, InvalidDefinitionsAreRefusedAndTheOldTableStays) {
  ScratchDir dir;
  const std::string path = dir.File("old.dbf");
  DbfTable::Create(path, {{"A", 'C', 3, 0}});
  // Shows first that the old table is a good one, so that the unchanged bytes at the end mean
  // something.
  const OgrDump dump = ParseOgrinfo(testing::RunOgrinfo(path));
  ASSERT_EQ(dump.Fields.size(), 1u) << "ogrinfo (gdal-bin) must be installed";
  EXPECT_EQ(dump.Fields[0].Name, "A");
  const std::string before = ScratchDir::Contents(path);
  // N 4 with 3 decimals is refused because 0.123 needs five characters, while N 4 with 2 is
  // accepted below, as 0.12 just fits. The names a and A count as one.
  const std::vector<std::vector<DbfFieldDef>> bad = {
      {},
      {{"", 'C', 3, 0}},
      {{"ELEVENCHARS", 'C', 3, 0}},
      {{"A\"B", 'C', 3, 0}},
      {{"A B", 'C', 3, 0}},
      {{"a", 'C', 3, 0}, {"A", 'N', 3, 0}},
      {{"T", 'C', 0, 0}},
      {{"T", 'C', 255, 0}},
      {{"N", 'N', 21, 0}},
      {{"N", 'N', 4, 3}},
      {{"X", 'X', 4, 0}},
  };
  for (const auto& fields : bad) {
    // The same rule is asked twice: DbfFieldDefError returns the reason as text, and Create throws
    // for the same list.
    EXPECT_FALSE(DbfFieldDefError(fields).empty());
    EXPECT_THROW(DbfTable::Create(path, fields), EDatabaseError);
  }
  EXPECT_EQ(ScratchDir::Contents(path), before);
  // The old table is still the sole entry, so a refused Create leaves no partial or temporary file
  // behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
  // An empty text means the list is accepted. D with width 0 and L with 9 and 9 pass, so the width
  // given for these two types is no ground for refusal.
  EXPECT_EQ(DbfFieldDefError({{"N", 'N', 4, 2}, {"D", 'D', 0, 0}, {"L", 'L', 9, 9}}), "");
}

// A table of one field X C 4 with records "ab" and "cd", as bytes.
std::string TwoRecordTable(ScratchDir& dir) {
  const std::string path = dir.File("two.dbf");
  DbfTable::Create(path, {{"X", 'C', 4, 0}});
  auto table = DbfTable::Open(path, false);
  for (const char* v : {"ab", "cd"}) {
    table->Append();
    table->SetAsString(0, v);
    table->Post();
  }
  table.reset();
  const OgrDump dump = ParseOgrinfo(testing::RunOgrinfo(path));
  // An EXPECT, since the ASSERT macros of gtest cannot be used in a function that returns a value.
  // The test goes on after a failure here, so the loop below checks its own bounds.
  EXPECT_EQ(dump.Features.size(), 2u) << "ogrinfo (gdal-bin) must be installed";
  for (size_t i = 0; i < dump.Features.size() && i < 2; ++i)
    EXPECT_EQ(dump.Features[i].Value("X"), i == 0 ? "ab" : "cd");
  return ScratchDir::Contents(path);
}

TEST(DbfTable, DamagedHeadersAreBoundedByTheFile) {
  ScratchDir dir;
  const std::string good = TwoRecordTable(dir);
  const std::string path = dir.File("damaged.dbf");
  // Each change starts from the good bytes, so one damage does not add to another.
  auto with = [&](auto change) {
    std::string bytes = good;
    change(bytes);
    ScratchDir::Put(path, bytes);
  };
  // More records claimed than the file holds: only those there are read.
  with([](std::string& b) { StoreLE<int32_t>(reinterpret_cast<uint8_t*>(b.data()) + 4, 1000000); });
  auto table = DbfTable::Open(path, true);
  EXPECT_EQ(table->RecordCount(), 2);
  table->SetRecNo(2);
  EXPECT_EQ(table->AsString(0), "cd");
  // The table is closed before the next change writes over its file.
  table.reset();
  // A header longer than the file, and a file cut inside the header, do not open.
  with([](std::string& b) { StoreLE<uint16_t>(reinterpret_cast<uint8_t*>(b.data()) + 8, 60000); });
  EXPECT_THROW(DbfTable::Open(path, true), EDatabaseError);
  // Forty bytes hold the 32-byte start of the header and eight of the 32 bytes of the one
  // descriptor.
  with([](std::string& b) { b.resize(40); });
  EXPECT_THROW(DbfTable::Open(path, true), EDatabaseError);
  with([](std::string& b) { b.clear(); });
  EXPECT_THROW(DbfTable::Open(path, true), EDatabaseError);
  EXPECT_THROW(DbfTable::Open(dir.File("missing.dbf"), true), EDatabaseError);
}

TEST(DbfTable, HeaderPaddingAfterTheTerminatorIsNoField) {
  ScratchDir dir;
  std::string bytes = TwoRecordTable(dir);
  // 263 bytes after the 0x0D terminator, as some writers leave them, inside the header length.
  const uint16_t header = LoadLE<uint16_t>(reinterpret_cast<const uint8_t*>(bytes.data()) + 8);
  ASSERT_EQ(bytes[header - 1], '\x0D');
  // The stored header length must grow by the same 263 bytes, or the records would be looked for
  // inside the padding.
  bytes.insert(header, std::string(263, '\0'));
  StoreLE<uint16_t>(reinterpret_cast<uint8_t*>(bytes.data()) + 8, header + 263);
  const std::string path = dir.File("padded.dbf");
  ScratchDir::Put(path, bytes);
  auto table = DbfTable::Open(path, true);
  // The padding has room for eight more descriptors of 32 bytes, so a reader that went by the
  // header length alone would find too many fields.
  EXPECT_EQ(table->FieldCount(), 1);
  EXPECT_EQ(table->RecordCount(), 2);
  table->SetRecNo(1);
  EXPECT_EQ(table->AsString(0), "ab");
}

TEST(DbfTable, CodePageBytes) {
  for (auto [cp, byte] : {std::pair{852, kDbfLanguage852},
                          {1250, kDbfLanguage1250},
                          {437, kDbfLanguage437},
                          {1252, kDbfLanguage1252}}) {
    EXPECT_EQ(DbfLanguageOfCodePage(cp), byte);
    EXPECT_EQ(DbfCodePageOfLanguage(byte), cp);
  }
  // Zero means not known in both directions; no code page is assumed.
  EXPECT_EQ(DbfLanguageOfCodePage(12345), 0);
  EXPECT_EQ(DbfCodePageOfLanguage(0), 0);
}

}  // namespace
}  // namespace ulmar
