// A forest of 10,000 stand groups (100 compartments of four sub-compartments of five stands
// of five groups, each group a ring of 20 vertices) built from an area layer, then
// 1,000,000 random points looked up by the forest model selector, beside GEOS on the same
// polygons (an STR tree with prepared-geometry contains). Reports look-ups per second of
// each and GEOS's time over ours ("ratio", above 1 when ours is faster).
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "cartography/cartography_classes.h"
#include "domain/domain_classes.h"
#include "exchange/exchange_classes.h"
#include "forest_tools/builders/forest_builders.h"
#include "forest_tools/forest_tools_classes.h"
#include "geometry/geometry_classes.h"
#include "geometry/shapes/poly_elements.h"
#include "geos_point_query.h"
#include "model/core/world_hooks.h"
#include "model/package.h"
#include "model/values/property_elements.h"
#include "model/world/world.h"
#include "platform/application/user_service.h"
#include "quiet_world.h"
#include "render/render_classes.h"
#include "script/script_classes.h"

namespace {

using namespace ulmar;
using Ring = std::vector<std::pair<double, double>>;

// With 100 groups a side, a compartment of 100 consecutive groups is exactly one row of the grid.
// The whole grid measures 100 x 50 = 5,000 along each axis.
constexpr int kSide = 100;  // groups along each side of the grid
constexpr double kCell = 50;
constexpr int kPoints = 1000000;

void Setup() {
  bench::SetUpQuietWorld({RegisterGeometryClasses, RegisterDomainClasses, RegisterScriptClasses,
                          RegisterRenderClasses, RegisterCartographyClasses,
                          RegisterExchangeClasses, RegisterForestToolsClasses});
}

// Group k's square at S-JTSK offsets, five vertices an edge.
Ring GroupRing(int k) {
  // Column and row come from the remainder and the quotient: k = 250 is column 50, row 2, so its
  // corner is x0 = -697500, y0 = -1099900.
  const double x0 = -700000.0 + (k % kSide) * kCell, y0 = -1100000.0 + (k / kSide) * kCell;
  Ring ring;
  const double corners[][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (int c = 0; c < 4; ++c) {
    const double* a = corners[c];
    const double* b = corners[(c + 1) % 4];
    // Each edge gives its start corner and four points 10 apart, and leaves its end corner to the
    // next edge, so no vertex repeats: 4 x 5 = 20. The corner differences are doubles, so s / 5 is
    // not cut to an integer.
    for (int s = 0; s < 5; ++s)
      ring.emplace_back(x0 + kCell * (a[0] + (b[0] - a[0]) * s / 5),
                        y0 + kCell * (a[1] + (b[1] - a[1]) * s / 5));
  }
  // The first vertex is repeated as the 21st because a GEOS linear ring must be closed. The area
  // shapes get the same closing vertex.
  ring.push_back(ring.front());
  return ring;
}

// The data entity of a layer script: one "ARE" layer of the stand-group areas.
TRectEntity* AreaData(const std::vector<Ring>& rings) {
  // The nesting is data, layer, collection, elements. The benchmark reaches the collection as the
  // first child of the first child, so another level or an earlier sibling would break that.
  auto* data = New<TRectEntity>();
  auto* layer = New<TRectEntity>();
  layer->SetName("ARE");
  auto* areas = New<TAreaCollection>();
  for (size_t k = 0; k < rings.size(); ++k) {
    auto* shape = New<TAreaElement>();
    for (auto [x, y] : rings[k]) shape->AddXY(x, y);
    // The rectangle is derived from the vertices, so this comes after the last AddXY.
    shape->RecalculateRect();
    auto* e = New<TPropertyGeometryElement>();
    e->SetProperties(New<TDynamicProperties>());
    e->SetGeometry(shape);
    const int i = static_cast<int>(k);
    // The four numbers together are unique for each group. For i = 137 they are ODD 2, DIL b (137
    // / 25 = 5, 5 % 4 = 1), POR 3 (137 / 5 = 27, 27 % 5 = 2) and SKUP 3 (137 % 5 = 2).
    e->SetPropertyStringByName("ODD", std::to_string(1 + i / 100));
    e->SetPropertyStringByName("DIL", std::string(1, static_cast<char>('a' + i / 25 % 4)));
    e->SetPropertyStringByName("POR", std::to_string(1 + i / 5 % 5));
    e->SetPropertyStringByName("SKUP", std::to_string(1 + i % 5));
    areas->AddElement(e);
  }
  layer->AddElement(areas);
  data->AddElement(layer);
  return data;
}

void BM_ForestSelector(benchmark::State& state) {
  Setup();
  std::vector<Ring> rings;
  for (int k = 0; k < kSide * kSide; ++k) rings.push_back(GroupRing(k));
  ElementPtr<Tgis_ForestModel> model(New<Tgis_ForestModel>());
  {
    ElementPtr<TCreateForestModel> builder(New<TCreateForestModel>());
    builder->SetNoProgress(true);
    builder->SkupinaGroup = -1;
    builder->PorostGroup = -2;
    // These names must match the ones AreaData sets on the elements. LHC is the exception, being
    // added below.
    builder->LHCPropertyName = "LHC";
    builder->OddeleniPropertyName = "ODD";
    builder->DilecPropertyName = "DIL";
    builder->PorostPropertyName = "POR";
    builder->SkupinaPropertyName = "SKUP";
    builder->SetForestModel(model.get());
    builder->SetData(AreaData(rings));
    // Every group in forest unit 1.
    TEntity* areas =
        static_cast<TEntity*>(static_cast<TEntity*>(builder->GetData()->Get(0))->Get(0));
    // This has to come before CreateModel, which is told to take the forest unit from this
    // property.
    for (int i = 0; i < areas->ElementsCount(); ++i)
      areas->Get(i)->SetPropertyStringByName("LHC", "1");
    builder->CreateModel();
    if (builder->Error != 0) state.SkipWithError("the forest was not built whole");
  }
  // The fixed seed gives the same points on every run with the same standard library, so timings
  // of different builds can be compared.
  std::mt19937_64 rng(67);
  // The ranges are those of the grid, which the squares tile without gaps, so points do not fall
  // outside the forest.
  std::uniform_real_distribution<double> dx(-700000.0, -700000.0 + kSide * kCell);
  std::uniform_real_distribution<double> dy(-1100000.0, -1100000.0 + kSide * kCell);
  std::vector<std::pair<double, double>> points(kPoints);
  for (auto& p : points) p = {dx(rng), dy(rng)};

  GEOSContextHandle_t h = GEOS_init_r();
  std::vector<GEOSGeometry*> polygons;
  std::vector<const GEOSPreparedGeometry*> prepared;
  GEOSSTRtree* tree = GEOSSTRtree_create_r(h, 10);
  for (const Ring& ring : rings) {
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, static_cast<unsigned>(ring.size()), 2);
    for (size_t i = 0; i < ring.size(); ++i)
      GEOSCoordSeq_setXY_r(h, seq, static_cast<unsigned>(i), ring[i].first, ring[i].second);
    // The ring takes over the sequence and the polygon takes over the ring, so only the polygon is
    // destroyed at the end.
    GEOSGeometry* polygon =
        GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, seq), nullptr, 0);
    polygons.push_back(polygon);
    prepared.push_back(GEOSPrepare_r(h, polygon));
    // The tree files each item under its polygon's envelope but stores the prepared geometry,
    // which is what GeosTreeContains casts the item back to. The const_cast is there only because
    // the call takes a plain void pointer.
    GEOSSTRtree_insert_r(h, tree, polygon, const_cast<GEOSPreparedGeometry*>(prepared.back()));
  }
  std::vector<GEOSGeometry*> probes;
  probes.reserve(points.size());
  // The points are made before the clock starts, so GEOS is timed on queries alone.
  for (auto [x, y] : points) probes.push_back(GEOSGeom_createPointFromXY_r(h, x, y));

  ElementPtr<TForestModelSelector> selector(New<TForestModelSelector>());
  selector->SetForestModel(model.get());
  selector->SetFrameClass(Tgis_PorostniSkupina::StaticClass());
  double ours = 0, geos = 0;
  int64_t ours_found = 0, geos_found = 0;
  for (auto _ : state) {
    // The counts start again in each iteration, so the comparison after the loop is between single
    // passes over the points.
    ours_found = geos_found = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto [x, y] : points) {
      selector->X = x;
      selector->Y = y;
      selector->DoIt();
      ours_found += selector->GetActualFrame() != nullptr;
    }
    const double o =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    start = std::chrono::steady_clock::now();
    for (GEOSGeometry* point : probes) geos_found += bench::GeosTreeContains(h, tree, point);
    const double g =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ours += o;
    geos += g;
    // Only the selector's pass is reported as the iteration's time. The GEOS pass runs in the same
    // iteration but shows up just in the counters.
    state.SetIterationTime(o);
  }
  // Equal counts show that both sides found a polygon equally often, not that they found the same
  // one for each point.
  if (ours_found != geos_found) state.SkipWithError("the found counts differ");
  const double n = static_cast<double>(state.iterations()) * kPoints;
  state.counters["lookups_per_s"] = n / ours;
  state.counters["geos_lookups_per_s"] = n / geos;
  // Both are sums over the same passes: 1.0 s for GEOS against 0.5 s for the selector gives 2.
  state.counters["ratio"] = geos / ours;

  for (GEOSGeometry* p : probes) GEOSGeom_destroy_r(h, p);
  // The tree goes before the prepared geometries it points to, those before the polygons they
  // refer to, and the context last, since every call needs it.
  GEOSSTRtree_destroy_r(h, tree);
  for (const GEOSPreparedGeometry* p : prepared) GEOSPreparedGeom_destroy_r(h, p);
  for (GEOSGeometry* p : polygons) GEOSGeom_destroy_r(h, p);
  GEOS_finish_r(h);
  // The selector was given the model, so it is let go before the model's contents are freed.
  selector.reset();
  model->FreeAll();
}

BENCHMARK(BM_ForestSelector)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
