#include "host_actions.h"

#include "editing/editor_actions/editor_actions.h"
#include "editing/editors/level_line_editor.h"
#include "editing/picking/pick_up.h"
#include "editing/rasters/raster_manipulator.h"
#include "editing/selectors/graphic_selectors.h"
#include "editing/selectors/selector_actions.h"
#include "model/tools/tool.h"
#include "platform/gui/tool_bars.h"
#include "shell/frames/tool_frames.h"
#include "shell/host/host_component.h"
#include "shell/host/host_window.h"
#include "shell/host/stand_picker.h"

namespace ulmar {

namespace {

// The frame under a point: the stand group there, else the parcel part.
class THostUnitFrames : public TFrameSelector {
  ULMAR_CLASS(THostUnitFrames, TFrameSelector)
  void DoIt() override { SetOutput(THostStandPicker::ElementAt(X, Y)); }
};

// The frame itself once its shape is hit: the host selects units, not their shapes.
class THostUnitPickUp : public TPickUpAreaElement {
  ULMAR_CLASS(THostUnitPickUp, TPickUpAreaElement)
  void Process(TElement* element) override {
    inherited::Process(element);
    if (Found) SetOutput(GetInput());
  }
};

class THostAreaSelector : public TAreaSelector {
  ULMAR_CLASS(THostAreaSelector, TAreaSelector)
  void On_tm_MouseUp(TUlmarMessage*& message, bool& handled) override {
    handled = true;
    FrameClick(message, New<THostUnitPickUp>(), false, "Area selector: ");
  }
};

// The area selector with the host's frames, which it owns.
class THostSelectorAction : public TSelectorAction {
public:
  using TSelectorAction::TSelectorAction;
  void CreateTool() override {
    if (Tool()) return;
    TSelectorAction::CreateTool();
    if (auto* selector = ElementAs<TGraphicSelector>(Tool())) {
      auto* frames = New<THostUnitFrames>();
      selector->AddElement(frames);
      selector->SetFrameSelector(frames);
    }
  }

protected:
  std::string ClassName() const override { return "THostSelectorAction"; }
};

ULMAR_DEFINE_CLASS(THostUnitFrames, "host_actions")
ULMAR_DEFINE_CLASS(THostUnitPickUp, "host_actions")
ULMAR_DEFINE_CLASS(THostAreaSelector, "host_actions")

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

// The raster editor of the project's rasters: files dropped on the map join them.
class THostRasterAction : public TToolAction {
public:
  using TToolAction::TToolAction;
  void CreateTool() override {
    MakeTool<TRasterManipulator>(
        [](TRasterManipulator& manipulator) { manipulator.RasterLayerName = kRasterLevel; });
  }

protected:
  std::string ClassName() const override { return "THostRasterAction"; }
};

}  // namespace

void RegisterHostActionClasses() { RegisterToolClass<THostAreaSelector>(); }

void AddEditingActions(THostWindow& window) {
  TUlmarActionList& actions = *window.Actions;
  const auto add = [&](auto& action, const char* caption, const char* hint) -> TAction& {
    action.SetCaption(caption);
    action.SetHint(hint);
    return action;
  };

  auto& selector = actions.Create<THostSelectorAction>("VyberPlochy");
  selector.sel_ClassName = THostAreaSelector::StaticClass()->Name();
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

  auto& rasters = actions.Create<THostRasterAction>("Rastry");
  // The files reach the active tool; only the raster editor takes them.
  window.Ulmar->MapFrame()->SetAcceptDropFiles(true);
  window.ToolBar->AddButton("RastryButton",
                            add(rasters, "Rastry", "Načíst rastr přetažením souboru na mapu"));
}

}  // namespace ulmar
