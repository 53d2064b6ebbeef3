#pragma once
// One ring or polyline of an entity in pixels, clipped to the clip region: the points that
// the canvas devices hand to the canvas.
#include <cstdint>
#include <vector>

#include "geometry/elements/coordinates.h"
#include "model/core/element_handles.h"
#include "platform/canvas/pixel_geometry.h"
#include "render/page/projection.h"

namespace ulmar {

class TEntity;

// Entities with more points than this (2,500,000 bytes of them) are not drawn.
constexpr int64_t kMaxBorderBytes = 2500000;

// The rectangle part is the model rectangle of the clip region.
class TBorderBuffer : public TRectangle {
  ULMAR_CLASS(TBorderBuffer, TRectangle)

  TPageProjection* GetProjection() const { return projection_.Get(); }
  void SetProjection(TPageProjection* projection) { projection_ = projection; }
  TEntity* GetRectEntity() const { return entity_.Get(); }
  // Converts the entity's T2DCoordinate children; consecutive equal pixels count once. With
  // fewer than MinPointNo points (or too many) the buffer is empty.
  void SetRectEntity(TEntity* entity);
  int32_t BufferSize = 0;  // bytes
  int32_t PointNo = 0;
  int32_t MinPointNo = 0;  // fewest points worth drawing; 0 stands for 3
  TRect ClipRect;          // the clip region in pixels

  // As a closed ring: clipped by the area clipper unless the entity lies inside the region.
  void ClipIt();
  // As an open line: the parts inside the clip region (grown by one pixel, so that the
  // canvas's own clipping decides the edge pixels), each of at least two points.
  std::vector<std::vector<TPoint>> ClipAsLine() const;

  const std::vector<TPoint>& Points() const { return points_; }
  std::vector<TPoint> TakePoints();

  static void DescribeProperties(PropertyBuilder<TBorderBuffer>& b);

private:
  void Empty();
  TWeakRef<TPageProjection> projection_;
  TWeakRef<TEntity> entity_;
  std::vector<TPoint> points_;
};

}  // namespace ulmar
