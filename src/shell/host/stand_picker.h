#pragma once
// The host window's picking tool: a click on the map selects the stand group under it, else
// the parcel part under it, and tells the map (kind 7) as a selector does, so that the host
// component fills its selection and raises OnSelect. A click on neither selects nothing.
#include "shell/actions/ulmar_actions.h"
#include "shell/map_tools/view_tools.h"

namespace ulmar {

class THostStandPicker : public TMapSubTool {
  ULMAR_CLASS(THostStandPicker, TMapSubTool)

  void On_tm_MouseUp(TUlmarMessage*& message, bool& handled) override;
  // The stand group, else the parcel part, at the internal point; none when neither lies there.
  static TElement* ElementAt(double x, double y);
};

class THostStandPickAction : public TToolAction {
public:
  using TToolAction::TToolAction;
  void CreateTool() override;

protected:
  std::string ClassName() const override { return "THostStandPickAction"; }
};

}  // namespace ulmar
