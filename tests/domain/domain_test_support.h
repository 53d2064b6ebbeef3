#pragma once
// The fixture of the forest and cadastre tests and a builder of square areas.
#include <gtest/gtest.h>

#include "domain/domain_classes.h"
#include "geometry/geometry_classes.h"
#include "geometry/shapes/poly_elements.h"
#include "support/package_test.h"

namespace ulmar::test {

// Every test ends with exactly the elements it began with.
using DomainTest = PackageTest<RegisterGeometryClasses, RegisterDomainClasses>;

// A clockwise square area with its lower left corner at (x, y), with a fixed area and index.
inline TAreaElement* Square(double x, double y, double side, double fixedArea = 0,
                            uint8_t fixedIndex = 0) {
  auto* area = New<TAreaElement>();
  area->AddXY(x, y);
  area->AddXY(x, y + side);
  area->AddXY(x + side, y + side);
  area->AddXY(x + side, y);
  area->AddXY(x, y);
  area->RecalculateRect();
  area->FixedArea = fixedArea;
  area->FixedAreaIndex = fixedIndex;
  return area;
}

}  // namespace ulmar::test
