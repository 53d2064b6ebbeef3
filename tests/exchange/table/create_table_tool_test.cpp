/*
 * Runs the table-creating tool in a scratch directory and checks what lands on disk: the fields as
 * ogrinfo lists them, the type letters in the DBF header and the tool's result code. RootDirectory
 * points at the scratch directory, so the bare names given to the tool are the files the helpers
 * open. The codes met here are 0 for a table made, 1 for a missing name or definition, 2 for a
 * definition file that yields no table and 3 for refused field definitions.
 */
#include "exchange/table/create_table_tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../stream_test_support.h"
#include "model/text/string_settings.h"
#include "model/world/world.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"
#include "script/compiler/program_run.h"
#include "support/ogrinfo_dump.h"
#include "support/scratch_dir.h"

namespace ulmar {
namespace {

namespace fs = std::filesystem;
using ulmar::testing::OgrField;

class CreateTableToolTest : public test::StreamTest {
protected:
  void SetUp() override {
    StreamTest::SetUp();
    // RootDirectory is global to the process, so its old value is kept for TearDown; otherwise
    // later tests would go on working in this test's directory.
    saved_root_ = RootDirectory;
    RootDirectory = FromHostPath(dir.Path().string()) + "\\";
  }
  void TearDown() override {
    tool.reset();
    RootDirectory = saved_root_;
    StreamTest::TearDown();
  }

  // The tool with TableName and the further positions, run; its Result.
  std::string Run(const std::vector<std::string>& positions) {
    // Each run gets a new tool, so definitions of an earlier run cannot carry over; it stays in
    // the fixture for checks on its properties.
    tool.reset(New<TCreateTable>());
    for (size_t i = 0; i < positions.size(); ++i)
      tool->SetPropertyNumber(static_cast<int>(i), positions[i]);
    tool->DoIt();
    EXPECT_EQ(tool->Result, std::to_string(tool->Error));
    return tool->Result;
  }
  std::vector<OgrField> Fields(const std::string& name) {
    return ulmar::testing::ParseOgrinfo(ulmar::testing::RunOgrinfo(dir.File(name))).Fields;
  }

  // The type letters of the field descriptors, as the file holds them.
  std::string TypeLetters(const std::string& name) {
    const std::string bytes = ulmar::testing::ScratchDir::Contents(dir.File(name));
    std::string letters;
    // Descriptors follow the 32-byte file header, 32 bytes each, with the type at offset 11, so
    // the letters sit at bytes 43, 75 and so on. 0x0D ends the list, and the size test keeps a
    // short file from being read past its end.
    for (size_t at = 32; at + 32 <= bytes.size() && bytes[at] != '\x0D'; at += 32)
      letters += bytes[at + 11];
    return letters;
  }

  ulmar::testing::ScratchDir dir;
  ElementPtr<TCreateTable> tool;

private:
  std::string saved_root_;
};

bool Same(const std::vector<OgrField>& a, const std::vector<OgrField>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].Name != b[i].Name || a[i].Type != b[i].Type || a[i].Width != b[i].Width ||
        a[i].Decimals != b[i].Decimals)
      return false;
  return true;
}

TEST_F(CreateTableToolTest, FieldDefinitionsMakeATableThatGdalReads) {
  // Spaces and a lower-case type letter are accepted, and KOD, whose width x is no number, comes
  // out 3 wide.
  EXPECT_EQ(Run({"X.DBF", "NAZEV,C,30", "plocha, n, 12, 2", "DATUM,D,8", "PLATI,L,1", "KOD,N,x"}),
            "0");
  EXPECT_TRUE(Same(Fields("X.DBF"), {{"NAZEV", "String", 30, 0},
                                     {"plocha", "Real", 12, 2},
                                     {"DATUM", "Date", 10, 0},  // as GDAL shows dates
                                     {"PLATI", "String", 1, 0},
                                     {"KOD", "Integer", 3, 0}}))
      << ulmar::testing::RunOgrinfo(dir.File("X.DBF"));
  // ogrinfo shows the logical PLATI as a String, so its L is told from a C by the raw letters.
  EXPECT_EQ(TypeLetters("X.DBF"), "CNDLN");
  ASSERT_NE(tool->GetDefinitions(), nullptr);
  EXPECT_EQ(tool->GetDefinitions()->GetName(), "DBF_Def");
  EXPECT_EQ(tool->GetDefinitions()->ElementsCount(), 5);
}

