// Random messy line networks at S-JTSK offsets, joined and then built into areas, against
// GEOS: the joined lines equal GEOS's snap-rounded noding (pixels of 1, so that a pixel's half
// width is the snap distance 0.5) as a set of unit edges, and the areas equal GEOS polygonize
// on that noding. The messy lines are axis-parallel on an integer grid, with overshooting and
// undershooting ends up to 0.3 off, duplicates and overlapping parts.
#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>

#include "geometry/joining/join_lines.h"
#include "geometry/shapes/geometry.h"
#include "geometry/topology/areas_from_lines.h"
#include "joining_test_support.h"
#include "model/core/message_kinds.h"

namespace ulmar::test {
namespace {

constexpr double OffX = -700000, OffY = -1100000;

// A division-message recorder that follows the pieces, as a layer does.
class TNetworkLog : public TRectEntity {
  ULMAR_CLASS(TNetworkLog, TRectEntity)

  std::vector<std::pair<THandle, THandle>> Data;  // the cut line and what it announced

  void HandleMessage(TUlmarMessage*& message, bool& handled) override {
    if (message->Message != tm_DivideGeometry) return TRectEntity::HandleMessage(message, handled);
    handled = true;
    TElement* data = message->Data.Get();
    TElement* sender = message->Sender.Get();
    Data.push_back({sender ? sender->Handle() : 0, data ? data->Handle() : 0});
    if (data && IndexOf(data) < 0) AddElement(data);
  }
};

ULMAR_DEFINE_CLASS(TNetworkLog, "joining_test")

struct Pt {
  double x, y;
};
using Polyline = std::vector<Pt>;

struct Network {
  std::vector<Polyline> fixed, clean, messy;
};

bool Horizontal(const Pt& a, const Pt& b) { return a.y == b.y; }

// Whether an axis-parallel segment a-b contains the point.
bool Contains(const Pt& a, const Pt& b, double x, double y) {
  return x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x) && y >= std::min(a.y, b.y) &&
         y <= std::max(a.y, b.y);
}

Network MakeNetwork(uint64_t seed) {
  std::mt19937_64 rng(seed);
  auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int n = 30;
  Network net;
  std::vector<Polyline> clean;
  for (int k = 0; k < 16; ++k) {
    Polyline p{{double(uni(0, n)), double(uni(0, n))}};
    bool horizontal = uni(0, 1) == 0;
    for (int s = uni(1, 3); s > 0; --s, horizontal = !horizontal) {
      Pt next = p.back();
      const int len = uni(2, 12) * (uni(0, 1) ? 1 : -1);
      (horizontal ? next.x : next.y) =
          std::clamp((horizontal ? next.x : next.y) + len, 0.0, double(n));
      if (next.x != p.back().x || next.y != p.back().y) p.push_back(next);
    }
    if (p.size() >= 2) clean.push_back(p);
  }
  std::vector<std::pair<Pt, Pt>> all;  // every segment so far, for the end rules
  auto note = [&](const Polyline& p) {
    for (size_t i = 0; i + 1 < p.size(); ++i) all.push_back({p[i], p[i + 1]});
  };
  for (const Polyline& p : clean) note(p);
  // Duplicated and overlapping parts of clean segments, either way round.
  for (int k = 0; k < 6; ++k) {
    const Polyline& c = clean[uni(0, int(clean.size()) - 1)];
    const size_t i = uni(0, int(c.size()) - 2);
    const Pt a = c[i], b = c[i + 1];
    const bool h = Horizontal(a, b);
    const int lo = int(std::min(h ? a.x : a.y, h ? b.x : b.y));
    const int hi = int(std::max(h ? a.x : a.y, h ? b.x : b.y));
    int u = uni(lo - 2, hi), v = uni(lo, hi + 2);
    u = std::clamp(u, 0, n), v = std::clamp(v, 0, n);
    if (u == v) continue;
    Polyline p = h ? Polyline{{double(u), a.y}, {double(v), a.y}}
                   : Polyline{{a.x, double(u)}, {a.x, double(v)}};
    net.messy.push_back(p);
    note(p);
  }
  // Crossing lines.
  for (int k = 0; k < 8; ++k) {
    Pt a{double(uni(0, n)), double(uni(0, n))};
    Pt b = a;
    (uni(0, 1) ? b.x : b.y) += uni(3, 15);
    b.x = std::min(b.x, double(n)), b.y = std::min(b.y, double(n));
    if (a.x == b.x && a.y == b.y) continue;
    net.messy.push_back({a, b});
    note({a, b});
  }
  // Lines ending on a clean segment across them, the end then moved along the line.
  std::vector<std::pair<Pt, bool>> moved_ends;  // the true end and whether the line is level
  for (int k = 0; k < 40 && moved_ends.size() < 10; ++k) {
    const Polyline& c = clean[uni(0, int(clean.size()) - 1)];
    const size_t i = uni(0, int(c.size()) - 2);
    const bool across_level = !Horizontal(c[i], c[i + 1]);  // the new line runs level
    const int lo = int(across_level ? std::min(c[i].y, c[i + 1].y) : std::min(c[i].x, c[i + 1].x));
    const int hi = int(across_level ? std::max(c[i].y, c[i + 1].y) : std::max(c[i].x, c[i + 1].x));
    const double t = uni(lo, hi);
    const Pt g = across_level ? Pt{c[i].x, t} : Pt{t, c[i].y};
    const double len = uni(2, 10) * (uni(0, 1) ? 1 : -1);
    const Pt a = across_level ? Pt{g.x + len, g.y} : Pt{g.x, g.y + len};
    if (a.x < 0 || a.y < 0 || a.x > n || a.y > n) continue;
    bool ok = true;
    // Nothing parallel on the same grid line near the end, and no such end near this line.
    for (const auto& s : all)
      if (Horizontal(s.first, s.second) == across_level &&
          (across_level ? s.first.y == g.y && std::max(s.first.x, s.second.x) >= g.x - 1 &&
                              std::min(s.first.x, s.second.x) <= g.x + 1
                        : s.first.x == g.x && std::max(s.first.y, s.second.y) >= g.y - 1 &&
                              std::min(s.first.y, s.second.y) <= g.y + 1))
        ok = false;
    for (const auto& [e, level] : moved_ends)
      if (level == across_level &&
          (across_level
               ? e.y == g.y && std::max(a.x, g.x) >= e.x - 1 && std::min(a.x, g.x) <= e.x + 1
               : e.x == g.x && std::max(a.y, g.y) >= e.y - 1 && std::min(a.y, g.y) <= e.y + 1))
        ok = false;
    if (!ok) continue;
    note({a, g});
    moved_ends.push_back({g, across_level});
    double d = std::uniform_real_distribution<double>(0.05, 0.3)(rng) * (uni(0, 1) ? 1 : -1);
    Pt end = g;
    (across_level ? end.x : end.y) += d;
    net.messy.push_back({a, end});
  }
  std::shuffle(net.messy.begin(), net.messy.end(), rng);
  // Fixed lines are clean among themselves (they are only ever old lines): a line is fixed
  // when no segment of it meets one of the fixed lines before it.
  auto meets = [](const Polyline& p, const Polyline& q) {
    for (size_t i = 0; i + 1 < p.size(); ++i)
      for (size_t j = 0; j + 1 < q.size(); ++j)
        if (std::max(std::min(p[i].x, p[i + 1].x), std::min(q[j].x, q[j + 1].x)) <=
                std::min(std::max(p[i].x, p[i + 1].x), std::max(q[j].x, q[j + 1].x)) &&
            std::max(std::min(p[i].y, p[i + 1].y), std::min(q[j].y, q[j + 1].y)) <=
                std::min(std::max(p[i].y, p[i + 1].y), std::max(q[j].y, q[j + 1].y)))
          return true;
    return false;
  };
  for (size_t k = 0; k < clean.size(); ++k) {
    bool alone = k % 2 == 0;
    for (const Polyline& f : net.fixed) alone = alone && !meets(clean[k], f);
    (alone ? net.fixed : net.clean).push_back(clean[k]);
  }
  return net;
}

using Edge = std::pair<std::pair<long, long>, std::pair<long, long>>;

// The unit edges of an axis-parallel integer segment (relative to the offsets).
void AddUnitEdges(double x1, double y1, double x2, double y2, std::set<Edge>& edges, bool& bad) {
  const double a = x1 - OffX, b = y1 - OffY, c = x2 - OffX, d = y2 - OffY;
  if (a != std::round(a) || b != std::round(b) || c != std::round(c) || d != std::round(d) ||
      (a != c && b != d)) {
    bad = true;
    return;
  }
  long ax = long(a), ay = long(b), cx = long(c), cy = long(d);
  while (ax != cx || ay != cy) {
    const long nx = ax + (cx > ax) - (cx < ax), ny = ay + (cy > ay) - (cy < ay);
    edges.insert(std::minmax(std::make_pair(ax, ay), std::make_pair(nx, ny)));
    ax = nx, ay = ny;
  }
}

struct GeosResult {
  std::set<Edge> edges;
  bool bad = false;
  std::vector<double> areas;
};

GeosResult GeosNodingAndAreas(const Network& net) {
  GEOSContextHandle_t h = GEOS_init_r();
  std::vector<GEOSGeometry*> lines;
  for (const auto* group : {&net.fixed, &net.clean, &net.messy})
    for (const Polyline& p : *group) {
      GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, unsigned(p.size()), 2);
      for (size_t i = 0; i < p.size(); ++i)
        GEOSCoordSeq_setXY_r(h, seq, unsigned(i), p[i].x + OffX, p[i].y + OffY);
      lines.push_back(GEOSGeom_createLineString_r(h, seq));
    }
  GEOSGeometry* all =
      GEOSGeom_createCollection_r(h, GEOS_MULTILINESTRING, lines.data(), unsigned(lines.size()));
  GEOSGeometry* noded = GEOSUnaryUnionPrec_r(h, all, 1.0);
  GeosResult r;
  std::vector<const GEOSGeometry*> parts;
  for (int i = 0; i < GEOSGetNumGeometries_r(h, noded); ++i) {
    const GEOSGeometry* g = GEOSGetGeometryN_r(h, noded, i);
    parts.push_back(g);
    const GEOSCoordSequence* seq = GEOSGeom_getCoordSeq_r(h, g);
    unsigned size = 0;
    GEOSCoordSeq_getSize_r(h, seq, &size);
    for (unsigned k = 0; k + 1 < size; ++k) {
      double x1, y1, x2, y2;
      GEOSCoordSeq_getXY_r(h, seq, k, &x1, &y1);
      GEOSCoordSeq_getXY_r(h, seq, k + 1, &x2, &y2);
      AddUnitEdges(x1, y1, x2, y2, r.edges, r.bad);
    }
  }
  GEOSGeometry* faces = GEOSPolygonize_r(h, parts.data(), unsigned(parts.size()));
  for (int i = 0; faces && i < GEOSGetNumGeometries_r(h, faces); ++i) {
    double a = 0;
    GEOSArea_r(h, GEOSGetGeometryN_r(h, faces, i), &a);
    r.areas.push_back(a);
  }
  std::sort(r.areas.begin(), r.areas.end());
  if (faces) GEOSGeom_destroy_r(h, faces);
  GEOSGeom_destroy_r(h, noded);
  GEOSGeom_destroy_r(h, all);
  GEOS_finish_r(h);
  return r;
}

