#pragma once
// A device that records every pen stroke (MoveTo, LineTo) as a polyline in an entity, so
// that symbols, hatches and stroke-font texts can be turned into plain lines. Everything
// else goes on to the inner device.
#include "geometry/shapes/poly_elements.h"
#include "render/devices/device.h"

namespace ulmar {

class TPolyLine_Device : public TDevice_Device {
  ULMAR_CLASS(TPolyLine_Device, TDevice_Device)

  TEntity* GetLines() const { return lines_; }
  void SetLines(TEntity* lines);
  TPolyLineElement* GetActiveLine() const { return active_.Get(); }
  void SetActiveLine(TPolyLineElement* line) { active_ = line; }
  // A stroke of fewer than two vertices is dropped; a kept one gets its rectangle and label.
  void FinishLine();

  void LineTo(double x, double y) override;
  void MoveTo(double x, double y) override;
  void Reset() override;
  void Close() override;

  static void DescribeProperties(PropertyBuilder<TPolyLine_Device>& b);

private:
  TEntity* lines_ = nullptr;
  TWeakRef<TPolyLineElement> active_;
};

}  // namespace ulmar
