#pragma once
// Running the program as a user runs it, and the sample map's model it draws.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/scratch_dir.h"

namespace ulmar::test {

// The command's exit status; its output is dropped.
inline int Shell(const std::string& command) {
  const int raw = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The exit status of `ulmar ARGS`, run in `in` when given (tools write relative names
// there), with the symbol-library directory `libraries` when given; its output is dropped.
inline int Status(const std::string& args, const std::string& in = "",
                  const std::string& libraries = "") {
  return Shell((in.empty() ? "" : "cd '" + in + "' && ") +
               (libraries.empty() ? "" : "ULMAR_LIBRARIES='" + libraries + "' ") +
               std::string(ULMAR_PROGRAM) + " " + args);
}

// The sample map's model "mapa" made by its line script in the directory, with the stroke
// fonts beside it (the root of its relative paths); false when the fonts were not made.
inline bool MakeSampleMap(const ulmar::testing::ScratchDir& dir) {
  const std::filesystem::path fonts = ULMAR_FONT_DIR;
  if (!std::filesystem::exists(fonts / "Simp.LVF")) return false;
  for (const auto& font : std::filesystem::directory_iterator(fonts))
    std::filesystem::copy_file(font.path(), dir.Path() / font.path().filename());
  return Shell("cd '" + dir.Path().string() + "' && " + ULMAR_PROGRAM + " run " + ULMAR_SAMPLES +
               "/mapa.kel") == 0;
}

// The small model that the line script "render/cesta.kel" saves, made in `dir`.
inline std::string SmallModel(const ulmar::testing::ScratchDir& dir) {
  const int status = Shell("cd '" + dir.Path().string() + "' && " + ULMAR_PROGRAM + " run '" +
                           ULMAR_TEST_DATA + "/render/cesta.kel'");
  return status == 0 ? dir.File("cesta") : "";
}

}  // namespace ulmar::test
