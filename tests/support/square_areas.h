#pragma once
// Square area shapes for the tests of the tools that build models from areas.
#include "geometry/shapes/poly_elements.h"

namespace ulmar::test {

// The closed ring of the square at (x, y) with the side given, its rectangle computed.
inline TAreaElement* SquareRing(double x, double y, double side) {
  auto* area = New<TAreaElement>();
  area->AddXY(x, y);
  area->AddXY(x, y + side);
  area->AddXY(x + side, y + side);
  area->AddXY(x + side, y);
  area->AddXY(x, y);
  area->RecalculateRect();
  return area;
}

}  // namespace ulmar::test
