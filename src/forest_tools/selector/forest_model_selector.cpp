#include "forest_tools/selector/forest_model_selector.h"

#include <memory>

#include "domain/forest/forest_unit_selector.h"
#include "model/world/world.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TForestModelSelector, "forestselector")

void TForestModelSelector::AfterConstruction() {
  TTool::AfterConstruction();
  FindInput();
}

void TForestModelSelector::FindInput() {
  Tgis_ForestModel* before = GetForestModel();
  forest_model_ = nullptr;
  if (!World) return;
  auto* data = dynamic_cast<TEntity*>(World->GetObjectModel()->FindElementName("Data"));
  if (!data) return;
  forest_model_ =
      static_cast<Tgis_ForestModel*>(data->FindElementClass(Tgis_ForestModel::StaticClass()));
  if (GetForestModel() != before) SetOutput(nullptr);
}

Tgis_ForestUnit* TForestModelSelector::GetActualFrame() const {
  return dynamic_cast<Tgis_ForestUnit*>(GetOutput());
}

namespace {

// The closed rectangle test of PointIsInside, reading the rectangle once: a unit without a
// shape looks for one each time it is asked for its rectangle.
bool RectHolds(TRectEntity* unit, double x, double y) {
  TRectangle* r = unit->GetRect();
  return r->GetMinX() <= x && x <= r->GetMaxX() && r->GetMinY() <= y && y <= r->GetMaxY();
}

}  // namespace

TForestModelSelector::Kind TForestModelSelector::KindOf(TElement* element) {
  const ClassInfo* cls = element->ClassType();
  for (const KnownClass& known : known_classes_)
    if (known.cls == cls) return known.kind;
  Kind kind = Kind::None;
  if (cls->InheritsFrom(Tgis_ItemsForestUnit::StaticClass()))
    kind = Kind::ItemsUnit;
  else if (cls->InheritsFrom(Tgis_ForestUnit::StaticClass()))
    kind = Kind::Unit;
  known_classes_[next_known_] = {cls, kind};
  next_known_ = (next_known_ + 1) % kKnownClasses;
  return kind;
}

void TForestModelSelector::DoIt() {
  Tgis_ForestModel* model = GetForestModel();
  if (GetBusy() || !model || !frame_class_) return;
  // The output is weak: a unit freed since the last query reads none here.
  if (Tgis_ForestUnit* last = GetActualFrame())
    if (RectHolds(last, X, Y) && last->IsHitByXY(X, Y, 0.0)) return;
  SetBusy(true);
  SetOutput(nullptr);
  actual_reference_ = nullptr;
  for (int i = 0; i < model->ElementsCount(); ++i) {
    TElement* child = model->Get(i);
    if (KindOf(child) == Kind::None) continue;
    auto* unit = static_cast<Tgis_ForestUnit*>(child);
    if (unit->ClassType() != reference_frame_class_ && !RectHolds(unit, X, Y)) continue;
    if (Tgis_ForestUnit* found = GetFrameByXY(unit, X, Y)) {
      SetOutput(found);
      SetBusy(false);
      return;
    }
  }
  actual_reference_ = nullptr;
  SetBusy(false);
}

Tgis_ForestUnit* TForestModelSelector::GetFrameByXY(Tgis_ForestUnit* unit, double x, double y) {
  if (!unit || KindOf(unit) != Kind::ItemsUnit) return nullptr;
  auto* items_unit = static_cast<Tgis_ItemsForestUnit*>(unit);
  TEntity* items = items_unit->GetItems();
  if (!items || items->ElementsCount() == 0) return nullptr;
  const ClassInfo* item_class = items_unit->GetItemClass();
  const bool frames = item_class == frame_class_;
  const bool references = item_class == reference_frame_class_;
  if (unit->ClassType() == reference_frame_class_) actual_reference_ = unit;
  const int count = items->ElementsCount();
  for (int i = 0; i < count; ++i) {
    TElement* element = items->Get(i);
    const Kind kind = KindOf(element);
    if (kind == Kind::None) continue;
    auto* child = static_cast<Tgis_ForestUnit*>(element);
    // A unit of the reference level may carry no geometry of its own: entered whatever its
    // rectangle says.
    if (!references && !RectHolds(child, x, y)) continue;
    if (frames) {
      if (child->IsHitByXY(x, y, 0.0)) return child;
      continue;
    }
    // A child without items of its own holds nothing to find; its later siblings still may.
    if (kind != Kind::ItemsUnit) continue;
    if (Tgis_ForestUnit* found = GetFrameByXY(child, x, y)) return found;
  }
  return nullptr;
}

