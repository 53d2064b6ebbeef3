#pragma once
// Line tools over a layer: thinning the vertices of its lines within a tolerance, and
// copying what a renderer draws of its elements (line symbols, hatches, stroke texts) as
// plain sister-format lines.
#include <string>

#include "model/tools/tool.h"
#include "render/devices/device.h"
#include "render/interprets/interpret.h"

namespace ulmar {

class TPolyLineElement;

class TGeneralizeLines : public TTool {
  ULMAR_CLASS(TGeneralizeLines, TTool)

  double Tolerance = 0;  // 0 or less: 0.001
  std::string Comment;   // progress title; empty: the tool's name

  static std::string PositionalName(int n) { return n == 0 ? "Tolerance" : "Comment"; }
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TGeneralizeLines>& b);
};

// Thins one line: a vertex goes when it lies within tolerance of the segment that replaces
// it (the segment, not the infinite line, so a spur beyond the chord's end stays). A closed
// ring keeps its vertex farthest from the start, so it never collapses. The rectangle and
// the label point are computed again.
void GeneralizeLine(TPolyLineElement* line, double tolerance);

class TCopyAsSimpleLines : public TTool {
  ULMAR_CLASS(TCopyAsSimpleLines, TTool)

  std::string Comment;
  std::string InterpretName;  // empty: the universal renderer with the default script

  TDevice* GetDevice() const { return device_.Get(); }
  void SetDevice(TDevice* device) { device_ = device; }
  TInterpret* GetInterpret() const { return interpret_; }
  void SetInterpret(TInterpret* r) { ExchangeFieldElement(interpret_, r); }

  static std::string PositionalName(int n);
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TCopyAsSimpleLines>& b);

private:
  TInterpret* MakeInterpret();
  TWeakRef<TDevice> device_;
  TInterpret* interpret_ = nullptr;
};

}  // namespace ulmar
