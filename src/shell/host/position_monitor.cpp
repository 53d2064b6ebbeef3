/*
 * Turns mouse moves and drags over the map into up to three reports: the coordinates, the stand
 * group and the parcel part. HandleMessage converts the pixel position to a model point through
 * the device's projection and passes it to Report, which looks the point up in the forest and
 * parcel models. The handles kept from the last report suppress repeats, and Reactivate clears
 * them.
 */
#include "shell/host/position_monitor.h"

#include "model/core/message_kinds.h"
#include "shell/host/data_models.h"
#include "shell/input/input_events.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TLHCPositionMonitor, "t_LHCPositionMonitor")

void TLHCPositionMonitor::DescribeProperties(PropertyBuilder<TLHCPositionMonitor>& b) {
  using M = TLHCPositionMonitor;
  b.Boolean("MonitorCoords", &M::MonitorCoords, &M::MonitorCoords);
  b.Boolean("MonitorLHC", &M::MonitorLHC, &M::MonitorLHC);
  b.Boolean("MonitorParcely", &M::MonitorParcely, &M::MonitorParcely);
  b.Boolean("Active", &M::GetMonitorActive, &M::SetMonitorActive).StoredNever();
}

void TLHCPositionMonitor::Reactivate() {
  // Zero also stands for "no unit", so after a reset over empty ground no handler is called until
  // the mouse reaches a unit.
  last_skupina_ = 0;
  last_part_ = 0;
}

void TLHCPositionMonitor::HandleMessage(TUlmarMessage*& message, bool&) {
  // A monitor only watches: the message goes on to the map's tools.
  if (!message || (message->Message != tm_MouseMove && message->Message != tm_DragOver)) return;
  auto* mouse = dynamic_cast<TUlmarMouseEvent*>(message);
  TDevice* device = GetDevice();
  if (!mouse || !device || !device->Projection()) return;
  const TDoubleCoord at = device->Projection()->GetModelPoint(mouse->X, mouse->Y);
  Report(at.X, at.Y);
}

void TLHCPositionMonitor::Report(double x, double y) {
  if (!active_) return;
  // The model's axes are the negated S-JTSK ones (x = -Y, y = -X).
  if (MonitorCoords && OnCoords) OnCoords(-y, -x);
  if (MonitorLHC && OnLHC) {
    Tgis_PorostniSkupina* group = StandGroupAt(DataForestModel(), x, y);
    const THandle handle = group ? group->Handle() : 0;
    if (handle != last_skupina_) {
      // Stored before the handler runs, so a Report made from inside the handler at the same point
      // does not raise it again.
      last_skupina_ = handle;
      const ForestSelection s = SelectionOf(group);
      OnLHC(s.LHC, s.Oddeleni, s.Dilec, s.Porost, s.Skupina);
    }
  }
  if (MonitorParcely && OnParcely) {
    Tgis_ParcelaCast* part = ParcelPartAt(DataParcelModel(), x, y);
    const THandle handle = part ? part->Handle() : 0;
    if (handle != last_part_) {
      last_part_ = handle;
      const ParcelSelection s = SelectionOf(part);
      OnParcely(s.Katastr, s.Parcis, s.Parpod);
    }
  }
}

}  // namespace ulmar
