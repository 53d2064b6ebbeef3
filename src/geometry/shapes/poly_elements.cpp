/*
 * Computes lengths, areas, label positions and hit tests for polylines, areas and multi-part areas
 * by handing their vertices, mostly through PolyVertices, to the plane geometry functions. An area
 * works on its own ring first and then takes account of its holes, which sit in a separate entity;
 * a multi area combines the answers of its parts. The area and its holes entity refer to each
 * other through weak references, so the area has to free the entity itself when it drops it or is
 * destroyed.
 */
#include "geometry/shapes/poly_elements.h"

#include <array>
#include <cmath>
#include <limits>

#include "geometry/plane/angles.h"
#include "geometry/plane/points.h"
#include "geometry/plane/rectangle_tests.h"
#include "geometry/plane/ring_area.h"
#include "geometry/plane/ring_walks.h"
#include "geometry/plane/segments.h"
#include "geometry/shapes/vertex_adapter.h"
#include "platform/application/user_service.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TPolyElement, "geometry")
ULMAR_DEFINE_CLASS(TPolyLineElement, "geometry")
ULMAR_DEFINE_CLASS(THolesEntity, "geometry")
ULMAR_DEFINE_CLASS(TAreaElement, "geometry")
ULMAR_DEFINE_CLASS(TMultiAreaElement, "geometry")

// ---- TPolyElement ----

template <class Sum>
double TPolyElement::GuardedArea(Sum&& sum) {
  // The NaN carries on through later arithmetic, so GetArea of an area with a broken ring or hole
  // is NaN as well. Exceptions not derived from std::exception pass through.
  try {
    return sum();
  } catch (const std::exception&) {
    ShowError("GetCalculatedArea Error");
    return std::numeric_limits<double>::quiet_NaN();
  }
}

int TPolyElement::GetCoordsCount() { return ElementsCount(); }

// GetCoordsCount counts children of any kind, so a position below the count can still give none
// and the pointer has to be checked.
TCoordinate* TPolyElement::GetCoordElement(int i) {
  if (i < 0) return nullptr;
  // Read for every vertex: straight from the list (which ElementsCount would make too; no
  // poly element reads its children otherwise), the class record rather than a dynamic_cast.
  const std::vector<TElement*>& items = List().Items();
  if (static_cast<size_t>(i) >= items.size()) return nullptr;
  return ElementAs<T2DCoordinate>(items[i]);
}

double TPolyElement::GetLength() { return PathLength(PolyVertices(*this)); }

double TPolyElement::GetArea() {
  return GuardedArea([this] { return SignedRingArea(PolyVertices(*this)); });
}

// Positions without a vertex are passed over. LineChainOf overrides this to add the line itself as
// a child, with its direction bit, in place of its vertices.
void TPolyElement::AddPolyLine(TPolyElement* line, bool forward) {
  if (!line) return;
  const int n = line->GetCoordsCount();
  for (int i = 0; i < n; ++i)
    if (TCoordinate* c = line->GetOrientedCoordElement(i, forward)) AddElement(c);
}

TCoordinate* TPolyElement::GetOrientedCoordElement(int i, bool forward) {
  const int n = GetCoordsCount();
  if (i < 0 || i >= n) return nullptr;
  // With n = 4, i = 1 gives position 1 forwards and position 2 backwards. Both calls are virtual,
  // so this works on a chained shape's vertex view too.
  return GetCoordElement(forward ? i : n - 1 - i);
}

void TPolyElement::GetOrientedCoord(int i, bool forward, double& x, double& y) {
  x = y = 0;
  if (TCoordinate* c = GetOrientedCoordElement(i, forward)) {
    x = c->GetX();
    y = c->GetY();
  }
}

double TPolyElement::GetX(int i) {
  TCoordinate* c = GetCoordElement(i);
  return c ? c->GetX() : 0;
}

double TPolyElement::GetY(int i) {
  TCoordinate* c = GetCoordElement(i);
  return c ? c->GetY() : 0;
}

void TPolyElement::SetX(int i, double v) {
  if (TCoordinate* c = GetCoordElement(i)) c->SetX(v);
}

void TPolyElement::SetY(int i, double v) {
  if (TCoordinate* c = GetCoordElement(i)) c->SetY(v);
}

