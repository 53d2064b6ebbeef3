#pragma once
// Actions the host binds its buttons and menus to: a script action runs a line script, a
// tool action owns one interactive tool of the map window, made on demand. The tool is held
// weakly: a tool that its group freed is forgotten, and the next CreateTool makes a new one.
#include <string>

#include "model/core/element_handles.h"
#include "model/tools/tool.h"
#include "platform/gui/actions.h"

namespace ulmar {

class TUlmarAction : public TAction {
public:
  using TAction::TAction;
};

class TScriptAction : public TUlmarAction {
public:
  using TUlmarAction::TUlmarAction;
  std::string Script;
  // The platform's execute, then the script (against the root directory) runs to its end.
  bool Execute() override;
};

class TToolAction : public TUlmarAction {
public:
  using TUlmarAction::TUlmarAction;
  // A tool that nobody took over goes with the action.
  ~TToolAction() override;

  bool DirectExecute = false;
  bool UlmarMonitor = false;  // the tool also joins the link tool's monitors

  TTool* Tool() const { return tool_.Get(); }
  // A still-unnamed action takes the name "Action_" and the tool's name.
  void SetTool(TTool* tool);
  // Makes the tool unless one lives.
  virtual void CreateTool() {}
  // The platform's execute, then with DirectExecute the tool runs.
  bool Execute() override;

protected:
  // The tool of class T, unless one lives; `setup` gives it the action's settings.
  template <class T, class Setup>
  void MakeTool(Setup setup) {
    if (Tool()) return;
    T* tool = New<T>();
    tool->SetName(T::StaticClass()->Name());
    setup(*tool);
    SetTool(tool);
  }
  virtual std::string ClassName() const { return "TToolAction"; }

private:
  TWeakRef<TTool> tool_;
};

class TViewerAction : public TToolAction {
public:
  using TToolAction::TToolAction;
  void CreateTool() override;

protected:
  std::string ClassName() const override { return "TViewerAction"; }
};

class TShiftImageAction : public TToolAction {
public:
  using TToolAction::TToolAction;
  void CreateTool() override;

protected:
  std::string ClassName() const override { return "TShiftImageAction"; }
};

class TMeasureLengthAction : public TToolAction {
public:
  using TToolAction::TToolAction;
  void CreateTool() override;

protected:
  std::string ClassName() const override { return "TMeasureLengthAction"; }
};

class TMeasureAreaAction : public TToolAction {
public:
  using TToolAction::TToolAction;
  void CreateTool() override;
  bool UsePattern() const { return use_pattern_; }
  const std::string& UserScript() const { return user_script_; }
  // Both reach an existing tool too.
  void SetUsePattern(bool use);
  void SetUserScript(const std::string& script);

protected:
  std::string ClassName() const override { return "TMeasureAreaAction"; }

private:
  bool use_pattern_ = false;
  std::string user_script_;
};

// The host's action list, linked to the host component.
class TUlmarActionList : public TActionList {
public:
  using TActionList::TActionList;
  TComponentRef<TComponent> Ulmar01;
};

}  // namespace ulmar
