#pragma once
// Points written to a block, each numbered by its position among all children of the entity.
#include "exchange/sister/export/fenra_export.h"

namespace ulmar {

class TEntity;

class TExportPointsToFenra : public TExportFenraElements {
  ULMAR_CLASS(TExportPointsToFenra, TExportFenraElements)

  void DoIt() override;
  virtual void ExportPoints(TEntity* points);
};

}  // namespace ulmar
