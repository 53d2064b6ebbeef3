/*
 * Draws bare geometries on a device with fixed pens and brushes. QProcessBefore filters the
 * elements, and Process then resolves the shape, splits a multi shape into its parts and issues
 * the device calls. Areas made of lines are first turned into a temporary plain area that lives as
 * long as the drawing. The filled and the outline renderer share the splitting and differ in the
 * virtual DrawArea. The highlight draws with XOR pens, and its mark sizes come from Reset, so that
 * has to run again when the scale changes.
 */
#include "render/geometry_interprets/geometry_interprets.h"

#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/geometry.h"
#include "geometry/shapes/line_chain.h"
#include "geometry/shapes/poly_elements.h"
#include "platform/application/user_service.h"
#include "render/geometry_interprets/drawing_helpers.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TPolyLineElementInterpret, "GeometryInterprets")
ULMAR_DEFINE_CLASS(TAreaElementInterpret, "GeometryInterprets")
ULMAR_DEFINE_CLASS(TAreaAsLineInterpret, "GeometryInterprets")
ULMAR_DEFINE_CLASS(TSelectedGeometryInterpret, "GeometryInterprets")

namespace {

// A temporary plain area for an area made of lines, freed by the caller.
ElementPtr<TAreaElement> PlainArea(TAreaElement* area, TAreaElement*& drawn) {
  // The caller draws `drawn` and must hold the returned pointer meanwhile: for an area of lines
  // `drawn` points at what it owns, otherwise it is null and `drawn` is the area passed in.
  drawn = area;
  if (auto* lines = dynamic_cast<TPolyLineAreaElement*>(area)) {
    ElementPtr<TAreaElement> made(lines->CreateAreaElement());
    drawn = made.get();
    return made;
  }
  return ElementPtr<TAreaElement>(nullptr);
}

// The exact class is compared, so an element of a class derived from TMultiAreaElement is treated
// as one area and not split.
bool ExactlyMulti(TElement* e) { return e->ClassType() == TMultiAreaElement::StaticClass(); }

// The lines a polyline is drawn as: a multi-polyline's lines apart and each whole (a
// shapefile's parts need not meet; the chained vertex view would join them), any other
// polyline itself.
std::vector<TPolyLineElement*> DrawnLines(TPolyLineElement* line) {
  auto* multi = dynamic_cast<TMultiPolyLineElement*>(line);
  if (!multi) return {line};
  std::vector<TPolyLineElement*> lines;
  for (int i = 0; i < multi->ElementsCount(); ++i)
    if (auto* part = dynamic_cast<TPolyLineElement*>(multi->Get(i))) lines.push_back(part);
  // Empty for a multi-polyline without polyline parts; the callers' loops then draw nothing.
  return lines;
}

}  // namespace

// ---- polylines ----

void TPolyLineElementInterpret::DescribeProperties(PropertyBuilder<TPolyLineElementInterpret>& b) {
  b.Integer("Color", &TPolyLineElementInterpret::Color, &TPolyLineElementInterpret::Color);
  b.Boolean("LinePoints", &TPolyLineElementInterpret::LinePoints,
            &TPolyLineElementInterpret::LinePoints);
}

bool TPolyLineElementInterpret::IsItsClass(TElement* e) { return e && e->Is<TPolyLineElement>(); }

bool TPolyLineElementInterpret::QProcessBefore(TElement* e) {
  try {
    // The order matters: InView and Drawable are asked only about a polyline. An exception in
    // these tests counts as "do not draw".
    return IsItsClass(e) && InView(e) && Drawable(e, e);
  } catch (...) {
    return false;
  }
}

void TPolyLineElementInterpret::Process(TElement* e) {
  // The cast is unchecked and relies on the element having passed IsItsClass.
  auto* line = static_cast<TPolyLineElement*>(e);
  TDevice* d = GetDevice();
  if (!d) return;
  Pen(d, Color, 1);
  const std::vector<TPolyLineElement*> lines = DrawnLines(line);
  for (TPolyLineElement* part : lines) {
    const int n = part->GetCoordsCount();
    // A part without points has no point 0 to move to.
    if (n == 0) continue;
    d->MoveTo(part->GetX(0), part->GetY(0));
    for (int i = 1; i < n; ++i) d->LineTo(part->GetX(i), part->GetY(i));
  }
  if (!LinePoints) return;
  Pen(d, clRed, 1);
  Brush(d, clWhite, bsClear);
  // Half sizes in model units, so that the markers keep their pixel size at every scale: 3 pixels
  // for a vertex and 1.5 * 3 = 4.5 for the first one of each part, which shows where the line
  // starts.
  const double h = Pixels(d, 3);
  for (TPolyLineElement* part : lines) {
    for (int i = 0; i < part->GetCoordsCount(); ++i) {
      const double r = i == 0 ? 1.5 * h : h;
      const double x = part->GetX(i), y = part->GetY(i);
      d->Rectangle(x - r, y - r, x + r, y + r);
    }
  }
}

// ---- areas ----

