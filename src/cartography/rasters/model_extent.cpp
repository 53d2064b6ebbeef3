#include "cartography/rasters/model_extent.h"

#include <algorithm>

#include "cartography/rasters/raster.h"
#include "geometry/shapes/geometry.h"
#include "model/core/entity.h"

namespace ulmar {
namespace {

void Grow(const TDoubleRect& p, TDoubleRect& r, bool& any) {
  if (!any) r = p;
  r = {std::min(r.MinX, p.MinX), std::min(r.MinY, p.MinY), std::max(r.MaxX, p.MaxX),
       std::max(r.MaxY, p.MaxY)};
  any = true;
}

void GrowBelow(TElement* e, TDoubleRect& r, bool& any, int depth) {
  if (!e || depth > 10000) return;
  if (auto* raster = dynamic_cast<TRaster*>(e)) {
    raster->SetActive(true);
    if (raster->GetActive() && raster->GetMaxX() > raster->GetMinX())
      Grow({raster->GetMinX(), raster->GetMinY(), raster->GetMaxX(), raster->GetMaxY()}, r, any);
    return;
  }
  if (auto* g = dynamic_cast<TGeometry*>(e)) {
    if (g->GetMaxX() >= g->GetMinX() && g->GetMaxY() >= g->GetMinY())
      Grow({g->GetMinX(), g->GetMinY(), g->GetMaxX(), g->GetMaxY()}, r, any);
    return;
  }
  if (auto* entity = dynamic_cast<TEntity*>(e))
    for (int i = 0; i < entity->ElementsCount(); ++i) GrowBelow(entity->Get(i), r, any, depth + 1);
}

}  // namespace

void GrowByShapes(TElement* element, TDoubleRect& r, bool& any) { GrowBelow(element, r, any, 0); }

}  // namespace ulmar
