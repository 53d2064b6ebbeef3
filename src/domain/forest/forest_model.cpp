/*
 * Finds, creates, counts and sorts the units of a forest plan around one current unit per level. A
 * lookup first tries the current unit of its level, then searches under the current unit above and
 * makes the result current, which clears the levels below. The create methods run that lookup
 * first and add a unit only on a miss. Calls therefore have to go from the top level down, since
 * each relies on the parent that the one before made current.
 */
#include "domain/forest/forest_model.h"

#include "model/tools/sort_tools.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(Tgis_ForestModel, "gis_les")

Tgis_LHC* Tgis_ForestModel::GetLHCCislo(int32_t n) {
  // Returning early keeps the lower levels: making the same unit current again would clear them.
  if (Tgis_LHC* u = GetActualLHC(); u && u->Cislo == n) return u;
  Tgis_LHC* found = nullptr;
  for (int i = 0; i < ElementsCount() && !found; ++i)
    if (auto* u = dynamic_cast<Tgis_LHC*>(Get(i)); u && u->Cislo == n) found = u;
  // A miss is recorded too: found is then null, and with it the whole chain of current units is
  // cleared.
  SetActualLHC(found);
  return found;
}

Tgis_LS* Tgis_ForestModel::GetLSCislo(int32_t n) {
  if (Tgis_LS* u = GetActualLS(); u && u->Cislo == n) return u;
  Tgis_LHC* lhc = GetActualLHC();
  // Without a management unit there is nowhere to search, and the current units stay as they are.
  if (!lhc) return nullptr;
  auto* found = static_cast<Tgis_LS*>(lhc->GetItemCislo(n));
  SetActualLS(found);
  return found;
}

// Calls visit for the districts of the current management unit in collection order until it
// returns false. Does nothing when no unit is current or it has no collection.
template <class Visit>
void Tgis_ForestModel::EachDistrictOfCurrentUnit(Visit visit) {
  Tgis_LHC* lhc = GetActualLHC();
  Tgis_ForestModelCollection* districts = lhc ? lhc->GetItems() : nullptr;
  if (!districts) return;
  for (int i = 0; i < districts->ElementsCount(); ++i)
    if (auto* ls = dynamic_cast<Tgis_LS*>(districts->Get(i)))
      if (!visit(ls)) return;
}

Tgis_Oddeleni* Tgis_ForestModel::GetOddeleniCislo(int32_t n) {
  if (Tgis_Oddeleni* u = GetActualOddeleni(); u && u->Cislo == n) return u;
  // With no district chosen, the districts are tried in order. If district 1 holds compartments 10
  // and 11 and district 2 holds 11 and 12, asking for 11 picks district 1 and asking for 12 picks
  // district 2.
  if (!GetActualLS()) {
    Tgis_LHC* lhc = GetActualLHC();
    if (!lhc || lhc->GetNoItems()) return nullptr;
    EachDistrictOfCurrentUnit([&](Tgis_LS* ls) {
      if (!ls->GetItemCislo(n)) return true;
      SetActualLS(ls);
      // False ends the walk, so a later district holding the same number cannot replace this one.
      return false;
    });
    // No district holds n. The district stays unset, so CreateOddeleniCislo creates nothing in
    // this case: it has no parent to put the compartment in.
    if (!GetActualLS()) return nullptr;
  }
  auto* found = static_cast<Tgis_Oddeleni*>(GetActualLS()->GetItemCislo(n));
  SetActualOddeleni(found);
  return found;
}

namespace {

// The level's current unit when its name matches, else the item of the unit above.
template <class Unit>
Unit* FindByName(Unit* current, Tgis_ItemsForestUnit* above, const std::string& s,
                 bool& unchanged) {
  // Tells the caller whether the current unit was kept. The caller must then not set it again, as
  // that would clear the levels below it.
  unchanged = false;
  if (current && AnsiSameText(current->GetName(), s)) {
    unchanged = true;
    return current;
  }
  return above ? static_cast<Unit*>(above->GetItemName(s)) : nullptr;
}

}  // namespace

