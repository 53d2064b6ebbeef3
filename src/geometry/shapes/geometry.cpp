/*
 * Gives geometries their common hit tests and passes division messages on. IsHit and
 * GetSimpleGeometryByXY both rest on IsHitByXY, which measures from the reference point, while
 * text tests its rectangle instead. A division message goes from HandleMessage to
 * on_tm_DivideGeometry, which does nothing in TGeometry and collects the new piece in
 * TGeometryString.
 */
#include "geometry/shapes/geometry.h"

#include <cmath>

#include "geometry/plane/points.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TGeometry, "geometry")
ULMAR_DEFINE_CLASS(TGeometryString, "geometry")
ULMAR_DEFINE_CLASS(TPointString, "geometry")
ULMAR_DEFINE_CLASS(TTextString, "geometry")
ULMAR_DEFINE_CLASS(TPolyLineString, "geometry")
ULMAR_DEFINE_CLASS(TAreaString, "geometry")
ULMAR_DEFINE_CLASS(TPointElement, "geometry")
ULMAR_DEFINE_CLASS(TTextElement, "geometry")

void TGeometry::on_tm_DivideGeometry(TUlmarMessage*&, bool&) {}

TGeometry* TGeometry::GetSimpleGeometryByXY(double x, double y, double tolerance) {
  return IsHitByXY(x, y, tolerance) ? this : nullptr;
}

void TGeometry::HandleMessage(TUlmarMessage*& message, bool& handled) {
  TRectEntity::HandleMessage(message, handled);
  // The base class goes first because the test reads the handled flag as the base left it.
  if (IsUnhandledDivision(message, handled)) on_tm_DivideGeometry(message, handled);
}

bool TGeometry::IsHit(TCoordinate* c, double tolerance) {
  return c && IsHitByXY(c->GetX(), c->GetY(), tolerance);
}

bool TGeometry::IsHitByXY(double x, double y, double tolerance) {
  // The bound itself is outside: at distance 5 a tolerance of 5 misses and 5.1 hits, and a
  // tolerance of 0 hits nothing. The sign of the tolerance does not matter.
  return Distance(x, y, GetRefX(), GetRefY()) < std::fabs(tolerance);
}

bool TGeometry::IsIsolatedFrom(TGeometry* g) {
  if (!g) return true;
  for (int i = 0; i < ElementsCount(); ++i) {
    TElement* child = Get(i);
    // Children that are not geometries have no say, whoever owns them.
    if (ElementAs<TGeometry>(child) && child->IsMyOwner(g)) return false;
  }
  return true;
}

void TGeometry::DescribeProperties(PropertyBuilder<TGeometry>& b) {
  b.Boolean("IsDone", &TGeometry::GetIsDone, &TGeometry::SetIsDone).StoredNever();
  b.Float("Angle", &TGeometry::Angle, &TGeometry::Angle);
}

void TGeometryString::on_tm_DivideGeometry(TUlmarMessage*& message, bool&) {
  // A line it holds already (a retraced part announces the existing line) is not added twice.
  if (TElement* piece = message->Data.Get(); piece && IndexOf(piece) < 0) AddElement(piece);
}

void TPointElement::SetMinX(double v) {
  TGeometry::SetMinX(v);
  // A point has no extent, so its maximum must follow its minimum or the rectangle would gain a
  // width.
  SetMaxX(v);
}

void TPointElement::SetMinY(double v) {
  TGeometry::SetMinY(v);
  SetMaxY(v);
}

void TPointElement::DescribeProperties(PropertyBuilder<TPointElement>& b) {
  // Width and height follow from the rectangle, so a value set from outside is dropped.
  auto keep = [](TPointElement&, double) {};
  b.Override().Float("Width", &TRectEntity::GetWidth, keep).StoredIf(DerivedNotWritten);
  b.Override().Float("Height", &TRectEntity::GetHeight, keep).StoredIf(DerivedNotWritten);
}

bool TTextElement::IsHitByXY(double x, double y, double) { return PointIsInside(x, y); }

void TTextElement::DescribeProperties(PropertyBuilder<TTextElement>& b) {
  b.String("Text", &TTextElement::Text, &TTextElement::Text);
}

}  // namespace ulmar
