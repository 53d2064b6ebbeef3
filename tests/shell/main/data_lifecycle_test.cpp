// The project's data file: saves that rotate the backup, a save that fails half-way, the
// recovery from the backup, and modified data that quitting or opening saves.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "main/main_tool_fixture.h"

namespace ulmar::test {
namespace {

using testing::ScratchDir;

class DataLifecycleTest : public MainToolTest {
protected:
  std::string DataFile() { return Host("Projekty/LHP.ulm"); }
  std::string Backup() { return Host("Projekty/LHP.UL_"); }
  // The third name that lets the data file and the backup change places during a recovery. It must
  // be gone once the exchange is complete.
  std::string Swap() { return Host("Projekty/LHP.UL1"); }
  // The files of the project directory, by name.
  std::vector<std::string> ProjectFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Host("Projekty")))
      names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order. The sort goes by byte value, so capitals come
    // first and "LHP.UL_" stands before "LHP.ulm".
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(DataLifecycleTest, EverySaveKeepsThePreviousFileAsTheBackup) {
  TULMARLHCProject* project = OpenNewProject(216401);
  project->SetModified(true);
  main->SaveProjectData();
  EXPECT_FALSE(project->GetModified());
  // Kept as bytes, to compare with the backup after the second save.
  const std::string first = ScratchDir::Contents(DataFile());
  ASSERT_FALSE(first.empty());
  EXPECT_FALSE(std::filesystem::exists(Backup())) << "nothing to keep at the first save";
  EXPECT_TRUE(std::filesystem::exists(Host("Projekty/LHP.JPV")));

  auto* forest =
      ElementAs<Tgis_ForestModel>(ElementAs<TEntity>(Model("DATA"))->FindElementName("LHC"));
  // Adds a second unit so that the two saves differ; with equal contents a backup taken from the
  // wrong file would go unnoticed.
  forest->CreateLHCCislo(216402);
  main->SaveProjectData();
  EXPECT_EQ(ScratchDir::Contents(Backup()), first);
  EXPECT_NE(ScratchDir::Contents(DataFile()), first);
  // The full listing also shows that neither a swap file nor a temporary one stays behind.
  EXPECT_EQ(ProjectFiles(),
            (std::vector<std::string>{".gitkeep", "LHP.JPV", "LHP.UL_", "LHP.ulm"}));
}

TEST_F(DataLifecycleTest, NothingToSaveRenamesNothing) {
  OpenNewProject();
  main->SaveProjectData();
  const std::string saved = ScratchDir::Contents(DataFile());
  // Without "DATA" the save has nothing to write and must find that out before it rotates the
  // files. Otherwise the good data file would be renamed to the backup with nothing put in its
  // place.
  World->GetObjectModel()->FreeElement(Model("DATA"));
  main->SaveProjectData();
  EXPECT_EQ(ScratchDir::Contents(DataFile()), saved);
  EXPECT_FALSE(std::filesystem::exists(Backup()));
}

// A file system that is full after a few kilobytes: the process may write no larger file.
class FileSizeLimit {
public:
  // The signal is ignored first, because by default SIGXFSZ ends the process. Ignored, it lets the
  // write past the limit fail with an error that the save can report.
  explicit FileSizeLimit(rlim_t bytes) {
    previous_handler_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // Lowers the soft limit and leaves the hard one, since an unprivileged process could not raise
    // a lowered hard limit again in the destructor.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undoes the steps in reverse: the limit goes back before the signal handler, so the low limit
  // is not in force with the default action.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::signal(SIGXFSZ, previous_handler_);
  }

private:
  // The limit as found, which the destructor puts back.
  rlimit previous_{};
  sighandler_t previous_handler_ = nullptr;
};

TEST_F(DataLifecycleTest, ASaveThatFailsHalfWayLeavesTheOldFileAndSaysSo) {
  TULMARLHCProject* project = OpenNewProject();
  main->SaveProjectData();
  // The second save turns the first file into the backup, so both files exist and can be checked
  // for damage.
  main->SaveProjectData();
  const std::string data = ScratchDir::Contents(DataFile());
  const std::string backup = ScratchDir::Contents(Backup());
  auto* forest =
      ElementAs<Tgis_ForestModel>(ElementAs<TEntity>(Model("DATA"))->FindElementName("LHC"));
  // The 400 units have to make the file outgrow the limit of 512 bytes above the old size, for
  // which little more than one byte a unit is enough.
  for (int n = 1; n <= 400; ++n) forest->CreateLHCCislo(300000 + n);
  project->SetModified(true);
  user->Clear();
  {
    // The limit holds for any file this process writes, so the block keeps it to the save alone
    // and the checks run without it.
    FileSizeLimit full(data.size() + 512);
    main->SaveProjectData();
  }
  // For the old bytes to survive a write that breaks off, the new data must be complete under
  // another name before the files are rotated.
  EXPECT_EQ(ScratchDir::Contents(DataFile()), data);
  EXPECT_EQ(ScratchDir::Contents(Backup()), backup);
  EXPECT_TRUE(project->GetModified()) << "what was not written stays modified";
  EXPECT_EQ(main->Error, 1);
  // One failure gives one box. The assert also protects the index 0 below.
  ASSERT_EQ(user->Records().size(), 1u);
  EXPECT_EQ(user->Records()[0].kind, MessageKind::Error);
  EXPECT_NE(user->Records()[0].text.find("předchozí soubor zůstal beze změny"), std::string::npos);
  EXPECT_EQ(ProjectFiles(), (std::vector<std::string>{".gitkeep", "LHP.JPV", "LHP.UL_", "LHP.ulm"}))
      << "no temporary file is left";
}

// One scenario of the recovery: what lies on the disk, what the user answers, and what is
// found afterwards.
struct Recovery {
  const char* name;
  bool good_data;
  int backup;  // 0 none, 1 good, 2 bad
  // Handed out in the order in which the boxes appear, so a scenario lists one answer for each
  // question it expects.
  std::vector<DialogAnswer> answers;
  bool loaded;            // "DATA" holds the file's forest unit afterwards
  bool swapped;           // the data file and its backup changed places
  const char* last_text;  // the last box's text begins so ("" no box)
};

class RecoveryTest : public DataLifecycleTest, public ::testing::WithParamInterface<Recovery> {};

TEST_P(RecoveryTest, LeavesTheFilesAndDataAsItSays) {
  const Recovery& c = GetParam();
  OpenNewProject(216401);
  main->SaveProjectData();
  const std::string good = ScratchDir::Contents(DataFile());
  // Not a readable model, so loading it has to fail and lead to the question about the backup.
  const std::string bad = "ULM0 this is no model";
  ScratchDir::Put(DataFile(), c.good_data ? good : bad);
  // The added "!" makes a bad backup differ from a bad data file; were they equal, an unwanted
  // exchange of the two could not be seen.
  if (c.backup) ScratchDir::Put(Backup(), c.backup == 1 ? good : bad + "!");
  const std::string data_before = ScratchDir::Contents(DataFile());
  const std::string backup_before = c.backup ? ScratchDir::Contents(Backup()) : "";
  // The data of before: a marker in "DATA".
  ElementAs<TEntity>(Model("DATA"))->FreeAll();
  // The marker shows which data are in memory afterwards. A successful load replaces it, while a
  // failed or declined one must leave it where it was.
  ElementAs<TEntity>(Model("DATA"))->CreateElement("TOwnerEntity", "PUVODNI");
  user->Clear();
  user->QueueAnswers(c.answers);

  main->LoadProjectData();

  auto* data = ElementAs<TEntity>(Model("DATA"));
  ASSERT_NE(data, nullptr);
  // Compares two truth values: the marker is gone exactly when the scenario says that the file was
  // loaded.
  EXPECT_EQ(data->FindElementName("PUVODNI") == nullptr, c.loaded);
  if (c.loaded) {
    EXPECT_EQ(DataUnits(), 1);
  }
  // When swapped, each file must hold what the other held before; otherwise both keep their own
  // bytes.
  EXPECT_EQ(ScratchDir::Contents(DataFile()), c.swapped ? backup_before : data_before);
  if (c.backup)
    EXPECT_EQ(ScratchDir::Contents(Backup()), c.swapped ? data_before : backup_before);
  else
    EXPECT_FALSE(std::filesystem::exists(Backup()));
  EXPECT_FALSE(std::filesystem::exists(Swap()));
  const std::string last = user->Records().empty() ? "" : user->Records().back().text;
  // Searching backwards from position 0 can match at the start alone, which makes this a test for
  // a prefix.
  EXPECT_EQ(last.rfind(c.last_text, 0), 0u) << last;
}

// In "GoodBackup" the data file is bad and the user answers Yes: the backup is loaded, it becomes
// the data file and the bad file takes the backup's name. "BadBackup" needs two answers, as the
// failed backup raises a question of its own, and no file moves.
const Recovery kRecoveries[] = {
    {"LoadOk", true, 1, {}, true, false, ""},
    {"FailsAndNo", false, 1, {DialogAnswer::No}, false, false, "Při načítání dat Projektu"},
    {"FailsAndYesWithoutBackup",
     false,
     0,
     {DialogAnswer::Yes},
     false,
     false,
     "Je to smutné, ale záložní soubor neexistuje!"},
    {"GoodBackup", false, 1, {DialogAnswer::Yes}, true, true, "Při načítání dat Projektu"},
    {"BadBackup",
     false,
     2,
     {DialogAnswer::Yes, DialogAnswer::No},
     false,
     false,
     "I při načítání dat Projektu ze zálohy"},
};

// GoogleTest builds the test names from these, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Scenarios, RecoveryTest, ::testing::ValuesIn(kRecoveries),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataLifecycleTest, AnOldSwapFileIsKeptUnderANameOfItsOwn) {
  OpenNewProject();
  main->SaveProjectData();
  const std::string good = ScratchDir::Contents(DataFile());
  ScratchDir::Put(Backup(), good);
  ScratchDir::Put(DataFile(), "broken");
  // The swap name is already taken by a file that may be somebody's last copy. The recovery needs
  // the name, so it has to move that file to "LHP.UL1.1" and not overwrite it.
  ScratchDir::Put(Swap(), "the last copy");
  user->QueueAnswers({DialogAnswer::Yes});
  main->LoadProjectData();
  EXPECT_EQ(DataUnits(), 1);
  EXPECT_EQ(ScratchDir::Contents(Host("Projekty/LHP.UL1.1")), "the last copy");
}