Tgis_Dilec* Tgis_ForestModel::GetDilecName(const std::string& s) {
  bool unchanged = false;
  Tgis_Dilec* u = FindByName(GetActualDilec(), GetActualOddeleni(), s, unchanged);
  // With a current compartment a miss clears the current sub-compartment; without one nothing was
  // searched, so the current unit is left alone.
  if (!unchanged && GetActualOddeleni()) SetActualDilec(u);
  return u;
}

Tgis_Porost* Tgis_ForestModel::GetPorostName(const std::string& s) {
  bool unchanged = false;
  Tgis_Porost* u = FindByName(GetActualPorost(), GetActualDilec(), s, unchanged);
  if (!unchanged && GetActualDilec()) SetActualPorost(u);
  return u;
}

Tgis_PorostniSkupina* Tgis_ForestModel::GetSkupinaName(const std::string& s) {
  bool unchanged = false;
  Tgis_PorostniSkupina* u = FindByName(GetActualSkupina(), GetActualPorost(), s, unchanged);
  if (!unchanged && GetActualPorost()) SetActualSkupina(u);
  return u;
}

Tgis_LHC* Tgis_ForestModel::CreateLHCCislo(int32_t n) {
  if (Tgis_LHC* u = GetLHCCislo(n)) return u;
  // GetLHCCislo has just cleared all current units on its miss, so the new unit starts with no
  // district or lower level current.
  auto* u = New<Tgis_LHC>();
  u->Cislo = n;
  AddElement(u);
  SetActualLHC(u);
  return u;
}

Tgis_LS* Tgis_ForestModel::CreateLSCislo(int32_t n) {
  if (Tgis_LS* u = GetLSCislo(n)) return u;
  // Read after the lookup, which never changes the current management unit.
  Tgis_LHC* lhc = GetActualLHC();
  if (!lhc) return nullptr;
  auto* u = static_cast<Tgis_LS*>(lhc->CreateItemCislo(n));
  SetActualLS(u);
  return u;
}

Tgis_Oddeleni* Tgis_ForestModel::CreateOddeleniCislo(int32_t n) {
  if (Tgis_Oddeleni* u = GetOddeleniCislo(n)) return u;
  // Must be read after the lookup, because GetOddeleniCislo may itself have made a district
  // current.
  Tgis_LS* ls = GetActualLS();
  if (!ls) return nullptr;
  auto* u = static_cast<Tgis_Oddeleni*>(ls->CreateItemCislo(n));
  SetActualOddeleni(u);
  return u;
}

Tgis_Dilec* Tgis_ForestModel::CreateDilecName(const std::string& s) {
  if (Tgis_Dilec* u = GetDilecName(s)) return u;
  // The new sub-compartment goes under the current compartment; without one nothing is created and
  // the result is null.
  Tgis_Oddeleni* above = GetActualOddeleni();
  if (!above) return nullptr;
  auto* u = static_cast<Tgis_Dilec*>(above->CreateItemName(s));
  SetActualDilec(u);
  return u;
}

Tgis_Porost* Tgis_ForestModel::CreatePorostName(const std::string& s) {
  if (Tgis_Porost* u = GetPorostName(s)) return u;
  Tgis_Dilec* above = GetActualDilec();
  if (!above) return nullptr;
  auto* u = static_cast<Tgis_Porost*>(above->CreateItemName(s));
  SetActualPorost(u);
  return u;
}

Tgis_PorostniSkupina* Tgis_ForestModel::CreateSkupinaName(const std::string& s) {
  if (Tgis_PorostniSkupina* u = GetSkupinaName(s)) return u;
  Tgis_Porost* above = GetActualPorost();
  if (!above) return nullptr;
  auto* u = static_cast<Tgis_PorostniSkupina*>(above->CreateItemName(s));
  SetActualSkupina(u);
  return u;
}

Tgis_Porost* Tgis_ForestModel::CreatePorost(int32_t lhc, int32_t ls, int32_t oddeleni,
                                            const std::string& dilec, const std::string& porost) {
  // The order matters, as each call works under the unit made current by the one before. After (1,
  // 2, 3, "A", "b"), a call with (1, 4, 3, "A", "b") keeps unit 1, moves to district 4 and thereby
  // clears the rest, so compartment 3 is sought or created under district 4. Repeating the same
  // arguments finds every level already current and creates nothing.
  CreateLHCCislo(lhc);
  CreateLSCislo(ls);
  CreateOddeleniCislo(oddeleni);
  CreateDilecName(dilec);
  return CreatePorostName(porost);
}

