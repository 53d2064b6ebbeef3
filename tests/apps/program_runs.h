#pragma once
// Running the programs as a user runs them, from the tests of tests/apps.
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "platform/scratch_dir.h"

namespace ulmar::test {

// The exit status of a shell command, its output dropped; -1 when it did not exit.
inline int Shell(const std::string& command) {
  const int raw = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The small model that the line script "render/cesta.kel" saves, made in `dir`.
inline std::string SmallModel(const ulmar::testing::ScratchDir& dir) {
  const int status = Shell("cd '" + dir.Path().string() + "' && " + ULMAR_PROGRAM + " run '" +
                           ULMAR_TEST_DATA + "/render/cesta.kel'");
  return status == 0 ? dir.File("cesta") : "";
}

}  // namespace ulmar::test