TEST_F(DataLifecycleTest, QuittingSavesModifiedDataAndUserDataAndKeepsTheUserData) {
  TULMARLHCProject* project = OpenNewProject(216401);
  main->SaveProjectData();
  World->GetObjectModel()->CreateElement("TOwnerEntity", "USERDATA");
  auto* forest =
      ElementAs<Tgis_ForestModel>(ElementAs<TEntity>(Model("DATA"))->FindElementName("LHC"));
  // This second unit exists in memory only, after the save above, so it reaches the file only if
  // quitting saves.
  forest->CreateLHCCislo(216499);
  project->SetModified(true);
  main->GetNOptions()->NoQuestions = true;
  // The box is expected even with NoQuestions set, so an answer has to be waiting for it.
  user->QueueAnswers({DialogAnswer::No});  // the quit box
  main->PostMsg(tm_QuitTask, main, nullptr, false);
  app->ProcessMessages();
  // The name carries the number of the project's first unit, 216401, not that of the unit added
  // last.
  EXPECT_TRUE(std::filesystem::exists(Host("Projekty/USERDATA_216401.ulm")));
  EXPECT_NE(Model("USERDATA"), nullptr) << "the user data stay in memory";
  EXPECT_FALSE(project->GetModified());
  // The data file holds the unit added before quitting.
  World->GetObjectModel()->FreeElement(Model("DATA"));
  // "DATA" was freed just before, so the count of 2 (216401 and 216499) can come from the file
  // alone.
  main->LoadProjectData();
  EXPECT_EQ(DataUnits(), 2);
}

