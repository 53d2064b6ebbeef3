#pragma once
// The fixture of the tests that run line scripts: on top of the fixture Base (a PackageTest
// that registers the script classes), a main tool and its world, with an entity in the
// object model as the scripts' active element.
#include <string>
#include <utility>
#include <vector>

#include "model/core/owner_entity.h"
#include "model/world/basic_main_tool.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "script/line/command_line.h"

namespace ulmar::test {

// The result lines of the script's last line, run on the active element given, as a caller
// from outside runs it (errors become result lines).
inline std::vector<std::string> RunLineScript(const std::vector<std::string>& lines,
                                              TElement* active) {
  ElementPtr<TCommandLine> interpreter(New<TCommandLine>());
  interpreter->ByDDE = true;
  interpreter->SetActiveElement(active);
  interpreter->SetLines(lines);
  interpreter->DoIt();
  return interpreter->GetResultLines();
}

template <class Base>
class ScriptRunTest : public Base {
protected:
  explicit ScriptRunTest(std::string root_name = "R") : root_name_(std::move(root_name)) {}

  void SetUp() override {
    Base::SetUp();
    New<TBasicMainTool>();
    root = New<TOwnerEntity>();
    root->SetName(root_name_);
    World->GetObjectModel()->AddElement(root);
  }
  void TearDown() override {
    FreeWorld();
    app->ClearMessages();
    Base::TearDown();
  }
  // The result lines of the script's last line, run on the root entity.
  std::vector<std::string> Run(const std::vector<std::string>& lines) {
    return RunLineScript(lines, root);
  }

  ScopedApplication app;
  TOwnerEntity* root = nullptr;

private:
  std::string root_name_;
};

}  // namespace ulmar::test
