// The forest unit bases: parents, items collections, numbered units and surveyors.
#include "domain/forest/forest_units.h"
#include "geometry/shapes/poly_elements.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

// Implements what the forest units share: finding parents, holding items, numbering and the choice
// of surveyor. A unit keeps its items in a collection child that is looked up on demand and
// created when the first item is added. A surveyor is an owner of the unit, next to the collection
// that holds it, so both are found by searching the owners by class. Areas, rectangles and
// surveyor changes run down the tree through virtual calls on the items, while the surveyor in
// effect is decided by asking upward.
ULMAR_DEFINE_CLASS(Tgis_ForestUnit, "gis_les")
ULMAR_DEFINE_CLASS(Tgis_ItemsForestUnit, "gis_les")
ULMAR_DEFINE_CLASS(Tgis_CisloForestUnit, "gis_les")

TEntity* ParentThrough(TElement* unit, const ClassInfo* list, const ClassInfo* cls) {
  // Two steps up: a district is held by a Tgis_LSCollection, which the management unit holds. If
  // either owner is missing the result is null.
  TEntity* collection = unit->FindOwnerClass(list);
  return collection ? collection->FindOwnerClass(cls) : nullptr;
}

// ---- Tgis_ForestUnit ----

Tgis_Taxator* Tgis_ForestUnit::OwnTaxator() {
  return static_cast<Tgis_Taxator*>(FindOwnerClass(Tgis_Taxator::StaticClass()));
}

void Tgis_ForestUnit::Set_Taxator(Tgis_Taxator* t) {
  Tgis_Taxator* own = OwnTaxator();
  if (own == t) return;
  // Leaves the old surveyor before joining the new one, so the unit is not held by both. A null t
  // only removes it.
  if (own) own->RemoveElement(this);
  if (t) t->AddElement(this);
}

void Tgis_ForestUnit::Reset_Taxator(Tgis_Taxator* t, const ClassInfo* cls) {
  // Get_Taxator includes inherited surveyors, so a unit already covered from above is left without
  // one of its own.
  if (ClassType() == cls && !Get_Taxator()) Set_Taxator(t);
}

Tgis_Taxator* Tgis_ForestUnit::TaxatorUnder(Tgis_ForestUnit* above) {
  if (Tgis_Taxator* t = above ? above->Get_Taxator() : nullptr) return t;
  return OwnTaxator();
}

std::string Tgis_ForestUnit::TaxProUnder(Tgis_ForestUnit* above, const char* own) {
  // Uses the same test as TaxatorUnder, so the level named here is the one whose surveyor is
  // returned there. The unit above answers for itself, which leads up to the deciding level.
  if (above && above->Get_Taxator()) return above->GetTaxPro();
  return OwnTaxator() ? own : "?";
}

std::string Tgis_ForestUnit::GetTaxatorName() {
  Tgis_Taxator* t = Get_Taxator();
  return t ? t->GetFullName() : "-";
}

int32_t Tgis_ForestUnit::GetTaxatorPIN() {
  Tgis_Taxator* t = Get_Taxator();
  return t ? t->PIN : 0;
}

const ClassInfo* Tgis_ForestUnit::GetMultiElementClass() {
  return TMultiAreaElement::StaticClass();
}

void Tgis_ForestUnit::DescribeProperties(PropertyBuilder<Tgis_ForestUnit>& b) {
  using U = Tgis_ForestUnit;
  b.Integer("Barva", &U::Barva, &U::Barva);
  b.Integer("Znacka", &U::Znacka, &U::Znacka);
}

// ---- Tgis_ItemsForestUnit ----

Tgis_ForestModelCollection* Tgis_ItemsForestUnit::GetItems() {
  // The weak reference reads as null once the collection is freed, and the children are then
  // searched again.
  if (!items_.Get())
    items_ = dynamic_cast<Tgis_ForestModelCollection*>(FindElementClass(GetItemsClass()));
  return items_.Get();
}

void Tgis_ItemsForestUnit::SetItems(Tgis_ForestModelCollection* c) {
  TElement* held = GetItems();
  ExchangeFieldElement(held, c);
  // The cache is set again after the exchange; otherwise it could still point to the previous
  // collection.
  items_ = dynamic_cast<Tgis_ForestModelCollection*>(held);
}

Tgis_ForestModelCollection* Tgis_ItemsForestUnit::CheckItems() {
  if (!GetItems()) SetItems(dynamic_cast<Tgis_ForestModelCollection*>(GetItemsClass()->Create()));
  return GetItems();
}

bool Tgis_ItemsForestUnit::GetNoItems() { return !GetItems() || GetItems()->ElementsCount() == 0; }

Tgis_ForestUnit* Tgis_ItemsForestUnit::CreateItemName(const std::string& s) {
  // Does not check whether the name is taken, so a caller that wants unique names has to call
  // GetItemName first.
  Tgis_ForestModelCollection* items = CheckItems();
  auto* unit = static_cast<Tgis_ForestUnit*>(GetItemClass()->Create());
  unit->SetName(s);
  items->AddElement(unit);
  return unit;
}

