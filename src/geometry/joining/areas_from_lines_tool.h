#pragma once
// Areas from a layer of raw lines: the lines are cleaned in place (snapped, cut at every
// meeting, retraced parts replaced), then the faces they enclose become areas with holes.
#include "model/tools/technology.h"
#include "model/tools/tool.h"

namespace ulmar {

// Input: a TRectEntity; Output: the same layer, its lines cleaned.
class TClearLines : public TTool {
  ULMAR_CLASS(TClearLines, TTool)

  bool SelfTest = true;
  bool OnlyEnds = false;

  double GetSnapDistance() const { return SnapDistance; }
  // A value of 0 or below stands for 0.01.
  void SetSnapDistance(double v) { SnapDistance = v > 0 ? v : 0.01; }
  TEntity* GetFixedLines() const { return FixedLines.Get(); }
  void SetFixedLines(TEntity* e) { FixedLines = e; }

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TClearLines>& b);

private:
  double SnapDistance = 0;
  TWeakRef<TEntity> FixedLines;
};

// The sequence of TClearLines and TAreasFromClearLines.
class TCreateAreasFromLinesTool : public TSeqTechnology {
  ULMAR_CLASS(TCreateAreasFromLinesTool, TSeqTechnology)

  void AfterConstruction() override;
};

}  // namespace ulmar
