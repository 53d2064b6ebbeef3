#include "geometry/topology/label_points.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "geometry/shapes/poly_elements.h"
#include "geometry/shapes/vertex_adapter.h"
#include "model/core/world_hooks.h"
#include "platform/application/user_service.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TAreaPointPlacer, "topology")
ULMAR_DEFINE_CLASS(TMultiAreaPointPlacer, "topology")

namespace {

struct Vertex {
  double x, y;
};

// Every ring of an area in one list: ring r holds vertices start[r] .. start[r + 1] - 1.
struct Rings {
  std::vector<Vertex> vertices;
  std::vector<size_t> start;
  size_t Count() const { return start.size() - 1; }
};

void AddRing(TPolyElement* poly, std::vector<TCoordinate*>& scratch, Rings& rings) {
  scratch.clear();
  AppendCoordElements(*poly, scratch);
  for (TCoordinate* c : scratch)
    if (c) rings.vertices.push_back({c->GetX(), c->GetY()});
  rings.start.push_back(rings.vertices.size());
}

void RingsOf(TAreaElement* area, Rings& rings) {
  static thread_local std::vector<TCoordinate*> scratch;
  rings.vertices.clear();
  rings.start.assign(1, 0);
  AddRing(area, scratch, rings);
  if (TRectEntity* holes = area->GetHoles())
    for (int i = 0; i < holes->ElementsCount(); ++i)
      if (auto* hole = ElementAs<TAreaElement>(holes->Get(i))) AddRing(hole, scratch, rings);
}

// Calls edge(a, b) for every ring edge, closing edges included.
template <class Edge>
void ForEachEdge(const Rings& rings, Edge edge) {
  for (size_t r = 0; r < rings.Count(); ++r) {
    const size_t first = rings.start[r], end = rings.start[r + 1];
    for (size_t i = first; i < end; ++i)
      edge(rings.vertices[i], rings.vertices[i + 1 < end ? i + 1 : first]);
  }
}

// The crossings of the row with every ring edge, sorted.
void Crossings(const Rings& rings, double row, std::vector<double>& xs) {
  xs.clear();
  ForEachEdge(rings, [&](const Vertex& a, const Vertex& b) {
    if ((a.y > row) == (b.y > row)) return;
    xs.push_back(a.x + (row - a.y) * (b.x - a.x) / (b.y - a.y));
  });
  std::sort(xs.begin(), xs.end());
}

// Even-odd over every ring: inside the area and off its holes.
bool Inside(const Rings& rings, double x, double y) {
  bool inside = false;
  ForEachEdge(rings, [&](const Vertex& a, const Vertex& b) {
    if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  });
  return inside;
}

// The rows in order of their distance from the middle, the earlier of equal ones first:
// the rows ascend, so their distances fall up to the middle and rise after it, and the two
// runs are merged instead of sorting them all.
void RowsFromMiddle(const std::vector<double>& rows, double middle, std::vector<double>& out) {
  out.clear();
  auto d = [&](size_t i) { return std::fabs(rows[i] - middle); };
  const size_t n = rows.size();
  size_t right = 0;
  while (right < n && rows[right] < middle) ++right;
  size_t left = right;  // rows[0 .. left - 1] lie below the middle
  while (left > 0 || right < n) {
    if (left > 0 && (right >= n || d(left - 1) <= d(right))) {
      // A run of equal distances goes out in its own order.
      size_t first = left - 1;
      while (first > 0 && d(first - 1) == d(left - 1)) --first;
      for (size_t i = first; i < left; ++i) out.push_back(rows[i]);
      left = first;
    } else {
      out.push_back(rows[right++]);
    }
  }
}

}  // namespace

