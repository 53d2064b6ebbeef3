/*
 * Checks the arguments and the file type first, then loads the script into a window and runs Qt's
 * event loop until that window closes. A build without Qt makes the same checks and ends with a
 * message and status 1.
 */
#include "edit_command.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "model/core/element_handles.h"
#include "model/world/basic_main_tool.h"
#include "platform/files/paths.h"
#include "workbench/script/script_window.h"

#ifdef ULMAR_WITH_QT
#include <QApplication>

#include "platform/gui/qt/qt_gui.h"
#endif

namespace ulmar {

namespace {

const char kEditUsage[] =
    "usage: ulmar edit SCRIPT\n"
    "\n"
    "Opens the script window on SCRIPT (a .kel or .txt file in Windows-1250) with every\n"
    "class of the system registered and a world with a basic main tool, as the running\n"
    "system opens it: F9 runs the text as a line script or, when its first line holds the\n"
    "word PROGRAM, compiles and runs it as a program, its report in the panel on the right.\n"
    "Saving refuses a character that Windows-1250 lacks, naming it. The window needs a\n"
    "display (Qt's platform: QT_QPA_PLATFORM).\n"
    "\n"
    "Exit status: 0 when the window was closed, 1 for a file that is not a script or cannot\n"
    "be read, 2 for a usage error.\n";

}  // namespace

int EditCommand(int argc, char** argv) {
  if (argc == 3 && (std::strcmp(argv[2], "--help") == 0 || std::strcmp(argv[2], "-h") == 0)) {
    std::fputs(kEditUsage, stdout);
    return 0;
  }
  // A leading dash marks an option, so a script named "-a.kel" has to be given as "./-a.kel".
  if (argc != 3 || argv[2][0] == '-') {
    std::fprintf(stderr, "%s", kEditUsage);
    return 2;
  }
  const std::string script = std::filesystem::absolute(argv[2]).lexically_normal().string();
  std::string ext = std::filesystem::path(script).extension().string();
  // The cast matters: toupper is undefined for a negative char, which a non-ASCII byte can be.
  // With it "a.Kel" and "a.KEL" compare alike.
  for (char& c : ext) c = char(std::toupper(static_cast<unsigned char>(c)));
  // Refused before any window shows, as the window refuses a dropped file of another type.
  if (!std::filesystem::is_regular_file(script) || (ext != ".KEL" && ext != ".TXT")) {
    std::fprintf(stderr, "ulmar edit: %s: not a script file (.kel, .txt)\n", argv[2]);
    return 1;
  }
#ifdef ULMAR_WITH_QT
  // Qt wants its application object before any widget. Destruction runs the other way: the inner
  // block ends the window first, then the main tool, the Qt binding and the application go.
  QApplication app(argc, argv);
  ScopedQtGui gui;
  ElementPtr<TBasicMainTool> main(New<TBasicMainTool>());
  int status = 0;
  {
    TCommandLineDlg window;
    window.SetFE(nullptr);
    // A failed load skips Show and exec, so the command returns 1 without waiting for a user.
    if (!window.DoLoad(FromHostPath(script), false)) {
      status = 1;
    } else {
      window.OnClose = [](TComponent&, TCloseAction&) { QApplication::quit(); };
      window.Show();
      app.exec();
    }
  }
  return status;
#else
  std::fprintf(stderr, "ulmar edit: this build has no display backend (Qt 6)\n");
  return 1;
#endif
}

}  // namespace ulmar
