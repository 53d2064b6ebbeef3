#pragma once
// Rectangular area shapes for the tests of the tools that build models from areas.
#include "geometry/shapes/poly_elements.h"

namespace ulmar::test {

// The closed ring of the rectangle (x1, y1)-(x2, y2), its rectangle computed.
inline TAreaElement* RectangleRing(double x1, double y1, double x2, double y2) {
  auto* area = New<TAreaElement>();
  area->AddXY(x1, y1);
  area->AddXY(x1, y2);
  area->AddXY(x2, y2);
  area->AddXY(x2, y1);
  area->AddXY(x1, y1);
  area->RecalculateRect();
  return area;
}

// The closed ring of the square at (x, y) with the side given.
inline TAreaElement* SquareRing(double x, double y, double side) {
  return RectangleRing(x, y, x + side, y + side);
}

}  // namespace ulmar::test
