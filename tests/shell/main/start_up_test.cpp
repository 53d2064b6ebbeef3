// Start-up from the sample root: the start scripts in their order, the options through the
// ini file, and a missing start script reported while start-up goes on.
#include <gtest/gtest.h>

#include "main/main_tool_fixture.h"
#include "model/core/property_text.h"
#include "platform/files/ini_file.h"

namespace ulmar::test {
namespace {

using StartUpTest = MainToolTest;
using testing::ScratchDir;

TEST_F(StartUpTest, RunsTheStartScriptsInOrderAndLoadsTheRegistries) {
  main->DoIt();
  // The list holds the scripts that ran, in order. SysReg.Kel comes first and the registries' load
  // scripts follow Model.Kel, so a changed order fails here even if every element is created.
  EXPECT_EQ(ran, (std::vector<std::string>{"SysReg.Kel", "Model.Kel", "Maps.KEL", "Projects.KEL",
                                           "Rasters_Load.KEL", "Katastrs_Load.KEL",
                                           "UserLayers_Load.KEL"}));
  // The text after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(user->Records().empty()) << user->Texts().front();
  for (const char* name : {"DATA", "WORK", "MAPS", "PROJECTS", "RASTERS", "KATASTRS", "USERLAYERS"})
    EXPECT_NE(Model(name), nullptr) << name;
  EXPECT_NE(ElementAs<TUlmar01Projects>(Model("PROJECTS")), nullptr);
}

TEST_F(StartUpTest, AStartScriptOptionRunsBeforeTheFixedOnes) {
  // The script holds nothing but a comment, so its one effect is its entry in the list of scripts
  // that ran.
  ScratchDir::Put(Host("Skripty/Start.kel"), "// nothing\r\n");
  main->GetNOptions()->StartScript = "Skripty\\Start.kel";
  main->DoIt();
  ASSERT_GE(ran.size(), 2u);
  EXPECT_EQ(ran[0], "Start.kel");
  EXPECT_EQ(ran[1], "SysReg.Kel");
}

TEST_F(StartUpTest, AMissingSysRegIsReportedAndStartUpGoesOn) {
  std::filesystem::remove(Host("Skripty/SysReg.Kel"));
  main->DoIt();
  ASSERT_FALSE(user->Records().empty());
  const std::string text = user->Records().front().text;
  // rfind with position 0 tests the beginning of the text: it gives 0 if the message starts with
  // these words and npos otherwise.
  EXPECT_EQ(text.rfind("Nelze nalézt soubor ", 0), 0u) << text;
  EXPECT_NE(text.find("SysReg.Kel"), std::string::npos) << text;
  // A script that could not be found leaves no entry, so the second fixed script moves to the
  // front.
  EXPECT_EQ(ran.front(), "Model.Kel");
  EXPECT_NE(Model("PROJECTS"), nullptr);
}

TEST_F(StartUpTest, ScriptsAreFoundWithoutRegardToLetterCase) {
  // The file is renamed before its directory; the other way round the path "Skripty/SysReg.Kel"
  // would no longer exist.
  std::filesystem::rename(Host("Skripty/SysReg.Kel"), Host("Skripty/SYSREG.KEL"));
  std::filesystem::rename(Host("Skripty"), Host("SKRIPTY"));
  main->DoIt();
  EXPECT_TRUE(user->Records().empty()) << user->Texts().front();
  ASSERT_FALSE(ran.empty());
  // The name recorded is the one on the disk, not the "SysReg.Kel" that start-up asks for.
  EXPECT_EQ(ran.front(), "SYSREG.KEL");
}

TEST_F(StartUpTest, TheIniFileLiesInTheRootDirectory) {
  EXPECT_EQ(main->GetIniFileName(), Internal("Ulmar01.ini"));
  EXPECT_EQ(main->GetNOptions()->ScriptDirectory, "Skripty\\");
  EXPECT_EQ(main->GetNOptions()->AutoSaveInterval, 10);
  EXPECT_TRUE(main->GetNOptions()->AutoSaveUserData);
}

TEST_F(StartUpTest, AllFiftyOptionsGoThroughTheIniFileAndBack) {
  TOptions* options = main->GetNOptions();
  const auto& properties = options->ClassType()->Properties();
  // The property list also holds entries that are not options; the options start at this index and
  // run to the end, 50 of them.
  const int first = TOptions::FirstOptionIndex();
  ASSERT_EQ(static_cast<int>(properties.size()) - first, 50);
  // Distinct values of every option.
  std::vector<std::string> written;
  for (size_t i = static_cast<size_t>(first); i < properties.size(); ++i) {
    const PropInfo* p = properties[i];
    std::string value;
    // The value follows from the type and the index i: a Boolean at 20 gets False and at 21 True,
    // an integer at 30 gets 130, and a text ends with its own property's name. Two options mixed
    // up in the file would therefore show.
    if (p->TypeName == "Boolean")
      value = i % 2 ? "True" : "False";
    else if (p->Kind == tkInteger)
      value = std::to_string(100 + i);
    else
      value = "C:\\hodnota\\" + p->Name;
    SetPropByString(options, p, value);
    // The value is read back from the option, so the comparison below uses the option's own text
    // form and not the text that was set.
    written.push_back(FillWithData(options, p));
  }
  main->WriteParamsToIni();
  const TIniFile ini(Host("Ulmar01.ini"));
  // Neighbouring booleans got both values.
  const std::string one = ini.ReadString("Options", "DontViewProjectIntroDialog", "");
  const std::string other = ini.ReadString("Options", "AutoOpenLastProject", "");
  // Which of the two is True depends on whether its index is odd, so both arrangements are
  // accepted, but not equal values.
  EXPECT_TRUE((one == "True" && other == "False") || (one == "False" && other == "True"))
      << one << " " << other;

  // New options replace the changed ones, so the values compared below must come from the ini
  // file. release() hands the object over to the main tool.
  ElementPtr<TOptions> fresh(New<TOptions>());
  main->SetOptions(fresh.release());
  main->ReadParamsFromIni();
  for (size_t i = static_cast<size_t>(first); i < properties.size(); ++i)
    EXPECT_EQ(FillWithData(main->GetNOptions(), properties[i]), written[i - first])
        << properties[i]->Name;
}

TEST_F(StartUpTest, AKeyMissingFromTheFileKeepsTheOptionsValue) {
  main->GetNOptions()->EndScript = "konec.kel";
  main->GetNOptions()->EditorOn = true;
  // EndScript and EditorOn were set in memory and not written, so reading must fall back on the
  // present value and not on an empty or False one.
  main->ReadParamsFromIni();
  EXPECT_EQ(main->GetNOptions()->EndScript, "konec.kel");
  EXPECT_TRUE(main->GetNOptions()->EditorOn);
}

TEST_F(StartUpTest, SettingTheServiceDirectorySetsTheSystemsOne) {
  main->GetNOptions()->SetServiceDirectory("Servis\\");
  // The path is completed with the root, and the backslash at its end is dropped.
  EXPECT_EQ(ServiceDirectoryPath, Internal("Servis"));
}

TEST_F(StartUpTest, DecliningTheQuitBoxLeavesTheApplicationRunningWithTheOptionsWritten) {
  main->GetNOptions()->EndScript = "zapsano.kel";
  // The answer is queued before the message is processed, because the quit box opens within
  // ProcessMessages.
  user->QueueAnswers({DialogAnswer::No});
  main->PostMsg(tm_QuitTask, main, nullptr, false);
  app->ProcessMessages();
  EXPECT_FALSE(app->Terminated());
  // The options are written even though the quit is declined; the file is opened anew here, so the
  // value comes from the disk.
  EXPECT_EQ(TIniFile(Host("Ulmar01.ini")).ReadString("Options", "EndScript", ""), "zapsano.kel");
  ASSERT_FALSE(user->Records().empty());
  EXPECT_EQ(user->Records().back().text, "Opravdu ukončit aplikaci ?");
}

}  // namespace
}  // namespace ulmar::test
