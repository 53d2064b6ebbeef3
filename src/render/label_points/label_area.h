#pragma once
// The raster the label points of areas are found on: a square page of its own that is never
// drawn, the area's rings in its pixels, and the scan-line edge table of the hatch fill
// walked to the area's middle row.
#include <cstdint>
#include <vector>

#include "model/core/entity.h"
#include "platform/canvas/pixel_geometry.h"
#include "render/devices/canvas_device.h"
#include "render/hatches/edge_table.h"
#include "render/hatches/hatch_symbols.h"

namespace ulmar {

// AnalDevice -- a canvas device without a canvas, kept for its page projection.
class TAnalDevice : public TCanvasDevice {
  ULMAR_CLASS(TAnalDevice, TCanvasDevice)

  static constexpr int32_t kMinPageSize = 500;
  static constexpr double kDotsPerInch = 200;

  int32_t PageSize = 0;

  void Set_PageSize(int32_t value) { PageSize = value; }
  // PageSize x PageSize pixels (at least 500) at 200 dpi; the projection keeps its centre
  // and scale.
  void SetupPage(TElement* object = nullptr) override;
};

// IntegerPolygon -- one ring in page pixels.
class TIntegerPolygon : public TElement {
  ULMAR_CLASS(TIntegerPolygon, TElement)

  std::vector<TPoint> Points;
  int32_t PointsCount() const { return static_cast<int32_t>(Points.size()); }
  int32_t BufferSize() const { return PointsCount() * 8; }
};

// PolygonList -- the rings of one area, the outer ring first.
class TPolygonList : public TEntity {
  ULMAR_CLASS(TPolygonList, TEntity)

  int32_t GetPointsCount();
  TIntegerPolygon* Ring(int i) { return ElementAs<TIntegerPolygon>(Get(i)); }
};

// AnalArea -- the edge table of the hatch fill on a polygon list.
class TAnalArea : public TPlosnaZnacka {
  ULMAR_CLASS(TAnalArea, TPlosnaZnacka)

  // The number of edges and the lowest row (at most 10000).
  int32_t UvodniZpracovaniPolyHranice(TPolygonList* list, int32_t& lowest);
  // The middle of the widest span on the middle row; (0, 0) when the rings have no edge.
  TPoint FindCentroid(TPolygonList* list);

private:
  THatchEdgeTable table_;
};

}  // namespace ulmar
