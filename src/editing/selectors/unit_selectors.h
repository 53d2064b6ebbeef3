#pragma once
// The selectors of the forest and cadastre units: a click selects the stand group, or the
// parcel part, under it (not the shape that was hit), as the host fills its selection from one.
#include "editing/selectors/graphic_selectors.h"
#include "editing/selectors/selector_actions.h"

namespace ulmar {

// The area selector whose frame selector finds the unit under a point (UnitAt).
class TUnitAreaSelector : public TAreaSelector {
  ULMAR_CLASS(TUnitAreaSelector, TAreaSelector)
  void On_tm_MouseUp(TUlmarMessage*& message, bool& handled) override;
  // The unit under the internal point; none here.
  virtual TElement* UnitAt(double x, double y);
  // Adds the owned frame selector of the units.
  void AddUnitFrames();
};

class Tgis_PorostniSkupinaSelector : public TUnitAreaSelector {
  ULMAR_CLASS(Tgis_PorostniSkupinaSelector, TUnitAreaSelector)
  TElement* UnitAt(double x, double y) override;
};

class Tgis_ParcelaCastSelector : public TUnitAreaSelector {
  ULMAR_CLASS(Tgis_ParcelaCastSelector, TUnitAreaSelector)
  TElement* UnitAt(double x, double y) override;
};

// A selector action of a unit selector, which it makes with its frames.
class TUnitSelectAction : public TSelectorAction {
public:
  using TSelectorAction::TSelectorAction;
  void CreateTool() override;
};

class Tgis_SkupinaSelectAction : public TUnitSelectAction {
public:
  explicit Tgis_SkupinaSelectAction(TComponent* owner);

protected:
  std::string ClassName() const override { return "Tgis_SkupinaSelectAction"; }
};

class Tgis_ParcelaSelectAction : public TUnitSelectAction {
public:
  explicit Tgis_ParcelaSelectAction(TComponent* owner);

protected:
  std::string ClassName() const override { return "Tgis_ParcelaSelectAction"; }
};

void RegisterUnitSelectorClasses();

}  // namespace ulmar
