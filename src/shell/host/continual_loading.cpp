#include "shell/host/continual_loading.h"

#include <string>

#include "domain/forest/forest_model.h"
#include "exchange/stream/stream_tools.h"
#include "model/core/message_kinds.h"
#include "model/core/world_hooks.h"
#include "model/text/path_helpers.h"
#include "model/values/type_elements.h"
#include "model/values/value_lists.h"
#include "model/world/data_root.h"
#include "platform/application/application.h"
#include "platform/numbers/float_text.h"
#include "shell/host/data_models.h"
#include "shell/host/host_component.h"
#include "shell/links/graphic_link_tool.h"
#include "shell/main/main_tool.h"
#include "shell/projects/project_descriptors.h"

namespace ulmar {

namespace {

TEntity* Child(TEntity* entity, const char* name) {
  return entity ? dynamic_cast<TEntity*>(entity->FindElementName(name)) : nullptr;
}

bool LiesOver(TElement* element, const TDoubleRect& r) {
  auto* rect = dynamic_cast<TRectEntity*>(element);
  return rect && rect->IsOverRegion(r.MinX, r.MinY, r.MaxX, r.MaxY);
}

// A loaded model without a rectangle of its own lies where its piece lies.
bool ModelLiesOver(TEntity* model, const TDoubleRect& r) {
  if (auto* rect = dynamic_cast<TRectEntity*>(model); rect && rect->GetMinX() <= rect->GetMaxX())
    return LiesOver(rect, r);
  for (int i = 0; i < model->GetOwnersCount(); ++i)
    if (LiesOver(model->GetOwnerEntity(i), r)) return true;
  return false;
}

bool OwnedBy(TElement* element, TEntity* owner) { return owner && element->IsMyOwner(owner); }

// The first child that is an entity (the model of a loaded piece).
TEntity* FirstEntityChild(TEntity* entity) {
  for (int i = 0; entity && i < entity->ElementsCount(); ++i)
    if (auto* child = dynamic_cast<TEntity*>(entity->Get(i))) return child;
  return nullptr;
}

// Each child of `from` joins the data layer of its name (a layer missing in the data is
// passed over), and leaves it again.
void AddToDataLayers(TEntity* from, TEntity* layers) {
  if (!from || !layers) return;
  for (int i = 0; i < from->ElementsCount(); ++i) {
    TElement* child = from->Get(i);
    if (auto* layer = dynamic_cast<TEntity*>(layers->FindElementName(child->GetName())))
      layer->AddElement(child);
  }
}

void RemoveFromDataLayers(TEntity* from, TEntity* layers) {
  if (!from || !layers) return;
  for (int i = 0; i < from->ElementsCount(); ++i) {
    TElement* child = from->Get(i);
    if (auto* layer = dynamic_cast<TEntity*>(layers->FindElementName(child->GetName())))
      layer->RemoveElement(child);
  }
}

TEntity* DataLayers() { return DataPart("LAYERS"); }

// The continual mode's entity, which holds the pieces, their locks and the loaded models.
TEntity* ContinualEntity() { return ObjectModelEntity("CONT"); }
TEntity* ContinualPart(const char* name) { return Child(ContinualEntity(), name); }

}  // namespace

void TContinualLoading::Check() {
  TGraphicLinkTool* link = host_.LinkTool();
  TPageProjection* projection = link ? link->GetProjection() : nullptr;
  if (!projection) return;
  Check(projection->GetModelView(), projection->Scale);
}

void TContinualLoading::Check(const TDoubleRect& view, double scale) {
  if (running_) {
    // The running pass stops at its next test; this view is loaded when it has returned.
    if (TEntity* lid = ContinualPart("LID"))
      for (int i = 0; i < lid->ElementsCount(); ++i)
        if (auto* flag = dynamic_cast<TBooleanElement*>(lid->Get(i))) flag->Value = true;
    rerun_ = true;
    rerun_view_ = view;
    rerun_scale_ = scale;
    return;
  }
  running_ = true;
  TDoubleRect r = view;
  double s = scale;
  for (;;) {
    rerun_ = false;
    Pass(r, s);
    if (!rerun_) break;
    r = rerun_view_;
    s = rerun_scale_;
  }
  running_ = false;
}

bool TContinualLoading::GoOn(TElement* flag) {
  Application().ProcessMessages();
  auto* own = dynamic_cast<TBooleanElement*>(flag);
  return own && !own->Value;
}

bool TContinualLoading::Pass(const TDoubleRect& view, double scale) {
  if (TGraphicLinkTool* link = host_.LinkTool()) link->SetNoResetReviewByElement(true);
  TEntity* cont = ContinualEntity();
  TEntity* loadlock = Child(cont, "LOADLOCK");
  TEntity* lid = Child(cont, "LID");
  TEntity* lock = Child(cont, "LOCK");
  TEntity* load = Child(cont, "LOAD");
  if (!cont || !loadlock || !lid || !lock || !load) return true;
  double g = kDefaultGScale;
  if (auto* setup = dynamic_cast<TStringListElement*>(cont->FindElementName("Setup")))
    if (const double value = StrToFloatDef(setup->GetStringByName("GScale"), 0); value > 0)
      g = value;
  const bool detailed = scale < g;

  ++started_;
  if (host_.OnContinualLoadStart) host_.OnContinualLoadStart();
  for (int i = 0; i < lid->ElementsCount(); ++i)
    if (auto* older = dynamic_cast<TBooleanElement*>(lid->Get(i))) older->Value = true;
  TWeakRef<TBooleanElement> flag = New<TBooleanElement>();
  lid->AddElement(flag.Get());
  const auto cancelled = [&] {
    if (TBooleanElement* own = flag.Get()) lid->FreeElement(own);
    return false;
  };

  if (!FreeModels(Child(load, "ODD"), lock, detailed, view, Piece::Compartment, flag.Get()))
    return cancelled();
  if (!FreeModels(Child(load, "KART"), lock, detailed, view, Piece::MapSheet, flag.Get()))
    return cancelled();
  if (detailed)
    if (TEntity* overview = Child(load, "G"))
      for (int i = overview->ElementsCount() - 1; i >= 0; --i) {
        if (i >= overview->ElementsCount()) continue;
        auto* model = dynamic_cast<TEntity*>(overview->Get(i));
        overview->RemoveElementIndex(i);
        RemoveFromDataLayers(model, DataLayers());
        if (!GoOn(flag.Get())) return cancelled();
      }

  if (TEntity* units = Child(cont, "LHC"))
    for (int i = units->ElementsCount() - 1; i >= 0; --i) {
      if (i >= units->ElementsCount()) continue;
      auto* unit = dynamic_cast<TEntity*>(units->Get(i));
      if (!unit || !LiesOver(unit, view)) continue;
      const int32_t number = int32_t(StrToIntDef(unit->GetName(), 1));
      TEntity* pieces = Child(unit, "R");
      if (detailed) {
        if (!LoadPieces(Child(pieces, "ODD"), number, Piece::Compartment, view, flag.Get()) ||
            !LoadPieces(Child(pieces, "KART"), number, Piece::MapSheet, view, flag.Get()))
          return cancelled();
      } else if (!LoadPieces(Child(pieces, "G"), number, Piece::Overview, view, flag.Get())) {
        return cancelled();
      }
    }

  if (TBooleanElement* own = flag.Get()) lid->FreeElement(own);
  ++ended_;
  if (host_.OnContinualLoadEnd) host_.OnContinualLoadEnd();
  return true;
}

bool TContinualLoading::FreeModels(TEntity* list, TEntity* lock, bool keep_all,
                                   const TDoubleRect& view, Piece kind, TElement* flag) {
  if (!list) return true;
  for (int i = list->ElementsCount() - 1; i >= 0; --i) {
    if (i >= list->ElementsCount()) continue;  // handlers emptied the list meanwhile
    auto* model = dynamic_cast<TEntity*>(list->Get(i));
    if (!model || OwnedBy(model, lock) || (keep_all && ModelLiesOver(model, view))) continue;
    {
      ScopedNoPumping no_pumping;
      if (kind == Piece::Compartment) {
        if (TEntity* od = Child(model, "OD")) od->HardFreeAll();
        if (TEntity* layers = Child(model, "LAYERS")) layers->HardFreeAll();
      } else if (TEntity* first = FirstEntityChild(model)) {
        first->HardFreeAll();
      }
      model->Free();
    }
    if (!GoOn(flag)) return false;
  }
  return true;
}

bool TContinualLoading::LoadPieces(TEntity* pieces, int32_t lhc, Piece kind,
                                   const TDoubleRect& view, TElement* flag) {
  if (!pieces) return true;
  TEntity* loadlock = ContinualPart("LOADLOCK");
  for (int i = 0; i < pieces->ElementsCount(); ++i) {
    auto* piece = dynamic_cast<TEntity*>(pieces->Get(i));
    if (!piece || !loadlock || OwnedBy(piece, loadlock) || !LiesOver(piece, view)) continue;
    if (kind != Piece::Overview && !piece->NoElements()) continue;
    TWeakRef<TEntity> held = piece;
    loadlock->AddElement(piece);
    const bool redraw = LoadPiece(piece, lhc, kind);
    if (held.Get()) loadlock->RemoveElement(piece);
    if (redraw && held.Get()) RedrawPiece(piece);
    if (!GoOn(flag)) return false;
  }
  return true;
}

TElement* TContinualLoading::LoadFile(const std::string& name) {
  TMainTool* main = host_.MainTool();
  TOptions* options = main ? main->GetNOptions() : nullptr;
  if (!options) return nullptr;
  const std::string path =
      GetAbsolutePath(CheckBackSlash(options->ProjectDirectory) + "CONTINUAL\\" + name);
  try {
    ElementPtr<TLoad> loader(New<TLoad>());
    loader->SetFileName(path);
    loader->DoIt();
    return loader->GetOutput();
  } catch (const Exception& error) {
    PostProtocolText("Kontinuální načtení " + name + ": " + error.Message());
    return nullptr;
  }
}

bool TContinualLoading::LoadPiece(TEntity* piece, int32_t lhc, Piece kind) {
  TEntity* load = ContinualPart("LOAD");
  TEntity* layers = DataLayers();
  switch (kind) {
    case Piece::Compartment: {
      Tgis_ForestModel* forest = DataForestModel();
      if (!piece->NoElements() || !forest || !layers || !load) return false;
      auto* model = dynamic_cast<TEntity*>(LoadFile(piece->GetName()));
      if (!model) return false;
      piece->AddElement(model);
      if (TEntity* odd = Child(load, "ODD")) odd->AddElement(model);
      AddToDataLayers(Child(model, "LAYERS"), layers);
      TEntity* od = Child(model, "OD");
      TEntity* ls = Child(model, "LS");
      for (int i = 0; od && i < od->ElementsCount(); ++i) {
        auto* compartment = dynamic_cast<Tgis_Oddeleni*>(od->Get(i));
        if (!compartment) continue;
        forest->CreateLHCCislo(lhc);
        auto* number =
            ls && i < ls->ElementsCount() ? dynamic_cast<TIntegerElement*>(ls->Get(i)) : nullptr;
        Tgis_LS* district = forest->CreateLSCislo(number ? number->Value : 1);
        if (!district) continue;
        district->CheckItems()->AddElement(compartment);
        district->UpdateRect(compartment);
      }
      return true;
    }
    case Piece::MapSheet: {
      auto* model = dynamic_cast<TEntity*>(LoadFile(piece->GetName()));
      if (!model) return false;
      piece->AddElement(model);
      if (TEntity* kart = load ? Child(load, "KART") : nullptr) kart->AddElement(model);
      AddToDataLayers(FirstEntityChild(model), layers);
      return true;
    }
    case Piece::Overview: {
      TEntity* model = FirstEntityChild(piece);
      if (!model) {
        model = dynamic_cast<TEntity*>(LoadFile(piece->GetName()));
        if (!model) return false;
        piece->AddElement(model);
      }
      TEntity* overview = load ? Child(load, "G") : nullptr;
      if (!overview || model->IsMyOwner(overview)) return false;
      overview->AddElement(model);
      AddToDataLayers(model, layers);
      return true;
    }
  }
  return false;
}

void TContinualLoading::RedrawPiece(TEntity* piece) {
  if (TGraphicLinkTool* link = host_.LinkTool())
    link->PostMsg(tm_ReviewByElement, link, piece, false);
}

bool TContinualLoading::LoadCompartment(int32_t lhc, int32_t oddeleni) {
  TEntity* units = ContinualPart("LHC");
  TEntity* odd = Child(Child(units, std::to_string(lhc).c_str()), "ODD");
  TEntity* entry = Child(odd, std::to_string(oddeleni).c_str());
  auto* piece = dynamic_cast<TEntity*>(FirstEntityChild(entry));
  if (!piece || !piece->NoElements()) return false;
  return LoadPiece(piece, lhc, Piece::Compartment);
}

}  // namespace ulmar
