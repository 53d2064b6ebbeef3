/*
 * Lets a click pick a whole forest unit instead of a shape inside it. FrameClick passes the point
 * to TUnitFrames, which asks its selector's UnitAt; TUnitPickUp then tests the unit's shapes and
 * reports the unit itself. Subclasses differ only in the lookup behind UnitAt.
 */
#include "editing/selectors/unit_selectors.h"

#include "domain/forest/forest_units.h"
#include "editing/picking/pick_up.h"
#include "model/core/class_registry.h"
#include "shell/host/data_models.h"
#include "shell/tools/frame_tool.h"

namespace ulmar {

namespace {

// The frame under a point: the unit of the selector that owns it.
class TUnitFrames : public TFrameSelector {
  ULMAR_CLASS(TUnitFrames, TFrameSelector)
  TWeakRef<TUnitAreaSelector> Selector;
  void DoIt() override {
    // Held weakly because the selector owns this object as a child; without a selector no frame is
    // found.
    TUnitAreaSelector* selector = Selector.Get();
    SetOutput(selector ? selector->UnitAt(X, Y) : nullptr);
  }
};

// The frame itself once its shape is hit: units are selected, not their shapes.
class TUnitPickUp : public TPickUpAreaElement {
  ULMAR_CLASS(TUnitPickUp, TPickUpAreaElement)
  void Process(TElement* element) override {
    inherited::Process(element);
    // Runs after the base test, which sets Found; the input is the frame that FrameClick passed
    // in.
    if (Found) SetOutput(GetInput());
  }
};

}  // namespace

ULMAR_DEFINE_CLASS(TUnitFrames, "unit_selectors")
ULMAR_DEFINE_CLASS(TUnitPickUp, "unit_selectors")
ULMAR_DEFINE_CLASS(TUnitAreaSelector, "t_UnitAreaSelector")
ULMAR_DEFINE_CLASS(Tgis_PorostniSkupinaSelector, "gis_PorostniSkupinaSelector")
ULMAR_DEFINE_CLASS(Tgis_ParcelaCastSelector, "gis_ParcelaCastSelector")

void TUnitAreaSelector::On_tm_MouseUp(TUlmarMessage*& message, bool& handled) {
  handled = true;
  FrameClick(message, New<TUnitPickUp>(), false, "Area selector: ");
}

// No unit by default, so FrameClick stops at the missing frame and the selection stays.
TElement* TUnitAreaSelector::UnitAt(double, double) { return nullptr; }

void TUnitAreaSelector::AddUnitFrames() {
  auto* frames = New<TUnitFrames>();
  // Set before any click, since DoIt finds units only through it.
  frames->Selector = this;
  AddElement(frames);
  SetFrameSelector(frames);
}

TElement* Tgis_PorostniSkupinaSelector::UnitAt(double x, double y) {
  return StandGroupAt(DataForestModel(), x, y);
}

TElement* Tgis_ParcelaCastSelector::UnitAt(double x, double y) {
  return ParcelPartAt(DataParcelModel(), x, y);
}

void TUnitSelectAction::CreateTool() {
  if (Tool()) return;
  TSelectorAction::CreateTool();
  // Null when no tool was made or its class is another one; the early return above keeps the
  // frames from being added twice.
  if (auto* selector = ElementAs<TUnitAreaSelector>(Tool())) selector->AddUnitFrames();
}

Tgis_SkupinaSelectAction::Tgis_SkupinaSelectAction(TComponent* owner) : TUnitSelectAction(owner) {
  // Taken from the class itself, so it matches the name that CreateTool looks up.
  sel_ClassName = Tgis_PorostniSkupinaSelector::StaticClass()->Name();
}

Tgis_ParcelaSelectAction::Tgis_ParcelaSelectAction(TComponent* owner) : TUnitSelectAction(owner) {
  sel_ClassName = Tgis_ParcelaCastSelector::StaticClass()->Name();
}

void RegisterUnitSelectorClasses() {
  RegisterToolClass<Tgis_PorostniSkupinaSelector>();
  RegisterToolClass<Tgis_ParcelaCastSelector>();
}

}  // namespace ulmar
