#pragma once
// The base of the windows whose content a link tool drives (the map window): a window with
// a main menu, a status bar of two panels and the tasks menu "Úlohy", and a form tool that
// holds the link tool, whose groups, monitors and tool selection are the window's. Scripts
// add tasks (line scripts run from the tasks menu), task tools (tools made by class name,
// chosen from the tasks menu below its separator as the map's sub-tools or run once as
// commands) and shortcut scripts (a key of the window runs a line script instead of
// reaching the map).
#include <string>

#include "platform/gui/menus.h"
#include "shell/actions/ulmar_actions.h"
#include "shell/forms/form_tools.h"
#include "shell/links/extended_link_tool.h"
#include "shell/map_window/menu_bar.h"

namespace ulmar {

class TExtendedULMAR_Form : public TULMARForm {
public:
  explicit TExtendedULMAR_Form(TComponent* owner = nullptr);

  TMainMenu* MainMenu = nullptr;
  TBarContainer* TopBar = nullptr;
  TBarContainer* LeftBar = nullptr;
  TBarContainer* RightBar = nullptr;
  TStatusBar* StatusBar = nullptr;  // two panels of 300
  TBarContainer* BottomBar = nullptr;
  TMenuBar* MenuBar = nullptr;  // in TopBar, hidden
  TMenuItem* View = nullptr;    // "Zobrazení": the status bar and the menu shown or not
  TActionList* ViewActions = nullptr;
  TAction* StatusbarVisible = nullptr;
  TAction* MenuVisible = nullptr;
  TMenuItem* Tasks = nullptr;              // "Úlohy", shown once it holds a task
  TMenuItem* TaskTools = nullptr;          // the separator above the task tools, shown with them
  TActionList* TaskActions = nullptr;      // the script tasks
  TActionList* TaskToolActions = nullptr;  // one tool action a task tool
  TActionList* ShortCutScripts = nullptr;  // taken before the keys reach the window's handler

  // The main menu shown or not, as the action MenuVisible says.
  void ShowMenu(bool shown);
  // Whether all four bars take docked tool bars; setting it sets them all.
  bool AutoDock() const;
  void SetAutoDock(bool dock);
};

class TExtendedFormTool : public TFormTool {
  ULMAR_CLASS(TExtendedFormTool, TFormTool)

  // The window, then the link tool.
  void AfterConstruction() override;
  void CreateForm() override;
  // The link tool the window's content goes through; a subclass makes its own kind.
  virtual TExtendedLinkTool* CreateLinkTool();

  TExtendedULMAR_Form* ExtendedForm() const;
  TExtendedLinkTool* LinkTool() const { return link_.Get(); }

  // The status panels (empty without a window).
  virtual std::string GetText();
  virtual void SetText(const std::string& text);
  std::string GetText1();
  void SetText1(const std::string& text);

  // "caption=script": a task of the tasks menu running the line script (a path against the
  // root directory).
  void SetNewTask(const std::string& text);
  int32_t GetTasks() const;
  // "caption=class name": a task tool of that tool class, in the link tool's group
  // "TASKTOOLS"; a name that is no tool class is written to the protocol and adds nothing.
  void SetNewTaskTool(const std::string& text);
  TExtendedLinkToolGroup* GetTaskTools();
  // "shortcut=script", the shortcut as menus write it ("Ctrl+F", "F9"); a text that names
  // no shortcut is written to the protocol and adds nothing.
  void SetNewShortCutScript(const std::string& text);

  // The tool of that name (any letter case) in any group of the link tool becomes its
  // sub-tool, as if its action ran.
  void SetToolToSelect(const std::string& name);

  // Whether the window shows its main menu ("Zobrazení", "Menu").
  bool GetMenu() const;
  void SetMenu(bool shown);
  bool GetAutoDock() const;
  void SetAutoDock(bool dock);
  // A tool bar on TopBar for every group of the link tool bound to an action list, its
  // buttons showing the group's visible actions (the active sub-tool's is down); the bar of
  // a group without a list goes. A bar docked elsewhere stays where it is.
  void UpdateGroupBars();
  static std::string GroupBarName(const std::string& group);

  static void DescribeProperties(PropertyBuilder<TExtendedFormTool>& b);

private:
  // The tasks menu anew: the script tasks, the separator and the task tools.
  void RebuildTasks();

  TWeakRef<TExtendedLinkTool> link_;
  TWeakRef<TExtendedLinkToolGroup> task_tools_;
};

}  // namespace ulmar
