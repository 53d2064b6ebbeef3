// What each message kind that the main tool answers does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "main/main_tool_fixture.h"
#include "shell/main/protocol_devices.h"

namespace ulmar::test {
namespace {

// What the test sees after the message was delivered.
struct Outcome {
  std::vector<std::string> ran;    // scripts, by file name
  std::vector<TElement*> senders;  // the script sender while each ran
  std::vector<std::string> texts;  // of the boxes shown
  std::filesystem::path root;      // of the sample root's copy
};

// One row of the table: a message kind, what to arrange before it is sent and what to check after
// it was delivered.
struct Handler {
  const char* name;
  int32_t kind;
  const char* text;  // a text message's text, or none
  // May be empty. It runs after the main tool has started and the records were cleared, so boxes
  // or scripts it causes would count towards the outcome.
  std::function<void()> before;
  // The table is built outside any fixture, so a check gets the records through Outcome and
  // reaches the main tool through Main().
  std::function<void(const Outcome&)> check;
};

class MessageHandlersTest : public MainToolTest, public ::testing::WithParamInterface<Handler> {};

TEST_P(MessageHandlersTest, HasItsEffect) {
  const Handler& c = GetParam();
  main->DoIt();
  // Starting the main tool may itself run scripts and show boxes; clearing here leaves just what
  // the message causes.
  ran.clear();
  senders.clear();
  user->Clear();
  // The order matters: the state is prepared, the message is posted and then the queue is worked
  // off, since posting alone does not deliver it.
  if (c.before) c.before();
  if (c.text)
    main->PostTextMsg(c.kind, c.text, main);
  else
    main->PostMsg(c.kind, main, nullptr, false);
  app->ProcessMessages();
  c.check(Outcome{ran, senders, user->Texts(), scratch.Path()});
}

// Stands outside the fixture because the rows of the table call it, and therefore finds the main
// tool through the world. It gives the project no data, which OpenNewProject does.
TULMARLHCProject* WithProject() {
  auto* project = New<TULMARLHCProject>();
  project->SetName("LHP");
  project->DataDirectory = "Projekty\\";
  static_cast<TMainTool*>(World->GetMainTool())->SetProject(project);
  return project;
}
TMainTool* Main() { return static_cast<TMainTool*>(World->GetMainTool()); }

// Each row names the message, its text if it has one, the preparation and the check. For "Ex&port"
// the ampersand is dropped from the name, which gives the option "Export", and that runs
// Export.kel.
const Handler kHandlers[] = {
    {"ModelChangedMarksTheProject", tm_ModelChanged, nullptr, [] { WithProject(); },
     [](const Outcome&) { EXPECT_TRUE(Main()->GetProject()->GetModified()); }},
    {"EndOfDDEScriptClearsTheFlag", tm_EndOfDDEScript, nullptr, [] { Main()->DDEScript = true; },
     [](const Outcome&) { EXPECT_FALSE(Main()->DDEScript); }},
    {"SaveProjectWritesTheDataFile", tm_SaveProject, nullptr, [] { WithProject(); },
     [](const Outcome& o) { EXPECT_TRUE(std::filesystem::exists(o.root / "Projekty/LHP.ulm")); }},
    {"RunRunsTheScriptWithItsSender", tm_Run, "Skripty\\Export.kel", nullptr,
     [](const Outcome& o) {
       EXPECT_EQ(o.ran, std::vector<std::string>{"Export.kel"});
       // The fixture notes the sender just before each script runs. The main tool's own field is
       // null again afterwards, so the two checks together cover both ends of the run.
       EXPECT_EQ(o.senders, std::vector<TElement*>{Main()}) << "the sender while it runs";
       EXPECT_EQ(Main()->GetScriptSender(), nullptr) << "only while it runs";
     }},
    {"ExportRunsTheOptionOfTheJoinedName", tm_Export, "Ex&port", nullptr,
     [](const Outcome& o) {
       EXPECT_EQ(o.ran, std::vector<std::string>{"Export.kel"});
       EXPECT_FALSE(Main()->NoAutoSave);
     }},
    {"ImportWithoutAProjectSaysSo", tm_Import, nullptr, nullptr,
     [](const Outcome& o) {
       EXPECT_EQ(o.texts, std::vector<std::string>{"Není inicializován žádný projekt!"});
     }},
    {"AProtocolTextGoesToTheProtocolWindow", tm_AddToProtocol, "řádek", nullptr,
     [](const Outcome&) {
       EXPECT_EQ(Main()->GetProtocol()->Lines(), std::vector<std::string>{"řádek"});
     }},
    {"NoProtocolKeepsTheWindowEmpty", tm_AddToProtocol, "řádek", [] { Main()->NoProtocol = true; },
     [](const Outcome&) { EXPECT_TRUE(Main()->GetProtocol()->Lines().empty()); }},
    {"ProgressTextGoesToTheMonitor", tm_ProgressText, "Čtení", nullptr,
     [](const Outcome&) { EXPECT_EQ(Main()->GetProgressMonitor()->ProgressState.Text, "Čtení"); }},
    {"NewProjectFromAMissingPlanSetsTheError", tm_NewProject, "nikde.xml", nullptr,
     [](const Outcome&) {
       // The failure is reported through Error, and no half-made project may become the current
       // one.
       EXPECT_EQ(Main()->Error, 1);
       EXPECT_EQ(Main()->GetProject(), nullptr);
     }},
    {"SetUpProjectWithoutAProjectShowsNothing", tm_SetUpProject, nullptr, nullptr,
     [](const Outcome& o) { EXPECT_TRUE(o.texts.empty()); }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, MessageHandlersTest, ::testing::ValuesIn(kHandlers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainToolTest, TheKindsWithoutAnEffectAreHandledAndChangeNothing) {
  main->DoIt();
  ran.clear();
  user->Clear();
  // Sent straight to HandleMessage instead of through the queue, because the handled flag is what
  // tells a kind that is answered without effect from one that is unknown.
  for (int32_t kind :
       {tm_SetDDEResult, tm_ZeroActivity, tm_AddView, tm_ShowText, tm_OpenProject, tm_SaveProjectAs,
        tm_SelectDataDirectory, tm_SetOptions, tm_Intro, tm_Editor, tm_ExploreMapSheets, tm_Help}) {
    TUlmarMessage* message = TUlmarMessage::Create(kind, main, main, nullptr, false);
    bool handled = false;
    main->HandleMessage(message, handled);
    // The test created the message and did not post it, so it frees it itself.
    message->Free();
    EXPECT_TRUE(handled) << kind;
  }
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(user->Records().empty());
}

TEST_F(MainToolTest, TheProtocolWindowThatSaysDoneIsForgotten) {
  TMemoFormDevice* first = main->GetProtocol();
  // The window is named as the sender, which is how the main tool can tell whose end is announced.
  TUlmarMessage* message = TUlmarMessage::Create(tm_Done, first, main, nullptr, false);
  bool handled = false;
  main->HandleMessage(message, handled);
  message->Free();
  EXPECT_TRUE(handled);
  // Freed after the message, as the main tool must have dropped its pointer by then. The next
  // GetProtocol has to supply a window instead of the freed one.
  main->FreeTool(first);
  // Not compared with the first pointer, since a new window may be given the same address.
  EXPECT_NE(main->GetProtocol(), nullptr);
}

// The information program starts in the executable's directory with the executable's path;
// this process stays where it was.
TEST_F(MainToolTest, AboutStartsTheInformationProgramWithoutChangingDirectory) {
  const std::string out = Host("about.txt");
  // The script writes to a temporary name and then renames it. The rename makes the output appear
  // complete, so the waiting loop below cannot read a half-written file.
  testing::ScratchDir::Put(
      Host("about.sh"),
      "#!/bin/sh\necho \"$(pwd) $1 $2\" > \"$0.tmp\"\nmv \"$0.tmp\" " + out + "\n");
  // The script is started as a program and needs the execute permission.
  ASSERT_EQ(::chmod(Host("about.sh").c_str(), 0755), 0);
  main->AboutProgram = "about.sh";
  const std::filesystem::path before = std::filesystem::current_path();
  main->PostMsg(tm_About, main, nullptr, false);
  app->ProcessMessages();
  // The program runs on its own, so the test polls for its output: 500 waits of 10 ms, about 5
  // seconds at most. If the file does not come, the comparison below fails.
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const std::filesystem::path exe = *ToHostPath(app->ExeName());
  // The line holds the script's working directory and its two arguments, here the executable's
  // path and 1. The directory is made canonical so that links in the path do not matter.
  EXPECT_EQ(testing::ScratchDir::Contents(out),
            std::filesystem::canonical(exe.parent_path()).string() + " " + exe.string() + " 1\n");
  EXPECT_EQ(std::filesystem::current_path(), before);
}

}  // namespace
}  // namespace ulmar::test