Tgis_PorostniSkupina* Tgis_ForestModel::CreateSkupina(int32_t lhc, int32_t ls, int32_t oddeleni,
                                                      const std::string& dilec,
                                                      const std::string& porost,
                                                      const std::string& skupina) {
  // The result is not needed here: the stand is now current, and CreateSkupinaName takes its
  // parent from there.
  CreatePorost(lhc, ls, oddeleni, dilec, porost);
  return CreateSkupinaName(skupina);
}

int32_t Tgis_ForestModel::GetOddCount() {
  // A side effect that outlasts the count: the first management unit stays current, and later
  // district lookups search under it.
  if (!GetActualLHC() && ElementsCount() > 0) SetActualLHC(dynamic_cast<Tgis_LHC*>(Get(0)));
  int32_t count = 0;
  EachDistrictOfCurrentUnit([&](Tgis_LS* ls) {
    // Adds up collection sizes, so districts with 12 and 8 compartments give 20, and a district
    // without a collection adds nothing.
    if (Tgis_ForestModelCollection* items = ls->GetItems()) count += items->ElementsCount();
    return true;
  });
  return count;
}

TOwnerEntity* Tgis_ForestModel::FindOdds() {
  if (!GetActualLHC() && ElementsCount() > 0) SetActualLHC(dynamic_cast<Tgis_LHC*>(Get(0)));
  auto* odds = New<TOwnerEntity>();
  odds->SetName("ODDS");
  EachDistrictOfCurrentUnit([&](Tgis_LS* ls) {
    if (Tgis_ForestModelCollection* items = ls->GetItems())
      for (int i = 0; i < items->ElementsCount(); ++i) odds->AddElement(items->Get(i));
    return true;
  });
  // Without a management unit or compartments this is an empty entity, not null.
  return odds;
}

// The written value is not looked at; writing false updates as well.
void Tgis_ForestModel::SetUpdateAll(bool) {
  if (ElementsCount() == 0) return;
  // The units rebuild their rectangles before the model updates itself. They are passed true
  // because SetUpdateAll does nothing for false.
  for (int i = 0; i < ElementsCount(); ++i)
    if (auto* lhc = dynamic_cast<Tgis_LHC*>(Get(i))) lhc->SetUpdateAll(true);
  ResetAndUpdate();
}

namespace {

// Sorts one list in place by the named property. A null list, from a unit that has no collection
// yet, is skipped.
void SortBy(TSortElements& tool, const std::string& property, TElement* list) {
  if (!list) return;
  tool.PropertyName = property;
  tool.SetInput(list);
  tool.DoIt();
  // Detaches the list, since the tool outlives this call and is used again for the next one.
  tool.SetInput(nullptr);
}

// Visits the items that can have items themselves; children of other classes are passed over.
template <class F>
void EachItem(Tgis_ItemsForestUnit* unit, F f) {
  Tgis_ForestModelCollection* items = unit->GetItems();
  if (!items) return;
  for (int i = 0; i < items->ElementsCount(); ++i)
    if (auto* item = dynamic_cast<Tgis_ItemsForestUnit*>(items->Get(i))) f(item);
}

}  // namespace

void Tgis_ForestModel::Sort() {
  // Two tools serve the whole tree. Numbered units need the integer one: 2 comes before 10, while
  // as text "10" would come before "2".
  ElementPtr<TSortElementsByInteger> byInteger(New<TSortElementsByInteger>());
  ElementPtr<TSortElementsByString> byString(New<TSortElementsByString>());
  SortBy(*byInteger, "Name", this);
  for (int i = 0; i < ElementsCount(); ++i) {
    auto* lhc = dynamic_cast<Tgis_LHC*>(Get(i));
    if (!lhc) continue;
    SortBy(*byInteger, "Name", lhc->GetItems());
    EachItem(lhc, [&](Tgis_ItemsForestUnit* ls) {
      SortBy(*byInteger, "Name", ls->GetItems());
      EachItem(ls, [&](Tgis_ItemsForestUnit* odd) {
        SortBy(*byString, "Name", odd->GetItems());
        EachItem(odd, [&](Tgis_ItemsForestUnit* dil) {
          SortBy(*byString, "Name", dil->GetItems());
          EachItem(dil, [&](Tgis_ItemsForestUnit* por) {
            // Stand groups are the last level and are ordered by age degree instead of by name.
            SortBy(*byInteger, "VEK_ST", por->GetItems());
          });
        });
      });
    });
  }
}

