/*
 * Drives DBF tables through the elements a script uses and through the readers of definition
 * files, and compares the outcome with ogrinfo and the table engine. A script table is given a
 * file name and then made active; its field elements hold the values of the current record, and
 * StoreFields carries changes back before SetPost writes them. The later tests turn .CRT and .DBF
 * definitions into new tables and read .TDS pairs into a container. Files that a test writes or
 * changes live in the fixture's scratch directory, which leaves the shared data untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "../stream_test_support.h"
#include "exchange/table/dataset_element.h"
#include "exchange/table/table_definitions.h"
#include "model/text/code_page.h"
#include "model/values/type_elements.h"
#include "platform/numbers/float_text.h"
#include "platform/text/utf8.h"
#include "support/ogrinfo_dump.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using testing::ParseOgrinfo;
using testing::RunOgrinfo;

const std::string kData = ULMAR_TEST_DATA "/dbf/";

class TableTest : public StreamTest {
protected:
  // Binary mode keeps each \r\n in the definition texts as it is written in the test.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir.File(name), std::ios::binary) << text;
  }
  // Gives a test its own copy to change. copy_file throws when the target exists, so a fixture can
  // be copied once per test unless the copy is renamed.
  std::string Copy(const std::string& fixture) {
    const std::string path = dir.File(fixture);
    std::filesystem::copy_file(kData + fixture, path);
    return path;
  }
  ScratchDirectory dir;
};

TEST_F(TableTest, ScriptTableReadsTheCp852FixtureAsOgrinfo) {
  const testing::OgrDump dump =
      ParseOgrinfo(testing::ScratchDir::Contents(kData + "cp852.ogrinfo.txt"));
  ElementPtr<TDBTableElement> table(New<TDBTableElement>());
  table->SetFileName(kData + "cp852.dbf");
  table->SetActive(true);
  ASSERT_TRUE(table->GetActive());
  TDBFieldsCollection* fields = table->GetFields();
  EXPECT_EQ(fields->GetName(), "FIELDS");
  ASSERT_EQ(fields->ElementsCount(), 6);
  // One class for each field in table order: N without decimals is an integer, the two fields with
  // decimals are floats, and the date has no class of its own but is a string.
  const std::vector<const ClassInfo*> classes = {
      TStringElement::StaticClass(), TIntegerElement::StaticClass(), TFloatElement::StaticClass(),
      TFloatElement::StaticClass(),  TBooleanElement::StaticClass(), TStringElement::StaticClass()};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(fields->Get(i)->ClassType(), classes[i]) << i;
    EXPECT_EQ(fields->Get(i)->GetName(), dump.Fields[i].Name);
  }
  // The cast is unchecked; it rests on the class comparison just above.
  auto value = [&](int i) { return static_cast<TTypeElement*>(fields->Get(i)); };
  size_t n = 0;
  for (; !table->GetEOF(); table->SetNext(true), ++n) {
    ASSERT_LT(n, dump.Features.size());
    const testing::OgrFeature& f = dump.Features[n];
    EXPECT_EQ(table->GetRecNo(), f.Fid + 1);
    EXPECT_EQ(value(0)->GetAsString(), Utf8ToAnsi(f.Value("NAZEV").value_or("")));
    EXPECT_EQ(value(1)->GetAsInteger(), std::stoi(*f.Value("POCET")));
    EXPECT_DOUBLE_EQ(value(2)->GetAsFloat(), std::stod(*f.Value("PLOCHA")));
    // A null number reads as 0 through the element, and a null logical below reads as false, so
    // these stand in where the dump has no value.
    EXPECT_DOUBLE_EQ(value(3)->GetAsFloat(), std::stod(f.Value("PODIL").value_or("0")));
    const std::string logical = f.Value("PLATNY").value_or("F");
    EXPECT_EQ(value(4)->GetAsBoolean(), logical == "T" || logical == "Y");
  }
  EXPECT_EQ(n, dump.Features.size());
  EXPECT_EQ(table->GetRecordCount(), 5);
  // The walk has left the table at its end. Record 1 is chosen by number, and RestoreFields brings
  // its values into the elements.
  table->SetRecNo(1);
  table->RestoreFields();
  EXPECT_EQ(value(5)->GetAsString(), "4.3.2021");  // the date's text
}

// ogrinfo counts the deleted record 2 and lists no feature for it; a script reaches it by its
// number and is told that it is deleted, and walking passes over it.
TEST_F(TableTest, ScriptTableSaysWhichRecordIsDeleted) {
  for (const char* name : {"cp852", "cp1250"}) {
    SCOPED_TRACE(name);
    const std::string ogrinfo =
        testing::ScratchDir::Contents(kData + name + std::string(".ogrinfo.txt"));
    std::smatch count;
    ASSERT_TRUE(std::regex_search(ogrinfo, count, std::regex(R"(Feature Count: (\d+))")));
    std::set<int> listed;
    for (const testing::OgrFeature& f : ParseOgrinfo(ogrinfo).Features) listed.insert(f.Fid + 1);
    ElementPtr<TDBTableElement> table(New<TDBTableElement>());
    table->SetFileName(kData + name + ".dbf");
    table->SetActive(true);
    // The count includes the deleted record, so it is one more than the features listed.
    ASSERT_EQ(table->GetRecordCount(), std::stoi(count[1]));
    for (int n = 1; n <= table->GetRecordCount(); ++n) {
      // Set by property name and as text, the way a script does it.
      table->SetPropertyStringByName("RecNo", IntToStr(n));
      EXPECT_EQ(table->GetRecNo(), n);
      // A record that the dump does not list must be the deleted one.
      EXPECT_EQ(table->GetPropertyStringByName("Deleted"), listed.count(n) ? "False" : "True") << n;
    }
    std::vector<int> walked;
    // The loop above ended on the last record, so the walk has to be started anew.
    table->SetRecNo(1);
    for (; !table->GetEOF(); table->SetNext(true)) {
      EXPECT_FALSE(table->GetDeleted());
      walked.push_back(table->GetRecNo());
    }
    // The set is in ascending order, which is also the order of the walk.
    EXPECT_EQ(walked, std::vector<int>(listed.begin(), listed.end()));
  }
}

// A table in UTF-8 (its ".cpg"; ogr2ogr wrote it, tests/data/shapefile/make_utf8.sh) reads in
// Windows-1250 as ogrinfo reads it; what the code page lacks is '?', said once for the table.
TEST_F(TableTest, ScriptTableConvertsUtf8TextsAndReportsLossOnce) {
  const std::string shapes = ULMAR_TEST_DATA "/shapefile/";
  const testing::OgrDump dump =
      ParseOgrinfo(testing::ScratchDir::Contents(shapes + "dilce.ogrinfo.txt"));
  ElementPtr<TDBTableElement> table(New<TDBTableElement>());
  table->SetFileName(shapes + "dilce.dbf");
  table->SetActive(true);
  ASSERT_TRUE(table->GetActive());
  TDBFieldsCollection* fields = table->GetFields();
  // The dump calls these fields nazev and Popis; the other spelling is asked for on purpose, and a
  // failed search would give null here.
  auto* nazev = dynamic_cast<TTypeElement*>(fields->FindElementName("NAZEV"));
  auto* popis = dynamic_cast<TTypeElement*>(fields->FindElementName("popis"));
  ASSERT_NE(nazev, nullptr) << "field names are found without regard to case";
  ASSERT_NE(popis, nullptr);
  size_t n = 0;
  for (; !table->GetEOF(); table->SetNext(true), ++n) {
    ASSERT_LT(n, dump.Features.size());
    const std::string expected = *dump.Features[n].Value("nazev");
    bool lost = false;
    EXPECT_EQ(nazev->GetAsString(), Utf8ToAnsi(expected, &lost));
    // The first text converts whole and the two after it lose characters, so the loss happens
    // twice.
    EXPECT_EQ(lost, n > 0) << expected;
    EXPECT_EQ(popis->GetAsString(), Utf8ToAnsi(*dump.Features[n].Value("Popis")));
  }
  EXPECT_EQ(n, 3u);
  // Two records lost characters, yet the protocol has one line, and it names the table.
  ASSERT_EQ(protocol.size(), 1u);
  EXPECT_NE(protocol[0].find("dilce.dbf"), std::string::npos) << protocol[0];
}

TEST_F(TableTest, ScriptTableEditsAppendsAndEmptiesOnlyOnTrue) {
  const std::string path = Copy("cp852.dbf");
  ElementPtr<TDBTableElement> table(New<TDBTableElement>());
  table->SetFileName(path);
  table->SetActive(true);
  TDBFieldsCollection* fields = table->GetFields();
  auto value = [&](int i) { return static_cast<TTypeElement*>(fields->Get(i)); };
  // The order matters: the table enters the edit state, the elements are changed, StoreFields
  // moves their values into the record and Post writes it.
  table->SetEdit(true);
  EXPECT_TRUE(table->GetEdit());
  value(0)->SetAsString("Žlutý kůň");
  value(1)->SetAsInteger(99);
  table->StoreFields();
  table->SetPost(true);
  table->SetAppend(true);
  // Append also clears the elements, so nothing of the record edited before carries over into the
  // new one.
  EXPECT_EQ(value(0)->GetAsString(), "");
  value(0)->SetAsString("Nový");
  value(2)->SetAsFloat(2.5);
  value(4)->SetAsBoolean(true);
  table->StoreFields();
  table->SetPost(true);
  table->SetEmptyTable(false);  // a false value, as a copied or stored one, empties nothing
  EXPECT_EQ(table->GetRecordCount(), 6);
  EXPECT_FALSE(table->GetEmptyTable());

  // A second opening through the engine reads what was posted while the script table is still
  // active. It starts on record 1, the one edited.
  auto check = DbfTable::Open(path, true);
  EXPECT_EQ(check->AsString(0), WinTo852("Žlutý kůň"));  // stored in the table's code page
  EXPECT_EQ(check->AsInteger(1), 99);
  check->SetRecNo(6);
  EXPECT_EQ(check->AsString(0), WinTo852("Nový"));
  EXPECT_DOUBLE_EQ(check->AsFloat(2), 2.5);
  EXPECT_TRUE(check->AsBoolean(4));
  check.reset();
  testing::OgrDump dump = ParseOgrinfo(RunOgrinfo(path));
  // Five records and one appended make six, of which ogrinfo leaves out the deleted one.
  ASSERT_EQ(dump.Features.size(), 5u) << "ogrinfo (gdal-bin) must be installed";
  EXPECT_EQ(dump.Features[0].Value("NAZEV"), AnsiToUtf8("Žlutý kůň"));
  EXPECT_EQ(dump.Features[0].Value("POCET"), "99");
  // Feature 5 counts from 0, so it is record 6, the appended one.
  EXPECT_EQ(dump.Features[4].Fid, 5);
  EXPECT_EQ(dump.Features[4].Value("NAZEV"), AnsiToUtf8("Nový"));

  table->SetEmptyTable(true);
  // Reading the property tells whether the table has no records; it was false above with six.
  EXPECT_TRUE(table->GetEmptyTable());
  EXPECT_TRUE(table->GetEOF());
  dump = ParseOgrinfo(RunOgrinfo(path));
  EXPECT_EQ(dump.Fields.size(), 6u);
  EXPECT_TRUE(dump.Features.empty());
  table->SetActive(false);
  EXPECT_FALSE(table->GetActive());
  // A closed table has no current record and answers -1, and its dataset reports that it is not
  // open.
  EXPECT_EQ(table->GetRecNo(), -1);
  EXPECT_EQ(table->Dataset().GetError(), TDatasetElement::kErrorNotOpen);
}

TEST_F(TableTest, ScriptTableOnMissingFileFailsToOpen) {
  ElementPtr<TDBTableElement> table(New<TDBTableElement>());
  table->SetFileName(dir.File("none.dbf"));
  table->SetActive(true);
  // Opening does not throw: the table just stays inactive with Status 1. Stepping through it
  // afterwards does throw.
  EXPECT_FALSE(table->GetActive());
  EXPECT_EQ(table->Status, 1);
  EXPECT_THROW(table->SetNext(true), EDatabaseError);
}

TEST_F(TableTest, CommandPropertiesAreNeverStored) {
  // Setting one of these acts on the table, so a stored value could repeat the action when it is
  // read back.
  for (const char* name : {"Active", "EmptyTable", "RecNo", "Edit", "Post", "Append", "Next"}) {
    const PropInfo* info = nullptr;
    for (const PropInfo* p : TDBTableElement::StaticClass()->Properties())
      if (p->Name == name) info = p;
    ASSERT_NE(info, nullptr) << name;
    EXPECT_TRUE(info->Command || info->Stored == TStoredKind::Never) << name;
  }
}

TEST_F(TableTest, SqlTypesOfFieldDefinitions) {
  // The width goes into the SQL type for C and N and is left out for D and L. A letter that is no
  // known type gives an empty text.
  const std::vector<std::tuple<char, int, int, std::string>> cases = {{'C', 30, 0, "char(30)"},
                                                                      {'N', 12, 2, "decimal(12,2)"},
                                                                      {'D', 8, 0, "date"},
                                                                      {'L', 1, 0, "boolean"},
                                                                      {'X', 3, 0, ""}};
  for (const auto& [type, width, decimals, sql] : cases) {
    ElementPtr<TFieldDefElement> f(TFieldDefElement::Create("A", type, width, decimals));
    EXPECT_EQ(f->GetSQLType(), sql);
  }
}

TEST_F(TableTest, CrtDefinitionMakesTableReadByOgrinfo) {
  Write("A.CRT",
        "; a comment\r\n(another\r\n{and one}\r\n\r\nNAZEV C 30 0\r\nplocha n 12 2\r\n"
        "DRUH X 4 0\r\n DUB C 3 0\r\nKUS\r\n");
  bool created = false;
  VytvorDBFDle(dir.File("A.CRT"), dir.File("a.dbf"), created);
  EXPECT_TRUE(created);
  // A bad line is reported to the user and left out; the good ones still make the table.
  EXPECT_EQ(user->Texts(), (std::vector<std::string>{"A.CRT: Spatny typ polozky, radek c.7",
                                                     "A.CRT: Spatne jmeno polozky, radek c.8",
                                                     "A.CRT: Spatny radek c.9"}));
  const testing::OgrDump dump = ParseOgrinfo(RunOgrinfo(dir.File("a.dbf")));
  // Two good lines and the added CISLO.
  ASSERT_EQ(dump.Fields.size(), 3u) << "ogrinfo (gdal-bin) must be installed";
  EXPECT_EQ(dump.Fields[0].Name, "NAZEV");
  EXPECT_EQ(dump.Fields[0].Type, "String");
  EXPECT_EQ(dump.Fields[0].Width, 30);
  EXPECT_EQ(dump.Fields[1].Name, "plocha");
  EXPECT_EQ(dump.Fields[1].Type, "Real");
  EXPECT_EQ(dump.Fields[1].Width, 12);
  EXPECT_EQ(dump.Fields[1].Decimals, 2);
  EXPECT_EQ(dump.Fields[2].Name, "CISLO");
  EXPECT_EQ(dump.Fields[2].Type, "Integer");
  EXPECT_EQ(dump.Fields[2].Width, 6);
  EXPECT_TRUE(dump.Features.empty());
}

TEST_F(TableTest, CrtOfOnlyCisloMakesNothingAndSaysSo) {
  Write("B.CRT", "cislo N 6 0\r\n");
  // Starts as true, so that false afterwards shows the function set it.
  bool created = true;
  VytvorDBDleCRT(dir.File("B.CRT"), dir.File("b.dbf"), created);
  EXPECT_FALSE(created);
  EXPECT_FALSE(std::filesystem::exists(dir.File("b.dbf")));
}

TEST_F(TableTest, FailedCreationKeepsTheOldTable) {
  const std::string path = Copy("cp1250.dbf");
  const std::string before = testing::ScratchDir::Contents(path);
  Write("C.CRT", "NÁZEV C 30 0\r\nX C 2 0\r\n");  // no plain name
  bool created = true;
  // Names that cannot be a field are not skipped like the bad lines above: the table engine
  // refuses them, and the exception reaches the caller with created already false.
  EXPECT_THROW(VytvorDBDleCRT(dir.File("C.CRT"), path, created), EDatabaseError);
  EXPECT_FALSE(created);
  EXPECT_EQ(testing::ScratchDir::Contents(path), before);
  Write("D.CRT", "A\"B C 30 0\r\nX C 2 0\r\n");
  EXPECT_THROW(VytvorDBDleCRT(dir.File("D.CRT"), path, created), EDatabaseError);
  EXPECT_EQ(testing::ScratchDir::Contents(path), before);
}

TEST_F(TableTest, DefinitionByExtensionComparedExactly) {
  // Lower-case .crt is not taken for .CRT, so nothing is made even though the definition itself is
  // good.
  Write("E.crt", "NAZEV C 30 0\r\n");
  bool created = true;
  VytvorDBFDle(dir.File("E.crt"), dir.File("e.dbf"), created);
  EXPECT_FALSE(created);
  EXPECT_FALSE(std::filesystem::exists(dir.File("e.dbf")));
}

TEST_F(TableTest, DbfDefinitionCopiesTheSourceFields) {
  const std::string source = Copy("cp852.dbf");
  // The fixture is renamed because the extension decides how the source is read and its case
  // counts.
  std::filesystem::rename(source, dir.File("SRC.DBF"));
  const std::string target = Copy("cp1250.dbf");  // an old table is replaced whole
  bool created = false;
  VytvorDBFDle(dir.File("SRC.DBF"), target, created);
  EXPECT_TRUE(created);
  auto table = DbfTable::Open(target, true);
  EXPECT_EQ(table->RecordCount(), 0);
  // PODIL is made as N with its width and decimals, and no CISLO is added as it is for a .CRT
  // file.
  const std::vector<DbfFieldDef> expected = {{"NAZEV", 'C', 30, 0},  {"POCET", 'N', 8, 0},
                                             {"PLOCHA", 'N', 12, 2}, {"PODIL", 'N', 10, 3},
                                             {"PLATNY", 'L', 1, 0},  {"DATUM", 'D', 8, 0}};
  EXPECT_EQ(table->Fields(), expected);
  const testing::OgrDump dump = ParseOgrinfo(RunOgrinfo(target));
  ASSERT_EQ(dump.Fields.size(), expected.size()) << "ogrinfo (gdal-bin) must be installed";
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(dump.Fields[i].Name, expected[i].Name);
  EXPECT_TRUE(dump.Features.empty());

  // A source of one field makes nothing and reports it.
  DbfTable::Create(dir.File("ONE.DBF"), {{"X", 'C', 3, 0}});
  // The source is readable and has one field, so the refusal below is due to the number of fields.
  EXPECT_EQ(ParseOgrinfo(RunOgrinfo(dir.File("ONE.DBF"))).Fields.size(), 1u);
  VytvorDBDleDBF(dir.File("ONE.DBF"), dir.File("one_copy.dbf"), created);
  EXPECT_FALSE(created);
  EXPECT_FALSE(std::filesystem::exists(dir.File("one_copy.dbf")));
}

TEST_F(TableTest, TransferScriptPairs) {
  // Blank lines and a line with one word, like druh, give no pair, which leaves three. Spaces
  // around the names are dropped, letters become capitals and the star stays part of the source
  // name.
  Write("T.TDS", "plocha   vymera\r\n\r\n  druh\r\n *Cislo  cislo_obj \r\nX Y\r\n");
  ElementPtr<TMovedItemContainer> items(New<TMovedItemContainer>());
  items->SetFileName(dir.File("T.TDS"));
  ASSERT_EQ(items->Count(), 3);
  EXPECT_EQ(items->GetSourceItem(0), "PLOCHA");
  EXPECT_EQ(items->GetTargetItem(0), "VYMERA");
  EXPECT_EQ(items->GetSourceItem(1), "*CISLO");
  EXPECT_EQ(items->GetTargetItem(1), "CISLO_OBJ");
  // Valid indexes are 0 to 2; one beyond either end gives an empty text and no error.
  EXPECT_EQ(items->GetSourceItem(3), "");
  EXPECT_EQ(items->GetTargetItem(-1), "");
  // A new file name replaces the pairs read before, so a missing file leaves none rather than the
  // old three.
  items->SetFileName(dir.File("missing.tds"));
  EXPECT_EQ(items->Count(), 0);
}

}  // namespace
}  // namespace ulmar::test