void TPolyElement::AddXY(double x, double y) {
  auto* c = New<T2DCoordinate>();
  c->X = x;
  c->Y = y;
  AddElement(c);
}

void TPolyElement::InsertXY(int i, double x, double y) {
  auto* c = New<T2DCoordinate>();
  c->X = x;
  c->Y = y;
  InsertElement(i, c);
}

double TPolyElement::GetLastLength() {
  const int n = GetCoordsCount();
  if (n < 2) return 0;
  // Takes the last two stored vertices; for a ring stored open, the closing segment is not
  // considered.
  const PolyVertices v(*this);
  const TDoubleCoord a = v.Vertex(n - 2), b = v.Vertex(n - 1);
  return Distance(a.X, a.Y, b.X, b.Y);
}

double TPolyElement::GetSubAreaValue(bool forward) {
  return OpenTrapezoidSum(PolyVertices(*this), forward);
}

void TPolyElement::RecalculateRect() {
  // Minimums start at kEmpty and maximums at its negative so that the first vertex sets the
  // bounds. Growing the old rectangle instead would keep bounds that a vertex has since moved away
  // from. Without vertices the rectangle stays emptied.
  SetMinX(TRectangle::kEmpty);
  SetMinY(TRectangle::kEmpty);
  SetMaxX(-TRectangle::kEmpty);
  SetMaxY(-TRectangle::kEmpty);
  const int n = GetCoordsCount();
  for (int i = 0; i < n; ++i) GetRect()->UpdateByCoordinate(GetCoordElement(i));
}

void TPolyElement::GiveLabelProps(double& x, double& y, double& angle) {
  GivePointPropsForLength(GetLength() / 2, x, y, angle);
}

void TPolyElement::GivePointPropsForLength(double l, double& x, double& y, double& angle) {
  x = y = angle = 0;
  const PolyVertices v(*this);
  const int n = v.Count();
  if (GetLength() < l) {
    if (n > 0) {
      const TDoubleCoord last = v.Vertex(n - 1);
      x = last.X;
      y = last.Y;
    }
    return;
  }
  if (n == 0) return;
  // A single vertex has length 0, so only l <= 0 arrives here; a greater l was answered above. The
  // angle stays 0 either way, as there is no segment to take it from.
  if (n == 1) {
    const TDoubleCoord only = v.Vertex(0);
    x = only.X;
    y = only.Y;
    return;
  }
  // s is the length of the segments already passed. For (0,0), (3,0), (3,4) and l = 3.5, the first
  // segment ends at 3 and is passed; the second reaches 7, so the point lies 0.5 along it, at
  // (3,0.5).
  double s = 0;
  for (int i = 1; i < n; ++i) {
    const TDoubleCoord p = v.Vertex(i - 1), q = v.Vertex(i);
    const double d = Distance(p.X, p.Y, q.X, q.Y);
    // At exactly the whole length no segment passes l: the last segment's end answers.
    if (s + d > l || i == n - 1) {
      // The comparison is strict, so an l that falls exactly on an inner vertex goes to the
      // segment starting there and takes its angle. It also passes over segments of zero length,
      // which have no direction, unless one is the last.
      if (s + d > l) {
        GiveAbscPointByLength(p.X, p.Y, q.X, q.Y, l - s, 0, x, y);
      } else {
        x = q.X;
        y = q.Y;
      }
      angle = ATan2M(q.X - p.X, q.Y - p.Y) + kPi / 2;
      return;
    }
    s += d;
  }
}

void TPolyElement::CalculateLabelProps() {
  double x, y, angle;
  GiveLabelProps(x, y, angle);
  SetAbsRefX(x);
  SetAbsRefY(y);
  Angle = angle;
}

void TPolyElement::DescribeProperties(PropertyBuilder<TPolyElement>& b) {
  // These values are worked out from the vertices at each read, hence no setter and no storing.
  b.Integer("CoordsCount", &TPolyElement::GetCoordsCount, nullptr).StoredNever();
  b.Float("Length", &TPolyElement::GetLength, nullptr).StoredNever();
  b.Float("LastLength", &TPolyElement::GetLastLength, nullptr).StoredNever();
  b.Float("Area", &TPolyElement::GetArea, nullptr).StoredNever();
}

// ---- TPolyLineElement ----

