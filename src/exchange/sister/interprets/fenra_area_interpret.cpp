/*
 * Draws sister-format areas with their own colour and symbol codes, or with the renderer's when
 * those are switched on. Reset renews the hatch library, Process fills areas from it, and Close or
 * destruction frees it. An area collection is not drawn itself but lends its settings to the areas
 * inside it.
 */
#include "exchange/sister/fenra_elements.h"
#include "exchange/sister/interprets/fenra_interprets.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "platform/application/user_service.h"
#include "render/area_interprets/area_fill.h"
#include "render/geometry_interprets/drawing_helpers.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TInterpretFenPloch, "fenra_interprets")

void TInterpretFenPloch::BeforeDestruction() {
  FreeHatchLibrary(library_);
  TInterpretFenObject::BeforeDestruction();
}

bool TInterpretFenPloch::IsItsClass(TElement* e) {
  return ElementAs<TAreaCollection>(e) || ElementAs<TFenraAreaElement>(e);
}

bool TInterpretFenPloch::QProcessBefore(TElement* e) {
  if (auto* c = ElementAs<TAreaCollection>(e)) {
    TakeSettings(c);
    return false;
  }
  try {
    auto* area = ElementAs<TFenraAreaElement>(e);
    TGeometry* g = area ? area->GetGeometry() : nullptr;
    // Areas too small to show are skipped: with a pixel of 2 model units the limit is 6, so a
    // greatest length of 5 is not drawn.
    return g && g->GetMaxLength() >= Pixels(GetDevice(), 3) && InView(e);
  } catch (...) {
    // An area whose geometry or extent cannot be worked out is passed over, and the walk goes on.
    return false;
  }
}

bool TInterpretFenPloch::CanUniGoInside(TElement* e) {
  return ElementAs<TAreaCollection>(e) && InView(e);
}

void TInterpretFenPloch::Reset(TDevice* device) {
  TInterpretFenObject::Reset(device);
  RenewHatchLibrary(library_, GetDevice());
}

void TInterpretFenPloch::Close() {
  FreeHatchLibrary(library_);
  TInterpretFenObject::Close();
}

void TInterpretFenPloch::Process(TElement* e) {
  auto* area = ElementAs<TFenraAreaElement>(e);
  if (!area) {
    TInterpretFenObject::Process(e);
    return;
  }
  TDevice* d = GetDevice();
  if (!d) return;
  try {
    if (auto* g = ElementAs<TAreaElement>(area->GetGeometry()))
      FillArea(d, library_, g, {area->Barva, SymbolOf(area), UseColor, Color});
  } catch (...) {
    MessageBeep();
  }
}

}  // namespace ulmar
