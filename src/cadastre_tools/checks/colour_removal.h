#pragma once
// The removal of the parcels of one colour from the parcel areas, and then of the parcel
// lines that bound no area any more.
#include <cstdint>

#include "model/tools/tool.h"

namespace ulmar {

class TTestTool : public TTool {
  ULMAR_CLASS(TTestTool, TTool)

  int32_t AreaColor = 0;

  // Nothing unless both entities are set and the areas are not empty. The line walk goes
  // from the last line down and stops at the first that is no sister-format line.
  void DoIt() override;

  TEntity* GetAreasEntity() const { return areas_.Get(); }
  void SetAreasEntity(TEntity* e) { areas_ = e; }
  TEntity* GetLinesEntity() const { return lines_.Get(); }
  void SetLinesEntity(TEntity* e) { lines_ = e; }

  static void DescribeProperties(PropertyBuilder<TTestTool>& b);

private:
  TWeakRef<TEntity> areas_;
  TWeakRef<TEntity> lines_;
};

}  // namespace ulmar
