/*
 * Hands MakeTool a function that fits out the new editor: first the settings shared through
 * SetUpEditor, then those of the particular action.
 */
#include "editing/editor_actions/editor_actions.h"

#include "editing/dialogs/line_dialog.h"
#include "editing/editors/level_line_editor.h"

namespace ulmar {

void TLineEditingAction::SetUpEditor(TPolyElementEditor& editor) const {
  editor.ConfirmText = kLineChangedText;
  editor.CanCreateNewObject = ed_CanCreateNewObject;
  editor.AllowFlash = true;
  // Each editor gets its own dialog and snap tool. What the user switches in the dialog changes
  // that snap tool and not the ed_ fields, so the next editor starts from the action's settings
  // again.
  editor.SetDialog(New<TLineDialog>());
  auto* snap = New<TPointLineSnapTool>();
  snap->SnapToLine = ed_SnapToLine;
  snap->SnapToLinePoint = ed_SnapToLinePoint;
  snap->SnapToLineBody = ed_SnapToLineBody;
  snap->SnapDistance = ed_SnapDistance;
  editor.SetSnapTool(snap);
}

void TPolyLineEditorAction::CreateTool() {
  MakeTool<TPolyLineEditorNoFrame>([this](TPolyLineEditorNoFrame& editor) {
    SetUpEditor(editor);
    editor.PixelTolerance = 10;
    editor.SetLevelName(ed_LevelName);
    editor.SnapLevels = ed_SnapLevels;
  });
}

TLineEditorAction::TLineEditorAction(TComponent* owner) : TLineEditingAction(owner) {
  // A vertex editor without a line to pick draws new ones.
  ed_CanCreateNewObject = true;
}

void TLineEditorAction::CreateTool() {
  MakeTool<TPolyLineEditor>([this](TPolyLineEditor& editor) {
    SetUpEditor(editor);
    if (MakeStoreTool) editor.SetStoreTool(MakeStoreTool());
  });
}

}  // namespace ulmar
