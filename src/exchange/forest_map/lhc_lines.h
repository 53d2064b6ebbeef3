#pragma once
// The forest map's lines to a block: optionally copied with a new kind, joined at the nodes
// of exactly two lines and generalised, then noded and written with their connections.
#include <cstdint>

#include "exchange/forest_map/lhc_basic.h"
#include "model/core/element_handles.h"
#include "model/core/entity.h"

namespace ulmar {

class TFenraLineElement;

class TExportLHCLines : public TExportLHCBasic {
  ULMAR_CLASS(TExportLHCLines, TExportLHCBasic)

  bool CreateTopology = false;
  bool JoinLines = false;
  bool Join_IgnorePresnost = false;
  bool Join_SameDirection = false;
  bool CreateLinesCopy = false;
  bool ChangeLinesCopy = false;
  int32_t LineCopyGroup = 0;
  int32_t LineCopyColor = 0;
  int32_t LineCopySymbol = 0;
  bool GeneralizeLines = false;
  double GenerTolerance = 0;

  TEntity* GetLinesEntity() const { return lines_.Get(); }
  void SetLinesEntity(TEntity* lines) { lines_ = lines; }

  void DoIt() override;
  // The nodes of LinesEntity in an end-point tree held as a child, so that each line finds
  // its neighbours.
  virtual void PrepareLines();
  void CopyLines();
  void JoinLinesAtNodes();
  void Generalize();

  static void DescribeProperties(PropertyBuilder<TExportLHCLines>& b);

protected:
  // Copy, join and generalise, as asked.
  void CleanLines();
  TWeakRef<TEntity> lines_;
};

}  // namespace ulmar
