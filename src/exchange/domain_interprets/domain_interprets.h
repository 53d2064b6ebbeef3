#pragma once
// The renderers of the forest units and of the cadastre's elements: each area is filled or
// hatched by its own colour code `Barva` and symbol code `Znacka`. Each draws exactly its
// element class; an element of a class derived from it is entered instead.
#include "render/area_interprets/area_symbol_interpret.h"

namespace ulmar {

// The forest units' renderers' base (not registered).
class Tgis_ForestUnitInterpret : public TGeometryAreaElementInterpret {
  ULMAR_CLASS(Tgis_ForestUnitInterpret, TGeometryAreaElementInterpret)

  const ClassInfo* GetElementClass() override;
  int32_t Get_Color(TElement* e) override;
  int32_t Get_Symbol(TElement* e) override;
};

// The cadastre renderers' base (not registered).
class Tgis_KatastralElementInterpret : public TGeometryAreaElementInterpret {
  ULMAR_CLASS(Tgis_KatastralElementInterpret, TGeometryAreaElementInterpret)

  const ClassInfo* GetElementClass() override;
  int32_t Get_Color(TElement* e) override;
  int32_t Get_Symbol(TElement* e) override;
};

#define ULMAR_AREA_RENDERER(Name, Base)          \
  class Name : public Base {                     \
    ULMAR_CLASS(Name, Base)                      \
    const ClassInfo* GetElementClass() override; \
  };

ULMAR_AREA_RENDERER(Tgis_LSInterpret, Tgis_ForestUnitInterpret)
ULMAR_AREA_RENDERER(Tgis_OddeleniInterpret, Tgis_ForestUnitInterpret)
ULMAR_AREA_RENDERER(Tgis_PorostInterpret, Tgis_ForestUnitInterpret)
ULMAR_AREA_RENDERER(Tgis_PorostniSkupinaInterpret, Tgis_ForestUnitInterpret)
ULMAR_AREA_RENDERER(TSRFPlochaInterpret, Tgis_ForestUnitInterpret)
ULMAR_AREA_RENDERER(TTezPlochaInterpret, Tgis_ForestUnitInterpret)
ULMAR_AREA_RENDERER(Tgis_LTInterpret, Tgis_ForestUnitInterpret)
ULMAR_AREA_RENDERER(Tgis_UserAreaElementInterpret, Tgis_ForestUnitInterpret)
ULMAR_AREA_RENDERER(Tgis_KatastrInterpret, Tgis_KatastralElementInterpret)
ULMAR_AREA_RENDERER(Tgis_SkupinaParcelInterpret, Tgis_KatastralElementInterpret)
ULMAR_AREA_RENDERER(Tgis_ParcelaInterpret, Tgis_KatastralElementInterpret)
ULMAR_AREA_RENDERER(Tgis_ParcelaCastInterpret, Tgis_KatastralElementInterpret)

#undef ULMAR_AREA_RENDERER

// The renderers above that are registered by name, and the default script's creator.
void RegisterDomainInterpretClasses();

}  // namespace ulmar
