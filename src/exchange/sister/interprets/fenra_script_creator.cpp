/*
 * Builds the default interpret script by pairing element classes with new renderers, and decides
 * whether a model needs that script. The creator is a tool: its flags are set first, DoIt fills
 * the script and holds it as the output, and the helper function then frees the tool and passes
 * the script to its caller. The question about a model is separate and builds nothing; it searches
 * the element tree for classes that call for this script.
 */
#include "exchange/sister/interprets/fenra_script_creator.h"

#include <unordered_set>
#include <vector>

#include "cartography/desktops/desktops.h"
#include "cartography/rasters/raster.h"
#include "cartography/rasters/raster_interpret.h"
#include "cartography/sheets/smo.h"
#include "cartography/sheets/smo_interpret.h"
#include "domain/cadastre/cadastral_elements.h"
#include "domain/forest/extra_elements.h"
#include "domain/forest/forest_units.h"
#include "exchange/domain_interprets/desktop_interprets.h"
#include "exchange/domain_interprets/domain_interprets.h"
#include "exchange/sister/fenra_elements.h"
#include "exchange/sister/interprets/fenra_interprets.h"
#include "geometry/elements/rect_entity.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "render/geometry_interprets/geometry_interprets.h"
#include "render/grid_interprets/grid_interprets.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TUniversalFenraScriptCreator, "domain_interprets")

namespace {

// Rows sharing a renderer are joined: the renderer's settings are one across its classes.
void Add(TInterpretScript* script, std::vector<const ClassInfo*> classes, TInterpret* r) {
  // The same renderer object goes into each row. Settings it takes from a collection therefore
  // apply to the elements drawn inside that collection; separate renderers would not share them.
  for (const ClassInfo* c : classes) script->SetNewClassAndInterpret(c, r);
}

}  // namespace

void TUniversalFenraScriptCreator::DoIt() {
  TTool::DoIt();
  auto* script = New<TInterpretScript>();
  HoldOutput(script);
  script->SetNoRect(NoRect);
  script->SetIClass(TElement::StaticClass());
  // A null renderer marks a class that has nothing to draw itself, only contents to be entered.
  script->SetNewClassAndInterpret(TRectEntity::StaticClass(), nullptr);
  script->SetNewClassAndInterpret(TCross::StaticClass(), New<TInterpretKrizku>());
  script->SetNewClassAndInterpret(TLines::StaticClass(), New<TLinesInterpret>());
  if (UseRasters) {
    try {
      script->SetNewClassAndInterpret(TRaster::StaticClass(), New<TRasterInterpret>());
    } catch (...) {
      // The script is completed without a raster row. The flag stays off, so a later DoIt of this
      // creator does not try again unless it is switched back on.
      UseRasters = false;
    }
  }
  Add(script, {TFenraTextElement::StaticClass(), TTextCollection::StaticClass()},
      New<TInterpretFenTextu>());
  Add(script, {TFenraPointElement::StaticClass(), TPointCollection::StaticClass()},
      New<TInterpretFenBodu>());
  Add(script, {TFenraAreaElement::StaticClass(), TAreaCollection::StaticClass()},
      New<TInterpretFenPloch>());
  Add(script, {TFenraLineElement::StaticClass(), TPolyLineCollection::StaticClass()},
      New<TInterpretFenLinii>());
  script->SetNewClassAndInterpret(Tgis_Parcela::StaticClass(), New<Tgis_ParcelaInterpret>());
  script->SetNewClassAndInterpret(Tgis_ParcelaCast::StaticClass(),
                                  New<Tgis_ParcelaCastInterpret>());
  script->SetNewClassAndInterpret(Tgis_SkupinaParcel::StaticClass(),
                                  New<Tgis_SkupinaParcelInterpret>());
  script->SetNewClassAndInterpret(Tgis_LS::StaticClass(), New<Tgis_LSInterpret>());
  script->SetNewClassAndInterpret(Tgis_Oddeleni::StaticClass(), New<Tgis_OddeleniInterpret>());
  script->SetNewClassAndInterpret(Tgis_Porost::StaticClass(), New<Tgis_PorostInterpret>());
  script->SetNewClassAndInterpret(Tgis_PorostniSkupina::StaticClass(),
                                  New<Tgis_PorostniSkupinaInterpret>());
  script->SetNewClassAndInterpret(TSRFPlocha::StaticClass(), New<TSRFPlochaInterpret>());
  script->SetNewClassAndInterpret(TTEZPlocha::StaticClass(), New<TTezPlochaInterpret>());
  script->SetNewClassAndInterpret(Tgis_LT::StaticClass(), New<Tgis_LTInterpret>());
  script->SetNewClassAndInterpret(TPolyLineElement::StaticClass(),
                                  New<TPolyLineElementInterpret>());
  script->SetNewClassAndInterpret(TDesktop::StaticClass(), New<TDesktopInterpret>());
  script->SetNewClassAndInterpret(TSMO_5::StaticClass(), New<TSMO_Interpret>());
}

void TUniversalFenraScriptCreator::DescribeProperties(
    PropertyBuilder<TUniversalFenraScriptCreator>& b) {
  using T = TUniversalFenraScriptCreator;
  b.Boolean("NoRect", &T::NoRect, &T::SetNoRect);
}

TInterpretScript* CreateFenraInterpretScript(bool noRect) {
  auto* creator = New<TUniversalFenraScriptCreator>();
  // The flag must be set before DoIt, which copies it into the script; setting it afterwards would
  // not change the script already built.
  creator->SetNoRect(noRect);
  creator->DoIt();
  return static_cast<TInterpretScript*>(FreeToolKeepingOutput(creator));
}

bool NeedsFenraInterpretScript(TElement* model) {
  // An explicit stack replaces recursion, so a deeply nested model does not use up the call stack.
  // A null model leaves it empty and the answer is false.
  std::vector<TElement*> open;
  std::unordered_set<THandle> seen;  // a tree may hold an element twice, or itself
  if (model) open.push_back(model);
  while (!open.empty()) {
    TElement* e = open.back();
    open.pop_back();
    // An element is examined once, by its handle. Without this a tree that contains itself would
    // keep the loop running forever.
    if (!seen.insert(e->Handle()).second) continue;
    // The first match ends the search, so only a tree without one is walked in full. Rasters and
    // plain polylines have rows in the script but are not asked about by their own classes here.
    if (ElementAs<TFenraElement>(e) || ElementAs<Tgis_ForestUnit>(e) ||
        ElementAs<Tgis_KatastralElement>(e) || ElementAs<TCross>(e) || ElementAs<TLines>(e) ||
        ElementAs<TSMO_2>(e) || ElementAs<TDesktop>(e))
      return true;
    // Only entities have children to follow, and empty places among them are skipped, so the stack
    // never holds a null.
    if (auto* entity = ElementAs<TEntity>(e))
      for (int i = 0; i < entity->ElementsCount(); ++i)
        if (TElement* child = entity->Get(i)) open.push_back(child);
  }
  return false;
}

}  // namespace ulmar
