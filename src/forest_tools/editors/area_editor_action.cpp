/*
 * Sets up the hatched-area editor with this action's level names and a TUserLHCAreaDialog whose
 * questions go on to the main tool's handler. Without such a handler the dialog answers 2, so no
 * user area is created or changed.
 */
#include "forest_tools/editors/area_editor_action.h"

#include "forest_tools/dialogs/user_area_dialog.h"
#include "forest_tools/editors/hatched_area_editor.h"
#include "geometry/layers/geometry_elements.h"
#include "model/world/world.h"
#include "shell/main/main_tool.h"
#include "shell/projects/project_descriptors.h"

namespace ulmar {

void TAreaEditorAction::CreateTool() {
  MakeTool<TEditorSRFPloch>([this](TEditorSRFPloch& editor) {
    editor.CanCreateNewObject = true;
    editor.SetFrameLevelName(ed_FrameLevelName);
    editor.SetTargetLevelName(ed_TargetLevelName);
    editor.SetConstructLevelName(ed_ConstructLevelName);
    editor.SetSluLevelName(ed_SLULevelName);
    auto* dialog = New<TUserLHCAreaDialog>();
    // The handler the main tool has now; a later one is not seen.
    auto* main = World ? dynamic_cast<TMainTool*>(World->GetMainTool()) : nullptr;
    if (main && main->OnUserLHCAreaDialog) {
      // The dialog stores this lambda, so the lambda holds it weakly.
      const TWeakRef<TUserLHCAreaDialog> held = dialog;
      dialog->SetOnUserLHCAreaDialog([held, handler = main->OnUserLHCAreaDialog](
                                         bool isNew, double, TElement* group, int32_t& userId,
                                         int32_t& barva, int32_t& znacka, int32_t& result) {
        TUserLHCAreaDialog* self = held.Get();
        TElement* input = self ? self->GetInput() : nullptr;
        TElement* frame = self ? self->GetFrame() : nullptr;
        // The main tool's handler tells new from existing by its first argument: the input for a
        // new area, null for an existing one. The measured area is not passed on.
        handler(isNew ? input : nullptr, frame, group, userId, barva, znacka, result);
      });
    }
    editor.SetDialog(dialog);
  });
}

}  // namespace ulmar
