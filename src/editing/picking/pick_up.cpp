/*
 * Finds what lies at X, Y within Tolerance by walking the element tree. DoIt resets the results
 * and starts the inherited walk, in which QProcessBefore picks the candidates, Process tests them
 * for a hit, and QGoInside decides which containers are opened. The methods share Found: the first
 * hit sets it, and from then on the filters refuse and Process leaves the output alone. X, Y and
 * Tolerance have to be set before DoIt.
 */
#include "editing/picking/pick_up.h"

#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/geometry.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/class_registry.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TPickUpGeometry, "pick_up")
ULMAR_DEFINE_CLASS(TPickUpPointElement, "pick_up")
ULMAR_DEFINE_CLASS(TPickUpPolyLineElement, "pick_up")
ULMAR_DEFINE_CLASS(TPickUpAreaElement, "pick_up")
ULMAR_DEFINE_CLASS(TPickUpGeometryElement, "pick_up")

void TPickUpGeometry::DescribeProperties(PropertyBuilder<TPickUpGeometry>& b) {
  using T = TPickUpGeometry;
  b.Boolean("Found", &T::Found, &T::Found);
  b.Float("X", &T::X, &T::X);
  b.Float("Y", &T::Y, &T::Y);
  b.Float("Tolerance", &T::Tolerance, &T::Tolerance);
  b.Boolean("Multi", &T::Multi, &T::Multi);
  b.Element<TGeometry>("MultiElement", &T::GetMultiElement, &T::SetMultiElement);
}

void TPickUpGeometryElement::DescribeProperties(PropertyBuilder<TPickUpGeometryElement>& b) {
  using T = TPickUpGeometryElement;
  b.String("ElementClassName", &T::GetElementClassName, &T::SetElementClassName);
}

void TPickUpGeometry::DoIt() {
  // Has to be cleared before the walk: left true from an earlier hit, it would make QPassBy skip
  // everything.
  Found = false;
  Multi = false;
  multi_element_ = nullptr;
  // Callers that read Output without Found must not take an element of an earlier walk.
  SetOutput(nullptr);
  inherited::DoIt();
}

// Serves the point and line walks, which only narrow the candidates; the area and geometry element
// walks replace it.
void TPickUpGeometry::Process(TElement* element) {
  auto* g = ElementAs<TGeometry>(element);
  if (Found || !g) return;
  Found = g->IsHitByXY(X, Y, Tolerance);
  if (Found) SetOutput(g);
}

namespace {

// A rectangle entity of none of the classes given.
template <class... Excluded>
bool ContainerBut(TElement* element) {
  // Containers of the excluded classes stay closed, so what is nested in them is not reached.
  return ElementAs<TRectEntity>(element) && !(element->Is<Excluded>() || ...);
}

}  // namespace

bool TPickUpPointElement::QProcessBefore(TElement* element) {
  return !Found && element->Is<TPointElement>();
}

bool TPickUpPointElement::QGoInside(TElement* element) {
  // Vertices inside lines and areas are not offered as points. Each of the three walks shuts out
  // the strings of the other two kinds but not those of its own.
  return !Found &&
         ContainerBut<TAreaString, TPolyLineString, TPolyLineElement, TAreaElement>(element);
}

bool TPickUpPolyLineElement::QProcessBefore(TElement* element) {
  return !Found && element->Is<TPolyLineElement>();
}

bool TPickUpPolyLineElement::QGoInside(TElement* element) {
  return !Found && ContainerBut<TPolyLineElement, TAreaElement, TAreaString, TPointString>(element);
}

bool TPickUpAreaElement::QProcessBefore(TElement* element) {
  return !Found && element->Is<TAreaElement>();
}

bool TPickUpAreaElement::QGoInside(TElement* element) {
  return !Found &&
         ContainerBut<TAreaElement, TPolyLineElement, TPolyLineString, TPointString>(element);
}

void TPickUpAreaElement::Process(TElement* element) {
  if (Found) return;
  // Tested before the plain area, and left by a return even when no part is hit, so a multi area
  // is not tested again as a whole below. With three parts and the point in the second, the loop
  // ends at i = 1 with that part as Output and the whole as MultiElement.
  if (auto* multi = ElementAs<TMultiAreaElement>(element)) {
    for (int i = 0; i < multi->ElementsCount(); ++i) {
      TAreaElement* part = multi->GetAreaElement(i);
      if (!part || !part->IsHitByXY(X, Y, Tolerance)) continue;
      Found = true;
      Multi = true;
      SetMultiElement(multi);
      SetOutput(part);
      return;
    }
    return;
  }
  if (auto* area = ElementAs<TAreaElement>(element); area && area->IsHitByXY(X, Y, Tolerance)) {
    Found = true;
    SetOutput(area);
  }
}

std::string TPickUpGeometryElement::GetElementClassName() const {
  return ElementClass ? std::string(ElementClass->Name()) : std::string();
}

void TPickUpGeometryElement::SetElementClassName(const std::string& name) {
  ElementClass = GetUlmarClass(name);
}

bool TPickUpGeometryElement::QProcessBefore(TElement* element) {
  if (Found) return false;
  // The class itself, not its descendants.
  if (ElementClass) return element->ClassType() == ElementClass;
  // Without a class, which is also the state after an unknown name, any geometry element is a
  // candidate.
  return element->Is<TGeometryElement>();
}

bool TPickUpGeometryElement::QGoInside(TElement* element) {
  // Geometries are not entered: the hit test is made on the element that holds them.
  return !Found && ElementAs<TEntity>(element) && !element->Is<TGeometry>();
}

void TPickUpGeometryElement::Process(TElement* element) {
  if (Found) return;
  // ElementClass may name a class that is no rectangle entity; such elements have no hit test here
  // and are passed over.
  auto* rect = ElementAs<TRectEntity>(element);
  if (!rect) return;
  if (auto* g = ElementAs<TGeometryElement>(element); g && g->GetNoGeometry()) return;
  if (!rect->IsHitByXY(X, Y, Tolerance)) return;
  Found = true;
  SetOutput(element);
}

}  // namespace ulmar