TEST_F(DataLifecycleTest, SavingOnlyTheUserDataLeavesTheProjectModified) {
  TULMARLHCProject* project = OpenNewProject(216401);
  World->GetObjectModel()->CreateElement("TOwnerEntity", "USERDATA");
  project->SetModified(true);
  main->SaveUserData("");
  // "DATA" was not written, so the flag must stay; clearing it would let a later quit pass over
  // the unsaved project.
  EXPECT_TRUE(project->GetModified());
  EXPECT_TRUE(std::filesystem::exists(Host("Projekty/USERDATA_216401.ulm")));
}

TEST_F(DataLifecycleTest, AProjectBuiltFromTheSamplePlanOpensAgain) {
  main->DoIt();
  const std::string plan = FromHostPath(std::string(ULMAR_SAMPLES) + "/les/plan.xml");
  // Setting this property by name is what starts the import; the messages it posts are worked off
  // by the next call.
  main->SetPropertyStringByName("NewProjectFromPath", plan);
  app->ProcessMessages();
  // The streamed text is evaluated on failure alone, when there is at least one box, so front()
  // does not meet an empty list.
  EXPECT_TRUE(user->Records().empty()) << user->Texts().front();
  ASSERT_NE(main->GetProject(), nullptr);
  EXPECT_EQ(main->GetProject()->GetName(), "LHP");
  EXPECT_EQ(main->GetProject()->Comment, "XML");
  EXPECT_EQ(DataUnits(), 1);
  auto* projects = ElementAs<TUlmar01Projects>(Model("PROJECTS"));
  ASSERT_NE(projects->GetLHCInfo(216401), nullptr);
  EXPECT_EQ(projects->GetLHCInfo(216401)->ProjectName, "LHP");
  EXPECT_TRUE(std::filesystem::exists(Host("Sklad/PROJECTS.ulm")));

  // Kept relative to the root and in the internal form with a backslash, the same form that
  // LoadProjectFromFile is given below.
  EXPECT_EQ(main->GetNOptions()->ProjectFile, "Projekty\\LHP.JPV");

  // Imported again, the project keeps its files and its one entry.
  main->PostMsg(tm_Import, main, nullptr, false);
  app->ProcessMessages();
  EXPECT_TRUE(std::filesystem::exists(Host("Projekty/LHP.ulm")));
  EXPECT_TRUE(std::filesystem::exists(Host("Projekty/LHP.JPV")));
  // Importing the same unit again must find its entry in the register and not add a second.
  EXPECT_EQ(projects->GetLHCs()->ElementsCount(), 1);

  // Another main tool on the same root opens it from its files.
  Restart();
  // Looked up afresh, because the restart freed the world to which the earlier projects pointer
  // belonged.
  ASSERT_NE(ElementAs<TUlmar01Projects>(Model("PROJECTS"))->GetLHCInfo(216401), nullptr);
  main->LoadProjectFromFile("Projekty\\LHP.JPV");
  ASSERT_NE(main->GetProject(), nullptr);
  EXPECT_EQ(DataUnits(), 1);
}

}  // namespace
}  // namespace ulmar::test