void TForestModelSelector::SetActualLHC(Tgis_LHC* u) {
  lhc_ = u;
  SetActualLS(nullptr);
}
void TForestModelSelector::SetActualLS(Tgis_LS* u) {
  ls_ = u;
  SetActualOddeleni(nullptr);
}
void TForestModelSelector::SetActualOddeleni(Tgis_Oddeleni* u) {
  oddeleni_ = u;
  SetActualDilec(nullptr);
}
void TForestModelSelector::SetActualDilec(Tgis_Dilec* u) {
  dilec_ = u;
  SetActualPorost(nullptr);
}
void TForestModelSelector::SetActualPorost(Tgis_Porost* u) {
  porost_ = u;
  SetActualSkupina(nullptr);
}

void TForestModelSelector::DescribeProperties(PropertyBuilder<TForestModelSelector>& b) {
  using C = TForestModelSelector;
  b.Float("X", &C::X, &C::X);
  b.Float("Y", &C::Y, &C::Y);
  b.Element<Tgis_ForestModel>("ForestModel", &C::GetForestModel, &C::SetForestModel);
  b.String("FrameClassName", &C::GetFrameClassName, &C::SetFrameClassName);
  b.String("ReferenceFrameClassName", &C::GetReferenceFrameClassName,
           &C::SetReferenceFrameClassName);
  b.Element<Tgis_ForestUnit>("ActualFrame", &C::GetActualFrame, &C::SetActualFrame);
  b.Element<Tgis_ForestUnit>("ActualReferenceFrame", &C::GetActualReferenceFrame,
                             &C::SetActualReferenceFrame);
  b.Element<Tgis_LHC>("ActualLHC", &C::GetActualLHC, &C::SetActualLHC);
  b.Element<Tgis_LS>("ActualLS", &C::GetActualLS, &C::SetActualLS);
  b.Element<Tgis_Oddeleni>("ActualOddeleni", &C::GetActualOddeleni, &C::SetActualOddeleni);
  b.Element<Tgis_Dilec>("ActualDilec", &C::GetActualDilec, &C::SetActualDilec);
  b.Element<Tgis_Porost>("ActualPorost", &C::GetActualPorost, &C::SetActualPorost);
  b.Element<Tgis_PorostniSkupina>("ActualSkupina", &C::GetActualSkupina, &C::SetActualSkupina);
}

namespace {

// A selector a query: the loaders ask for a level by its class, units of derived classes
// (user areas) are no stand groups of the plan.
class ToolForestUnitSelector : public ForestUnitSelector {
public:
  Tgis_ForestUnit* Select(Tgis_ForestModel* model, const ClassInfo* frame, double x,
                          double y) override {
    if (!model || !frame) return nullptr;
    ElementPtr<TForestModelSelector> selector(New<TForestModelSelector>());
    selector->SetNoProgress(true);
    selector->SetForestModel(model);
    selector->SetFrameClass(frame);
    selector->X = x;
    selector->Y = y;
    selector->DoIt();
    return selector->GetActualFrame();
  }
};

}  // namespace

void InstallForestModelSelector() {
  InstallForestUnitSelector(std::make_unique<ToolForestUnitSelector>());
}

}  // namespace ulmar
