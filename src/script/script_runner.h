#pragma once
// Running one script file the way the `ulmar run` command does: a world with the basic main
// tool, the root directory set, the script run with result lines on, then each result line
// printed to `out` and every protocol text and message box to `err`, both in UTF-8. A file
// whose first line holds the word PROGRAM is a program: it is compiled and run as the script
// window runs it, the window's report, message boxes and protocol texts all going to `out`
// in the order they come.
#include <ostream>
#include <string>

namespace ulmar {

struct ScriptRunOptions {
  std::string script;  // host path of the .kel file
  std::string root;    // host directory for RootDirectory; empty: the script's directory
};

// The package must be loaded. Exit status: 0 when the script ran to its end without an error
// line or an error box, 1 when it reported one or the path names no regular file; for a
// program 1 after a compile or run-time error.
int RunScriptFile(const ScriptRunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace ulmar
