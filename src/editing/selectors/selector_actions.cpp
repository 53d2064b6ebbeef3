/*
 * Builds the selector of a tool action: checks the named class, creates it, copies the sel_
 * settings and gives it a highlight interpret.
 */
#include "editing/selectors/selector_actions.h"

#include "editing/selectors/graphic_selectors.h"
#include "model/core/class_registry.h"
#include "model/core/world_hooks.h"
#include "render/geometry_interprets/geometry_interprets.h"

namespace ulmar {

void TSelectorAction::CreateTool() {
  // An existing tool is kept, so sel_ values changed later do not reach it.
  if (Tool()) return;
  const ClassInfo* cls = GetUlmarClass(sel_ClassName);
  // The class is tested before anything is created, so a wrong name leaves no stray element.
  auto* selector = cls && cls->InheritsFrom(TGraphicSelector::StaticClass())
                       ? ElementAs<TGraphicSelector>(CreateElementByName(sel_ClassName))
                       : nullptr;
  if (!selector) {
    PostProtocolText("Selector action - not a graphic selector: " + sel_ClassName);
    return;
  }
  selector->SetName(selector->ClassType()->Name());
  selector->LevelName = sel_LevelName;
  selector->SelectLevelName = sel_SelectLevelName;
  selector->LocalLevelName = sel_LocalLevelName;
  selector->MultiSelect = sel_MultiSelect;
  selector->PixelTolerance = sel_PixelTolerance;
  selector->InterpretAlways = sel_InterpretAlways;
  selector->OnSelectScript = sel_OnSelectScript;
  selector->DialogScript = sel_DialogScript;
  selector->SetFrameSelector(sel_FrameSelector.Get());
  auto* highlight = New<TSelectedGeometryInterpret>();
  highlight->Color = int32_t(sel_MarkColor);
  selector->SetInterpret(highlight);
  // Handed over last, so the action only holds a fully configured selector.
  SetTool(selector);
}

}  // namespace ulmar