TEST_F(CreateTableToolTest, DefinitionsThatMakeNoDbfFieldAreErrorThree) {
  const std::vector<std::string> bad = {
      "ID,N",              // two values
      "ID",                //
      "ID,X,5",            // no such type
      "NAZEVPOLOZKY,C,5",  // eleven characters
      "NÁZEV,C,5",         // not a plain name
      "A B,C,5",           //
      ",C,5",              //
      "NAZEV,C,0",         // widths beyond the type's
      "NAZEV,C,255",       //
      "NAZEV,C,65566",     // wraps to 30 in 16 bits
      "CENA,N,25,2",       //
  };
  for (const std::string& def : bad) {
    SCOPED_TRACE(def);
    // A,C,5 is good by itself, so the 3 comes from the second definition: one bad definition stops
    // the whole table.
    EXPECT_EQ(Run({"BAD.DBF", "A,C,5", def}), "3");
    EXPECT_FALSE(fs::exists(dir.File("BAD.DBF")));
  }
  EXPECT_EQ(Run({"BAD.DBF", "A,C,5", "a,N,3"}), "3") << "two fields of one name";
  EXPECT_FALSE(fs::exists(dir.File("BAD.DBF")));
}

TEST_F(CreateTableToolTest, MissingNamesAndDefinitions) {
  EXPECT_EQ(Run({"", "A,C,5"}), "1");
  EXPECT_EQ(Run({"EMPTY.DBF"}), "1");
  EXPECT_FALSE(fs::exists(dir.File("EMPTY.DBF")));
}

TEST_F(CreateTableToolTest, ADefinitionFileMakesTheTable) {
  std::ofstream(dir.File("def.CRT")) << "NAZEV C 30 0\r\nPLOCHA N 12 2\r\n";
  EXPECT_EQ(Run({"Y.DBF", "def.CRT"}), "0");
  EXPECT_EQ(tool->CRTFileName, "def.CRT");
  // CISLO is not in the .CRT file; making a table from such a file adds it, as N 6.
  EXPECT_TRUE(
      Same(Fields("Y.DBF"),
           {{"NAZEV", "String", 30, 0}, {"PLOCHA", "Real", 12, 2}, {"CISLO", "Integer", 6, 0}}));
  EXPECT_EQ(Run({"Z.DBF", "Y.DBF"}), "0") << "the fields of a table";
  EXPECT_TRUE(Same(Fields("Z.DBF"), Fields("Y.DBF")));
  std::ofstream(dir.File("one.CRT")) << "CISLO N 6 0\r\n";
  EXPECT_EQ(Run({"W.DBF", "one.CRT"}), "2") << "one field makes no table";
  EXPECT_EQ(Run({"W.DBF", "missing.CRT"}), "2");
  EXPECT_FALSE(fs::exists(dir.File("W.DBF")));
}

TEST_F(CreateTableToolTest, AProgramCallsItByName) {
  // Texts with "," go whole as arguments of the block language (which takes a property once
  // a call).
  CreateWorld();
  std::vector<std::string> report;
  const int status =
      RunProgramText({"PROGRAM T;", "BEGIN", "CreateTable('P.DBF', 'NAZEV,C,30');", "END."},
                     [&](const std::string& line) { report.push_back(line); });
  EXPECT_EQ(status, 0) << (report.empty() ? "" : report.back());
  // One definition given as text is enough and brings no CISLO with it, unlike the .CRT route.
  EXPECT_TRUE(Same(Fields("P.DBF"), {{"NAZEV", "String", 30, 0}}));
  FreeWorld();
}

}  // namespace
}  // namespace ulmar
