/*
 * Gathers the shapes below an input that a search rectangle takes. DoIt settles the result
 * container first and then runs the base walk, which clears the visit marks and calls Process;
 * Process hands shapes to Examine, which adds and marks them. The weak result_ links the two steps
 * and must be set before the walk starts.
 */
#include "geometry/walkers/finders.h"

#include "geometry/shapes/poly_elements.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(THledacPloch, "walkers")
ULMAR_DEFINE_CLASS(THledacLinii, "walkers")
ULMAR_DEFINE_CLASS(THledacLiniiDleTridy, "walkers")

namespace {

// Output when it is an entity; else a new collection of class C, made Output and held by
// the finder.
template <class C>
TEntity* ResultContainer(TTool& finder) {
  // An Output that is not an entity gives null: the walk still counts and marks shapes, but
  // collects none.
  if (TElement* out = finder.GetOutput()) return ElementAs<TEntity>(out);
  C* made = New<C>();
  finder.AddElement(made);
  finder.SetOutput(made);
  return made;
}

// Examines a shape not yet visited: taken into the result when the search takes it, marked
// done either way.
void Examine(TGeometry* shape, const TSearchRect& search, TEntity* result) {
  if (shape->GetIsDone()) return;
  if (search.Takes(shape)) {
    if (auto* r = ElementAs<TRectEntity>(result)) {
      r->AddAndUpdateRect(shape);
    } else if (result) {
      result->AddElement(shape);
    }
  }
  // Refused shapes are marked too, so one reached through several parents is tested against the
  // rectangle once.
  shape->SetIsDone(true);
}

}  // namespace

bool TSearchRect::Takes(TRectEntity* e) const {
  // Only four zeros skip the region test; (0, 0, 10, 0) is tested like any other rectangle.
  return TakesAll() || e->IsOverRegion(X1, Y1, X2, Y2);
}

TEntity* FirstLineString(TElement* container) {
  auto* entity = ElementAs<TEntity>(container);
  if (!entity) return nullptr;
  return ElementAs<TEntity>(entity->FindElementClass(TPolyLineString::StaticClass()));
}

// ---- areas ----

void THledacPloch::DoIt() {
  if (!ElementAs<TEntity>(GetInput())) return;
  result_ = ResultContainer<TAreaString>(*this);
  TProchazecPlochGauge::DoIt();
}

void THledacPloch::Process(TElement* e) {
  auto* area = ElementAs<TAreaElement>(e);
  if (!area) return;
  if (area->IsHole && !IncludeHoles) return;
  // Counts meetings: an area reached twice adds 2 here, though it is examined once.
  ++Counter;
  Examine(area, Search, result_.Get());
}

void THledacPloch::DescribeProperties(PropertyBuilder<THledacPloch>& b) {
  b.Boolean("IncludeHoles", &THledacPloch::IncludeHoles, &THledacPloch::IncludeHoles);
}

// ---- lines ----

void THledacLinii::DoIt() {
  result_ = ResultContainer<TPolyLineString>(*this);
  TProchazecLiniiGauge::DoIt();
}

void THledacLinii::Process(TElement* e) {
  auto* line = ElementAs<TPolyLineElement>(e);
  if (!line) return;
  ++Counter;
  GaugeSet(Counter);
  Examine(line, Search, result_.Get());
}

void THledacLiniiDleTridy::DoIt() {
  result_ = ResultContainer<TPolyLineString>(*this);
  TProchazecLiniiDleTridy::DoIt();
}

void THledacLiniiDleTridy::Process(TElement* e) {
  TEntity* lines = FirstLineString(e);
  if (!lines) return;
  for (int i = 0; i < lines->ElementsCount(); ++i) {
    TGeometry* line = AsShape(lines->Get(i));
    // Tested before counting, unlike in THledacLinii, so a line held by two containers adds 1 to
    // Counter.
    if (!line || line->GetIsDone()) continue;
    ++Counter;
    GaugeSet(Counter);
    Examine(line, Search, result_.Get());
  }
}

}  // namespace ulmar
