#pragma once
// Harvest and user areas attached to the stand group under their reference point.
#include "model/tools/tool.h"

namespace ulmar {

class TFindDETforTEZ : public TTool {
  ULMAR_CLASS(TFindDETforTEZ, TTool)

  TEntity* GetDET() const { return det_.Get(); }
  TEntity* GetTEZ() const { return tez_.Get(); }
  void SetDET(TEntity* e) { det_ = e; }
  void SetTEZ(TEntity* e) { tez_ = e; }

  // The stand group is the one whose geometry holds the point: stand groups' rectangles
  // overlap, so a rectangle would name a wrong one.
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TFindDETforTEZ>& b);

private:
  TWeakRef<TEntity> det_;
  TWeakRef<TEntity> tez_;
};

}  // namespace ulmar
