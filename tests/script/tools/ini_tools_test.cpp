/*
 * Checks script access to ini files through two elements, T_IniFile and TIniFileElement, and
 * through the read and write commands that take a T_IniFile as input. Section and ident are set
 * first and the value is then read or written, so most tests are a chain of steps on one object.
 * What was written is read back through a new TRealIniFile on the same path, which shows what
 * reached the disk and not what the element remembers. The two elements differ on purpose in the
 * expectations: one may start a new file and falls back to a default value, the other needs an
 * existing file and section.
 */
#include "script/tools/ini_tools.h"
#include "model/files/real_ini_file.h"
#include "model/text/path_helpers.h"
#include "model/text/string_settings.h"
#include "model/values/value_lists.h"
#include "tools/tool_test_support.h"

namespace ulmar::test {
namespace {

// One test redirects the Windows directory, a setting that outlives the test object. It is saved
// before each test and put back afterwards so that later tests are not affected.
class IniToolTest : public ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    saved_windows_ = WinDirStr();
  }
  void TearDown() override {
    SetWinDir(saved_windows_);
    ToolTest::TearDown();
  }
  // The items of a list as "name=value" lines.
  static std::vector<std::string> Items(TStringListElement* list) {
    std::vector<std::string> items;
    // A null list becomes a readable mismatch instead of a crash.
    if (!list) return {"<none>"};
    for (int i = 0; i < list->ElementsCount(); ++i)
      items.push_back(list->GetNameAtIndex(i) + "=" + list->GetString(i));
    return items;
  }
  std::vector<std::string> Idents(const std::string& file, const std::string& section) {
    return TRealIniFile(Internal(file)).ReadSection(section);
  }

  // Holds a section with two idents and one with a header alone, to tell an empty section from a
  // filled one.
  const std::string kSettings = "[Main]\r\nKey=abc\r\nOther=2\r\n[Empty]\r\n";

private:
  std::string saved_windows_;
};

using Lines = std::vector<std::string>;

TEST_F(IniToolTest, IniFileReadsWritesAndFallsBackToTheDefault) {
  ElementPtr<T_IniFile> ini(New<T_IniFile>());
  ini->DefaultValue = "def";
  ini->Section = "Main";
  ini->Ident = "Key";
  // Order matters here: until a file name is set, reading gives the default and writing has no
  // effect.
  EXPECT_EQ(ini->GetValue(), "def") << "no file open";
  ini->SetValue("lost");  // nothing without a file
  Write("set.ini", kSettings);
  ini->SetFileName("set.ini");
  EXPECT_EQ(ini->GetFileName(), RootDirectory + "set.ini") << "made absolute";
  EXPECT_EQ(ini->GetPropertyStringByName("Value"), "abc");
  ini->Ident = "KEY";
  EXPECT_EQ(ini->GetValue(), "abc") << "idents in any case";
  ini->Ident = "Missing";
  EXPECT_EQ(ini->GetValue(), "def");
  // Neither the section nor the ident exists yet; writing the value creates both.
  ini->Section = "New";
  ini->Ident = "Made";
  ini->SetPropertyStringByName("Value", "here");
  EXPECT_EQ(TRealIniFile(Internal("set.ini")).ReadString("New", "Made", ""), "here");
  // Section and Ident keep their values across the change of file, so the value lands under New
  // and Made again.
  ini->SetFileName("fresh.ini");  // need not exist
  ini->SetValue("first");
  EXPECT_EQ(TRealIniFile(Internal("fresh.ini")).ReadString("New", "Made", ""), "first");
}

