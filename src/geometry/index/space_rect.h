#pragma once
// The end-point cell tree: a real-valued quadrant tree that files, per leaf cell, the
// polylines beginning and the polylines ending inside it. A leaf splits when it holds
// MaxCountInCell line ends; points on a centre line belong to the right or upper cell.
#include <cstdint>

#include "geometry/elements/rect_entity.h"
#include "model/core/element_handles.h"

namespace ulmar {

class TPolyElement;
class TPolyLineString;

// The capacity of an end-point cell.
inline constexpr int32_t MaxCountInCell = 256;

class TSpaceRect : public TRectEntity {
  ULMAR_CLASS(TSpaceRect, TRectEntity)

  double CenterX = 0;  // set when the cell splits
  double CenterY = 0;
  bool Last = true;  // a leaf

  virtual int32_t GetCount() = 0;

  TSpaceRect* GetLeftDown() const { return left_down_.Get(); }
  TSpaceRect* GetLeftUp() const { return left_up_.Get(); }
  TSpaceRect* GetRightDown() const { return right_down_.Get(); }
  TSpaceRect* GetRightUp() const { return right_up_.Get(); }

  static void DescribeProperties(PropertyBuilder<TSpaceRect>& b);

protected:
  // The child cell that the point is routed to.
  TSpaceRect* ChildFor(double x, double y);

  TWeakRef<TSpaceRect> left_down_;
  TWeakRef<TSpaceRect> left_up_;
  TWeakRef<TSpaceRect> right_down_;
  TWeakRef<TSpaceRect> right_up_;
};

class TSpaceLineBegEndCell : public TSpaceRect {
  ULMAR_CLASS(TSpaceLineBegEndCell, TSpaceRect)

  // Splits the cell into four named quadrant cells (lower left, upper left, lower right,
  // upper right).
  void PrepareQTree();
  // Files the line under its first vertex counted from the begin (true) or from the end.
  // A failure shows "Error: TSpaceLineBegEndCell.AddLine" and is raised again, so that the
  // caller knows the line is missing.
  void AddLine(TPolyElement* line, bool is_begin);
  void AddLineXY(TPolyElement* line, double x, double y, bool is_begin);
  void AddToQTree(TPolyElement* line, double x, double y, bool is_begin);
  // As AddToQTree, but a left cell takes the line without its capacity check.
  void AddToQTreeDirectly(TPolyElement* line, double x, double y, bool is_begin);
  // Into "BEGINS" or "ENDS", created on first use; the list's rectangle grows by the line.
  void AddBegEnd(TPolyElement* line, bool is_begin);
  void MoveLineToQTree(TPolyElement* line, bool is_begin);
  // Moves every filed line into the child cells and frees both lists.
  void MoveToQTree();
  // A leaf: the entries of both lists; else the sum over the children.
  int32_t GetCount() override;

  TPolyLineString* GetBegins() const { return begins_.Get(); }
  TPolyLineString* GetEnds() const { return ends_.Get(); }

  static void DescribeProperties(PropertyBuilder<TSpaceLineBegEndCell>& b);

private:
  // Whether splitting the full leaf can ever separate its ends: not when every end lies at
  // the arriving point (x, y), nor in a cell below the least extent.
  bool SplitSeparates(double x, double y);

  TWeakRef<TPolyLineString> begins_;
  TWeakRef<TPolyLineString> ends_;
  // A refused split is next tried when the leaf holds this many ends.
  int32_t split_retry_at_ = 0;
};

}  // namespace ulmar
