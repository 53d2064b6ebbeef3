/*
 * Draws the members of an area collection with one renderer and enters the renderers for lines,
 * points and texts into a script. The area renderer accepts the collection as well as single area
 * holders: the base class prepares the collection, QGoInside then opens it, and a member has to
 * pass the test of size and view before it is drawn with its own colour and symbol codes.
 */
#include "exchange/sister/interprets/layer_interprets.h"

#include "exchange/sister/fenra_elements.h"
#include "exchange/sister/interprets/fenra_interprets.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "render/geometry_interprets/drawing_helpers.h"
#include "render/scripts/interpret_script.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TLayerAreaInterpret, "fenra_interprets")

namespace {

// An element that holds an area, none otherwise.
TGeometryElement* AreaHolder(TElement* e) {
  auto* holder = ElementAs<TGeometryElement>(e);
  return holder && ElementAs<TAreaElement>(holder->GetGeometry()) ? holder : nullptr;
}

}  // namespace

int32_t TLayerAreaInterpret::Get_Color(TElement* e) {
  if (auto* area = ElementAs<TFenraAreaElement>(e)) return area->Barva;
  return TGeometryAreaElementInterpret::Get_Color(e);
}

int32_t TLayerAreaInterpret::Get_Symbol(TElement* e) {
  if (auto* area = ElementAs<TFenraAreaElement>(e)) return area->Znacka;
  return TGeometryAreaElementInterpret::Get_Symbol(e);
}

bool TLayerAreaInterpret::IsItsClass(TElement* e) {
  return ElementAs<TAreaCollection>(e) || AreaHolder(e);
}

bool TLayerAreaInterpret::QProcessBefore(TElement* e) {
  // The collection's settings are taken by the area renderer.
  if (ElementAs<TAreaCollection>(e)) return TGeometryAreaElementInterpret::QProcessBefore(e);
  // The length test comes before the view test, so a geometry shorter than 3 pixels on the current
  // device is dropped first. An exception from either test skips this one element and does not
  // reach the caller.
  try {
    TGeometryElement* holder = AreaHolder(e);
    return holder && holder->GetGeometry()->GetMaxLength() >= Pixels(GetDevice(), 3) && InView(e);
  } catch (...) {
    return false;
  }
}

// Returns false for an area holder, so its geometry is not visited as an element of its own.
bool TLayerAreaInterpret::QGoInside(TElement* e) {
  return ElementAs<TAreaCollection>(e) != nullptr;
}

void AddLayerInterprets(TInterpretScript* script) {
  auto shared = [&](TInterpret* r, std::initializer_list<const ClassInfo*> classes) {
    for (const ClassInfo* c : classes) script->SetNewClassAndInterpret(c, r);
  };
  // The row names the collection's class alone, although the renderer accepts area holders too; a
  // holder outside such a collection gets no row here.
  shared(New<TLayerAreaInterpret>(), {TAreaCollection::StaticClass()});
  shared(New<TInterpretFenLinii>(),
         {TPolyLineCollection::StaticClass(), TFenraLineElement::StaticClass()});
  shared(New<TInterpretFenBodu>(),
         {TPointCollection::StaticClass(), TFenraPointElement::StaticClass()});
  shared(New<TInterpretFenTextu>(),
         {TTextCollection::StaticClass(), TFenraTextElement::StaticClass()});
}

}  // namespace ulmar
