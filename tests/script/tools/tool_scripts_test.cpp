// Line scripts that call the procedure tools by name, as start scripts do. A quoted text
// ends at the next delimiter, "." included, so names with an extension go in braces.
#include "model/files/real_ini_file.h"
#include "model/world/world.h"
#include "platform/numbers/number_format.h"
#include "tools/tool_test_support.h"

namespace ulmar::test {
namespace {

using Lines = std::vector<std::string>;

class ToolScriptTest : public ToolTest {
protected:
  // The script's lines, then "V" for the text it left in the variable V.
  std::string Value(Lines lines) {
    lines.insert(lines.begin(), "V:STRING");
    lines.push_back("V");
    const Lines result = Run(lines);
    return result.size() == 1 ? result[0] : "<" + std::to_string(result.size()) + " lines>";
  }

  DecimalSeparatorPin dot{'.'};
};

TEST_F(ToolScriptTest, IniReadAndWrite) {
  Write("start.ini", "[Cesty]\r\nData=C:\\data\r\n");
  const Lines open = {"INI:T_IniFile", "INI = CREATE(T_IniFile, ini)",
                      "INI.FileName = {'start.ini'}"};
  Lines write = open;
  write.push_back("INI.T_IniWrite('Cesty', 'Mapy', 'mapy')");
  EXPECT_EQ(Value(write), "");
  EXPECT_EQ(TRealIniFile(Internal("start.ini")).ReadString("Cesty", "Mapy", ""), "mapy");
  Lines read = open;
  read.push_back("V = INI.T_IniRead('Cesty', 'Data', 'none')");
  EXPECT_EQ(Value(read), "C:\\data");
  read.back() = "V = INI.T_IniRead('Cesty', 'Chybi', 'none')";
  EXPECT_EQ(Value(read), "none");
}

TEST_F(ToolScriptTest, AScriptPerChild) {
  Write("kroky\\krok.kel", "ACTIVEELEMENT.S = 'hotovo'\r\n");
  EXPECT_EQ(Value({"ACTIVEELEMENT.ForEachDoScript('kroky', {'krok.kel'})"}), "");
  EXPECT_EQ(A->S, "hotovo");
  EXPECT_EQ(B->S, "hotovo");
  EXPECT_EQ(C->S, "hotovo");
}

TEST_F(ToolScriptTest, SumOfAPropertyOverALayer) {
  A->S = "1,5";
  B->S = "2.5";
  C->S = "0.25";
  EXPECT_EQ(Value({"V = ACTIVEELEMENT.SumProperty('I')"}), "9");
  EXPECT_EQ(Value({"V = ACTIVEELEMENT.TSumProperty('S', {-1})"}), "4.3");
  EXPECT_EQ(Value({"V = ACTIVEELEMENT.AverageProperty('I')"}), "3");
}

// The free tools refuse what the run stands on as FREE does: the world and the interpreter.
TEST_F(ToolScriptTest, FreeToolsRefuseWhatTheRunStandsOn) {
  for (const char* line : {"WORLD.TFree()", "SELF.TFree()", "WORLD.TFreeAll()"}) {
    const Lines result = Run({line, "ACTIVEELEMENT.S = 'after'"});
    ASSERT_NE(World, nullptr) << line;
    ASSERT_FALSE(result.empty()) << line;
    EXPECT_NE(result.back().find("nelze uvolnit"), std::string::npos) << result.back();
  }
  EXPECT_EQ(Value({"ACTIVEELEMENT.B.TFree()"}), "");
  EXPECT_EQ(R->FindElementName("B"), nullptr);
}

TEST_F(ToolScriptTest, CopyingAFile) {
  Write("data\\mapa.kel", "obsah");
  EXPECT_EQ(Value({"V = ForceDirectories('zaloha\\2026')"}), "0");
  EXPECT_EQ(Value({"V = CopyFile({'data\\mapa.kel'}, {'zaloha\\2026\\mapa.kel'})"}), "0");
  EXPECT_EQ(Read("zaloha/2026/mapa.kel"), "obsah");
  EXPECT_EQ(Value({"V = CopyFile({'data\\chybi.kel'}, {'zaloha\\chybi.kel'})"}), "1");
  EXPECT_EQ(Value({"V = FileExists({'zaloha\\2026\\MAPA.KEL'})"}), "true");
}

}  // namespace
}  // namespace ulmar::test