bool TPolyLineElement::IsHitByXY(double x, double y, double tolerance) {
  // The vertices need a test of their own: beyond an end or around the outside of a corner, the
  // perpendicular has no foot on a segment. For (0,0) to (10,0) with tolerance 2, the point (-1,0)
  // is hit through the vertex and (5,1) through the segment. It also lets a line of one vertex be
  // hit.
  const PolyVertices v(*this);
  const int n = v.Count();
  for (int i = 0; i < n; ++i) {
    const TDoubleCoord p = v.Vertex(i);
    if (InTolerance(x, y, p.X, p.Y, tolerance)) return true;
  }
  for (int i = 1; i < n; ++i) {
    const TDoubleCoord a = v.Vertex(i - 1), b = v.Vertex(i);
    bool on_segment;
    double fx, fy, dist;
    DejVztahyBod_Usecka(x, y, a.X, a.Y, b.X, b.Y, on_segment, fx, fy, dist);
    if (on_segment && dist < tolerance) return true;
  }
  return false;
}

bool TPolyLineElement::IsOverRegionEx(double x1, double y1, double x2, double y2) {
  // Only boxes are compared, so the answer can be true for a region the line misses: the segment
  // (0,0) to (10,10) counts as over the region (8,1) to (9,2).
  const PolyVertices v(*this);
  const int n = v.Count();
  for (int i = 1; i < n; ++i) {
    const TDoubleCoord a = v.Vertex(i - 1), b = v.Vertex(i);
    if (RectanglesOverlay(a.X, a.Y, b.X, b.Y, x1, y1, x2, y2, 0)) return true;
  }
  return false;
}

double TPolyLineElement::GetAreaFromBegin(bool forward) {
  // Reading the same ring backwards keeps the magnitude and turns the sign.
  return GuardedArea([&] { return SignedRingArea(PolyVertices(*this, forward)); });
}

// ---- holes ----

void THolesEntity::DescribeProperties(PropertyBuilder<THolesEntity>& b) {
  b.Element<TAreaElement>("OwnerArea", &THolesEntity::GetOwnerArea, nullptr).StoredNever();
}

// ---- TAreaElement ----

namespace {
// A holes entity the area no longer refers to goes unless another owner keeps it.
void LetHolesGo(TRectEntity* holes) {
  // The Destroying test keeps an entity that is already going from being freed a second time.
  if (holes && holes->NoOwners() && !holes->Destroying()) holes->Free();
}
}  // namespace

void TAreaElement::BeforeDestruction() {
  // The field is emptied before the entity is freed, so that nothing run by Free can reach it
  // through GetHoles.
  TRectEntity* holes = holes_.Get();
  holes_ = nullptr;
  LetHolesGo(holes);
  TPolyElement::BeforeDestruction();
}

double TAreaElement::GetWholeArea() {
  // An empty ring is thus 0 and not an error. A multi area also gets 0 here, since its first child
  // is an area and not a vertex.
  if (!GetCoordElement(0)) return 0;
  const double area = GuardedArea([this] { return SignedRingArea(PolyVertices(*this)); });
  // A failed sum leaves the last good value in SavedArea.
  if (!std::isnan(area)) SavedArea = area;
  return area;
}

double TAreaElement::GetArea() {
  const double whole = GetWholeArea();
  double holes = 0;
  if (TRectEntity* entity = GetHoles())
    for (int i = 0; i < entity->ElementsCount(); ++i)
      if (auto* hole = ElementAs<TAreaElement>(entity->Get(i)))
        holes += std::fabs(hole->GetWholeArea());
  // Holes of 10 and -5 take off 15: a ring of 100 gives 85, one of -100 gives -85. Each hole
  // counts with its whole area, so holes inside it are not added back.
  return whole < 0 ? whole + holes : whole - holes;
}

void TAreaElement::SetHoles(TRectEntity* e) {
  TRectEntity* old = holes_.Get();
  // Going on with the same entity could free at the end the very one the area still refers to.
  if (e == old) return;
  // The new entity is in place before the old one is let go. Null just detaches the holes. Unlike
  // AddHole, this does not set IsHole on the areas inside e.
  holes_ = e;
  CountCoordinateChange();
  if (auto* holes = ElementAs<THolesEntity>(e)) holes->SetOwnerArea(this);
  LetHolesGo(old);
}

