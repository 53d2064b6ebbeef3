/*
 * Finds the forest unit of a given class under a point by walking the unit tree depth first, and
 * keeps the one selector that callers share. An installed selector takes over from the built-in
 * one until it is removed.
 */
#include "domain/forest/forest_unit_selector.h"

#include "domain/forest/forest_model.h"
#include "geometry/shapes/poly_elements.h"

namespace ulmar {

namespace {

std::unique_ptr<ForestUnitSelector>& Installed() {
  static std::unique_ptr<ForestUnitSelector> selector;
  return selector;
}

bool Holds(Tgis_ForestUnit* unit, double x, double y) {
  auto* area = dynamic_cast<TAreaElement*>(unit->GetGeometry());
  if (!area) return false;
  // The cheap rectangle test, edges included, spares most units the exact one.
  if (x < area->GetMinX() || x > area->GetMaxX() || y < area->GetMinY() || y > area->GetMaxY())
    return false;
  return area->XYIsInside(x, y);
}

// In tree order over the units and their item collections only, never into shapes; the
// depth is that of the forest tree.
Tgis_ForestUnit* Search(TEntity* entity, const ClassInfo* frame, double x, double y) {
  for (int i = 0; i < entity->ElementsCount(); ++i) {
    TElement* child = entity->Get(i);
    Tgis_ForestUnit* found = nullptr;
    if (auto* items = dynamic_cast<Tgis_ForestModelCollection*>(child)) {
      found = Search(items, frame, x, y);
    } else if (auto* unit = dynamic_cast<Tgis_ForestUnit*>(child)) {
      // A unit is tested before its items. When it does not match, its items are searched whatever
      // its own area is, so a parent without a geometry does not hide them.
      if (unit->InheritsFrom(frame) && Holds(unit, x, y)) return unit;
      if (dynamic_cast<Tgis_ItemsForestUnit*>(unit)) found = Search(unit, frame, x, y);
    }
    if (found) return found;
  }
  return nullptr;
}

}  // namespace

Tgis_ForestUnit* LeastForestUnitSelector::Select(Tgis_ForestModel* model, const ClassInfo* frame,
                                                 double x, double y) {
  return model && frame ? Search(model, frame, x, y) : nullptr;
}

ForestUnitSelector& CurrentForestUnitSelector() {
  static LeastForestUnitSelector least;
  return Installed() ? *Installed() : least;
}

void InstallForestUnitSelector(std::unique_ptr<ForestUnitSelector> selector) {
  // Destroys the selector installed before, so a reference obtained earlier from
  // CurrentForestUnitSelector must not be kept across this call.
  Installed() = std::move(selector);
}

}  // namespace ulmar
