#pragma once
// Lines written to a block: numbered 1, 2, 3 ... in order, each with its connection record
// from the topology nodes at its ends (the neighbouring lines turning left and right there).
#include "exchange/sister/export/fenra_export.h"

namespace ulmar {

class TEntity;
class TFenraLineElement;
class TNodeBranch;

class TPrepareExportLinesToFenra : public TTool {
  ULMAR_CLASS(TPrepareExportLinesToFenra, TTool)

  bool NoTopology = false;

  // Every record starts as "no neighbours", so nothing the object held before (links of the
  // block it came from) reaches the new block.
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TPrepareExportLinesToFenra>& b);

private:
  void FillEnd(TFenraLineElement* line, bool begin, TEntity* lines);
};

class TExportLinesToFenra : public TExportFenraElements {
  ULMAR_CLASS(TExportLinesToFenra, TExportFenraElements)

  bool NoTopology = false;

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TExportLinesToFenra>& b);
};

}  // namespace ulmar