void TAreaElement::AddHole(TAreaElement* h) {
  if (!h) return;
  if (!GetHoles()) {
    auto* holes = New<THolesEntity>();
    // GetHoleOwnerArea finds its way from a hole back to this area through this reference.
    holes->SetOwnerArea(this);
    holes_ = holes;
    CountCoordinateChange();
  }
  GetHoles()->AddAndUpdateRect(h);
  h->IsHole = true;
}

TPolyElement* TAreaElement::GetHoleOwnerArea() {
  if (!IsHole) return nullptr;
  // A hole can have other owners besides the holes entity, so they are searched for the first one
  // of that class.
  for (int i = 0; i < GetOwnersCount(); ++i)
    if (auto* holes = ElementAs<THolesEntity>(GetOwnerEntity(i))) return holes->GetOwnerArea();
  return nullptr;
}

bool TAreaElement::XYIsInsideNoHoles(double x, double y) {
  // A ring of point objects is read in one pass, their loads side by side, and walked as an
  // array; any other child leaves it to the vertex list, which reports it.
  constexpr size_t kRead = 64;
  const std::vector<TElement*>& items = List().Items();
  // The ring must fit the fixed array, and the count must match the children, which rules out a
  // class whose vertices are not its children.
  if (items.size() <= kRead && static_cast<size_t>(GetCoordsCount()) == items.size()) {
    for (TElement* item : items) __builtin_prefetch(item);
    std::array<TDoubleCoord, kRead> ring;
    size_t n = 0;
    for (TElement* item : items) {
      const auto* c = ElementAs<T2DCoordinate>(item);
      if (!c) break;
      ring[n++] = CoordOf(*c);
    }
    // n falls short when the loop broke off: another kind of child in third place leaves n = 2,
    // and the test below runs on the full list.
    if (n == items.size()) return InsideTest(ArrayRing(std::span(ring.data(), n)), x, y);
  }
  return InsideTest(PolyVertices(*this), x, y);
}

TAreaElement* TAreaElement::GetHoleByXY(double x, double y) {
  TRectEntity* entity = GetHoles();
  if (!entity) return nullptr;
  for (int i = 0; i < entity->ElementsCount(); ++i) {
    auto* hole = ElementAs<TAreaElement>(entity->Get(i));
    // The rectangle is the cheap test and spares the walk round most distant holes. The hole's own
    // holes are not looked at, so a point in one of them still counts as in this hole.
    if (hole && hole->PointIsInside(x, y) && hole->XYIsInsideNoHoles(x, y)) return hole;
  }
  return nullptr;
}

bool TAreaElement::XYIsInside(double x, double y) {
  // The ring comes first, so the holes are searched only for a point within it.
  return XYIsInsideNoHoles(x, y) && !GetHoleByXY(x, y);
}

bool TAreaElement::IsHitByXY(double x, double y, double t) {
  // The tolerance narrows the hit area: in a rectangle from 0 to 10, the point (1,5) with t = 2
  // needs x from -1 to 3 and is no hit, even inside the ring.
  return RegionIsInside(x - t, y - t, x + t, y + t) && XYIsInside(x, y);
}

void TAreaElement::ResetIDs() {
  TPolyElement::ResetIDs();
  if (TRectEntity* holes = GetHoles()) {
    // The holes entity is not a child, so it is reset explicitly, and -2 is written afterwards
    // because the reset would otherwise replace it.
    holes->ResetIDs();
    holes->ID = -2;
  }
}

void TAreaElement::DescribeProperties(PropertyBuilder<TAreaElement>& b) {
  using A = TAreaElement;
  b.Element<TRectEntity>("Holes", &A::GetHoles, &A::SetHoles);
  b.Boolean("IsHole", &A::IsHole, &A::IsHole);
  b.Element<TPolyElement>("HoleOwnerArea", &A::GetHoleOwnerArea, nullptr).StoredNever();
  b.Float("WholeArea", &A::GetWholeArea, nullptr).StoredNever();
  b.Float(
       "SavedArea", [](A& a) { return a.SavedArea; }, nullptr)
      .StoredNever();
  b.Boolean("SameFAI", &A::GetSameFAI, nullptr).StoredNever();
  // The getter is virtual while the setter writes the field, so a derived class can answer with a
  // computed value.
  b.Float("FixedArea", &A::GetFixedArea, &A::FixedArea);
  b.Integer<uint8_t>("FixedAreaIndex", &A::GetFixedAreaIndex, &A::FixedAreaIndex);
}

