/*
 * Builds a window with a main menu, bars on its four edges and a status bar, and the form tool
 * through which scripts drive it. Scripts write texts of two parts joined by "="; these become
 * actions in the window's lists, and the tasks menu and the tool bars are derived anew from those
 * lists and from the link tool's groups. The window is set up before the link tool. Either may be
 * absent later, so methods fetch them at each call and check for null.
 */
#include "shell/map_window/extended_form.h"

#include <vector>

#include "model/core/class_registry.h"
#include "model/core/world_hooks.h"
#include "model/text/tokenizers.h"
#include "platform/text/text_case.h"
#include "shell/map_window/link_properties.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TExtendedFormTool, "t_ExtendedFormTool")

namespace {

constexpr int kPanelWidth = 300;
// UpdateGroupBars derives a bar name from this group name: "tb_TASKTOOLS".
constexpr const char* kTaskToolsGroup = "TASKTOOLS";

// A task tool's action: its tool is made by class name.
class TTaskToolAction : public TToolAction {
public:
  using TToolAction::TToolAction;
  // Must be set before the action's list is bound to a group, because CreateTool reads it to make
  // the tool.
  std::string ToolClassName;
  void CreateTool() override {
    // A tool once made is kept, so binding the list again does not replace the tools of older
    // actions.
    if (Tool()) return;
    auto* tool = dynamic_cast<TTool*>(CreateElementByName(ToolClassName));
    if (!tool) return;
    // The caption becomes the tool's name, which is what SetToolToSelect compares: a task tool
    // captioned "Length" answers to "length" too.
    tool->SetName(Caption());
    SetTool(tool);
  }

protected:
  std::string ClassName() const override { return "TTaskToolAction"; }
};

// Whether the name is that of a registered tool class.
bool IsToolClass(const std::string& name) {
  // An unregistered name gives null and counts as no tool class, so SetNewTaskTool can reject it
  // before it creates an action.
  const ClassInfo* cls = GetUlmarClass(name);
  return cls && cls->InheritsFrom(TTool::StaticClass());
}

}  // namespace

TExtendedULMAR_Form::TExtendedULMAR_Form(TComponent* owner) : TULMARForm(owner) {
  MainMenu = &Create<TMainMenu>("MainMenu");
  SetMenu(MainMenu);
  TopBar = &Create<TBarContainer>("TopBar", TAlign::alTop);
  LeftBar = &Create<TBarContainer>("LeftBar", TAlign::alLeft);
  RightBar = &Create<TBarContainer>("RightBar", TAlign::alRight);
  StatusBar = &Create<TStatusBar>("StatusBar");
  StatusBar->SetAlign(TAlign::alBottom);
  // GetText and GetText1 read the panels by index 0 and 1, so both must exist from the start and
  // keep this order.
  StatusBar->AddPanel("", kPanelWidth);
  StatusBar->AddPanel("", kPanelWidth);
  BottomBar = &Create<TBarContainer>("BottomBar", TAlign::alBottom);
  MenuBar = &TopBar->Create<TMenuBar>("MenuBar");
  MenuBar->SetVisible(false);
  TopBar->Fit();

  ViewActions = &Create<TActionList>("ViewActions");
  StatusbarVisible = &ViewActions->Add("StatusbarVisible", "Status bar");
  MenuVisible = &ViewActions->Add("MenuVisible", "Menu");
  // With AutoCheck the action flips its check before its handler runs, so the handlers below take
  // Checked() as the state wanted. Both start checked to match the bar and menu already showing.
  for (TAction* action : {StatusbarVisible, MenuVisible}) {
    action->AutoCheck = true;
    action->SetChecked(true);
  }
  StatusbarVisible->OnExecute = [this](TComponent&) {
    StatusBar->SetVisible(StatusbarVisible->Checked());
  };
  MenuVisible->OnExecute = [this](TComponent&) { ShowMenu(MenuVisible->Checked()); };
  View = &MainMenu->Items().Add("View", "Zobrazení");
  View->Add("Statusbar1", "Status bar").SetAction(StatusbarVisible);
  View->Add("Menu1", "Menu").SetAction(MenuVisible);

  Tasks = &MainMenu->Items().Add("Tasks", "Úlohy");
  Tasks->SetVisible(false);
  // This pointer holds until the next RebuildTasks, which deletes the separator and stores a new
  // one; fetch it from the window each time.
  TaskTools = &Tasks->Add("TaskTools", "-");
  TaskTools->SetVisible(false);
  TaskActions = &Create<TActionList>("TaskActions");
  // Kept apart from the script tasks because this whole list is bound to the task tools' group,
  // where each action stands for a tool.
  TaskToolActions = &Create<TActionList>("TaskToolActions");
  ShortCutScripts = &Create<TActionList>("ShortCutScripts");
  // Added to the window so that the shortcuts of its actions are looked up among the window's
  // keys; the scripts have no menu items that would carry them.
  AddActionList(ShortCutScripts);
}