void TAreaElementInterpret::DescribeProperties(PropertyBuilder<TAreaElementInterpret>& b) {
  b.Integer("Color", &TAreaElementInterpret::Color, &TAreaElementInterpret::Color);
  b.Integer("MultiColor", &TAreaElementInterpret::MultiColor, &TAreaElementInterpret::MultiColor);
}

bool TAreaElementInterpret::IsItsClass(TElement* e) { return e && e->Is<TAreaElement>(); }

bool TAreaElementInterpret::QProcessBefore(TElement* e) {
  try {
    if (!IsItsClass(e)) return false;
    auto* area = static_cast<TAreaElement*>(e);
    // Areas shorter than 3 pixels at the current scale are left out. Without a projection Pixels
    // gives 0, so the threshold is 0 too.
    return area->GetMaxLength() >= Pixels(GetDevice(), 3) && InView(e) && Drawable(e, e);
  } catch (...) {
    return false;
  }
}

void TAreaElementInterpret::DrawParts(TAreaElement* area) {
  // Each part goes through DrawArea on its own, so a failure in one part does not keep the next
  // from being drawn, and each part gets its own cross in the filled form.
  if (!ExactlyMulti(area)) {
    DrawArea(area);
    return;
  }
  for (int i = 0; i < area->ElementsCount(); ++i)
    if (auto* part = dynamic_cast<TAreaElement*>(area->Get(i))) DrawArea(part);
}

void TAreaElementInterpret::Process(TElement* e) {
  TDevice* d = GetDevice();
  if (!d) return;
  auto* area = static_cast<TAreaElement*>(e);
  // The colour is chosen once for the whole element; DrawArea later touches only the brush style,
  // so the parts of a multi area are all filled with MultiColor.
  Brush(d, ExactlyMulti(area) ? MultiColor : Color, bsSolid);
  DrawParts(area);
}

void TAreaElementInterpret::DrawArea(TAreaElement* area) {
  TDevice* d = GetDevice();
  try {
    // The centre of the cross is read from the area itself, not from the temporary made below.
    const double x = area->GetRefX(), y = area->GetRefY();
    TAreaElement* drawn = nullptr;
    ElementPtr<TAreaElement> temporary = PlainArea(area, drawn);
    if (TBrush* brush = d->GetBrush()) brush->Style = bsSolid;
    // Set for every part, because the cross of the part before leaves a red pen.
    Pen(d, clBlack, 1);
    d->PolyPolygon(drawn);
    // The cross keeps 5 model units whatever the scale.
    Pen(d, clRed, 1);
    d->MoveTo(x - 5, y);
    d->LineTo(x + 5, y);
    d->MoveTo(x, y - 5);
    d->LineTo(x, y + 5);
  } catch (...) {
    MessageBeep();
  }
}

void TAreaAsLineInterpret::Process(TElement* e) {
  // No brush is set here, since this class's DrawArea sets a clear one; MultiColor plays no part,
  // and multi areas are outlined in Color as well.
  if (GetDevice()) DrawParts(static_cast<TAreaElement*>(e));
}

void TAreaAsLineInterpret::DrawArea(TAreaElement* area) {
  TDevice* d = GetDevice();
  try {
    TAreaElement* drawn = nullptr;
    ElementPtr<TAreaElement> temporary = PlainArea(area, drawn);
    Brush(d, clWhite, bsClear);
    Pen(d, Color, 1);
    d->PolyPolygon(drawn);
  } catch (...) {
    MessageBeep();
  }
}

// ---- the selection highlight ----

void TSelectedGeometryInterpret::DescribeProperties(
    PropertyBuilder<TSelectedGeometryInterpret>& b) {
  b.Integer("Color", &TSelectedGeometryInterpret::Color, &TSelectedGeometryInterpret::Color);
}

namespace {

// An element that carries a geometry stands for that geometry, and gives null when it reports
// none. Other elements are returned as they are, null included.
TElement* ShapeOf(TElement* e) {
  if (auto* g = dynamic_cast<TGeometryElement*>(e))
    return g->GetNoGeometry() ? nullptr : g->GetGeometry();
  return e;
}

}  // namespace

bool TSelectedGeometryInterpret::IsItsClass(TElement* e) { return e && e->Is<TGeometry>(); }

bool TSelectedGeometryInterpret::QProcessBefore(TElement* e) {
  // The test is made on the unwrapped shape, so an element carrying a geometry passes although
  // IsItsClass looks only at the element itself. Neither visibility nor size is tested here.
  TElement* g = ShapeOf(e);
  return g && (g->Is<TPolyLineElement>() || g->Is<TAreaElement>() || g->Is<TPointElement>() ||
               g->Is<TTextElement>());
}

bool TSelectedGeometryInterpret::QGoInside(TElement* e) {
  // An element with a geometry is highlighted through it, so the walk stops there. Other entities
  // are entered, except polylines and areas, whose parts Process draws itself.
  if (auto* g = dynamic_cast<TGeometryElement*>(e); g && !g->GetNoGeometry()) return false;
  return dynamic_cast<TEntity*>(e) && !e->Is<TPolyLineElement>() && !e->Is<TAreaElement>();
}

