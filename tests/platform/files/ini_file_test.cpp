/*
 * Pins down how TIniFile reads a loosely written file and which bytes it leaves after a write.
 * Most tests put a text on disk or let the first write create it, call the reader or writer by
 * section and ident, and compare values or the whole file. Reads fall back to the caller's
 * default, while a write that cannot be done or would damage the structure throws
 * EIniFileException. Nothing is kept between calls, so two objects on one path see each other's
 * changes.
 */
#include "platform/files/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/numbers/number_format.h"
#include "support/scratch_dir.h"

namespace ulmar {
namespace {

using testing::ScratchDir;

// The dialect a hand-edited file may show: comments, blanks, quotes, a repeated section and
// ident, lines without "=", text before the first section and a header without "]".
const char kDialect[] =
    "; settings\r\n"
    "orphan=1\r\n"
    "[Options]\r\n"
    "  StartScript = start.kel  \r\n"
    "Quoted=\"  padded  \"\r\n"
    "Single='x'\r\n"
    "Mismatch=\"y'\r\n"
    "Empty=\r\n"
    "NoValue\r\n"
    "StartScript=second\r\n"
    ";Hidden=1\r\n"
    "\r\n"
    "[options]\n"  // a bare LF is a line end as well
    "Later=1\r\n"
    "[PRINT\r\n"
    "RasterizeLinesByUlmar=1\r\n";

// The fixture only names the file. It does not exist until a test puts a text there or writes a
// value through TIniFile.
class IniFileTest : public ::testing::Test {
protected:
  std::string Path() const { return dir_.File("Ulmar01.ini"); }
  std::string Text() const { return ScratchDir::Contents(Path()); }
  ScratchDir dir_;
};

TEST_F(IniFileTest, ReadsTheDialectAsThePlatformDoes) {
  ScratchDir::Put(Path(), kDialect);
  const TIniFile ini(Path());
  struct Case {
    const char* section;
    const char* ident;
    const char* value;
  };
  // The default is a text that the file does not hold, so a missing ident can be told from one
  // with an empty value: "Empty" gives "" and "NoValue" gives the default.
  const Case cases[] = {
      {"Options", "StartScript", "start.kel"},  // blanks dropped, the first one wins
      {"OPTIONS", "startscript", "start.kel"},
      {"Options", "Quoted", "  padded  "},  // quotes keep the blanks inside
      {"Options", "Single", "x"},
      {"Options", "Mismatch", "\"y'"},
      {"Options", "Empty", ""},
      {"Options", "NoValue", "<default>"},
      {"Options", "Hidden", "<default>"},  // a comment
      {"Options", "orphan", "<default>"},  // before any section
      {"Options", "Later", "<default>"},   // in the second section of that name
      {"print", "RasterizeLinesByUlmar", "1"},
      {"Missing", "StartScript", "<default>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ini.ReadString(c.section, c.ident, "<default>"), c.value)
        << c.section << "." << c.ident;
  }
  // The repeated StartScript is listed once, and neither the line without "=" nor the comment
  // counts as an ident.
  EXPECT_EQ(ini.ReadSection("options"),
            (std::vector<std::string>{"StartScript", "Quoted", "Single", "Mismatch", "Empty"}));
  // Two sections whose names differ only in letter case give one entry, in the spelling of the
  // first. The header without "]" still names a section.
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Options", "PRINT"}));
  EXPECT_EQ(ini.ReadSectionValues("PRINT"), (std::vector<std::string>{"RasterizeLinesByUlmar=1"}));
  EXPECT_TRUE(ini.SectionExists("OPTIONS"));
  EXPECT_FALSE(ini.SectionExists("Missing"));
  EXPECT_TRUE(ini.ValueExists("Options", "EMPTY"));
  EXPECT_FALSE(ini.ValueExists("Options", "NoValue"));
}

TEST_F(IniFileTest, NamesMatchWithoutRegardToCzechLetterCase) {
  TIniFile ini(Path());
  ini.WriteString("Nastavení", "Šířka", "10");
  EXPECT_EQ(Text(), "[Nastavení]\r\nŠířka=10\r\n");
  // Í and í are two bytes each in UTF-8, so folding only ASCII letters would miss this match.
  EXPECT_EQ(ini.ReadInteger("NASTAVENÍ", "ŠÍŘKA", 0), 10);
  ini.WriteString("nastavení", "šířka", "11");  // replaces, keeping the file's spelling
  EXPECT_EQ(Text(), "[Nastavení]\r\nŠířka=11\r\n");
  EXPECT_EQ(ini.ReadString("Nastaveni", "Šířka", "none"), "none");  // í is not i
}

TEST_F(IniFileTest, WritingChangesOnlyWhatIsWritten) {
  ScratchDir::Put(Path(), kDialect);
  TIniFile ini(Path());
  ini.WriteString("options", "startscript", "new.kel");
  ini.WriteBool("Options", "AutoSave", true);
  ini.WriteInteger("KELForm", "Left", -20);
  // The first StartScript is replaced in its place and loses the blanks around it; the repeated
  // one stays. AutoSave goes after the last line of the first Options section, before the blank
  // line that ends it. A new section goes to the end after a blank line. The bare LF after
  // "[options]" comes out as CR LF, so line ends are made uniform on a write.
  EXPECT_EQ(Text(),
            "; settings\r\n"
            "orphan=1\r\n"
            "[Options]\r\n"
            "StartScript=new.kel\r\n"
            "Quoted=\"  padded  \"\r\n"
            "Single='x'\r\n"
            "Mismatch=\"y'\r\n"
            "Empty=\r\n"
            "NoValue\r\n"
            "StartScript=second\r\n"
            ";Hidden=1\r\n"
            "AutoSave=1\r\n"
            "\r\n"
            "[options]\r\n"
            "Later=1\r\n"
            "[PRINT\r\n"
            "RasterizeLinesByUlmar=1\r\n"
            "\r\n"
            "[KELForm]\r\n"
            "Left=-20\r\n");
}

TEST_F(IniFileTest, ValueForms) {
  ScratchDir::Put(Path(),
                  "[V]\r\nDec=12\r\nDollar=$1F\r\nHex=0x1F\r\nPadded=  7 \r\nText=abc\r\n"
                  "Huge=99999999999\r\nBlank=\r\nOne=1\r\nZero=0\r\nMinus=-1\r\nTrue=True\r\n"
                  "Comma=2,5\r\nDot=2.5\r\n");
  TIniFile ini(Path());
  struct IntCase {
    const char* ident;
    int32_t value;
  };
  // The default -5 stands nowhere in the file, so it shows that a value was refused. Both
  // hexadecimal forms give 1 * 16 + 15 = 31, and 99999999999 is beyond the 32-bit limit of
  // 2147483647.
  const IntCase ints[] = {{"Dec", 12},  {"Dollar", 31}, {"Hex", 31},   {"Padded", 7},
                          {"Text", -5}, {"Huge", -5},   {"Blank", -5}, {"Missing", -5}};
  for (const IntCase& c : ints) EXPECT_EQ(ini.ReadInteger("V", c.ident, -5), c.value) << c.ident;

  struct BoolCase {
    const char* ident;
    bool if_default_false;
    bool if_default_true;
  };
  // Each ident is read with both defaults. A number decides by itself, with anything but 0 as
  // true, so its two columns agree. The word "True" is no number, so the result follows the
  // default, just as for a missing ident.
  const BoolCase bools[] = {{"One", true, true},
                            {"Zero", false, false},
                            {"Minus", true, true},
                            {"True", false, true},
                            {"Missing", false, true}};
  for (const BoolCase& c : bools) {
    EXPECT_EQ(ini.ReadBool("V", c.ident, false), c.if_default_false) << c.ident;
    EXPECT_EQ(ini.ReadBool("V", c.ident, true), c.if_default_true) << c.ident;
  }
  // Both a comma and a point are read as the decimal separator, while text that is no number and
  // an empty value give the default.
  EXPECT_EQ(ini.ReadFloat("V", "Comma", 0), 2.5);
  EXPECT_EQ(ini.ReadFloat("V", "Dot", 0), 2.5);
  EXPECT_EQ(ini.ReadFloat("V", "Text", 9.25), 9.25);
  EXPECT_EQ(ini.ReadFloat("V", "Blank", 9.25), 9.25);

  // With the comma pinned, WriteFloat writes "0,125" and ReadFloat must take it back. 0.125 is a
  // power of two, so the exact comparison holds.
  DecimalSeparatorPin czech(',');
  ini.WriteFloat("W", "Ratio", 0.125);
  ini.WriteBool("W", "Off", false);
  EXPECT_EQ(ini.ReadString("W", "Ratio", ""), "0,125");
  EXPECT_EQ(ini.ReadFloat("W", "Ratio", 0), 0.125);
  EXPECT_EQ(ini.ReadString("W", "Off", ""), "0");
}

TEST_F(IniFileTest, EraseSectionAndDeleteKey) {
  ScratchDir::Put(Path(), kDialect);
  TIniFile ini(Path());
  ini.EraseSection("OPTIONS");  // both sections of that name
  // A section goes from its header up to the next header, so its comment and blank line go with
  // it. The lines before the first header are in no section and stay.
  EXPECT_EQ(Text(), "; settings\r\norphan=1\r\n[PRINT\r\nRasterizeLinesByUlmar=1\r\n");
  ini.WriteString("S", "a", "1");
  ini.WriteString("S", "b", "2");
  ini.DeleteKey("s", "A");
  // Deleting an ident or a section that is not there is no error and leaves the other keys alone.
  ini.DeleteKey("S", "missing");
  ini.DeleteKey("Missing", "b");
  EXPECT_EQ(ini.ReadSectionValues("S"), (std::vector<std::string>{"b=2"}));
  ini.DeleteKey("S", "b");
  // The two queries differ for a section without keys: SectionExists says no, yet ReadSections
  // still lists the header.
  EXPECT_FALSE(ini.SectionExists("S"));  // only its header is left
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"PRINT", "S"}));
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndTheFirstWriteCreatesIt) {
  TIniFile ini(Path());
  EXPECT_EQ(ini.ReadString("Options", "StartScript", "def"), "def");
  EXPECT_TRUE(ini.ReadSections().empty());
  ini.EraseSection("Options");
  ini.DeleteKey("Options", "StartScript");
  EXPECT_FALSE(std::filesystem::exists(Path()));  // nothing to erase creates nothing
  // An empty value is written as a key with nothing after "=", not left out.
  ini.WriteString("Options", "b", "");
  EXPECT_EQ(Text(), "[Options]\r\nb=\r\n");

  TIniFile nowhere(dir_.File("no/such/dir/x.ini"));
  // The catch is written out because the message is checked as well as the type. ADD_FAILURE
  // reports the case in which nothing is thrown.
  try {
    nowhere.WriteString("S", "k", "v");
    ADD_FAILURE() << "wrote into a missing directory";
  } catch (const EIniFileException& e) {
    EXPECT_EQ(e.Message(), "Unable to write to " + dir_.File("no/such/dir/x.ini"));
  }
}

