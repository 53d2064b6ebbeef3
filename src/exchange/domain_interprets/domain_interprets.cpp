/*
 * Supplies the area renderers of forest units and cadastral elements with the class they draw and
 * the codes they draw it with. Two base renderers read the colour and symbol from the element; the
 * concrete ones inherit that and replace only GetElementClass. The drawing itself is left to
 * TGeometryAreaElementInterpret.
 */
#include "exchange/domain_interprets/domain_interprets.h"

#include "exchange/domain_interprets/species_interpret.h"

#include "domain/cadastre/cadastral_elements.h"
#include "domain/forest/extra_elements.h"
#include "domain/forest/forest_units.h"
#include "model/tools/tool.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(Tgis_ForestUnitInterpret, "domain_interprets")
ULMAR_DEFINE_CLASS(Tgis_KatastralElementInterpret, "domain_interprets")

namespace {

// A code field of the element when it is of class E, else the base renderer's answer.
template <class E>
int32_t CodeOf(TElement* e, int32_t E::*field, int32_t otherwise) {
  // The element's code is returned as it stands, even 0; only an element of another class gets the
  // fallback. The callers compute that fallback before the call, so the base renderer is asked
  // every time.
  auto* element = ElementAs<E>(e);
  return element ? element->*field : otherwise;
}

}  // namespace

const ClassInfo* Tgis_ForestUnitInterpret::GetElementClass() {
  return Tgis_ForestUnit::StaticClass();
}
int32_t Tgis_ForestUnitInterpret::Get_Color(TElement* e) {
  return CodeOf(e, &Tgis_ForestUnit::Barva, TGeometryAreaElementInterpret::Get_Color(e));
}
int32_t Tgis_ForestUnitInterpret::Get_Symbol(TElement* e) {
  return CodeOf(e, &Tgis_ForestUnit::Znacka, TGeometryAreaElementInterpret::Get_Symbol(e));
}

const ClassInfo* Tgis_KatastralElementInterpret::GetElementClass() {
  return Tgis_KatastralElement::StaticClass();
}
int32_t Tgis_KatastralElementInterpret::Get_Color(TElement* e) {
  return CodeOf(e, &Tgis_KatastralElement::Barva, TGeometryAreaElementInterpret::Get_Color(e));
}
int32_t Tgis_KatastralElementInterpret::Get_Symbol(TElement* e) {
  return CodeOf(e, &Tgis_KatastralElement::Znacka, TGeometryAreaElementInterpret::Get_Symbol(e));
}

// Defines what the header's ULMAR_AREA_RENDERER declares. A new renderer needs a line in the
// header, where its base decides which class the codes are read from, a line below with the
// element class it draws, and a registration if it is to be found by name.
#define ULMAR_AREA_RENDERER_OF(Name, Element)   \
  ULMAR_DEFINE_CLASS(Name, "domain_interprets") \
  const ClassInfo* Name::GetElementClass() { return Element::StaticClass(); }

ULMAR_AREA_RENDERER_OF(Tgis_LSInterpret, Tgis_LS)
ULMAR_AREA_RENDERER_OF(Tgis_OddeleniInterpret, Tgis_Oddeleni)
ULMAR_AREA_RENDERER_OF(Tgis_PorostInterpret, Tgis_Porost)
ULMAR_AREA_RENDERER_OF(Tgis_PorostniSkupinaInterpret, Tgis_PorostniSkupina)
ULMAR_AREA_RENDERER_OF(TSRFPlochaInterpret, TSRFPlocha)
ULMAR_AREA_RENDERER_OF(TTezPlochaInterpret, TTEZPlocha)
ULMAR_AREA_RENDERER_OF(Tgis_LTInterpret, Tgis_LT)
ULMAR_AREA_RENDERER_OF(Tgis_UserAreaElementInterpret, Tgis_UserAreaElement)
ULMAR_AREA_RENDERER_OF(Tgis_KatastrInterpret, Tgis_Katastr)
ULMAR_AREA_RENDERER_OF(Tgis_SkupinaParcelInterpret, Tgis_SkupinaParcel)
ULMAR_AREA_RENDERER_OF(Tgis_ParcelaInterpret, Tgis_Parcela)
ULMAR_AREA_RENDERER_OF(Tgis_ParcelaCastInterpret, Tgis_ParcelaCast)

void RegisterDomainInterpretClasses() {
  // The two base renderers are left out, while Tgis_DrevinyInterpret is included although it is
  // defined with the species code.
  RegisterToolClass<Tgis_LSInterpret>();
  RegisterToolClass<Tgis_OddeleniInterpret>();
  RegisterToolClass<Tgis_PorostInterpret>();
  RegisterToolClass<Tgis_PorostniSkupinaInterpret>();
  RegisterToolClass<Tgis_DrevinyInterpret>();
  RegisterToolClass<TSRFPlochaInterpret>();
  RegisterToolClass<TTezPlochaInterpret>();
  RegisterToolClass<Tgis_LTInterpret>();
  RegisterToolClass<Tgis_UserAreaElementInterpret>();
  RegisterToolClass<Tgis_KatastrInterpret>();
  RegisterToolClass<Tgis_SkupinaParcelInterpret>();
  RegisterToolClass<Tgis_ParcelaInterpret>();
  RegisterToolClass<Tgis_ParcelaCastInterpret>();
}

}  // namespace ulmar