bool PlaceAreaLabelPoint(TAreaElement* area) {
  if (!area) return false;
  static thread_local Rings rings;
  static thread_local std::vector<double> ys, rows, ordered, xs;
  RingsOf(area, rings);
  ys.clear();
  for (const Vertex& v : rings.vertices) ys.push_back(v.y);
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  if (ys.size() < 2) return false;
  // Rows halfway between neighbouring vertex heights pass through no vertex; the one
  // nearest the middle first.
  const double middle = (ys.front() + ys.back()) / 2;
  rows.clear();
  for (size_t i = 0; i + 1 < ys.size(); ++i) rows.push_back((ys[i] + ys[i + 1]) / 2);
  RowsFromMiddle(rows, middle, ordered);
  for (double row : ordered) {
    Crossings(rings, row, xs);
    double best_width = 0, best_x = 0;
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      if (xs[i + 1] - xs[i] > best_width) {
        best_width = xs[i + 1] - xs[i];
        best_x = (xs[i] + xs[i + 1]) / 2;
      }
    if (best_width <= 0 || !Inside(rings, best_x, row)) continue;
    area->SetAbsRefX(best_x);
    area->SetAbsRefY(row);
    return true;
  }
  return false;
}

namespace {

AreaLabelPlacement installed_placement = nullptr;

}  // namespace

void SetAreaLabelPlacement(AreaLabelPlacement placement) { installed_placement = placement; }

TLabelPlacement PlaceAreaLabel(TAreaElement* area) {
  if (installed_placement) return installed_placement(area);
  return PlaceAreaLabelPoint(area) ? TLabelPlacement::Inside : TLabelPlacement::NotFound;
}

std::string MisplacedLabelText(TAreaElement* area) {
  return "Chyba umístění pop.bodu u plochy \r\n" + FloatToStr(area->GetRefX()) + " ; " +
         FloatToStr(area->GetRefY());
}

TLabelPlacement PlaceAreaLabelReported(TAreaElement* area) {
  if (!area) return TLabelPlacement::NotFound;
  const TLabelPlacement placed = PlaceAreaLabel(area);
  if (placed == TLabelPlacement::Misplaced) PostProtocolText(MisplacedLabelText(area));
  return placed;
}

void TAreaPointPlacer::DoIt() {
  TTool::DoIt();
  SetOutput(GetInput());
  PlaceAreaLabelReported(ElementAs<TAreaElement>(GetInput()));
}

namespace {

struct Placed {
  const std::function<bool(TAreaElement*)>& already;
  int32_t count = 0;
  int32_t misplaced = 0;
  TAreaElement* first_misplaced = nullptr;
};

void PlaceBelow(TElement* e, Placed& placed) {
  if (auto* area = ElementAs<TAreaElement>(e); area && !ElementAs<TMultiAreaElement>(area)) {
    // A failure in one area leaves it as it was; the walk goes on.
    try {
      if (!(placed.already && placed.already(area)) &&
          PlaceAreaLabel(area) == TLabelPlacement::Misplaced && placed.misplaced++ == 0)
        placed.first_misplaced = area;
    } catch (const std::exception&) {
    }
    ++placed.count;
    return;
  }
  auto* entity = ElementAs<TEntity>(e);
  if (!entity || (ElementAs<TPolyElement>(e) && !ElementAs<TMultiAreaElement>(e))) return;
  for (int i = 0; i < entity->ElementsCount(); ++i) PlaceBelow(entity->Get(i), placed);
}

}  // namespace

void TMultiAreaPointPlacer::DoIt() {
  TTool::DoIt();
  HourglassCursor hourglass;
  ProcessAreaCount = 0;
  Placed placed{AlreadyPlaced};
  try {
    PlaceBelow(GetInput(), placed);
  } catch (const std::exception&) {
  }
  ProcessAreaCount = placed.count;
  // One text for the whole tree, not one for each of thousands of areas.
  if (placed.misplaced == 1)
    PostProtocolText(MisplacedLabelText(placed.first_misplaced));
  else if (placed.misplaced > 1)
    PostProtocolText("Chyba umístění pop.bodu u " + std::to_string(placed.misplaced) + " ploch");
}

void TMultiAreaPointPlacer::DescribeProperties(PropertyBuilder<TMultiAreaPointPlacer>& b) {
  b.Integer("ProcessAreaCount", &TMultiAreaPointPlacer::ProcessAreaCount, nullptr);
}

}  // namespace ulmar
