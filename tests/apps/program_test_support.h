#pragma once
// Runs the program as a user runs it from a shell.
#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace ulmar::test {

// The exit status of `ulmar ARGS`, run in `in` when given (tools write relative names
// there), with the symbol-library directory `libraries` when given; its output is dropped.
inline int Status(const std::string& args, const std::string& in = "",
                  const std::string& libraries = "") {
  const std::string command = (in.empty() ? "" : "cd '" + in + "' && ") +
                              (libraries.empty() ? "" : "ULMAR_LIBRARIES='" + libraries + "' ") +
                              std::string(ULMAR_PROGRAM) + " " + args + " >/dev/null 2>&1";
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace ulmar::test
