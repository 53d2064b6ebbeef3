// ulmar-host: the system's main program, a window holding the host component.
#include <QApplication>
#include <QImage>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "host_actions.h"
#include "model/world/world.h"
#include "package_load.h"
#include "platform/application/application.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"
#include "platform/gui/qt/qt_gui.h"
#include "platform/text/utf8.h"
#include "shell/host/host_component.h"
#include "shell/host/host_window.h"

namespace {

const char kUsage[] =
    "usage: ulmar-host [--root DIR] [--project NAME] [--screenshot FILE]\n"
    "\n"
    "Opens the system's main window on the root directory DIR (its Ulmar01.ini and start\n"
    "scripts; default: the sample root samples/ulmar01) and the project NAME: a project file\n"
    "against the root, or the name of a project of the project directory (default: the sample\n"
    "project Ukazka\\LES.jpv when the root has it). The window holds the map of the project\n"
    "with a tool bar (zoom, shift, select a stand group, measure, edit the stand outlines,\n"
    "load rasters dropped on the map), menus (the project: new, open, save, its properties and\n"
    "state, import a VFK file into its cadastre; view all, zoom in and out, print to PDF,\n"
    "export to BMP or JPEG, the thematic maps, a script, the script window, the model\n"
    "explorer, the property editor) and a status line with the last event, the S-JTSK\n"
    "coordinates and the stand group or parcel under the mouse.\n"
    "\n"
    "--screenshot FILE starts, draws the map, writes the window as a PNG and quits; message\n"
    "boxes are then answered without a window and their texts go to standard error (for\n"
    "machines without a display: QT_QPA_PLATFORM=offscreen).\n"
    "\n"
    "Exit status: 0 when the system started (and the picture was written), 1 when it did not\n"
    "start or the picture could not be written, 2 for a usage error.\n";

// project_given tells an explicit empty --project from a missing one: with the empty name main
// does not put the sample project in its place.
struct Options {
  std::string root = ULMAR_SAMPLE_ROOT;
  std::string project;
  bool project_given = false;
  std::string screenshot;
};

// 0 to go on, else the exit status.
int Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      // Help ends the program with success, but 0 here means go on; main turns the negative value
      // into exit status 0.
      return -1;
    }
    // The option picks the field that its value goes to, and null marks an unknown word. The next
    // word is taken as it stands, even when it begins with a dash, and a repeated option keeps its
    // last value.
    std::string* value = arg == "--root"         ? &options.root
                         : arg == "--project"    ? &options.project
                         : arg == "--screenshot" ? &options.screenshot
                                                 : nullptr;
    if (!value || i + 1 >= argc) {
      std::fprintf(stderr, "ulmar-host: %s %s\n\n%s", arg.c_str(),
                   value ? "needs a value" : "is no option", kUsage);
      return 2;
    }
    *value = argv[++i];
    if (value == &options.project) options.project_given = true;
  }
  return 0;
}

// Delivers what the start posted until the map has been drawn.
void DrawNow() {
  // The first three rounds run whatever ProcessMessages returns; from the fourth on, a 0 ends the
  // loop, and 20 rounds are the limit, so a start that keeps posting messages cannot hang the
  // screenshot. The processEvents after the loop takes what the last round left to Qt.
  for (int round = 0; round < 20; ++round) {
    QCoreApplication::processEvents();
    if (ulmar::Application().ProcessMessages() == 0 && round > 2) break;
  }
  QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const int status = Parse(argc, argv, options); status != 0) return status < 0 ? 0 : status;
  const std::filesystem::path root = std::filesystem::absolute(options.root).lexically_normal();
  // Tested before QApplication is made, so a wrong root is reported even where no display can be
  // opened.
  if (!std::filesystem::is_directory(root)) {
    std::fprintf(stderr, "ulmar-host: %s: no such directory\n", options.root.c_str());
    return 1;
  }
  if (!options.project_given && std::filesystem::exists(root / "Ukazka" / "LES.jpv"))
    options.project = "Ukazka\\LES.jpv";

  QApplication app(argc, argv);
  QApplication::setApplicationName("Ulmar");
  ulmar::ScopedQtGui gui;
  ulmar::HeadlessUserService quiet;
  // The service in use is remembered before the quiet one may replace it. The quiet one lives on
  // this stack frame, so the old one has to be put back before main returns.
  ulmar::UserService* shown = &ulmar::User();
  const bool screenshot = !options.screenshot.empty();
  if (screenshot) ulmar::SetUserService(&quiet);
  ulmar::DeliverMessagesFromQt(true);
  // The classes are registered before the window, its actions and the project's elements are made.
  ulmar::LoadWholePackage();

  int status = 0;
  {
    // The block ends the window's life before the messages are cleared and the world is freed
    // below.
    ulmar::THostWindow window;
    ulmar::AddEditingActions(window);
    ulmar::AddCadastreImport(window);
    // The window closes only when the main tool let the system end.
    window.OnClose = [](ulmar::TComponent&, ulmar::TCloseAction&) { QApplication::quit(); };
    // Start gets a root that ends in a backslash, added only when the converted path has none.
    std::string internal_root = ulmar::FromHostPath(root.string());
    if (internal_root.empty() || internal_root.back() != '\\') internal_root += '\\';
    window.Show();
    if (!window.Start(internal_root, options.project)) {
      std::fprintf(stderr, "ulmar-host: the system did not start on %s\n", root.c_str());
      status = 1;
    } else if (screenshot) {
      // This branch never enters app.exec, so the pending events and messages have to be delivered
      // by hand before the widget is grabbed.
      DrawNow();
      const QImage shot = ulmar::WidgetOf(window)->grab().toImage();
      if (!shot.save(QString::fromStdString(options.screenshot), "PNG")) {
        std::fprintf(stderr, "ulmar-host: %s: cannot write the picture\n",
                     options.screenshot.c_str());
        status = 1;
      } else {
        std::printf("ulmar-host: wrote %s\n", options.screenshot.c_str());
      }
      for (const std::string& text : quiet.Texts())
        std::fprintf(stderr, "%s\n", ulmar::AnsiToUtf8(text).c_str());
    } else {
      app.exec();
    }
  }
  // The order counts: delivery from Qt stops, then the queue is emptied, and only then is the
  // world freed, so that no message still queued outlives the elements.
  ulmar::DeliverMessagesFromQt(false);
  ulmar::Application().ClearMessages();
  ulmar::FreeWorld();
  ulmar::SetUserService(shown);
  return status;
}
