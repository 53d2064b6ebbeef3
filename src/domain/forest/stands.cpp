// The stand: its categories, its areas, its surveyor and its parcel group.
#include <vector>

#include "domain/forest/forest_units.h"
#include "geometry/shapes/poly_elements.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(Tgis_Porost, "gis_les")

namespace {

// The items of a list "a,b,c" compared whole and exactly.
std::vector<std::string> Items(const std::string& list) {
  std::vector<std::string> items;
  // An empty list has no items; without this line the loop would return one empty item.
  if (list.empty()) return items;
  size_t start = 0;
  while (true) {
    const size_t comma = list.find(',', start);
    // For the last item comma is npos, and substr cuts the oversized length at the end of the
    // text. In "a,b" the second round starts at 2 and takes "b".
    items.push_back(list.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return items;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string list;
  // The comma goes before each item but the first, which makes this the reverse of Items.
  for (size_t i = 0; i < items.size(); ++i) list += (i ? "," : "") + items[i];
  return list;
}

void Append(std::string& list, const std::string& s) {
  std::vector<std::string> items = Items(list);
  // Whole items are compared, so "1" is still added to "10,12", where a plain text search would
  // find it. An entry already present leaves the list and its order alone.
  for (const std::string& item : items)
    if (item == s) return;
  list = list.empty() ? s : list + "," + s;
}

}  // namespace

Tgis_Dilec* Tgis_Porost::Get_Dilec() {
  // Null when the stand is not in such a collection under a Tgis_Dilec; the getters for the higher
  // units pass that null on.
  return static_cast<Tgis_Dilec*>(
      ParentThrough(this, Tgis_PorostCollection::StaticClass(), Tgis_Dilec::StaticClass()));
}
Tgis_Oddeleni* Tgis_Porost::Get_Oddeleni() {
  return Get_Dilec() ? Get_Dilec()->Get_Oddeleni() : nullptr;
}
Tgis_LS* Tgis_Porost::Get_LS() { return Get_Dilec() ? Get_Dilec()->Get_LS() : nullptr; }
Tgis_LHC* Tgis_Porost::Get_LHC() { return Get_Dilec() ? Get_Dilec()->Get_LHC() : nullptr; }
const ClassInfo* Tgis_Porost::GetItemsClass() {
  return Tgis_PorostniSkupinaCollection::StaticClass();
}
const ClassInfo* Tgis_Porost::GetItemClass() { return Tgis_PorostniSkupina::StaticClass(); }

double Tgis_Porost::GetPlocha() {
  // Without a geometry of its own the stand adds up the areas of its items.
  if (GetNoGeometry()) return SumOfItems(&Tgis_ForestUnit::GetPlocha);
  auto* area = ElementAs<TAreaElement>(GetGeometry());
  return area ? area->GetArea() : 0;
}

double Tgis_Porost::GetVymera() {
  // Not summed from the items: without an area shape the result is 0.
  auto* area = ElementAs<TAreaElement>(GetGeometry());
  return area ? area->GetFixedArea() : 0;
}

// The same helpers as for a stand group, started one level higher and with "POR" as this level's
// code.
Tgis_Taxator* Tgis_Porost::Get_Taxator() { return TaxatorUnder(Get_Dilec()); }
std::string Tgis_Porost::GetTaxPro() { return TaxProUnder(Get_Dilec(), "POR"); }

// The first entry of KATS is the main category: "10,21" gives "10". A single entry has no comma
// and is returned whole.
std::string Tgis_Porost::GetKAT() { return KATS.substr(0, KATS.find(',')); }

void Tgis_Porost::SetKAT(const std::string& s) {
  std::vector<std::string> items = Items(KATS);
  // Already in front, so the list stays as it is.
  if (!items.empty() && items[0] == s) return;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == s) {
      // Taking out the old place keeps the entry from appearing twice. With KATS "10,21,30",
      // setting "21" leaves "10,30" here and ends as "21,10,30". The loop must stop after the
      // erase, as the positions have shifted.
      items.erase(items.begin() + long(i));
      break;
    }
  items.insert(items.begin(), s);
  KATS = Joined(items);
}

// Added at the end, so KAT keeps its value unless the list was empty; then the new entry becomes
// KAT as well.
void Tgis_Porost::SetNextKAT(const std::string& s) { Append(KATS, s); }
void Tgis_Porost::SetNextZVL_STATUT(const std::string& s) { Append(ZVL_STATUT, s); }
// Replaces the whole name with one letter; anything longer that stood there is lost.
void Tgis_Porost::SetPorost(char c) { SetName(std::string(1, c)); }

Tgis_SkupinaParcel* Tgis_Porost::GetSkupinaParcel() {
  // The stand's link runs through its own connection class, separate from the one used for single
  // stand groups.
  return static_cast<Tgis_SkupinaParcel*>(ParentThrough(
      this, TForest_ParcelConnectionEntity::StaticClass(), Tgis_SkupinaParcel::StaticClass()));
}

void Tgis_Porost::SetSkupinaParcel(Tgis_SkupinaParcel* g) {
  Tgis_SkupinaParcel* old = GetSkupinaParcel();
  if (old == g) return;
  // Unlink from the old group before linking to the new one; null just unlinks. MultiKatastr is
  // not touched here, the stand group's setter takes care of it.
  if (old) old->RemovePorost(this);
  if (g) g->SetNextPorost(this);
}

void Tgis_Porost::DescribeProperties(PropertyBuilder<Tgis_Porost>& b) {
  using U = Tgis_Porost;
  // A setter that drops the value: these numbers follow from the tree, so a write is accepted
  // without effect. The 16-bit, 8-bit and char properties need their own empty setters because the
  // types differ.
  auto ignore = [](U&, int32_t) {};
  b.Element<Tgis_LHC>("_LHC", &U::Get_LHC, nullptr).StoredNever();
  b.Element<Tgis_LS>("_LS", &U::Get_LS, nullptr).StoredNever();
  b.Element<Tgis_Oddeleni>("_Oddeleni", &U::Get_Oddeleni, nullptr).StoredNever();
  b.Element<Tgis_Dilec>("_Dilec", &U::Get_Dilec, nullptr).StoredNever();
  b.Integer(
       "LHC", [](U& u) { return UnitNumber(u.Get_LHC()); }, ignore)
      .StoredNever();
  b.Integer(
       "LHC_LCR", [](U& u) { return u.Get_LHC() ? u.Get_LHC()->LHC_LCR : 0; }, nullptr)
      .StoredNever();
  b.Integer(
       "LS_Kod", [](U& u) { return UnitNumber(u.Get_LS()); }, ignore)
      .StoredNever();
  b.Integer<int16_t>(
       "Oddeleni", [](U& u) { return static_cast<int16_t>(UnitNumber(u.Get_Oddeleni())); },
       [](U&, int16_t) {})
      .StoredNever();
  b.Char(
       "Dilec", [](U& u) { return u.Get_Dilec() ? UnitLetter(u.Get_Dilec()->GetName()) : ' '; },
       [](U&, char) {})
      .StoredNever();
  // Porost and POR are two names for one letter taken from the unit's name; writing either renames
  // the stand.
  b.Char(
       "Porost", [](U& u) { return UnitLetter(u.GetName()); }, &U::SetPorost)
      .StoredNever();
  b.Char(
       "POR", [](U& u) { return UnitLetter(u.GetName()); }, &U::SetPorost)
      .StoredNever();
  b.Integer<uint8_t>("KVAL_P", &U::KVAL_P, &U::KVAL_P);
  b.Boolean("MultiKatastr", &U::MultiKatastr, &U::MultiKatastr);
  // The full list is what gets stored. KAT, NextKAT and their like below are only ways to read or
  // change it.
  b.String("KATS", &U::KATS, &U::KATS);
  b.String("ZVL_STATUT", &U::ZVL_STATUT, &U::ZVL_STATUT);
  b.String("KAT_Poznamka", &U::KAT_Poznamka, &U::KAT_Poznamka);
  b.String("KAT", &U::GetKAT, &U::SetKAT).StoredNever();
  b.String("NextKAT", nullptr, &U::SetNextKAT).Command();
  b.String("NextZVL_STATUT", nullptr, &U::SetNextZVL_STATUT).Command();
  // The parcel group's attributes seen through the stand's link.
  b.Element<Tgis_SkupinaParcel>("SkupinaParcel", &U::GetSkupinaParcel, &U::SetSkupinaParcel)
      .StoredNever();
  b.Integer(
       "SK_PARC", [](U& u) { return u.GetSkupinaParcel() ? u.GetSkupinaParcel()->GetCislo() : 0; },
       ignore)
      .StoredNever();
  b.Integer(
       "KU_KOD",
       [](U& u) {
         Tgis_SkupinaParcel* g = u.GetSkupinaParcel();
         // As for the stand group: 0 without a parcel group, -1 when it has no Katastr.
         if (!g) return 0;
         return g->GetKatastr() ? g->GetKatastr()->GetCislo() : -1;
       },
       ignore)
      .StoredNever();
  b.Integer<uint8_t>(
       "KATPAR_KOD",
       [](U& u) {
         return static_cast<uint8_t>(u.GetSkupinaParcel() ? u.GetSkupinaParcel()->KATPAR_KOD : 0);
       },
       [](U&, uint8_t) {})
      .StoredNever();
  // A constant 0 at this level; the owner's number is read on the stand group, through its parcel
  // group.
  b.Integer(
       "VLASTNIK", [](U&) { return 0; }, ignore)
      .StoredNever();
  DescribeSurveyor(b);
  DescribeAreas(b);
}

}  // namespace ulmar
