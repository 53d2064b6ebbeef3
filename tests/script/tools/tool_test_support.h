#pragma once
// The fixture of the procedure-tool tests: the small world of the line-script tests (R with
// the children A, B and C), a temporary directory that is the root directory, and tools
// made by class name with their positional parameters, as scripts make them.
#include <filesystem>
#include <string>
#include <vector>

#include "line/line_script_test_support.h"
#include "model/tools/tool.h"

namespace ulmar::test {

class ToolTest : public LineScriptTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // A tool of the registered class, its positional parameters set in order.
  ElementPtr<TTool> Make(const std::string& class_name,
                         const std::vector<std::string>& positions = {});
  // The text form of an element reference.
  static std::string Ref(const TElement* element);
  // The names of R's children in order, each with its own children in brackets:
  // "A(C) B C".
  std::string Tree();
  // Writes a file below the temporary directory; its internal path.
  std::string Write(const std::string& name, const std::string& bytes);
  std::string Read(const std::string& name) const;
  // The internal path of a name below the temporary directory.
  std::string Internal(const std::string& name = "") const;

  std::filesystem::path dir;

private:
  std::string saved_root_;
};

}  // namespace ulmar::test
