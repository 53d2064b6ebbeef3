#pragma once
// The main tool started on a copy of the sample root "samples/ulmar01": its ini read, every
// script it runs recorded (by the file's name) before it runs, and the boxes it shows
// answered by the test.
#include <filesystem>
#include <string>
#include <vector>

#include "domain/forest/forest_model.h"
#include "model/text/string_settings.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/files/paths.h"
#include "shell/main/main_tool.h"
#include "shell/projects/project_descriptors.h"
#include "shell_test_support.h"
#include "support/scratch_dir.h"

namespace ulmar::test {

class MainToolTest : public ShellPackageTest {
protected:
  void SetUp() override {
    ShellPackageTest::SetUp();
    std::filesystem::copy(std::string(ULMAR_SAMPLES) + "/ulmar01", scratch.Path(),
                          std::filesystem::copy_options::recursive);
    previous_root_ = RootDirectory;
    RootDirectory = FromHostPath(scratch.Path().string());
    StartMainTool();
  }
  // A main tool on the root, its ini read, its scripts recorded.
  void StartMainTool() {
    main = New<TMainTool>();
    main->ScriptRunner = [this](const std::string& path) {
      ran.push_back(std::filesystem::path(*ToHostPath(path)).filename().string());
      senders.push_back(main->GetScriptSender());
      TMainTool::RunScriptFile(path);
    };
    main->ReadIniFile();
  }
  // Another start of the program on the same root: a new world and main tool, started.
  void Restart() {
    FreeWorld();
    app->ClearMessages();
    StartMainTool();
    main->DoIt();
  }
  void TearDown() override {
    FreeWorld();
    app->ClearMessages();
    RootDirectory = previous_root_;
    ShellPackageTest::TearDown();
  }
  void BeforeCounting() override { SystemColorPalette(); }

  // A host path of the copy of the sample root.
  std::string Host(const std::string& relative) const { return scratch.File(relative); }
  // The internal path of the same.
  std::string Internal(const std::string& relative) const {
    return FromHostPath(scratch.File(relative));
  }
  TElement* Model(const std::string& name) {
    return World->GetObjectModel()->FindElementName(name);
  }
  // A project "LHP" of the project directory with data: "DATA" / "LHC" holding forest unit
  // `lhc`, made current.
  TULMARLHCProject* OpenNewProject(int32_t lhc = 216401);
  // How many forest units the "DATA" of the object model holds.
  int DataUnits();

  ScopedApplication app;
  ScopedHeadlessGui gui;
  testing::ScratchDir scratch;
  TMainTool* main = nullptr;
  std::vector<std::string> ran;    // the scripts run, by file name
  std::vector<TElement*> senders;  // the script sender while each ran

private:
  std::string previous_root_;
};

}  // namespace ulmar::test