Tgis_ForestUnit* Tgis_ItemsForestUnit::GetItemName(const std::string& s) {
  Tgis_ForestModelCollection* items = GetItems();
  return items ? dynamic_cast<Tgis_ForestUnit*>(items->FindElementName(s)) : nullptr;
}

void Tgis_ItemsForestUnit::SetUpdateAll(bool update) {
  // A unit with a geometry of its own, or without items, keeps its rectangle.
  if (!update || !GetNoGeometry() || GetNoItems()) return;
  GetRect()->Reset();
  Tgis_ForestModelCollection* items = GetItems();
  for (int i = 0; i < items->ElementsCount(); ++i) {
    auto* unit = dynamic_cast<Tgis_ForestUnit*>(items->Get(i));
    if (!unit) continue;
    // Items with items of their own rebuild first, because UpdateRect below uses their rectangle
    // and would otherwise take in the old one.
    if (auto* withItems = dynamic_cast<Tgis_ItemsForestUnit*>(unit);
        withItems && !withItems->GetNoItems())
      withItems->SetUpdateAll(true);
    UpdateRect(unit);
  }
}

// The member pointer still calls the override of the item's class, so a management unit's sum goes
// down through districts and compartments to the stands. Without a collection the sum is 0.
double Tgis_ItemsForestUnit::SumOfItems(double (Tgis_ForestUnit::*area)()) {
  double sum = 0;
  if (Tgis_ForestModelCollection* items = GetItems())
    for (int i = 0; i < items->ElementsCount(); ++i)
      if (auto* unit = dynamic_cast<Tgis_ForestUnit*>(items->Get(i))) sum += (unit->*area)();
  return sum;
}

// The surveyors below are removed, so that they inherit from this unit, even when t was
// already its surveyor.
void Tgis_ItemsForestUnit::Set_Taxator(Tgis_Taxator* t) {
  Tgis_ForestUnit::Set_Taxator(t);
  if (Tgis_ForestModelCollection* items = GetItems())
    for (int i = 0; i < items->ElementsCount(); ++i)
      if (auto* unit = dynamic_cast<Tgis_ForestUnit*>(items->Get(i))) unit->Set_Taxator(nullptr);
}

void Tgis_ItemsForestUnit::Reset_Taxator(Tgis_Taxator* t, const ClassInfo* cls) {
  // Units of the wanted class are handled here and end the descent; others pass the request to
  // their items. Called on a management unit for Tgis_Porost, it goes through three levels before
  // it reaches the stands.
  if (ClassType() == cls) {
    Tgis_ForestUnit::Reset_Taxator(t, cls);
    return;
  }
  if (Tgis_ForestModelCollection* items = GetItems())
    for (int i = 0; i < items->ElementsCount(); ++i)
      if (auto* unit = dynamic_cast<Tgis_ForestUnit*>(items->Get(i))) unit->Reset_Taxator(t, cls);
}

void Tgis_ItemsForestUnit::DescribeProperties(PropertyBuilder<Tgis_ItemsForestUnit>& b) {
  using U = Tgis_ItemsForestUnit;
  b.Element<Tgis_ForestModelCollection>("Items", &U::GetItems, &U::SetItems).StoredNever();
  b.Boolean("NoItems", &U::GetNoItems, nullptr).StoredNever();
  b.Boolean("UpdateAll", nullptr, &U::SetUpdateAll).Command();
}

// ---- Tgis_CisloForestUnit ----

Tgis_ForestUnit* Tgis_CisloForestUnit::CreateItemCislo(int32_t n) {
  Tgis_ForestModelCollection* items = CheckItems();
  auto* unit = static_cast<Tgis_ForestUnit*>(GetItemClass()->Create());
  // The number is set before the unit joins the collection. An item of a class without numbers is
  // added all the same, with no number set.
  if (auto* numbered = dynamic_cast<Tgis_CisloForestUnit*>(unit)) numbered->Cislo = n;
  items->AddElement(unit);
  return unit;
}

Tgis_ForestUnit* Tgis_CisloForestUnit::GetItemCislo(int32_t n) {
  Tgis_ForestModelCollection* items = GetItems();
  if (!items) return nullptr;
  // With duplicate numbers the first in collection order is returned.
  for (int i = 0; i < items->ElementsCount(); ++i)
    if (auto* u = dynamic_cast<Tgis_CisloForestUnit*>(items->Get(i)); u && u->Cislo == n) return u;
  return nullptr;
}

std::string Tgis_CisloForestUnit::GetName() const { return IntToStr(Cislo); }

void Tgis_CisloForestUnit::SetName(const std::string& name) {
  int64_t n = 0;
  // Parsed as 64 bits and then checked, so "3000000000" leaves the number unchanged instead of
  // being cut to 32 bits.
  if (TryStrToInt(name, n) && n >= INT32_MIN && n <= INT32_MAX) Cislo = static_cast<int32_t>(n);
}

void Tgis_CisloForestUnit::DescribeProperties(PropertyBuilder<Tgis_CisloForestUnit>& b) {
  using U = Tgis_CisloForestUnit;
  // StoreName is false for numbered units, so the number is kept by this property and not by the
  // name.
  b.Integer("Cislo", &U::Cislo, &U::Cislo);
}

}  // namespace ulmar
