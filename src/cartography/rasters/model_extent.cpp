/*
 * Unites the rectangles of shapes and rasters below an element, walking the tree with an explicit
 * stack instead of recursion. The caller's r and any carry the result, so several calls can add to
 * one rectangle.
 */
#include "cartography/rasters/model_extent.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "cartography/rasters/raster.h"
#include "geometry/shapes/geometry.h"
#include "model/core/entity.h"

namespace ulmar {
namespace {

// The first p replaces r, so whatever r held before does not widen the result.
void Grow(const TDoubleRect& p, TDoubleRect& r, bool& any) {
  if (!any) r = p;
  r = {std::min(r.MinX, p.MinX), std::min(r.MinY, p.MinY), std::max(r.MaxX, p.MaxX),
       std::max(r.MaxY, p.MaxY)};
  any = true;
}

// Every element once, however deep the tree and whatever it owns twice or in a cycle.
void GrowBelow(TElement* top, TDoubleRect& r, bool& any) {
  std::vector<TElement*> open{top};
  std::unordered_set<THandle> seen;
  while (!open.empty()) {
    TElement* e = open.back();
    open.pop_back();
    // Dropping handles already seen is what ends the walk on a cycle.
    if (!e || !seen.insert(e->Handle()).second) continue;
    if (auto* raster = dynamic_cast<TRaster*>(e)) {
      raster->SetActive(true);
      if (raster->GetActive() && raster->GetMaxX() > raster->GetMinX())
        Grow({raster->GetMinX(), raster->GetMinY(), raster->GetMaxX(), raster->GetMaxY()}, r, any);
      continue;
    }
    if (auto* g = dynamic_cast<TGeometry*>(e)) {
      // A point or a vertical line, with equal limits, still counts; inverted limits do not.
      if (g->GetMaxX() >= g->GetMinX() && g->GetMaxY() >= g->GetMinY())
        Grow({g->GetMinX(), g->GetMinY(), g->GetMaxX(), g->GetMaxY()}, r, any);
      continue;
    }
    // Pushed in reverse, so that children are popped in their own order.
    if (auto* entity = dynamic_cast<TEntity*>(e))
      for (int i = entity->ElementsCount() - 1; i >= 0; --i) open.push_back(entity->Get(i));
  }
}

}  // namespace

void GrowByShapes(TElement* element, TDoubleRect& r, bool& any) { GrowBelow(element, r, any); }

}  // namespace ulmar
