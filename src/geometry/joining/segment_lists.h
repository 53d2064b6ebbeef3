#pragma once
// The list of segments one new line is compared in: the new line's segments first, in line
// order, then runs of segments of neighbouring old lines. Within a run the indexes ascend
// one by one; the list owns its segments.
#include "geometry/joining/line_segments.h"
#include "model/core/entity.h"
#include "model/tools/tool.h"

namespace ulmar {

class TLinesAbscEntity : public TEntity {
  ULMAR_CLASS(TLinesAbscEntity, TEntity)

  TTopLinAbscissa* GetAbsc(int i);
  TPolyLineElement* GetLine(int i);
  int32_t GetIndex(int i);
  // The position of the last segment of the run holding position i.
  int GetLastAbscIndexForSameLine(int i);
  // Within the list the following segments of the same line move one index on; at or past
  // the end it appends.
  void InsertAbsc(int i, TTopLinAbscissa* absc);
  // Frees the segment's begin vertex and the segment; the rest of its run moves one back.
  void DeleteAbsc(int i);
  void GiveEndProps(int i, bool& run_end, bool& line_end, bool& next_is_cut);
  bool ContainLine(TPolyLineElement* line);
  bool IsChanged();
};

// Input: a polyline; Output: a new list of its segments.
class TCreateLinesAbscEntity : public TTool {
  ULMAR_CLASS(TCreateLinesAbscEntity, TTool)

  void DoIt() override;
};

// Input: a list; Output: a new segment tree over the square of its first line, holding every
// segment of the list as a plain child (never split: it answers overlap queries only).
class TCreateLinQTreeAbsc : public TTool {
  ULMAR_CLASS(TCreateLinQTreeAbsc, TTool)

  void DoIt() override;
};

}  // namespace ulmar
