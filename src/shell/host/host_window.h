#pragma once
// The main window of the host program: the host component filling it, a tool bar from the
// host's action list (viewer, shift, measuring, picking), menus for the view, printing,
// exporting, the thematic maps of the project and the workbench windows, and a status line
// with the host's last event, the coordinates under the mouse and the forest unit or parcel
// under it. It is a form of the GUI model, so it runs headless as it runs in Qt.
#include <string>
#include <vector>

#include "platform/gui/forms.h"
#include "platform/gui/menus.h"
#include "platform/gui/tool_bars.h"

namespace ulmar {

class TUlmar01;
class TUlmarActionList;

class THostWindow : public TForm {
public:
  explicit THostWindow(TComponent* owner = nullptr);

  TUlmarActionList* Actions = nullptr;
  TToolBar* ToolBar = nullptr;
  TMainMenu* MainMenu = nullptr;
  TMenuItem* ProjectMenu = nullptr;
  TMenuItem* MapsMenu = nullptr;
  TStatusBar* StatusBar = nullptr;  // the last event, the coordinates, the unit or parcel
  TUlmar01* Ulmar = nullptr;
  // The host's events by name, in the order raised.
  std::vector<std::string> EventLog;

  // Starts the component on the root (an internal path) and opens the project: a file (a
  // path against the root) or, without an extension, the name of a project of the project
  // directory; "" opens none. False when the system did not start.
  bool Start(const std::string& root, const std::string& project);
  // The thematic maps of the project, one item each (checked: the map shown).
  void RebuildMapsMenu();
  // The project's commands: the main tool's dialogs and messages, the project opened through
  // the host component so that its map shows it, and quitting through the main tool, which
  // asks about changed data first. OpenProjectFile takes an internal path.
  void NewProject();
  void OpenProject();
  void OpenProjectFile();
  void OpenProjectFile(const std::string& file);
  void SaveProject();
  void ImportData();
  void PostToMainTool(int32_t kind);
  // Whether the main tool let the system end (the window may close then).
  bool Quit();
  // The caption and the maps menu after another project came.
  void ProjectChanged();
  // The menu's commands that ask for a file first (nothing when the dialog is left).
  void ExportPicture(bool jpeg);
  void RunScript();
  void PrintToPdf();

private:
  void BuildActions();
  void BuildMenu();
  void BuildProjectMenu();
  void BindEvents();
  void Log(const char* event, const std::string& text);
};

}  // namespace ulmar
