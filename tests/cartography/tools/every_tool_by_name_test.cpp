// Every registered tool class called by name from a line script with its defaults, the
// active element an empty layer: whatever the tool makes of it, the run ends with the
// world and the heap whole (the test binary runs under AddressSanitizer). A tool
// registered later is covered without a test of its own.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cartography_script_test.h"
#include "geometry/elements/rect_entity.h"
#include "model/core/class_registry.h"
#include "model/text/string_settings.h"
#include "model/tools/tool.h"
#include "platform/files/paths.h"

namespace ulmar::test {
namespace {

// The registered tool classes that can be made.
std::vector<std::string> ToolClassNames() {
  std::vector<std::string> names;
  for (int i = 0; i < UlmarClasses->ElementsCount(); ++i) {
    auto* entry = dynamic_cast<TUlmarClass*>(UlmarClasses->Get(i));
    const ClassInfo* cls = entry ? entry->ElementClass : nullptr;
    if (cls && !cls->IsAbstract() && cls->InheritsFrom(TTool::StaticClass()))
      names.push_back(cls->Name());
  }
  return names;
}

// Files a tool writes by default go to a directory of the test's own.
class EveryToolByName : public CoordsScriptTest {
protected:
  void SetUp() override {
    CoordsScriptTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "ulmar-tools-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    saved_cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    saved_root = RootDirectory;
    RootDirectory = FromHostPath(dir.string());
  }
  void TearDown() override {
    RootDirectory = saved_root;
    std::filesystem::current_path(saved_cwd);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    CoordsScriptTest::TearDown();
  }

  std::filesystem::path dir, saved_cwd;
  std::string saved_root;
};

TEST_F(EveryToolByName, RunsWithItsDefaultsOnAnEmptyLayer) {
  const std::vector<std::string> names = ToolClassNames();
  ASSERT_GT(names.size(), 100u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    auto* layer = New<TRectEntity>();
    layer->SetName("L");
    root->AddElement(layer);
    const THandle handle = HandleOf(layer);
    ElementPtr<TCommandLine> interpreter(New<TCommandLine>());
    interpreter->ByDDE = true;
    interpreter->SetActiveElement(layer);
    interpreter->SetLines({"X = " + name + "()"});
    interpreter->DoIt();
    interpreter.reset();
    app->ClearMessages();
    ASSERT_NE(World, nullptr);
    // TFree frees its input
    if (ElementByHandle(handle) == layer) root->FreeElement(layer);
  }
}

}  // namespace
}  // namespace ulmar::test
