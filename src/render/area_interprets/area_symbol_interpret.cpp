/*
 * Draws elements whose geometry is an area, in passes that run from Reset to Close. During the
 * walk QProcessBefore takes over the settings of an area collection and filters the elements by
 * class, size and view. Process then reads the element's codes and passes each area to DrawArea,
 * which applies the overrides and calls FillArea. The overrides are the public fields, which
 * settings_ is bound to and gives back when a collection is left.
 */
#include "render/area_interprets/area_symbol_interpret.h"

#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/line_chain.h"
#include "geometry/shapes/poly_elements.h"
#include "platform/application/user_service.h"
#include "render/area_interprets/area_fill.h"
#include "render/devices/device.h"
#include "render/geometry_interprets/drawing_helpers.h"
#include "render/hatches/hatch_symbols.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TGeometryAreaElementInterpret, "area_interprets")

namespace {

// The class must match exactly: a derived class does not count, and null gives false.
bool Exactly(TElement* e, const ClassInfo* cls) { return e && e->ClassType() == cls; }

}  // namespace

void TGeometryAreaElementInterpret::BeforeDestruction() {
  // Covers a renderer destroyed without Close; after Close the pointer is already null and nothing
  // is freed twice.
  FreeHatchLibrary(library_);
  TRectInterpret::BeforeDestruction();
}

const ClassInfo* TGeometryAreaElementInterpret::GetElementClass() {
  return TGeometryElement::StaticClass();
}

// The base class gives every element the same colour code and, below, the plain fill symbol;
// derived renderers override both.
int32_t TGeometryAreaElementInterpret::Get_Color(TElement*) { return 10; }

int32_t TGeometryAreaElementInterpret::Get_Symbol(TElement*) { return 1; }

bool TGeometryAreaElementInterpret::IsItsClass(TElement* e) {
  return Exactly(e, TAreaCollection::StaticClass()) || Exactly(e, GetElementClass());
}

bool TGeometryAreaElementInterpret::QProcessBefore(TElement* e) {
  try {
    if (Exactly(e, TAreaCollection::StaticClass())) {
      // The collection itself is not drawn, hence false, but its settings must be in place before
      // its contents are visited.
      settings_.Take(*static_cast<TAreaCollection*>(e));
      return false;
    }
    if (!Exactly(e, GetElementClass())) return false;
    TGeometry* g = static_cast<TGeometryElement*>(e)->GetGeometry();
    // The null test has to stay first, as the later terms use g. Geometry shorter than 3 pixels on
    // the device is skipped.
    return g && g->GetMaxLength() >= Pixels(GetDevice(), 3) && InView(e) && Drawable(e, g);
  } catch (...) {
    // An element that throws is skipped, and the walk goes on.
    return false;
  }
}

bool TGeometryAreaElementInterpret::QGoInside(TElement* e) {
  // Elements of the renderer's own class are drawn as a whole and not entered.
  return ElementAs<TEntity>(e) && !Exactly(e, GetElementClass());
}

bool TGeometryAreaElementInterpret::QProcessAfter(TElement* e) {
  // Only a collection this walk went into; one the universal walk enters is left there.
  if (QGoInside(e)) settings_.Leave(e);
  return false;
}

bool TGeometryAreaElementInterpret::CanUniGoInside(TElement* e) {
  return Exactly(e, TAreaCollection::StaticClass()) && InView(e);
}

void TGeometryAreaElementInterpret::Reset(TDevice* device) {
  settings_.StartPass();
  TRectInterpret::Reset(device);
  // Comes after the base Reset because it asks GetDevice() for the device.
  RenewHatchLibrary(library_, GetDevice());
}

void TGeometryAreaElementInterpret::Close() {
  FreeHatchLibrary(library_);
  TRectInterpret::Close();
}

void TGeometryAreaElementInterpret::ReadAllSymbols() {
  // Outside Reset and Close there is no library, and the call does nothing.
  if (library_) library_->PridejVsechnyZnacky();
}

void TGeometryAreaElementInterpret::Process(TElement* e) {
  if (!GetDevice()) return;
  const int32_t c = Get_Color(e), s = Get_Symbol(e);
  // The cast is unchecked, so e must be a geometry element, as QProcessBefore ensures. Geometry
  // that is not an area draws nothing.
  auto* g = ElementAs<TAreaElement>(static_cast<TGeometryElement*>(e)->GetGeometry());
  if (!g) return;
  if (Exactly(g, TMultiAreaElement::StaticClass())) {
    // The parts share the element's codes but are drawn one by one, so view test and failure
    // concern a single part.
    for (int i = 0; i < g->ElementsCount(); ++i)
      if (auto* part = ElementAs<TAreaElement>(g->Get(i))) DrawArea(part, c, s);
    return;
  }
  DrawArea(g, c, s);
}

void TGeometryAreaElementInterpret::DrawArea(TAreaElement* area, int32_t color_code,
                                             int32_t symbol) {
  try {
    if (!InView(area)) return;
    // An override replaces the element's own code: symbol 1 with UseSymbol and Symbol 1005 is
    // drawn as hatch 1005.
    FillArea(GetDevice(), library_, area,
             {color_code, UseSymbol ? Symbol : symbol, UseColor, Color});
  } catch (...) {
    // A failed area costs a beep; the remaining ones are still drawn.
    MessageBeep();
  }
}

void TGeometryAreaElementInterpret::DescribeProperties(
    PropertyBuilder<TGeometryAreaElementInterpret>& b) {
  using T = TGeometryAreaElementInterpret;
  b.Integer("Color", &T::Color, &T::Color);
  b.Boolean("UseColor", &T::UseColor, &T::UseColor);
  b.Integer("Symbol", &T::Symbol, &T::Symbol);
  b.Boolean("UseSymbol", &T::UseSymbol, &T::UseSymbol);
}

}  // namespace ulmar
