#pragma once
// The fixture of the geometry-element tests and small builders of shapes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "geometry/geometry_classes.h"
#include "geometry/plane/double_coord.h"
#include "geometry/shapes/poly_elements.h"
#include "support/package_test.h"

namespace ulmar::test {

// Every test ends with exactly the elements it began with, and sees the boxes it caused.
using GeometryTest = PackageTest<RegisterGeometryClasses>;

// A shape of class T with the vertices given, its rectangle recalculated.
template <class T>
T* MakePoly(const std::vector<TDoubleCoord>& vertices) {
  T* poly = New<T>();
  for (const TDoubleCoord& v : vertices) poly->AddXY(v.X, v.Y);
  poly->RecalculateRect();
  return poly;
}

}  // namespace ulmar::test