TEST_F(IniToolTest, SectionElementReadsAndReplacesTheSection) {
  Write("set.ini", kSettings);
  ElementPtr<T_IniFile> ini(New<T_IniFile>());
  ini->SetFileName("set.ini");
  // Lower case on purpose: it has to find [Main].
  ini->Section = "main";
  TStringListElement* list = ini->GetSectionElement();
  EXPECT_EQ(Items(list), (Lines{"Key=abc", "Other=2"}));
  EXPECT_EQ(list->GetName(), "SLE");
  EXPECT_EQ(ini->FindElementName("SLE"), list) << "the tool's own child";

  // An entity with three children gives three empty idents.
  for (const char* name : {"A", "B", "C"}) EXPECT_EQ(R->FindElementName(name)->GetName(), name);
  // For an element that is not a string list the names of its children become the idents. The old
  // Key and Other are gone, so the section is replaced and not merged.
  ini->SetSectionElement(R);
  EXPECT_EQ(Idents("set.ini", "Main"), (Lines{"A", "B", "C"}));
  // The default is "x", so an empty answer proves that the ident is there with an empty value; a
  // missing one would give "x".
  EXPECT_EQ(TRealIniFile(Internal("set.ini")).ReadString("Main", "A", "x"), "");

  ElementPtr<TStringListElement> values(New<TStringListElement>());
  values->AddNameString("X", "1");
  values->AddNameString("Y", "dva");
  ini->SetSectionElement(values.get());
  EXPECT_EQ(Items(ini->GetSectionElement()), (Lines{"X=1", "Y=dva"}));

  // Source and target are the same list here. Emptying or refilling it before its lines are
  // written would lose them.
  ini->SetSectionElement(ini->GetSectionElement());  // its own list
  EXPECT_EQ(Items(ini->GetSectionElement()), (Lines{"X=1", "Y=dva"}));

  // A null element empties the section.
  ini->SetSectionElement(nullptr);
  EXPECT_TRUE(Idents("set.ini", "Main").empty());
  EXPECT_EQ(Idents("set.ini", "Empty").size(), 0u);
  ini->Section = "Nothing";
  // A section that does not exist still gives a list, an empty one, where the other element gives
  // null.
  EXPECT_TRUE(ini->GetSectionElement()->NoElements());
}

TEST_F(IniToolTest, ReadAndWriteCommandsGoThroughTheIniFileInput) {
  Write("set.ini", kSettings);
  ElementPtr<T_IniFile> ini(New<T_IniFile>());
  ini->SetFileName("set.ini");
  // The positions are section, ident and value; for the read command the third is the default.
  ElementPtr<TTool> write = Make("_IniWrite", {"Main", "Key", "nová"});
  write->SetInput(ini.get());
  write->DoIt();
  ElementPtr<TTool> read = Make("T_IniRead", {"main", "key", "def"});
  read->SetInput(ini.get());
  read->DoIt();
  EXPECT_EQ(read->GetPropertyStringByName("Result"), "nová");
  // Position 1 is the ident. A missing one yields the default given to the command.
  read->SetPropertyNumber(1, "none");
  read->DoIt();
  EXPECT_EQ(read->GetPropertyStringByName("Result"), "def");
  read->SetPropertyStringByName("Result", "kept");
  // An input of the wrong kind is not the same as a missing ident: the command leaves Result alone
  // and does not put the default in it.
  read->SetInput(R);  // no ini file: Result stays
  read->DoIt();
  EXPECT_EQ(read->GetPropertyStringByName("Result"), "kept");
  write->SetInput(R);
  write->SetPropertyNumber(2, "ignored");
  write->DoIt();
  // The write with R as input must not reach the file that the command used before, so the earlier
  // value is still there.
  EXPECT_EQ(TRealIniFile(Internal("set.ini")).ReadString("Main", "Key", ""), "nová");
}

TEST_F(IniToolTest, IniElementOpensAnExistingFileOnly) {
  ElementPtr<TIniFileElement> ini(New<TIniFileElement>());
  ini->SetFileName("set.ini");
  ini->SetSection("Main");
  // The section is taken over only if it is found in the file, so the getter shows whether the
  // setter worked.
  EXPECT_EQ(ini->GetSection(), "") << "no file: no section";
  ini->Ident = "Key";
  ini->SetValue("x");
  EXPECT_FALSE(std::filesystem::exists(dir / "set.ini")) << "never creates a file";
  EXPECT_EQ(ini->GetValue(), "");

  Write("set.ini", kSettings);
  // The file name set before the file existed is still good, but the section has to be set again,
  // because the earlier attempt did not stick.
  ini->SetSection("Nothing");
  EXPECT_EQ(ini->GetSection(), "");
  ini->SetSection("Main");
  EXPECT_EQ(ini->GetSection(), "Main");
  EXPECT_EQ(ini->GetValue(), "abc");
  ini->SetValue("změna");
  EXPECT_EQ(TRealIniFile(Internal("set.ini")).ReadString("Main", "Key", ""), "změna");
}

