#pragma once
// The line editors as tool actions of the map window: choosing the action makes its editor
// the map's active sub-tool, whose Esc asks whether to keep a changed line and whose
// Ctrl+Enter stores it. Both editors get the line dialog and a point-line snap tool of the
// action's settings, and may run a flash tool (a viewer) over themselves.
#include <functional>
#include <string>

#include "editing/editors/poly_editor.h"
#include "shell/actions/ulmar_actions.h"

namespace ulmar {

// The confirmation of a changed line (three blanks before "Storno" as the users know it).
inline constexpr const char* kLineChangedText =
    "Linie byla změněna, přejete si změny uložit?   Storno-pokračování editace";

class TLineEditingAction : public TToolAction {
public:
  using TToolAction::TToolAction;
  bool ed_CanCreateNewObject = false;
  bool ed_SnapToLine = false;
  bool ed_SnapToLinePoint = false;
  bool ed_SnapToLineBody = false;
  double ed_SnapDistance = 0;

protected:
  // The settings both editors take: the confirmation, flash, the dialog and the snap tool.
  void SetUpEditor(TPolyElementEditor& editor) const;
};

// The level line editor: lines of the level `ed_LevelName` picked, edited and stored back,
// snapping onto them and onto the lines of `ed_SnapLevels`.
class TPolyLineEditorAction : public TLineEditingAction {
public:
  using TLineEditingAction::TLineEditingAction;
  std::string ed_LevelName;
  std::string ed_SnapLevels;
  void CreateTool() override;

protected:
  std::string ClassName() const override { return "TPolyLineEditorAction"; }
};

// The vertex editor of new lines: each drawn line goes to the store tool that
// `MakeStoreTool` makes for every new editor (none: drawn lines are not kept).
class TLineEditorAction : public TLineEditingAction {
public:
  explicit TLineEditorAction(TComponent* owner);
  std::function<TTool*()> MakeStoreTool;
  void CreateTool() override;

protected:
  std::string ClassName() const override { return "TLineEditorAction"; }
};

}  // namespace ulmar