// ---- TMultiAreaElement ----

TAreaElement* TMultiAreaElement::GetAreaElement(int i) {
  if (i < 0 || i >= ElementsCount()) return nullptr;
  return ElementAs<TAreaElement>(Get(i));
}

double TMultiAreaElement::GetLength() {
  double sum = 0;
  for (int i = 0; i < ElementsCount(); ++i)
    if (auto* part = ElementAs<TPolyElement>(Get(i))) sum += part->GetLength();
  return sum;
}

double TMultiAreaElement::GetLastLength() {
  for (int i = ElementsCount() - 1; i >= 0; --i)
    if (auto* part = ElementAs<TPolyElement>(Get(i))) return part->GetLastLength();
  return 0;
}

double TMultiAreaElement::GetArea() {
  double sum = 0;
  bool all_negative = true;
  for (int i = 0; i < ElementsCount(); ++i) {
    if (TAreaElement* part = GetAreaElement(i)) {
      const double area = part->GetArea();
      sum += std::fabs(area);
      all_negative = all_negative && area < 0;
    }
  }
  // Parts of 30 and -20 give 50, parts of -30 and -20 give -50. A part of area 0 already makes the
  // result positive. The test of sum keeps a shape without parts at plain 0.
  return all_negative && sum > 0 ? -sum : sum;
}

double TMultiAreaElement::GetFixedArea() {
  double sum = 0;
  for (int i = 0; i < ElementsCount(); ++i)
    if (TAreaElement* part = GetAreaElement(i)) sum += part->GetFixedArea();
  return sum;
}

uint8_t TMultiAreaElement::GetFixedAreaIndex() {
  if (ElementsCount() == 0) return 0;
  // The first child speaks for all; GetSameFAI tells whether the other parts agree. Indices 2, 2,
  // 3 give 2 here and false there.
  TAreaElement* first = GetAreaElement(0);
  return first ? first->GetFixedAreaIndex() : 0;
}

bool TMultiAreaElement::GetSameFAI() {
  const uint8_t index = GetFixedAreaIndex();
  for (int i = 0; i < ElementsCount(); ++i)
    if (TAreaElement* part = GetAreaElement(i); part && part->GetFixedAreaIndex() != index)
      return false;
  return true;
}

void TMultiAreaElement::DescribeProperties(PropertyBuilder<TMultiAreaElement>& b) {
  using A = TMultiAreaElement;
  b.Override().Float("FixedArea", &A::GetFixedArea, &A::FixedArea).StoredNever();
  b.Override()
      .Integer<uint8_t>("FixedAreaIndex", &A::GetFixedAreaIndex, &A::FixedAreaIndex)
      .StoredNever();
}

bool TMultiAreaElement::XYIsInsideNoHoles(double x, double y) {
  // Parts are asked with their holes, despite the method's name: a point in a hole of one part
  // counts only if another part contains it.
  for (int i = 0; i < ElementsCount(); ++i)
    if (TAreaElement* part = GetAreaElement(i); part && part->XYIsInside(x, y)) return true;
  return false;
}

TGeometry* TMultiAreaElement::GetSimpleGeometryByXY(double x, double y, double tolerance) {
  // The first part in list order that answers wins, and a nested multi area passes the question on
  // to its own parts.
  for (int i = 0; i < ElementsCount(); ++i)
    if (auto* part = ElementAs<TGeometry>(Get(i)))
      if (TGeometry* hit = part->GetSimpleGeometryByXY(x, y, tolerance)) return hit;
  return nullptr;
}

bool TMultiAreaElement::IsHitByXY(double x, double y, double t) {
  // Passing the outer rectangle is not enough: a part that is an area repeats the check against
  // its own rectangle.
  if (!RegionIsInside(x - t, y - t, x + t, y + t)) return false;
  for (int i = 0; i < ElementsCount(); ++i)
    if (auto* part = ElementAs<TGeometry>(Get(i)); part && part->IsHitByXY(x, y, t)) return true;
  return false;
}

}  // namespace ulmar