TEST_F(IniToolTest, IniElementTakesABareNameFromTheWindowsDirectory) {
  Write("win\\system.ini", "[S]\r\nA=1\r\n");
  // Points the Windows directory at a folder inside the test directory, so the lookup never
  // touches a real one.
  SetWinDir(Internal("win"));
  ElementPtr<TIniFileElement> ini(New<TIniFileElement>());
  ini->SetFileName("system.ini");
  EXPECT_EQ(ini->GetFileName(), Internal("win") + "\\system.ini");
  ini->SetSection("S");
  EXPECT_EQ(ini->GetPropertyStringByName("A"), "1");

  Write("system.ini", "[S]\r\nA=root\r\n");  // under the root directory it comes first
  // The search happens when the name is set, so it is set again now that both files exist. A match
  // under the root directory leaves the name bare.
  ini->SetFileName("system.ini");
  EXPECT_EQ(ini->GetFileName(), "system.ini");
  EXPECT_EQ(ini->GetPropertyStringByName("A"), "root");
  // No such file is needed: a name with a directory part is not searched for in the Windows
  // directory.
  ini->SetFileName("sub\\system.ini");  // a name with a directory stays
  EXPECT_EQ(ini->GetFileName(), "sub\\system.ini");
}

TEST_F(IniToolTest, IniElementPropertyNamesStandForIdents) {
  Write("set.ini", kSettings);
  ElementPtr<TIniFileElement> ini(New<TIniFileElement>());
  ini->SetFileName("set.ini");
  ini->SetSection("Main");
  EXPECT_EQ(ini->GetPropertyStringByName("Other"), "2");
  // Named properties go to the ini section, so the file name is reachable through its getter only.
  // The section has no such ident, hence the empty text.
  EXPECT_EQ(ini->GetPropertyStringByName("FileName"), "") << "an ident, not the property";
  ini->SetPropertyStringByName("Barva", "červená");
  EXPECT_EQ(TRealIniFile(Internal("set.ini")).ReadString("Main", "Barva", ""), "červená");
  EXPECT_EQ(ini->GetFileName(), "set.ini");
}

TEST_F(IniToolTest, IniElementListsIdentsAndValues) {
  Write("set.ini", kSettings);
  ElementPtr<TIniFileElement> ini(New<TIniFileElement>());
  ini->SetFileName("set.ini");
  ini->SetSection("Main");
  EXPECT_EQ(Items(ini->GetIdentsElement()), (Lines{"Key=abc", "Other=2"}));
  TStringListElement* values = ini->GetValuesElement();
  ASSERT_NE(values, nullptr);
  ASSERT_EQ(values->ElementsCount(), 2);
  EXPECT_EQ(values->GetString(0), "abc");
  EXPECT_EQ(values->GetString(1), "2");

  ElementPtr<TStringListElement> preset(New<TStringListElement>());
  preset->AddNameString("Was", "here");
  // With a preset list the idents are put into the caller's list, and that same pointer comes
  // back. What it held stays in front.
  ini->SetPreSetStringListElement(preset.get());
  EXPECT_EQ(ini->GetIdentsElement(), preset.get());
  EXPECT_EQ(Items(preset.get()), (Lines{"Was=here", "Key=abc", "Other=2"})) << "appended";

  ElementPtr<TStringListElement> update(New<TStringListElement>());
  update->AddNameString("Key", "1");
  update->AddNameString("Added", "3");
  // Merges where SetSectionElement replaces: Key gets the new value, Other stays although the list
  // lacks it, and Added goes to the end.
  ini->SetValuesElement(update.get());
  EXPECT_EQ(Idents("set.ini", "Main"), (Lines{"Key", "Other", "Added"}));
  EXPECT_EQ(TRealIniFile(Internal("set.ini")).ReadString("Main", "Key", ""), "1");

  // Dropped first, so that the null results below are checked without a caller's list in play.
  ini->SetPreSetStringListElement(nullptr);
  ini->SetSection("Empty");
  EXPECT_EQ(ini->GetSection(), "") << "a section without idents counts as missing";
  EXPECT_EQ(ini->GetIdentsElement(), nullptr) << "no idents";
  EXPECT_EQ(ini->GetValuesElement(), nullptr);
}

}  // namespace
}  // namespace ulmar::test
