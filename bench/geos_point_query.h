#pragma once
// The GEOS side of the point look-ups: an STR tree whose items are prepared polygons, asked
// whether one of them contains a point.
#include <geos_c.h>

namespace ulmar::bench {

inline bool GeosTreeContains(GEOSContextHandle_t h, GEOSSTRtree* tree, const GEOSGeometry* point) {
  struct Query {
    GEOSContextHandle_t h;
    const GEOSGeometry* point;
    bool found;
  } q{h, point, false};
  GEOSSTRtree_query_r(
      h, tree, point,
      [](void* item, void* data) {
        auto* q = static_cast<Query*>(data);
        if (!q->found &&
            GEOSPreparedContains_r(q->h, static_cast<GEOSPreparedGeometry*>(item), q->point))
          q->found = true;
      },
      &q);
  return q.found;
}

}  // namespace ulmar::bench
