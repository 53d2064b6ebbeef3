#pragma once
// Area layers over line layers for the tests of the tools that rebuild, integrate and unite
// areas: areas built from the lines (sharing them), and GEOS's answers on the same lines.
#include <geos_c.h>

#include <algorithm>
#include <vector>

#include "geometry/topology/areas_from_lines.h"
#include "layer_fixtures.h"

namespace ulmar::test {

class AreaLayerTest : public LayerTest {
protected:
  // The areas built from the lines of `lines`; they live as long as the test.
  std::vector<TAreaElement*> BuildAreas(TRectEntity* lines) {
    lines->ResetAndUpdate();
    ElementPtr<TAreasFromClearLines> tool(New<TAreasFromClearLines>());
    tool->SetInput(lines);
    tool->DoIt();
    auto* out = dynamic_cast<TEntity*>(tool->GetOutput());
    std::vector<TAreaElement*> areas;
    if (!out) return areas;
    built_.emplace_back(out);
    for (int i = 0; i < out->ElementsCount(); ++i)
      if (auto* a = dynamic_cast<TAreaElement*>(out->Get(i))) areas.push_back(a);
    return areas;
  }
  // The first built area that holds the point.
  static TAreaElement* AreaAt(const std::vector<TAreaElement*>& areas, double x, double y) {
    for (TAreaElement* a : areas)
      if (a->XYIsInside(x, y)) return a;
    return nullptr;
  }
  // The vertices of the lines of a layer of line elements.
  static std::vector<Pts> LinesOf(TEntity* lines) {
    std::vector<Pts> out;
    for (int i = 0; i < lines->ElementsCount(); ++i) {
      auto* e = dynamic_cast<TGeometryElement*>(lines->Get(i));
      auto* line = e ? dynamic_cast<TPolyLineElement*>(e->GetGeometry()) : nullptr;
      if (!line) continue;
      Pts p;
      for (int k = 0; k < line->GetCoordsCount(); ++k) p.push_back({line->GetX(k), line->GetY(k)});
      out.push_back(p);
    }
    return out;
  }
  // GEOS polygonize of the lines: the areas of the faces, sorted.
  static std::vector<double> GeosPolygonizeAreas(const std::vector<Pts>& lines) {
    GEOSContextHandle_t h = GEOS_init_r();
    std::vector<GEOSGeometry*> geoms;
    for (const Pts& p : lines) geoms.push_back(LineString(h, p));
    GEOSGeometry* result = GEOSPolygonize_r(h, geoms.data(), static_cast<unsigned>(geoms.size()));
    std::vector<double> areas;
    for (int i = 0; result && i < GEOSGetNumGeometries_r(h, result); ++i) {
      double a = 0;
      GEOSArea_r(h, GEOSGetGeometryN_r(h, result, i), &a);
      areas.push_back(a);
    }
    std::sort(areas.begin(), areas.end());
    if (result) GEOSGeom_destroy_r(h, result);
    for (GEOSGeometry* g : geoms) GEOSGeom_destroy_r(h, g);
    GEOS_finish_r(h);
    return areas;
  }
  // GEOS's area of the union of two rings.
  static double GeosUnionArea(const Pts& a, const Pts& b) {
    GEOSContextHandle_t h = GEOS_init_r();
    GEOSGeometry* pa = Polygon(h, a);
    GEOSGeometry* pb = Polygon(h, b);
    GEOSGeometry* u = GEOSUnion_r(h, pa, pb);
    double area = -1;
    if (u) GEOSArea_r(h, u, &area);
    if (u) GEOSGeom_destroy_r(h, u);
    GEOSGeom_destroy_r(h, pa);
    GEOSGeom_destroy_r(h, pb);
    GEOS_finish_r(h);
    return area;
  }
  void TearDown() override {
    built_.clear();
    LayerTest::TearDown();
  }

private:
  static GEOSCoordSequence* Sequence(GEOSContextHandle_t h, const Pts& p) {
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, static_cast<unsigned>(p.size()), 2);
    for (size_t i = 0; i < p.size(); ++i)
      GEOSCoordSeq_setXY_r(h, seq, static_cast<unsigned>(i), p[i].X, p[i].Y);
    return seq;
  }
  static GEOSGeometry* LineString(GEOSContextHandle_t h, const Pts& p) {
    return GEOSGeom_createLineString_r(h, Sequence(h, p));
  }
  static GEOSGeometry* Polygon(GEOSContextHandle_t h, const Pts& p) {
    return GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, Sequence(h, p)), nullptr, 0);
  }

  std::vector<ElementPtr<TEntity>> built_;
};

}  // namespace ulmar::test
