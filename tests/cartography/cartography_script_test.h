#pragma once
// The fixture of the tests that run line scripts over the coordinate-system classes: a main
// tool and its world, an entity "R" in the object model as the scripts' active element.
#include <string>
#include <vector>

#include "cartography_test_support.h"
#include "model/world/basic_main_tool.h"
#include "platform/application.h"
#include "script/line/command_line.h"

namespace ulmar::test {

class CoordsScriptTest : public CoordsTest {
protected:
  void SetUp() override {
    CoordsTest::SetUp();
    New<TBasicMainTool>();
    root = New<TOwnerEntity>();
    root->SetName("R");
    World->GetObjectModel()->AddElement(root);
  }
  void TearDown() override {
    FreeWorld();
    app->ClearMessages();
    CoordsTest::TearDown();
  }
  // The result lines of the script's last line.
  std::vector<std::string> Run(const std::vector<std::string>& lines) {
    ElementPtr<TCommandLine> interpreter(New<TCommandLine>());
    interpreter->ByDDE = true;
    interpreter->SetActiveElement(root);
    interpreter->SetLines(lines);
    interpreter->DoIt();
    return interpreter->GetResultLines();
  }
  template <class T>
  T* Named(const std::string& name) {
    return dynamic_cast<T*>(root->FindElementName(name));
  }

  ScopedApplication app;
  TOwnerEntity* root = nullptr;
};

}  // namespace ulmar::test