void TSelectedGeometryInterpret::Reset(TDevice* device) {
  TRectInterpret::Reset(device);
  // Model lengths of 4 and 6 pixels at the scale of this moment; they are not recomputed while
  // drawing.
  SetSmallR(Pixels(GetDevice(), 4));
  SetBigR(Pixels(GetDevice(), 6));
}

void TSelectedGeometryInterpret::DrawRect(double x, double y, double r) {
  TDevice* d = GetDevice();
  if (TPen* pen = d->GetPen()) {
    // Only style and width change, so the caller's colour and XOR mode stay. The pen is not put
    // back afterwards.
    pen->Style = psSolid;
    pen->Width = 1;
  }
  d->MoveTo(x + r, y + r);
  d->LineTo(x - r, y + r);
  d->LineTo(x - r, y - r);
  d->LineTo(x + r, y - r);
  d->LineTo(x + r, y + r);
  // Back to the centre, because the polyline loop goes on with LineTo from this vertex.
  d->MoveTo(x, y);
}

void TSelectedGeometryInterpret::DrawPart(TAreaElement* area) {
  TDevice* d = GetDevice();
  TAreaElement* drawn = nullptr;
  ElementPtr<TAreaElement> temporary = PlainArea(area, drawn);
  Brush(d, Color, bsFDiagonal);
  // With an XOR pen, drawing the same outline a second time takes it off again.
  Pen(d, Color, 3, psSolid, pmXor);
  d->PolyPolygon(drawn);
}

void TSelectedGeometryInterpret::Process(TElement* e) {
  TDevice* d = GetDevice();
  if (!d) return;
  // 0 means unset: an XOR with 0 would leave the pixels unchanged. The silver is stored in the
  // field and kept for later elements.
  if (Color == 0) Color = clSilver;
  TElement* g = ShapeOf(e);
  if (!g) return;
  if (auto* polyline = dynamic_cast<TPolyLineElement*>(g)) {
    for (TPolyLineElement* line : DrawnLines(polyline)) {
      Pen(d, Color, 1, psSolid, pmXor);
      Brush(d, clWhite, bsSolid);
      // A line with fewer than two points gets no marks at all.
      if (line->GetCoordsCount() < 2) continue;
      DrawRect(line->GetX(0), line->GetY(0), BigR);
      d->MoveTo(line->GetX(0), line->GetY(0));
      // With a last index of 2 this gives, after the big square at point 0, a segment and a small
      // square at point 1, then the same at point 2.
      for (int i = 1; i <= line->GetLastIndex(); ++i) {
        // DrawRect has left the pen solid and 1 wide, so the dotted style has to be set again
        // before each segment.
        if (TPen* pen = d->GetPen()) {
          pen->Style = psDot;
          pen->Width = 3;
        } else {
          Pen(d, Color, 3, psDot, pmXor);
        }
        d->LineTo(line->GetX(i), line->GetY(i));
        DrawRect(line->GetX(i), line->GetY(i), SmallR);
      }
    }
  } else if (auto* area = dynamic_cast<TAreaElement*>(g)) {
    if (ExactlyMulti(area)) {
      for (int i = 0; i < area->ElementsCount(); ++i)
        if (auto* part = dynamic_cast<TAreaElement*>(area->Get(i))) DrawPart(part);
    } else {
      DrawPart(area);
    }
  } else if (auto* point = dynamic_cast<TPointElement*>(g)) {
    Pen(d, Color, 3, psSolid, pmXor);
    Brush(d, clWhite, bsSolid);
    // With BigR at 6 pixels the arms reach 12 pixels, ending on the sides of the outer square.
    const double x = point->GetRefX(), y = point->GetRefY(), r = 2 * BigR;
    d->MoveTo(x - r, y);
    d->LineTo(x + r, y);
    d->MoveTo(x, y - r);
    d->LineTo(x, y + r);
    DrawRect(x, y, BigR);
    DrawRect(x, y, 2 * BigR);
  } else if (auto* text = dynamic_cast<TTextElement*>(g)) {
    Pen(d, Color, 3, psSolid, pmXor);
    Brush(d, clWhite, bsSolid);
    const double x1 = text->GetMinX(), y1 = text->GetMinY(), x2 = text->GetMaxX(),
                 y2 = text->GetMaxY();
    // The frame along the text's extent is drawn before the corner squares, as DrawRect would thin
    // its pen from 3 to 1.
    d->MoveTo(x1, y1);
    d->LineTo(x2, y1);
    d->LineTo(x2, y2);
    d->LineTo(x1, y2);
    d->LineTo(x1, y1);
    DrawRect(x1, y1, SmallR);
    DrawRect(x2, y1, SmallR);
    DrawRect(x2, y2, SmallR);
    DrawRect(x1, y2, SmallR);
  }
}

}  // namespace ulmar
