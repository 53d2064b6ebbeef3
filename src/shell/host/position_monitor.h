#pragma once
// The host's position monitor: a monitor of the map's link tool that follows the mouse and
// reports the S-JTSK coordinates under it, the forest unit (stand group) under it and the
// parcel part under it, each through its own handler and each only while its switch is on.
// The unit and the parcel are reported when they change (leaving one reports zeros and
// empty names once); reactivating forgets what was reported, so that a newly loaded
// project or cadastre is reported afresh at the next move.
#include <cstdint>
#include <functional>
#include <string>

#include "model/core/element_handles.h"
#include "shell/tools/interface_tool.h"

namespace ulmar {

class TLHCPositionMonitor : public TInterfaceTool {
  ULMAR_CLASS(TLHCPositionMonitor, TInterfaceTool)

  bool MonitorCoords = false;
  bool MonitorLHC = false;
  bool MonitorParcely = false;

  std::function<void(double X, double Y)> OnCoords;
  std::function<void(int32_t lhc, int32_t oddeleni, const std::string& dilec,
                     const std::string& porost, const std::string& skupina)>
      OnLHC;
  std::function<void(int32_t katastr, int32_t parcis, int32_t parpod)> OnParcely;

  // Off: nothing is reported.
  bool GetMonitorActive() const { return active_; }
  void SetMonitorActive(bool active) { active_ = active; }
  // Forgets the unit and the parcel reported last.
  void Reactivate();

  // Mouse moves and drags over the map, in pixels of the link tool's device.
  void HandleMessage(TUlmarMessage*& message, bool& handled) override;
  // The model point (x, y) under the mouse, as a move reports it.
  void Report(double x, double y);

  static void DescribeProperties(PropertyBuilder<TLHCPositionMonitor>& b);

private:
  bool active_ = false;
  THandle last_skupina_ = 0;
  THandle last_part_ = 0;
};

}  // namespace ulmar