// Shared by the menu action and the tool's Menu property. Setting the check here keeps the action
// in step when a script makes the change. Hiding detaches the main menu without freeing it, so it
// can be attached again.
void TExtendedULMAR_Form::ShowMenu(bool shown) {
  MenuVisible->SetChecked(shown);
  SetMenu(shown ? MainMenu : nullptr);
}

// One bar that refuses docking is enough for false, so false does not mean that all four refuse.
bool TExtendedULMAR_Form::AutoDock() const {
  return TopBar->DockSite && LeftBar->DockSite && RightBar->DockSite && BottomBar->DockSite;
}

void TExtendedULMAR_Form::SetAutoDock(bool dock) {
  for (TBarContainer* bar : {TopBar, LeftBar, RightBar, BottomBar}) bar->DockSite = dock;
}

// A property without a getter is a command that can be written but not read; one without a setter
// is read-only. The values are not stored, since they live in the window or the link tool and are
// read from there.
void TExtendedFormTool::DescribeProperties(PropertyBuilder<TExtendedFormTool>& b) {
  using F = TExtendedFormTool;
  using L = TExtendedLinkTool;
  using links::Read;
  using links::Write;
  b.String("Text", &F::GetText, &F::SetText).StoredNever();
  b.String("Text1", &F::GetText1, &F::SetText1).StoredNever();
  b.String("NewTask", nullptr, &F::SetNewTask).Command();
  b.Integer("Tasks", &F::GetTasks, nullptr).StoredNever();
  b.String("NewTaskTool", nullptr, &F::SetNewTaskTool).Command();
  b.Element<TExtendedLinkToolGroup>("TaskTools", &F::GetTaskTools, nullptr).StoredNever();
  b.String("NewShortCutScript", nullptr, &F::SetNewShortCutScript).Command();
  b.String("ToolToSelect", nullptr, &F::SetToolToSelect).Command();
  b.Boolean("Menu", &F::GetMenu, &F::SetMenu).StoredNever();
  b.Boolean("AutoDock", &F::GetAutoDock, &F::SetAutoDock).StoredNever();
  // The link tool's groups are the window's.
  b.Element<TTools>("Groups", Read<&L::GetGroups, &F::LinkTool>(), nullptr).StoredNever();
  b.String("NewGroupName", nullptr, Write<&L::SetNewGroupName, &F::LinkTool>()).Command();
  b.Element<TExtendedLinkToolGroup>("LinkTools", Read<&L::GetLinkTools, &F::LinkTool>(), nullptr)
      .StoredNever();
  b.Element<TTechnology>("Monitors", Read<&L::GetMonitors, &F::LinkTool>(), nullptr).StoredNever();
  b.Element<TTechnology>("FrameSelectors", Read<&L::GetFrameSelectors, &F::LinkTool>(), nullptr)
      .StoredNever();
}

void TExtendedFormTool::CreateForm() {
  auto* form = new TExtendedULMAR_Form(nullptr);
  // The window knows its tool before the tool takes the window, so it is complete by the time
  // ExtendedForm() can return it.
  form->SetTool(this);
  SetForm(form);
}

// Called from AfterConstruction, not from a constructor, so a subclass's override is the one that
// runs.
TExtendedLinkTool* TExtendedFormTool::CreateLinkTool() { return New<TExtendedLinkTool>(); }

void TExtendedFormTool::AfterConstruction() {
  inherited::AfterConstruction();
  TExtendedLinkTool* link = CreateLinkTool();
  link->SetName("MAPA");
  // One of the tool's tools, not a control of its window.
  TTechnology::AddTool(link);
  // A weak reference: the list of tools above holds the link tool, and LinkTool() gives null once
  // it is gone.
  link_ = link;
}

// Null without a window and also for a window of another class.
TExtendedULMAR_Form* TExtendedFormTool::ExtendedForm() const {
  return dynamic_cast<TExtendedULMAR_Form*>(Form());
}

