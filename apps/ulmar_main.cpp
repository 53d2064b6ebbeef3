// The host of the system on this platform: runs the system's jobs from the command line.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "edit_command.h"
#include "model/core/model_loading.h"
#include "package_load.h"
#include "render_command.h"
#include "script/script_runner.h"

namespace {

// Printed whole by main: to standard output when asked for, to standard error ahead of an exit
// with status 2. The last paragraph is a promise to calling scripts, so a changed return value in
// main or Run needs a change here too.
const char kUsage[] =
    "usage: ulmar COMMAND [ARGS]\n"
    "\n"
    "Map and data components for forest-management planning and cadastre.\n"
    "\n"
    "commands:\n"
    "  run SCRIPT [--root DIR] [--trust-scripts]\n"
    "                            run a line script or a program (.kel); see 'ulmar run --help'\n"
    "  render MODEL --out FILE   draw a model file into a PNG or PDF; see 'ulmar render --help'\n"
    "  edit SCRIPT               open the script window on a script; see 'ulmar edit --help'\n"
    "  render --layers FILE --out FILE\n"
    "                            draw the model that a layer script builds over its data\n"
    "  --help                    show this text\n"
    "\n"
    "Exit status: 0 on success, 1 when the work failed, 2 for a usage error.\n";

// Run prints this for --help and after each usage error. It goes out through fputs or as a %s
// argument, not as a format string, so a percent sign added to the text would print as it stands.
const char kRunUsage[] =
    "usage: ulmar run SCRIPT [--root DIR] [--trust-scripts]\n"
    "\n"
    "Runs the line script SCRIPT (a .kel file in Windows-1250) with every class of the\n"
    "system registered, in the world of the coordinate systems (TWCSWorld) with a basic\n"
    "main tool. Relative paths that the system\n"
    "resolves against its root directory (CALL, the file, text and ini tools, the sheet\n"
    "list, stroke fonts) are taken from DIR (default: the script's directory); the script's\n"
    "own directory is its actual directory. The stream tools TSave, TLoad, TSaver and\n"
    "TLoader open a relative file name as given, from the working directory; TSaver and\n"
    "TLoader take it as their name (default \"ULMAR.ULM\") or first positional parameter.\n"
    "A renderer of a model the script loads runs no script file that is set on it later\n"
    "unless --trust-scripts is given (a model file itself never runs one).\n"
    "\n"
    "Output: when the script has ended, the result lines of its last line and then every\n"
    "error line (\"ERROR <code>: <text>\") go to standard output, one a line, in UTF-8.\n"
    "Protocol texts and message boxes go to standard error.\n"
    "\n"
    "A SCRIPT whose first line holds the word PROGRAM is a block-structured program: it is\n"
    "compiled and run as the script window runs it, and standard output gets the window's\n"
    "report (\"Compiling...\", \"    [OK]...\", \"Running...\", \"    [OK]...Done\") with the\n"
    "program's message boxes and protocol texts in between. A compile error is reported as\n"
    "\"    [Error]...\" with its message, line (from 0) and column (from 1); a run-time error\n"
    "shows its text, then \"    [Error]...!\".\n"
    "\n"
    "Exit status: 0 when the script ran to its end without an error line or error box;\n"
    "1 when it reported one, when SCRIPT is not a regular file, or after a program's compile\n"
    "or run-time error; 2 for a usage error.\n";

void LoadAll() { ulmar::LoadWholePackage(); }

// Parses what follows "run" and hands the result to RunScriptFile, whose return value becomes the
// exit status. Index 0 is the program and 1 the command, so parsing starts at 2; options and the
// script may come in either order.
int Run(int argc, char** argv) {
  ulmar::ScriptRunOptions options;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    // Arguments are judged from left to right, so `run a.kel --help` prints the help and returns
    // 0, while `run --bogus --help` has already returned 2.
    if (arg == "--help" || arg == "-h") {
      std::fputs(kRunUsage, stdout);
      return 0;
    }
    if (arg == "--root") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "ulmar run: --root needs a directory\n\n%s", kRunUsage);
        return 2;
      }
      // The increment consumes the directory, which would otherwise be taken as the script on the
      // next pass. The value is not examined: `--root --help` makes "--help" the root.
      options.root = argv[++i];
    } else if (arg == "--trust-scripts") {
      ulmar::SetLoadedScriptsTrusted(true);
    } else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "ulmar run: unknown option '%s'\n\n%s", arg.c_str(), kRunUsage);
      return 2;
    } else if (options.script.empty()) {
      // An empty argument also lands here and leaves the script empty, so a later name is still
      // accepted.
      options.script = arg;
    } else {
      std::fprintf(stderr, "ulmar run: only one script\n\n%s", kRunUsage);
      return 2;
    }
  }
  if (options.script.empty()) {
    std::fputs(kRunUsage, stderr);
    return 2;
  }
  // Loaded only after the command line has been accepted; help and usage errors return without
  // this work.
  LoadAll();
  return ulmar::RunScriptFile(options, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  // The count is tested first, since argv[1] is null when no command was given and strcmp must not
  // receive it.
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    std::fputs(kUsage, argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  if (std::strcmp(argv[1], "run") == 0) return Run(argc, argv);
  if (std::strcmp(argv[1], "edit") == 0) {
    LoadAll();
    return ulmar::EditCommand(argc, argv);
  }
  if (std::strcmp(argv[1], "render") == 0) {
    // RenderCommand requires a loaded package, so the load comes before its arguments are looked
    // at, even for `render --help`.
    LoadAll();
    return ulmar::RenderCommand(argc, argv);
  }
  std::fprintf(stderr, "ulmar: unknown command '%s'\n\n%s", argv[1], kUsage);
  return 2;
}