TEST_F(IniFileTest, WritesThatWouldBreakTheFileAreRefused) {
  TIniFile ini(Path());
  ini.WriteString("Options", "StartScript", "start.kel");
  const std::string before = Text();
  struct Case {
    const char* section;
    const char* ident;
    const char* value;
  };
  // Each text would read back as something else. A line break starts a new line, here even a new
  // section; "]" ends the header early; "=" moves the start of the value. A blank ident names
  // nothing, "[x" would look like a header and ";x" like a comment.
  const Case cases[] = {
      {"Options", "StartScript", "x.kel\r\n[Evil]\r\nRun=1"},
      {"Options", "Start\nScript", "x"},
      {"Opt\rions", "StartScript", "x"},
      {"Options]", "StartScript", "x"},
      {"Options", "a=b", "x"},
      {"Options", "  ", "x"},
      {"Options", "[x", "x"},
      {"Options", ";x", "x"},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(ini.WriteString(c.section, c.ident, c.value), EIniFileException) << c.ident;
  }
  // The comparison with the earlier text shows that the refused writes left the file as it was,
  // not only that they threw.
  EXPECT_EQ(Text(), before);
}

// Both objects are made before the file exists, so each later read can be right only if it goes
// back to the disk. The last step changes the file without any TIniFile.
TEST_F(IniFileTest, EveryAccessSeesTheFileAsItIsNow) {
  TIniFile first(Path());
  TIniFile second(Path());
  first.WriteString("Options", "A", "1");
  EXPECT_EQ(second.ReadString("Options", "A", ""), "1");
  second.WriteString("Options", "B", "2");
  EXPECT_EQ(first.ReadSection("Options"), (std::vector<std::string>{"A", "B"}));
  ScratchDir::Put(Path(), "[Options]\nA=edited\n");
  EXPECT_EQ(first.ReadString("Options", "A", ""), "edited");
}

}  // namespace
}  // namespace ulmar