class Network_ : public JoiningTest {};

TEST_F(Network_, JoinedMessyLinesEqualGeosNodingAndTheirAreasGeosPolygonize) {
  int moved_total = 0;
  for (uint64_t seed = 1; seed <= 25; ++seed) {
    SCOPED_TRACE(seed);
    const Network net = MakeNetwork(seed);
    ElementPtr<TRectEntity> root(New<TRectEntity>());
    auto* layer_lines = New<TPolyLineString>();
    auto* fixed = New<TPolyLineString>();
    root->AddElement(layer_lines);
    root->AddElement(fixed);
    ElementPtr<TNetworkLog> log1(New<TNetworkLog>()), log2(New<TNetworkLog>());
    auto add = [&](const Polyline& p, TEntity* into) {
      Vertices v;
      for (const Pt& q : p) v.push_back({q.x + OffX, q.y + OffY});
      TPolyLineElement* line = Line(v, into);
      log1->AddElement(line);
      log2->AddElement(line);
    };
    // The clean lines come last, so that they are processed first.
    for (const Polyline& p : net.messy) add(p, layer_lines);
    for (const Polyline& p : net.clean) add(p, layer_lines);
    for (const Polyline& p : net.fixed) add(p, fixed);
    for (const Polyline& p : net.messy)
      moved_total += p.back().x != std::round(p.back().x) || p.back().y != std::round(p.back().y);
    layer_lines->ResetAndUpdate();
    fixed->ResetAndUpdate();
    ElementPtr<TJoinLines> join(New<TJoinLines>());
    join->SnapDistance = 0.5;
    join->SelfTest = true;
    join->SetFixedLines(fixed);
    join->SetInput(layer_lines);
    join->DoIt();
    EXPECT_TRUE(join->FailedLines.empty());

    // Our segments: integer, meeting only at shared ends.
    std::vector<std::pair<Pt, Pt>> segs;
    std::set<Edge> ours;
    bool bad = false;
    // A retraced fixed line is announced to the layer's lines' owners too: both may hold it.
    std::set<TElement*> held;
    for (TEntity* e : {static_cast<TEntity*>(layer_lines), static_cast<TEntity*>(fixed)})
      for (int i = 0; i < e->ElementsCount(); ++i) held.insert(e->Get(i));
    for (TElement* e : held) {
      auto* line = dynamic_cast<TPolyLineElement*>(e);
      for (int k = 0; k + 1 < line->GetCoordsCount(); ++k) {
        segs.push_back({{line->GetX(k) - OffX, line->GetY(k) - OffY},
                        {line->GetX(k + 1) - OffX, line->GetY(k + 1) - OffY}});
        AddUnitEdges(line->GetX(k), line->GetY(k), line->GetX(k + 1), line->GetY(k + 1), ours, bad);
      }
    }
    EXPECT_FALSE(bad) << "a vertex off the grid or a slanted segment is left";
    int improper = 0;
    for (size_t i = 0; i < segs.size(); ++i)
      for (size_t j = i + 1; j < segs.size(); ++j) {
        const auto& [a, b] = segs[i];
        const auto& [c, d] = segs[j];
        // The common part of the two boxes (axis-parallel segments: their meeting).
        const double x1 = std::max(std::min(a.x, b.x), std::min(c.x, d.x));
        const double x2 = std::min(std::max(a.x, b.x), std::max(c.x, d.x));
        const double y1 = std::max(std::min(a.y, b.y), std::min(c.y, d.y));
        const double y2 = std::min(std::max(a.y, b.y), std::max(c.y, d.y));
        if (x1 > x2 || y1 > y2) continue;
        const bool point = x1 == x2 && y1 == y2;
        auto is_end = [&](const Pt& p, const Pt& q) {
          return (p.x == x1 && p.y == y1) || (q.x == x1 && q.y == y1);
        };
        if (!point || !is_end(a, b) || !is_end(c, d)) {
          ++improper;
        }
      }
    EXPECT_EQ(improper, 0) << "meetings that are not shared vertices";

    const GeosResult geos = GeosNodingAndAreas(net);
    ASSERT_FALSE(geos.bad);
    EXPECT_EQ(ours, geos.edges);

    // Each piece announced once to each owner, and both owners follow the same lines.
    for (TNetworkLog* log : {log1.get(), log2.get()}) {
      std::set<std::pair<THandle, THandle>> unique(log->Data.begin(), log->Data.end());
      EXPECT_EQ(unique.size(), log->Data.size());
      std::set<TElement*> logged;
      for (int i = 0; i < log->ElementsCount(); ++i) logged.insert(log->Get(i));
      EXPECT_EQ(logged, held);
    }
    // The fixed lines kept every vertex, and every vertex of theirs lies on them as they were.
    std::set<std::pair<double, double>> fixed_vertices;
    for (int i = 0; i < fixed->ElementsCount(); ++i) {
      auto* line = dynamic_cast<TPolyLineElement*>(fixed->Get(i));
      for (int k = 0; k < line->GetCoordsCount(); ++k) {
        const double x = line->GetX(k) - OffX, y = line->GetY(k) - OffY;
        fixed_vertices.insert({x, y});
        bool on = false;
        for (const Polyline& p : net.fixed)
          for (size_t s = 0; s + 1 < p.size(); ++s) on = on || Contains(p[s], p[s + 1], x, y);
        EXPECT_TRUE(on) << x << " " << y;
      }
    }
    for (const Polyline& p : net.fixed)
      for (const Pt& q : p) EXPECT_TRUE(fixed_vertices.count({q.x, q.y})) << q.x << " " << q.y;

    // The areas built from the joined lines.
    join.reset();
    root->ResetAndUpdate();
    ElementPtr<TAreasFromClearLines> areas_tool(New<TAreasFromClearLines>());
    areas_tool->SetInput(root.get());
    areas_tool->DoIt();
    ElementPtr<TAreaString> areas(dynamic_cast<TAreaString*>(areas_tool->GetOutput()));
    ASSERT_NE(areas, nullptr);
    std::vector<double> got;
    for (int i = 0; i < areas->ElementsCount(); ++i)
      got.push_back(std::fabs(dynamic_cast<TAreaElement*>(areas->Get(i))->GetArea()));
    std::sort(got.begin(), got.end());
    ASSERT_EQ(got.size(), geos.areas.size());
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], geos.areas[i], 1e-6 * geos.areas[i]);
    areas.reset();
    areas_tool.reset();
    log1.reset();
    log2.reset();
    root.reset();
  }
  EXPECT_GT(moved_total, 50) << "the networks hold ends off the grid";
}

}  // namespace
}  // namespace ulmar::test
