#include "host_actions.h"

#include "editing/editor_actions/editor_actions.h"
#include "editing/editors/level_line_editor.h"
#include "editing/rasters/raster_action.h"
#include "editing/selectors/unit_selectors.h"
#include "model/tools/tool.h"
#include "platform/gui/tool_bars.h"
#include "shell/frames/tool_frames.h"
#include "shell/host/host_component.h"
#include "shell/host/host_window.h"
#include "shell/host/stand_picker.h"

namespace ulmar {

namespace {

// The level line editor of the stand outlines. The tools are made when the system starts,
// before a project brings its data: the level is named to the editor when it is chosen, so
// that the start does not report a level it cannot find yet.
class THostBorderAction : public TPolyLineEditorAction {
public:
  using TPolyLineEditorAction::TPolyLineEditorAction;
  bool Execute() override {
    if (auto* editor = ElementAs<TPolyLineEditorNoFrame>(Tool()))
      editor->SetLevelName(kBorderLevel);
    return TPolyLineEditorAction::Execute();
  }

protected:
  std::string ClassName() const override { return "THostBorderAction"; }
};

}  // namespace

void AddEditingActions(THostWindow& window) {
  TUlmarActionList& actions = *window.Actions;
  const auto add = [&](auto& action, const char* caption, const char* hint) -> TAction& {
    action.SetCaption(caption);
    action.SetHint(hint);
    return action;
  };

  auto& selector = actions.Create<Tgis_SkupinaSelectAction>("VyberPlochy");
  selector.sel_MultiSelect = false;
  add(selector, "Výběr", "Vybrat porostní skupinu");
  // The shell's picker gives its button up to the selector.
  if (TToolButton* button = window.ToolBar->FindButton("Výběr")) {
    TAction* picker = button->Action();
    button->SetAction(&selector);
    delete picker;
  }

  auto& editor = actions.Create<THostBorderAction>("Hranice");
  window.ToolBar->AddButton("HraniceButton",
                            add(editor, "Hranice", "Upravit hranici porostní skupiny"));

  auto& rasters = actions.Create<TRasterManipulatorAction>("Rastry");
  rasters.Set_ed_RasterLayerName(kRasterLevel);
  // The files reach the active tool; only the raster editor takes them.
  window.Ulmar->MapFrame()->SetAcceptDropFiles(true);
  window.ToolBar->AddButton("RastryButton",
                            add(rasters, "Rastry", "Načíst rastr přetažením souboru na mapu"));
}

}  // namespace ulmar
