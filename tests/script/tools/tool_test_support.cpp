/*
 * Gives each tool test a directory of its own and makes that directory the program's root, so that
 * scripts and tools find their files there by relative names. File names arrive with backslashes,
 * are turned into host paths for the file system, and go back to the internal form when a test
 * needs a path to pass on. The root directory is a global, so it is saved before the change and
 * restored at the end.
 */
#include "tools/tool_test_support.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "model/core/class_registry.h"
#include "model/text/string_settings.h"
#include "platform/files/paths.h"

namespace ulmar::test {

namespace fs = std::filesystem;

namespace {

std::string Describe(TEntity* entity) {
  std::string text;
  for (int i = 0; i < entity->ElementsCount(); ++i) {
    TElement* child = entity->Get(i);
    // An empty slot among the children is passed over, so it leaves neither a name nor an extra
    // space.
    if (!child) continue;
    if (!text.empty()) text += ' ';
    text += child->GetName();
    auto* inner = dynamic_cast<TEntity*>(child);
    if (inner && inner->ElementsCount() > 0) text += "(" + Describe(inner) + ")";
  }
  return text;
}

// A name with "\\" separators as a host path below the directory.
fs::path Below(const fs::path& dir, std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  return dir / name;
}

}  // namespace

void ToolTest::SetUp() {
  LineScriptTest::SetUp();
  dir =
      fs::temp_directory_path() / ("ulmar_tools_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Clears what an aborted run with the same process number and test name may have left behind.
  fs::remove_all(dir);
  fs::create_directories(dir);
  saved_root_ = RootDirectory;
  // The closing backslash belongs to the value, because names are appended to it without a
  // separator.
  RootDirectory = FromHostPath(dir.string()) + "\\";
}

void ToolTest::TearDown() {
  RootDirectory = saved_root_;
  fs::remove_all(dir);
  LineScriptTest::TearDown();
}

ElementPtr<TTool> ToolTest::Make(const std::string& class_name,
                                 const std::vector<std::string>& positions) {
  // As scripts name them: with or without the leading "T".
  const ClassInfo* cls = GetUlmarClass(class_name);
  if (!cls) cls = GetUlmarClass("T" + class_name);
  // The expectation records the failure but does not stop the function, hence the separate null
  // return. Callers that go on to use the tool have to expect null.
  EXPECT_NE(cls, nullptr) << class_name;
  if (!cls) return nullptr;
  ElementPtr<TTool> tool(dynamic_cast<TTool*>(cls->Create()));
  EXPECT_NE(tool, nullptr) << class_name;
  // Position 0 is the first parameter. The test of the pointer keeps a class that is no tool from
  // being dereferenced here.
  for (size_t i = 0; tool && i < positions.size(); ++i)
    tool->SetPropertyNumber(static_cast<int>(i), positions[i]);
  return tool;
}

std::string ToolTest::Ref(const TElement* element) { return std::to_string(HandleOf(element)); }

std::string ToolTest::Tree() { return Describe(R); }

std::string ToolTest::Write(const std::string& name, const std::string& bytes) {
  fs::create_directories(Below(dir, name).parent_path());
  std::ofstream(Below(dir, name), std::ios::binary) << bytes;
  return Internal(name);
}

// A file that cannot be opened reads as an empty text, so an empty result does not prove that the
// file exists.
std::string ToolTest::Read(const std::string& name) const {
  std::ifstream in(Below(dir, name), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ToolTest::Internal(const std::string& name) const {
  return FromHostPath(Below(dir, name).string());
}

}  // namespace ulmar::test