std::string TExtendedFormTool::GetText() {
  TExtendedULMAR_Form* form = ExtendedForm();
  return form ? form->StatusBar->Panels()[0].Text : std::string();
}
void TExtendedFormTool::SetText(const std::string& text) {
  if (TExtendedULMAR_Form* form = ExtendedForm()) form->StatusBar->SetPanelText(0, text);
}
std::string TExtendedFormTool::GetText1() {
  TExtendedULMAR_Form* form = ExtendedForm();
  return form ? form->StatusBar->Panels()[1].Text : std::string();
}
void TExtendedFormTool::SetText1(const std::string& text) {
  if (TExtendedULMAR_Form* form = ExtendedForm()) form->StatusBar->SetPanelText(1, text);
}

// ---- tasks ----

void TExtendedFormTool::SetNewTask(const std::string& text) {
  TExtendedULMAR_Form* form = ExtendedForm();
  std::string caption, script;
  StringAsTwoParams(text, '=', caption, script);
  // Checked before any list is touched, so a rejected text leaves the menu as it was.
  // "Export=export.txt" passes with caption "Export"; a text without a script part goes to the
  // protocol.
  if (!form || caption.empty() || script.empty()) {
    PostProtocolText("Úloha bez názvu nebo skriptu: " + text);
    return;
  }
  // The number is the count before the addition plus one: with two tasks present the new one is
  // "Task3". Names stay distinct as long as tasks are added and not removed.
  auto& task = form->TaskActions->Create<TScriptAction>(
      "Task" + std::to_string(form->TaskActions->Actions().size() + 1));
  task.SetCaption(caption);
  task.Script = script;
  RebuildTasks();
}

// Counts the script tasks; task tools are in another list and are left out.
int32_t TExtendedFormTool::GetTasks() const {
  TExtendedULMAR_Form* form = ExtendedForm();
  return form ? int32_t(form->TaskActions->Actions().size()) : 0;
}

// Makes the group on first use, so even reading the TaskTools property can create it. The group
// gets its name and link tool before it joins the link tool's list. If it has been freed since,
// the weak reference is empty and the next call makes a new one.
TExtendedLinkToolGroup* TExtendedFormTool::GetTaskTools() {
  if (TExtendedLinkToolGroup* group = task_tools_.Get()) return group;
  TExtendedLinkTool* link = LinkTool();
  if (!link) return nullptr;
  auto* group = New<TExtendedLinkToolGroup>();
  group->SetName(kTaskToolsGroup);
  group->SetExtLinkTool(link);
  link->AddTool(group);
  task_tools_ = group;
  return group;
}

void TExtendedFormTool::SetNewTaskTool(const std::string& text) {
  TExtendedULMAR_Form* form = ExtendedForm();
  std::string caption, class_name;
  StringAsTwoParams(text, '=', caption, class_name);
  TExtendedLinkToolGroup* group = GetTaskTools();
  if (!form || !group || caption.empty() || !IsToolClass(class_name)) {
    PostProtocolText("Nástroj úlohy není třídou nástroje: " + text);
    return;
  }
  auto& action = form->TaskToolActions->Create<TTaskToolAction>(
      "TaskTool" + std::to_string(form->TaskToolActions->Actions().size() + 1));
  action.SetCaption(caption);
  action.SetHint(caption);
  // Set ahead of the binding below, which is when the tool is made from it.
  action.ToolClassName = class_name;
  // Bound anew, the list makes the new action's tool beside the others'.
  group->SetActionList(nullptr);
  group->SetActionList(form->TaskToolActions);
  RebuildTasks();
  // The group now has a list, so this gives it a tool bar or refills the one it has.
  UpdateGroupBars();
}

void TExtendedFormTool::RebuildTasks() {
  TExtendedULMAR_Form* form = ExtendedForm();
  if (!form) return;
  TMenuItem* menu = form->Tasks;
  // A copy, because deleting an item takes it out of the menu's own list, which must not change
  // under the loop.
  const std::vector<TMenuItem*> old = menu->Items();
  for (TMenuItem* item : old) delete item;
  int n = 0;
  for (TAction* task : form->TaskActions->Actions())
    menu->Add("TaskItem" + std::to_string(++n), task->Caption()).SetAction(task);
  // The separator is added even without task tools and just hidden then, so the menu holds at
  // least one item. Two tasks and one tool give TaskItem1, TaskItem2, TaskTools and TaskToolItem1.
  form->TaskTools = &menu->Add("TaskTools", "-");
  const std::vector<TAction*> tools = form->TaskToolActions->Actions();
  form->TaskTools->SetVisible(!tools.empty());
  n = 0;
  for (TAction* tool : tools)
    menu->Add("TaskToolItem" + std::to_string(++n), tool->Caption()).SetAction(tool);
  // A count of 1 is the lone separator, so an empty tasks menu stays hidden.
  menu->SetVisible(menu->Count() > 1);
}

