/*
 * Checks TRealIniFile on files in the tree of FileTreeTest: numbers with either decimal mark,
 * writing with the user's separator, replacing a section, and the path of the module's ini file.
 */
#include "model/files/real_ini_file.h"

#include <unistd.h>

#include "file_tree_fixture.h"
#include "model/text/string_settings.h"
#include "platform/numbers/number_format.h"

namespace ulmar::test {
namespace {

using RealIniFileTest = FileTreeTest;

TEST_F(RealIniFileTest, ReadDoubleToleratesADecimalComma) {
  Put("Data/t.ini",
      "[S]\r\ncomma=2,5\r\npoint=2.5\r\nexp=1,5E3\r\nword=abc\r\nempty=\r\ntwo=1,2,3\r\n");
  TRealIniFile ini("D:\\DATA\\T.INI");
  struct Case {
    const char* key;
    double expected;
  };
  // "1,5E3" reads as 1.5 times 1000, so 1500. The default -1 differs from every valid value here,
  // so it shows that the text was rejected or the key not found.
  const Case cases[] = {{"comma", 2.5}, {"point", 2.5}, {"exp", 1500},  {"word", -1},
                        {"empty", -1},  {"two", -1},    {"missing", -1}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ini.ReadDouble("s", c.key, -1), c.expected) << c.key;
}

TEST_F(RealIniFileTest, WriteDoubleUsesTheUserSeparatorAndReadsBack) {
  // Pinned so that the text written below does not depend on the machine's settings.
  DecimalSeparatorPin comma(',');
  TRealIniFile ini("D:\\Data\\w.ini");
  ini.WriteDouble("KELForm", "Ratio", 2.5);
  EXPECT_EQ(ini.ReadString("kelform", "ratio", ""), "2,5");
  EXPECT_DOUBLE_EQ(ini.ReadDouble("KELForm", "Ratio", 0), 2.5);
}

TEST_F(RealIniFileTest, WriteSectionReplacesTheSection) {
  Put("Data/s.ini", "[A]\r\nold=1\r\n[B]\r\nkeep=2\r\n");
  TRealIniFile ini("D:\\Data\\s.ini");
  ini.WriteSection("a", {"a = 1", "b", "", "c=x = y"});
  // Spaces around the first = go, a bare key gets an empty value and the empty line is dropped.
  // Only the first = splits, so the value "x = y" keeps its spaces.
  EXPECT_EQ(ini.ReadSectionValues("A"), (std::vector<std::string>{"a=1", "b=", "c=x = y"}));
  EXPECT_EQ(ini.ReadString("B", "keep", ""), "2");
}

TEST_F(RealIniFileTest, ModuleIniFileLiesInTheRootDirectory) {
  RootDirectory = "D:\\Data";
  EXPECT_EQ(GetModulIniFile(), "D:\\Data\\test_model.INI");
  ResetStringSettings();
  // The directory after the reset is not fixed here, so only the last 15 characters are compared,
  // the backslash included.
  EXPECT_EQ(GetModulIniFile().substr(GetModulIniFile().size() - 15), "\\test_model.INI");
}

}  // namespace
}  // namespace ulmar::test
