/*
 * Checks the attribute tables of sister-format objects: a record is found by its CISLO through an
 * index file beside the table, and its fields are read, written or filled from another source. The
 * fixture makes small tables in a scratch block, and one TFenraDBFTable is then pointed at them by
 * name, by name and number, or by block, letter and kind. New records follow a fixed order: add
 * the record, set its number, fill the fields, post. Messages to the user are caught by the base
 * fixture, so the tests also count what is reported and how often.
 */
#include "exchange/sister/fenra_dbf_table.h"

#include <algorithm>
#include <filesystem>

#include "../stream_test_support.h"
#include "exchange/register/registers.h"
#include "model/values/property_elements.h"
#include "model/values/type_elements.h"
#include "platform/files/paths.h"
#include "platform/text/file_name_text.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using testing::ScratchDir;

// A table of the block A.BLK with the given CISLO values, one record each, and a NAZEV.
class FenraTable : public StreamTest {
protected:
  // The block is a directory and must exist before a table can be created in it.
  void SetUp() override {
    StreamTest::SetUp();
    std::filesystem::create_directories(dir.File("A.BLK"));
    table.reset(New<TFenraDBFTable>());
  }
  // The table is released first, so that it holds no file open when the scratch directory is
  // removed.
  void TearDown() override {
    table.reset();
    StreamTest::TearDown();
  }
  std::string Block() const { return FromHostPath(dir.File("A.BLK")); }
  // Records are numbered from 1 in the order of the numbers given, which is what the index tests
  // rely on: {1, 2, 5} puts CISLO 5 in record 3.
  std::string MakeTable(char letter, int kind, const std::vector<int>& numbers,
                        std::vector<DbfFieldDef> fields = {{"NAZEV", 'C', 20, 0},
                                                           {"CISLO", 'N', 6, 0}}) {
    const std::string name = GetDBFNameForObject(Block(), letter, kind);
    DbfTable::Create(name, fields);
    auto t = DbfTable::Open(name, false);
    const int cislo = t->FieldIndex("CISLO");
    for (int n : numbers) {
      t->Append();
      t->SetAsInteger(cislo, n);
      // A caller's field list may have no NAZEV; FieldIndex is then negative and only the number
      // is written.
      if (t->FieldIndex("NAZEV") >= 0)
        t->SetAsString(t->FieldIndex("NAZEV"), "objekt " + std::to_string(n));
      t->Post();
    }
    return name;
  }
  bool Shown(const std::string& text) {
    const std::vector<std::string> texts = user->Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  ScratchDir dir;
  ElementPtr<TFenraDBFTable> table;
};

// The index file's layout: four bytes an entry, lowest byte first. The cast to unsigned makes the
// shifts well defined for -1, which becomes four FF bytes; 2 becomes 02 00 00 00.
std::string IndexBytes(const std::vector<int32_t>& entries) {
  std::string bytes;
  for (int32_t e : entries)
    for (int i = 0; i < 4; ++i)
      bytes += static_cast<char>((static_cast<uint32_t>(e) >> (8 * i)) & 0xFF);
  return bytes;
}

TEST_F(FenraTable, IndexOfCislo125) {
  const std::string name = MakeTable('L', 12, {1, 2, 5});
  EXPECT_EQ(name, Block() + "\\L0012.DBF");
  ASSERT_TRUE(table->SetForName(name));
  EXPECT_EQ(table->GetShortTableName(), "L0012");
  ASSERT_TRUE(table->OKCreateIndexFile());
  // Entry n holds the record number of CISLO n, or -1 where there is none. Numbers 1, 2 and 5
  // stand in records 1, 2 and 3, so entries 0, 3 and 4 stay empty, and six entries make 24 bytes.
  EXPECT_EQ(ScratchDir::Contents(dir.File("A.BLK/L0012.IND")), IndexBytes({-1, 1, 2, -1, -1, 3}));
  EXPECT_EQ(ScratchDir::Contents(dir.File("A.BLK/L0012.IND")).size(), 24u);
  for (int n : {1, 2, 5}) {
    ASSERT_TRUE(table->SetForNameCislo(name, n)) << n;
    EXPECT_EQ(table->GetCislo(), n);
    EXPECT_EQ(table->GetFieldAsString("NAZEV"), "objekt " + std::to_string(n));
  }
  EXPECT_TRUE(user->Records().empty());
}

TEST_F(FenraTable, LaterDuplicatesWinAndNegativeNumbersAreLeftOut) {
  // The pairs are CISLO and record. Number 1 occurs in records 1 and 3 and the later one
  // overwrites entry 1; -4 has no entry. The index ends at the highest number, 3, so it has four
  // entries.
  EXPECT_EQ(BuildCisloIndex({{1, 1}, {3, 2}, {1, 3}, {-4, 4}}, 10),
            (std::vector<int32_t>{-1, 3, -1, 2}));
  // A number above the limit raises an error before it can size the index: 11 exceeds 10.
  EXPECT_THROW(BuildCisloIndex({{1, 1}, {11, 2}}, 10), EDatabaseError);
  // The limit grows with the record count, four numbers to a record, but small tables still get
  // room for every ordinary object number.
  EXPECT_GE(CisloIndexLimit(10), kLastObjectNo);
  EXPECT_EQ(CisloIndexLimit(1000000), 4000000);
  // Four times this count would overflow 32 bits, so the limit stops at an eighth of the range.
  EXPECT_EQ(CisloIndexLimit(INT32_MAX), INT32_MAX / 8);
}

TEST_F(FenraTable, AGarbageCisloGivesAnErrorNotAHugeIndex) {
  // The CISLO field is ten digits wide here, because the default six could not hold 2000000000.
  const std::string name = MakeTable('P', 3, {1, 2000000000}, {{"CISLO", 'N', 10, 0}});
  ASSERT_TRUE(table->SetForName(name));
  EXPECT_FALSE(table->OKCreateIndexFile());
  // The failed build leaves no partial file behind that a later lookup could take for an index.
  EXPECT_FALSE(std::filesystem::exists(dir.File("A.BLK/P0003.IND")));
  EXPECT_TRUE(Shown("Chyba práce s DBF " + name + " při čtení záznamu pro CISLO = 2000000000"));
  // Earlier messages are dropped, so that the next one can only come from the lookup.
  user->Clear();
  // Number 1 does have a record, but one bad number prevents the index for the whole table.
  EXPECT_FALSE(table->SetForNameCislo(name, 1));
  EXPECT_TRUE(Shown("Index " + ChangeFileExt(name, ".IND") + " je nepřístupný"));
}

TEST_F(FenraTable, AStaleIndexIsRebuiltOncePerTableThenReported) {
  const std::string lines = MakeTable('L', 1, {1, 2, 5});
  const std::string areas = MakeTable('P', 1, {4, 7});
  // Both indexes stale: written for other tables.
  ScratchDir::Put(dir.File("A.BLK/L0001.IND"), IndexBytes({-1, -1, -1}));
  ScratchDir::Put(dir.File("A.BLK/P0001.IND"), IndexBytes({-1, 2}));
  // Yes keeps the reports coming; the answer matters only from the first number that is not found.
  user->AnswerAlways(DialogAnswer::Yes);
  // The stale index has three entries, so number 5 lies beyond its end. The miss triggers a
  // rebuild and a second lookup, without a message.
  EXPECT_TRUE(table->SetForNameCislo(lines, 5)) << "rebuilt, then found";
  EXPECT_EQ(ScratchDir::Contents(dir.File("A.BLK/L0001.IND")), IndexBytes({-1, 1, 2, -1, -1, 3}));
  EXPECT_TRUE(user->Records().empty());
  // A number with no record: reported without another rebuild.
  EXPECT_FALSE(table->SetForNameCislo(lines, 3));
  ASSERT_EQ(user->Records().size(), 1u);
  // The message names the number and the table and ends with the question whose answer decides
  // about later reports.
  EXPECT_EQ(user->Records()[0].text, "Pro objekt č. 3 nenalezen odpovídající záznam v\r(" + lines +
                                         ")\r\rVypisovat další nesrovnalosti?");
  EXPECT_EQ(user->Records()[0].buttons, MessageButtons::YesNo);
  // The other table's stale index is still rebuilt.
  EXPECT_TRUE(table->SetForNameCislo(areas, 7));
  // Found through the index just rebuilt, so the count of messages stays at one.
  EXPECT_TRUE(table->SetForNameCislo(areas, 4));
  EXPECT_EQ(user->Records().size(), 1u);
  // No stops the reports.
  user->AnswerAlways(DialogAnswer::No);
  // This miss is the second report and gets the answer No. The two misses after it are silent, in
  // the other table too, which leaves two records.
  EXPECT_FALSE(table->SetForNameCislo(areas, 5));
  EXPECT_FALSE(table->SetForNameCislo(lines, 4));
  EXPECT_FALSE(table->SetForNameCislo(lines, 1000));  // beyond the index's end
  EXPECT_EQ(user->Records().size(), 2u);
}

TEST_F(FenraTable, MissingTablesAnswerFalse) {
  EXPECT_FALSE(table->SetForName(""));
  EXPECT_FALSE(table->SetForName(Block() + "\\L0099.DBF"));
  EXPECT_FALSE(table->SetForNameCislo(Block() + "\\L0099.DBF", 1));
  // A failed SetForName leaves no table name behind, and the field calls below must cope with
  // having no table.
  EXPECT_EQ(table->GetTableName(), "");
  EXPECT_FALSE(table->SetForFenraObject(Block(), 'B', 4, 1));
  // FieldExists rewrites its argument, so it needs a variable and not a literal.
  std::string name = "NAZEV";
  EXPECT_FALSE(table->FieldExists(name));
  EXPECT_EQ(table->GetFieldAsString("NAZEV"), "");
}

// A prefix must name the current table, in any letter case. It is then cut off the caller's
// string, even if the field is missing: "B0007.VYMERA" comes back as "VYMERA". A prefix of another
// table stays, and the answer is false.
TEST_F(FenraTable, QualifiedFieldNames) {
  const std::string name = MakeTable('B', 7, {1});
  ASSERT_TRUE(table->SetForFenraObject(Block(), 'B', 7, 1));
  struct Case {
    std::string name;
    bool exists;
    std::string reduced;
  } cases[] = {
      {"NAZEV", true, "NAZEV"},
      {"nazev", true, "nazev"},
      {"B0007.NAZEV", true, "NAZEV"},
      {"b0007.Nazev", true, "Nazev"},
      {"B0008.NAZEV", false, "B0008.NAZEV"},
      {"B0007.VYMERA", false, "VYMERA"},
      {"VYMERA", false, "VYMERA"},
  };
  for (Case& c : cases) {
    std::string n = c.name;
    EXPECT_EQ(table->FieldExists(n), c.exists) << c.name;
    EXPECT_EQ(n, c.reduced) << c.name;
  }
  EXPECT_EQ(table->GetFieldAsString("B0007.NAZEV"), "objekt 1");
  EXPECT_EQ(table->GetFieldAsString("B0008.NAZEV"), "");
}

TEST_F(FenraTable, IntegerTextsAndFormats) {
  MakeTable('B', 2, {42});
  ASSERT_TRUE(table->SetForFenraObject(Block(), 'B', 2, 42));
  std::string text;
  bool is_integer = false;
  // Starts at -1 so that the 0 written for a text field can be told from a value left untouched.
  int32_t value = -1;
  table->FieldAsStringAndInteger("CISLO", text, is_integer, value);
  EXPECT_EQ(text, "42");
  EXPECT_TRUE(is_integer);
  EXPECT_EQ(value, 42);
  table->FieldAsStringAndInteger("NAZEV", text, is_integer, value);
  EXPECT_EQ(text, "objekt 42");
  EXPECT_FALSE(is_integer);
  EXPECT_EQ(value, 0);
  // The precision pads with zeros to four digits, the form used in table names.
  EXPECT_EQ(table->IntegerFieldAsFormatedString("CISLO", "%4.4d"), "0042");
  // A doubled percent sign is literal text and does not count as a second conversion.
  EXPECT_EQ(table->IntegerFieldAsFormatedString("CISLO", "č. %d%%"), "č. 42%");
  // Anything but one integer conversion is not handed to the formatter.
  EXPECT_EQ(table->IntegerFieldAsFormatedString("CISLO", "%s%s%n"), "42");
  EXPECT_EQ(table->IntegerFieldAsFormatedString("NIC", "%d"), "");
}

TEST_F(FenraTable, AppendingCreatesTheTableFromItsDefinition) {
  // The line with the semicolon is a comment. CISLO is not defined here, yet the new table gets it
  // as its last field, after NAZEV and PLOCHA.
  ScratchDir::Put(dir.File("def.crt"), "; atributy\r\nNAZEV C 30 0\r\nPLOCHA N 12 2\r\n");
  table->CreateFileName = FromHostPath(dir.File("def.crt"));
  ASSERT_TRUE(table->AddForFenraObject(Block(), 'P', 3, 8));
  table->SetObjectNo(8);
  table->SetFieldAsString("NAZEV", "Luční");
  table->SetFieldAsString("PLOCHA", "12.25");
  // The record reaches the file only when posted; closing then lets the table be opened again by a
  // second handle.
  table->Table()->Post();
  table->Close();
  auto t = DbfTable::Open(Block() + "\\P0003.DBF", true);
  ASSERT_EQ(t->FieldCount(), 3);
  EXPECT_EQ(t->Fields()[2], (DbfFieldDef{"CISLO", 'N', 6, 0}));
  t->First();
  EXPECT_EQ(t->AsInteger(2), 8);
  EXPECT_EQ(t->AsString(0), "Luční");
  EXPECT_EQ(t->AsFloat(1), 12.25);
  // Without a definition nothing is made.
  table->CreateFileName.clear();
  EXPECT_FALSE(table->AddForFenraObject(Block(), 'P', 4, 1));
  EXPECT_FALSE(std::filesystem::exists(dir.File("A.BLK/P0004.DBF")));
}

TEST_F(FenraTable, TransfersWithAndWithoutAScript) {
  const std::string source_name =
      MakeTable('L', 5, {3}, {{"NAZEV", 'C', 20, 0}, {"DRUH", 'C', 5, 0}, {"CISLO", 'N', 6, 0}});
  ElementPtr<TFenraDBFTable> source(New<TFenraDBFTable>());
  ASSERT_TRUE(source->SetForNameCislo(source_name, 3));
  // The target lacks the source's DRUH and has JMENO and TYP, which the source lacks, so a plain
  // transfer by name can fill only NAZEV.
  const std::string target_name = MakeTable(
      'L', 6, {},
      {{"NAZEV", 'C', 20, 0}, {"JMENO", 'C', 20, 0}, {"TYP", 'C', 10, 0}, {"CISLO", 'N', 6, 0}});
  // Without a script: fields of the same name, never CISLO.
  ASSERT_TRUE(table->AddForFenraObject(Block(), 'L', 6, 9));
  table->SetObjectNo(9);
  table->TransferFieldsFromDBF(source.get());
  EXPECT_EQ(table->GetFieldAsString("NAZEV"), "objekt 3");
  // The source's CISLO is 3; copying it would tie the new record to the wrong object.
  EXPECT_EQ(table->GetFieldAsString("CISLO"), "9");
  table->Table()->Post();
  // With a script: its pairs; "*" sources come from the element's properties.
  ScratchDir::Put(dir.File("t.tds"), "nazev   jmeno\r\n*Name typ\r\n;x nazev\r\n");
  table->SetTransferScript(FromHostPath(dir.File("t.tds")));
  ASSERT_TRUE(table->AddForFenraObject(Block(), 'L', 6, 10));
  table->SetObjectNo(10);
  table->TransferFieldsFromDBF(source.get());
  ElementPtr<TOwnerEntity> element(New<TOwnerEntity>());
  element->SetName("hranice");
  // The script is worked off in two calls: the one before takes the plain pairs from the table,
  // this one the starred pairs from the element.
  table->TransferFieldsFromProperties(element.get());
  EXPECT_EQ(table->GetFieldAsString("JMENO"), "objekt 3");
  // Once a script is set it replaces the match by name, so NAZEV stays empty although the source
  // has one.
  EXPECT_EQ(table->GetFieldAsString("NAZEV"), "");
  EXPECT_EQ(table->GetFieldAsString("TYP"), "hranice");
  table->Table()->Post();
  // Dynamic properties by their upper-cased names.
  ASSERT_TRUE(table->AddForFenraObject(Block(), 'L', 6, 11));
  ElementPtr<TDynamicProperties> bag(New<TDynamicProperties>());
  bag->CreateElement("TStringElement", "Nazev");
  bag->SetPropertyStringByName("Nazev", "z vlastností");
  // Here the number comes from the bag itself: SetObjectNo is not called for this record, and
  // CISLO is copied like any other property.
  bag->CreateElement("TIntegerElement", "Cislo");
  bag->SetPropertyStringByName("Cislo", "11");
  table->TransferFieldsFromDynamicProperties(element.get(), bag.get());
  EXPECT_EQ(table->GetFieldAsString("NAZEV"), "z vlastností");
  EXPECT_EQ(table->GetCislo(), 11);
  table->Table()->Post();
  table->Close();
  auto t = DbfTable::Open(target_name, true);
  // One record from each of the three transfers, numbered 9, 10 and 11.
  EXPECT_EQ(t->RecordCount(), 3);
}

}  // namespace
}  // namespace ulmar::test
