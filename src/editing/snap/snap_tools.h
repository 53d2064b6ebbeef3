#pragma once
// The snap tools move a model point onto the nearest line geometry of one or two quad trees:
// a line vertex first, else the foot of the perpendicular on a line segment. The editors
// own one each and fill its input before every mouse or tablet position.
#include <cstdint>

#include "geometry/index/qtree.h"
#include "model/core/entity.h"
#include "model/tools/tool.h"

namespace ulmar {

class TPolyLineElement;

class TSnapTool : public TTool {
  ULMAR_CLASS(TSnapTool, TTool)

  int32_t SnapStatus = 0;  // 0 nothing, 1 a line vertex, 2 a line body
  bool Snapped = false;
  double X = 0;
  double Y = 0;
  double SnapX = 0;
  double SnapY = 0;
  double SnapDistance = 0;  // inclusive, in model units
  double LastDistance = 0;  // of the best candidate so far

  static void DescribeProperties(PropertyBuilder<TSnapTool>& b);
};

class TPointLineSnapTool : public TSnapTool {
  ULMAR_CLASS(TPointLineSnapTool, TSnapTool)

  bool SnapToLinePoint = false;
  bool SnapToLine = false;  // without it nothing snaps
  bool SnapToLineBody = false;
  bool SnapToPoint = false;  // stored only
  int32_t SnapIndex = 0;     // the vertex snapped to; -1 for none or a body

  void BeforeDestruction() override;
  void DoIt() override;
  // The lines of FrameQT and then of SnapQT whose cells meet the search square, each once.
  void FindLinesInFrame();
  void TrySnapToLinePoint();
  void TrySnapToLineBody();

  // Candidates of the last search, not owned by the list.
  TQuickEntity* GetSnapLines();
  TRectEntityQTree* GetFrameQT() const { return frame_qt_.Get(); }
  void SetFrameQT(TRectEntityQTree* tree) { frame_qt_ = tree; }
  TRectEntityQTree* GetSnapQT() const { return snap_qt_.Get(); }
  void SetSnapQT(TRectEntityQTree* tree) { snap_qt_ = tree; }
  TElement* GetTabuElement() const { return tabu_.Get(); }
  void SetTabuElement(TElement* element) { tabu_ = element; }

  static void DescribeProperties(PropertyBuilder<TPointLineSnapTool>& b);

private:
  void AddLinesOf(TRectEntityQTree* tree);
  // Each line of the last search but the one being edited, in list order.
  template <class F>
  void ForEachCandidate(F&& visit);

  ElementPtr<TQuickEntity> snap_lines_;
  TWeakRef<TRectEntityQTree> frame_qt_;
  TWeakRef<TRectEntityQTree> snap_qt_;
  TWeakRef<TElement> tabu_;
};

}  // namespace ulmar
