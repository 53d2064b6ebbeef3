#include "geometry/topology/label_points.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "geometry/shapes/poly_elements.h"
#include "model/core/world_hooks.h"
#include "platform/float_text.h"
#include "platform/user_service.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TAreaPointPlacer, "topology")
ULMAR_DEFINE_CLASS(TMultiAreaPointPlacer, "topology")

namespace {

struct Vertex {
  double x, y;
};
using Ring = std::vector<Vertex>;

Ring RingOf(TPolyElement* poly) {
  Ring ring;
  const int n = poly->GetCoordsCount();
  for (int i = 0; i < n; ++i)
    if (TCoordinate* c = poly->GetCoordElement(i)) ring.push_back({c->GetX(), c->GetY()});
  return ring;
}

std::vector<Ring> RingsOf(TAreaElement* area) {
  std::vector<Ring> rings{RingOf(area)};
  if (TRectEntity* holes = area->GetHoles())
    for (int i = 0; i < holes->ElementsCount(); ++i)
      if (auto* hole = ElementAs<TAreaElement>(holes->Get(i))) rings.push_back(RingOf(hole));
  return rings;
}

// The crossings of the row with every ring edge (closing edges included), sorted.
std::vector<double> Crossings(const std::vector<Ring>& rings, double row) {
  std::vector<double> xs;
  for (const Ring& ring : rings) {
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
      const Vertex& a = ring[i];
      const Vertex& b = ring[(i + 1) % n];
      if ((a.y > row) == (b.y > row)) continue;
      xs.push_back(a.x + (row - a.y) * (b.x - a.x) / (b.y - a.y));
    }
  }
  std::sort(xs.begin(), xs.end());
  return xs;
}

// Even-odd over every ring: inside the area and off its holes.
bool Inside(const std::vector<Ring>& rings, double x, double y) {
  bool inside = false;
  for (const Ring& ring : rings) {
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
      const Vertex& a = ring[i];
      const Vertex& b = ring[(i + 1) % n];
      if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y))
        inside = !inside;
    }
  }
  return inside;
}

}  // namespace

bool PlaceAreaLabelPoint(TAreaElement* area) {
  if (!area) return false;
  const std::vector<Ring> rings = RingsOf(area);
  std::vector<double> ys;
  for (const Ring& ring : rings)
    for (const Vertex& v : ring) ys.push_back(v.y);
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  if (ys.size() < 2) return false;
  // Rows halfway between neighbouring vertex heights pass through no vertex; the one
  // nearest the middle first.
  const double middle = (ys.front() + ys.back()) / 2;
  std::vector<double> rows;
  for (size_t i = 0; i + 1 < ys.size(); ++i) rows.push_back((ys[i] + ys[i + 1]) / 2);
  std::stable_sort(rows.begin(), rows.end(), [middle](double a, double b) {
    return std::fabs(a - middle) < std::fabs(b - middle);
  });
  for (double row : rows) {
    const std::vector<double> xs = Crossings(rings, row);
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

void TAreaPointPlacer::DoIt() {
  TTool::DoIt();
  SetOutput(GetInput());
  auto* area = ElementAs<TAreaElement>(GetInput());
  if (area && PlaceAreaLabel(area) == TLabelPlacement::Misplaced)
    PostProtocolText(MisplacedLabelText(area));
}

namespace {

struct Placed {
  int32_t count = 0;
  int32_t misplaced = 0;
  TAreaElement* first_misplaced = nullptr;
};

void PlaceBelow(TElement* e, Placed& placed) {
  if (auto* area = ElementAs<TAreaElement>(e); area && !ElementAs<TMultiAreaElement>(area)) {
    // A failure in one area leaves it as it was; the walk goes on.
    try {
      if (PlaceAreaLabel(area) == TLabelPlacement::Misplaced && placed.misplaced++ == 0)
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
  Placed placed;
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
