// The cursors of the system register, the continual mode switch, and the cadastre's data
// files.
#include <gtest/gtest.h>

#include "main/main_tool_fixture.h"
#include "model/register/system_register.h"
#include "model/values/value_lists.h"
#include "platform/gui/cursors.h"
#include "shell/main/protocol_devices.h"

namespace ulmar::test {
namespace {

using testing::ScratchDir;
using ModesTest = MainToolTest;

// The place in the list gives the cursor number: ruka.cur is added first and becomes cursor 1. For
// chybi.cur there is no file, so cursor 2 has an empty file name and one protocol line names the
// path that was tried.
TEST_F(ModesTest, CursorFilesAreInstalledByTheirPlaceAndMissingOnesReported) {
  ScratchDir::Put(Host("ruka.cur"), "cursor");
  TStringListElement* cursors = World->GetSysReg()->GetCursors();
  cursors->AddString("ruka.cur");
  cursors->AddString("chybi.cur");
  main->LoadCursors();
  app->ProcessMessages();
  EXPECT_EQ(ScreenCursorFile(1), Internal("ruka.cur"));
  EXPECT_EQ(ScreenCursorFile(2), "");
  EXPECT_EQ(main->GetProtocol()->Lines(),
            std::vector<std::string>{"Cursor file: " + Internal("chybi.cur") + " not found"});
  // The cursor table is reached through free functions and not through the tool, so it outlives
  // this fixture; without the clearing a later test could still see ruka.cur as cursor 1.
  ClearScreenCursors();
}

TEST_F(ModesTest, SwitchingToContinualSavesTheProjectAndLeavesIt) {
  // The project has to be marked as modified, so that there is something to save, and NoQuestions
  // lets the switch go through without a queued answer.
  TULMARLHCProject* project = OpenNewProject();
  project->SetModified(true);
  main->GetNOptions()->NoQuestions = true;
  std::vector<bool> events;
  main->OnContinualChangeEvent = [&events](bool v) { events.push_back(v); };
  main->SetContinual(true);
  EXPECT_EQ(main->GetProject(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(Host("Projekty/LHP.ulm")));
  EXPECT_EQ(DataUnits(), 0) << "new data";
  main->SetContinual(true);  // no change, no event
  // CONT is made while the continual mode is on, so its absence after SetContinual(false) shows
  // that leaving the mode drops the model's data too.
  World->GetObjectModel()->CreateElement("TOwnerEntity", "CONT");
  main->SetContinual(false);
  EXPECT_EQ(Model("CONT"), nullptr);
  // Three calls give two events, because the repeated SetContinual(true) changes nothing.
  EXPECT_EQ(events, (std::vector<bool>{true, false}));
}

TEST_F(ModesTest, CadastreDataAreSavedWithABackupAndLoadedIntoWork) {
  main->DoIt();
  const std::string file = main->GetKatastrFileName(600001);
  EXPECT_EQ(file, Internal("Projekty/KATASTR_600001.ulm"));
  // Without a KATASTR element the save writes no file at all, not an empty one.
  main->SaveKatastrData(file);
  EXPECT_FALSE(std::filesystem::exists(Host("Projekty/KATASTR_600001.ulm"))) << "nothing to save";
  World->GetObjectModel()->CreateElement("TOwnerEntity", "KATASTR");
  main->SaveKatastrData(file);
  // The second save finds the file of the first one and keeps it as the backup with the extension
  // UL_; a single save would have nothing to back up.
  main->SaveKatastrData(file);
  EXPECT_TRUE(std::filesystem::exists(Host("Projekty/KATASTR_600001.UL_")));
  // Loading puts the saved KATASTR under WORK, so the element is looked for there and not at the
  // top of the model, where the one created above still is.
  main->LoadKatastrData(file);
  auto* work = ElementAs<TEntity>(Model("WORK"));
  ASSERT_NE(work, nullptr);
  EXPECT_NE(work->FindElementName("KATASTR"), nullptr);
  EXPECT_TRUE(user->Records().empty());
  main->LoadKatastrData("Projekty\\chybi.ulm");
  EXPECT_EQ(user->Texts(), std::vector<std::string>{"Při načítání dat Katastru došlo k Chybě"});
}

TEST_F(ModesTest, ANewCadastreImportLeavesItsRequestInWork) {
  main->DoIt();
  main->NewKatastr("C:\\data\\ku", -1);
  auto* work = ElementAs<TEntity>(Model("WORK"));
  // The null check on work keeps a missing WORK from crashing the test; the assertion on request
  // then reports it.
  auto* request = work ? ElementAs<TStringListElement>(work->FindElementName("KIMP")) : nullptr;
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->GetStringByName("Path"), "C:\\data\\ku");
  EXPECT_EQ(request->GetIntegerByName("aID"), -1);
  ASSERT_FALSE(user->Records().empty());
  EXPECT_NE(user->Records().back().text.find("Katastr_Import.kel"), std::string::npos);
}

TEST_F(ModesTest, TheUserDataOfTheForestUnitAreLoadedWithTheProject) {
  OpenNewProject(216401);
  World->GetObjectModel()->CreateElement("TOwnerEntity", "USERDATA");
  main->SaveProjectData();
  main->SaveUserData("");
  // Freed before the restart, so that the USERDATA found after loading the project can come from
  // nowhere but its file.
  World->GetObjectModel()->FreeElement(Model("USERDATA"));
  Restart();
  main->LoadProjectFromFile("Projekty\\LHP.JPV");
  EXPECT_NE(Model("USERDATA"), nullptr);
  // The forest unit's number is part of the file name, 216401 giving USERDATA_216401.ulm, so this
  // overwrites the file saved above with text that can't be loaded.
  ScratchDir::Put(Host("Projekty/USERDATA_216401.ulm"), "broken");
  user->Clear();
  main->LoadUserData("");
  EXPECT_EQ(user->Texts(),
            std::vector<std::string>{"Při načítání uživatelských dat došlo k Chybě"});
  EXPECT_NE(Model("USERDATA"), nullptr) << "the data of before stay";
}

TEST_F(ModesTest, AnotherForestUnitDoesNotTakeOverTheUserDataOfTheFirst) {
  TULMARLHCProject* first = OpenNewProject(216401);
  World->GetObjectModel()->CreateElement("TOwnerEntity", "USERDATA");
  first->SetModified(true);
  main->GetNOptions()->NoQuestions = true;
  main->SaveProjectData();
  main->SaveUserData("");
  // A second project of another unit, without user data of its own.
  auto* second = New<TULMARLHCProject>();
  second->SetName("LHP1");
  second->DataDirectory = "Projekty\\";
  main->SetProject(second);
  main->CreateNewDATA();
  // The unit number has to be set before LoadUserData, because it decides which file is looked
  // for; 216402 has none.
  ElementAs<Tgis_ForestModel>(ElementAs<TEntity>(Model("DATA"))->FindElementName("LHC"))
      ->CreateLHCCislo(216402);
  main->LoadUserData("");
  EXPECT_EQ(Model("USERDATA"), nullptr);
  second->SetModified(true);
  main->SaveUserData("");
  // If the first unit's USERDATA had stayed in the model, this save would have written it under
  // the number 216402.
  EXPECT_FALSE(std::filesystem::exists(Host("Projekty/USERDATA_216402.ulm")));
}

}  // namespace
}  // namespace ulmar::test