void TExtendedFormTool::SetNewShortCutScript(const std::string& text) {
  TExtendedULMAR_Form* form = ExtendedForm();
  std::string key, script;
  StringAsTwoParams(text, '=', key, script);
  const TShortCut shortcut = TextToShortCut(key);
  // A shortcut of 0 means that the key text was not recognised.
  if (!form || shortcut == 0 || script.empty()) {
    PostProtocolText("Klávesová zkratka neznámá nebo bez skriptu: " + text);
    return;
  }
  // No menu is rebuilt here: the script is reached by its key alone.
  auto& action = form->ShortCutScripts->Create<TScriptAction>(
      "ShortCut" + std::to_string(form->ShortCutScripts->Actions().size() + 1));
  action.SetShortCut(shortcut);
  action.Script = script;
}

void TExtendedFormTool::SetToolToSelect(const std::string& name) {
  // Without a link tool the groups are null and the loop does not run. The first tool with a
  // matching name wins, in the order of the groups; a name that matches none changes nothing.
  TExtendedLinkTool* link = LinkTool();
  TTools* groups = link ? link->GetGroups() : nullptr;
  for (int g = 0; groups && g < groups->ElementsCount(); ++g) {
    auto* group = dynamic_cast<TExtendedLinkToolGroup*>(groups->Get(g));
    TTools* tools = group ? group->GetTools() : nullptr;
    for (int i = 0; tools && i < tools->ElementsCount(); ++i)
      if (auto* tool = dynamic_cast<TTool*>(tools->Get(i));
          tool && AnsiSameText(tool->GetName(), name)) {
        // The choice is announced to the tool's owners, not set here, so they switch to it as they
        // do for other selections.
        tool->PostMsgToOwners(tm_ToolSelected, tool, false);
        return;
      }
  }
}

// ---- view and bars ----

bool TExtendedFormTool::GetMenu() const {
  TExtendedULMAR_Form* form = ExtendedForm();
  return form && form->MenuVisible->Checked();
}
void TExtendedFormTool::SetMenu(bool shown) {
  if (TExtendedULMAR_Form* form = ExtendedForm()) form->ShowMenu(shown);
}
bool TExtendedFormTool::GetAutoDock() const {
  TExtendedULMAR_Form* form = ExtendedForm();
  return form && form->AutoDock();
}
void TExtendedFormTool::SetAutoDock(bool dock) {
  if (TExtendedULMAR_Form* form = ExtendedForm()) form->SetAutoDock(dock);
}

// The name is what ties a bar to its group between calls, so renaming a group makes
// UpdateGroupBars look for another bar.
std::string TExtendedFormTool::GroupBarName(const std::string& group) { return "tb_" + group; }

void TExtendedFormTool::UpdateGroupBars() {
  TExtendedULMAR_Form* form = ExtendedForm();
  TExtendedLinkTool* link = LinkTool();
  TTools* groups = link ? link->GetGroups() : nullptr;
  if (!form || !groups) return;
  // All four edges are searched, since a bar may have been docked away from TopBar; it is then
  // refilled where it stands.
  const auto find = [form](const std::string& name) -> TToolBar* {
    for (TBarContainer* edge : {form->TopBar, form->LeftBar, form->RightBar, form->BottomBar})
      if (TToolBar* bar = edge->FindBar(name)) return bar;
    return nullptr;
  };
  for (int g = 0; g < groups->ElementsCount(); ++g) {
    auto* group = dynamic_cast<TExtendedLinkToolGroup*>(groups->Get(g));
    if (!group) continue;
    const std::string name = GroupBarName(group->GetName());
    TToolBar* bar = find(name);
    TActionList* list = group->ActionList();
    if (!list) {
      if (bar) {
        // The edge is taken before the bar is deleted, as the bar can't be asked afterwards, and
        // is then fitted to what remains.
        auto* edge = dynamic_cast<TBarContainer*>(bar->Parent());
        delete bar;
        if (edge) edge->Fit();
      }
      continue;
    }
    if (!bar) bar = &form->TopBar->AddBar(name);
    // Emptied first, or each further call would add the same buttons again.
    FreeButtons(*bar);
    bar->AddButtons(*list);
  }
}

}  // namespace ulmar
