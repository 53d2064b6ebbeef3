#pragma once
// Collects every polyline below the input (in layers, geometry elements, areas built from
// lines and their holes) into Output, as the lines themselves or as copies.
#include <cstdint>
#include <unordered_set>

#include "model/tools/recursor.h"

namespace ulmar {

class TLineExtractor : public TRecursor {
  ULMAR_CLASS(TLineExtractor, TRecursor)

  bool CopyLines = false;     // copies into Output instead of the lines themselves
  bool NoDuplicates = false;  // each polyline once
  int32_t MaxLevel = 0;       // depth limit of the walk; 0 or less: none

  void DoIt() override;
  TElement* GetLines() const { return GetOutput(); }
  // Output is held as a child: the old one is let go.
  void SetOutput(TElement* element) override;
  TEntity* GetFirstLines() const { return first_lines_.Get(); }

  bool QProcessBefore(TElement* e) override;  // polylines
  void Process(TElement* e) override;
  // Into entities that are not polylines, down to MaxLevel; an area's holes are walked at
  // once and without the depth limit, however deep holes lie inside holes.
  bool QGoInside(TElement* e) override;

  static void DescribeProperties(PropertyBuilder<TLineExtractor>& b);

private:
  TWeakRef<TEntity> first_lines_;
  // How many holes entities the walk is inside: the limit is off while it is not 0.
  int in_holes_ = 0;
  std::unordered_set<THandle> collected_;  // the lines collected so far
};

}  // namespace ulmar