void Tgis_ForestModel::FreeAll() {
  // Clearing the top level cascades through the other five, so no current unit refers to a child
  // while the children are freed.
  SetActualLHC(nullptr);
  TRectEntity::FreeAll();
}

void Tgis_ForestModel::DescribeProperties(PropertyBuilder<Tgis_ForestModel>& b) {
  using M = Tgis_ForestModel;
  // Writing one of these clears the levels below it, so several have to be written from the top
  // down.
  b.Element<Tgis_LHC>("ActualLHC", &M::GetActualLHC, &M::SetActualLHC).StoredNever();
  b.Element<Tgis_LS>("ActualLS", &M::GetActualLS, &M::SetActualLS).StoredNever();
  b.Element<Tgis_Oddeleni>("ActualOddeleni", &M::GetActualOddeleni, &M::SetActualOddeleni)
      .StoredNever();
  b.Element<Tgis_Dilec>("ActualDilec", &M::GetActualDilec, &M::SetActualDilec).StoredNever();
  b.Element<Tgis_Porost>("ActualPorost", &M::GetActualPorost, &M::SetActualPorost).StoredNever();
  b.Element<Tgis_PorostniSkupina>("ActualSkupina", &M::GetActualSkupina, &M::SetActualSkupina)
      .StoredNever();
  // With AutoCreate the writers create what they do not find.
  b.Integer(
       "LHC_Cislo", [](M& m) { return m.GetActualLHC() ? m.GetActualLHC()->Cislo : -1; },
       [](M& m, int32_t n) { m.AutoCreate ? m.CreateLHCCislo(n) : m.GetLHCCislo(n); })
      .StoredNever();
  // Reads -1 while no district is current, which keeps that case apart from a district whose
  // number is still the default 0.
  b.Integer(
       "LS_Cislo", [](M& m) { return m.GetActualLS() ? m.GetActualLS()->Cislo : -1; },
       [](M& m, int32_t n) { m.AutoCreate ? m.CreateLSCislo(n) : m.GetLSCislo(n); })
      .StoredNever();
  b.Integer(
       "Oddeleni_Cislo",
       [](M& m) { return m.GetActualOddeleni() ? m.GetActualOddeleni()->Cislo : -1; },
       [](M& m, int32_t n) { m.AutoCreate ? m.CreateOddeleniCislo(n) : m.GetOddeleniCislo(n); })
      .StoredNever();
  // An empty text stands for no current unit, but a unit without a name reads the same.
  auto name_of = [](TElement* u) { return u ? u->GetName() : std::string(); };
  b.String(
       "Dilec_Name", [name_of](M& m) { return name_of(m.GetActualDilec()); },
       [](M& m, const std::string& s) { m.AutoCreate ? m.CreateDilecName(s) : m.GetDilecName(s); })
      .StoredNever();
  b.String(
       "Porost_Name", [name_of](M& m) { return name_of(m.GetActualPorost()); },
       [](M& m, const std::string& s) {
         m.AutoCreate ? m.CreatePorostName(s) : m.GetPorostName(s);
       })
      .StoredNever();
  b.String(
       "Skupina_Name", [name_of](M& m) { return name_of(m.GetActualSkupina()); },
       [](M& m, const std::string& s) {
         m.AutoCreate ? m.CreateSkupinaName(s) : m.GetSkupinaName(s);
       })
      .StoredNever();
  b.Boolean("AutoCreate", &M::AutoCreate, &M::AutoCreate).StoredNever();
  b.Boolean("UpdateAll", nullptr, &M::SetUpdateAll).Command();
  b.Boolean("Sort", nullptr, [](M& m, bool) { m.Sort(); }).Command();
}

}  // namespace ulmar
