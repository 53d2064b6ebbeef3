// The upper levels: forest management unit, forest district, compartment, sub-compartment.
#include "domain/forest/forest_units.h"

namespace ulmar {

// Links four unit classes into a tree and publishes their properties. Upward, a unit finds its
// parent through the collection that holds it and reaches farther ancestors by asking that parent.
// Downward, each class names the collection class and the item class that the shared base code
// searches and creates. The numbers of the ancestors are not kept in the unit but read from the
// tree on every call, so they follow a unit that moves to another parent. A unit outside such a
// tree has no parent and shows 0 for those numbers.
ULMAR_DEFINE_CLASS(Tgis_LHC, "gis_les")
ULMAR_DEFINE_CLASS(Tgis_LS, "gis_les")
ULMAR_DEFINE_CLASS(Tgis_Oddeleni, "gis_les")
ULMAR_DEFINE_CLASS(Tgis_Dilec, "gis_les")

// ---- Tgis_LHC ----

const ClassInfo* Tgis_LHC::GetItemsClass() { return Tgis_LSCollection::StaticClass(); }
const ClassInfo* Tgis_LHC::GetItemClass() { return Tgis_LS::StaticClass(); }

void Tgis_LHC::DescribeProperties(PropertyBuilder<Tgis_LHC>& b) {
  using U = Tgis_LHC;
  // A second name for Cislo, which the numbered base already describes as a property of its own;
  // storing it here too would keep the same number twice.
  b.Integer("LHC_KOD", &U::Cislo, &U::Cislo).StoredNever();
  b.String("Nazev", &U::Nazev, &U::Nazev);
  b.Integer("LHC_LCR", &U::LHC_LCR, &U::LHC_LCR);
  DescribeAreas(b);
}

// ---- Tgis_LS ----

Tgis_LHC* Tgis_LS::Get_LHC() {
  return static_cast<Tgis_LHC*>(
      ParentThrough(this, Tgis_LSCollection::StaticClass(), Tgis_LHC::StaticClass()));
}
const ClassInfo* Tgis_LS::GetItemsClass() { return Tgis_OddeleniCollection::StaticClass(); }
const ClassInfo* Tgis_LS::GetItemClass() { return Tgis_Oddeleni::StaticClass(); }

void Tgis_LS::DescribeProperties(PropertyBuilder<Tgis_LS>& b) {
  using U = Tgis_LS;
  b.Element<Tgis_LHC>("_LHC", &U::Get_LHC, nullptr).StoredNever();
  b.Integer("LS_KOD", &U::Cislo, &U::Cislo).StoredNever();
  b.Integer(
       "LHC", [](U& u) { return UnitNumber(u.Get_LHC()); }, nullptr)
      .StoredNever();
  b.Integer(
       "LHC_LCR", [](U& u) { return u.Get_LHC() ? u.Get_LHC()->LHC_LCR : 0; }, nullptr)
      .StoredNever();
  b.String("Nazev", &U::Nazev, &U::Nazev);
  b.Integer("LS", &U::LS, &U::LS);
  b.String("LS_NAZ", &U::LS_NAZ, &U::LS_NAZ);
  DescribeAreas(b);
}

// ---- Tgis_Oddeleni ----

Tgis_LS* Tgis_Oddeleni::Get_LS() {
  return static_cast<Tgis_LS*>(
      ParentThrough(this, Tgis_OddeleniCollection::StaticClass(), Tgis_LS::StaticClass()));
}
// Goes up one level at a time, so a compartment without a district has no management unit either.
Tgis_LHC* Tgis_Oddeleni::Get_LHC() { return Get_LS() ? Get_LS()->Get_LHC() : nullptr; }
const ClassInfo* Tgis_Oddeleni::GetItemsClass() { return Tgis_DilecCollection::StaticClass(); }
const ClassInfo* Tgis_Oddeleni::GetItemClass() { return Tgis_Dilec::StaticClass(); }

void Tgis_Oddeleni::DescribeProperties(PropertyBuilder<Tgis_Oddeleni>& b) {
  using U = Tgis_Oddeleni;
  b.Element<Tgis_LHC>("_LHC", &U::Get_LHC, nullptr).StoredNever();
  b.Element<Tgis_LS>("_LS", &U::Get_LS, nullptr).StoredNever();
  b.Integer("Oddeleni", &U::Cislo, &U::Cislo).StoredNever();
  b.Integer("ODD", &U::Cislo, &U::Cislo).StoredNever();
  b.Integer(
       "LHC", [](U& u) { return UnitNumber(u.Get_LHC()); }, nullptr)
      .StoredNever();
  b.Integer(
       "LHC_LCR", [](U& u) { return u.Get_LHC() ? u.Get_LHC()->LHC_LCR : 0; }, nullptr)
      .StoredNever();
  b.Integer(
       "LS_KOD", [](U& u) { return UnitNumber(u.Get_LS()); }, nullptr)
      .StoredNever();
  DescribeSurveyor(b);
  DescribeAreas(b);
}

// ---- Tgis_Dilec ----

Tgis_Oddeleni* Tgis_Dilec::Get_Oddeleni() {
  return static_cast<Tgis_Oddeleni*>(
      ParentThrough(this, Tgis_DilecCollection::StaticClass(), Tgis_Oddeleni::StaticClass()));
}
Tgis_LS* Tgis_Dilec::Get_LS() { return Get_Oddeleni() ? Get_Oddeleni()->Get_LS() : nullptr; }
Tgis_LHC* Tgis_Dilec::Get_LHC() { return Get_Oddeleni() ? Get_Oddeleni()->Get_LHC() : nullptr; }
const ClassInfo* Tgis_Dilec::GetItemsClass() { return Tgis_PorostCollection::StaticClass(); }
const ClassInfo* Tgis_Dilec::GetItemClass() { return Tgis_Porost::StaticClass(); }

// The compartment's surveyor wins over the sub-compartment's own. With A on the compartment and B
// here the result is A and GetTaxPro gives "ODD"; with only B it is B and "DIL"; with neither it
// is null and "?".
Tgis_Taxator* Tgis_Dilec::Get_Taxator() { return TaxatorUnder(Get_Oddeleni()); }
std::string Tgis_Dilec::GetTaxPro() { return TaxProUnder(Get_Oddeleni(), "DIL"); }

void Tgis_Dilec::DescribeProperties(PropertyBuilder<Tgis_Dilec>& b) {
  using U = Tgis_Dilec;
  // Writes to the parent numbers are accepted and dropped, because the place in the tree decides
  // them.
  auto ignore = [](U&, int32_t) {};
  b.Element<Tgis_LHC>("_LHC", &U::Get_LHC, nullptr).StoredNever();
  b.Element<Tgis_LS>("_LS", &U::Get_LS, nullptr).StoredNever();
  b.Element<Tgis_Oddeleni>("_Oddeleni", &U::Get_Oddeleni, nullptr).StoredNever();
  b.Integer(
       "LHC", [](U& u) { return UnitNumber(u.Get_LHC()); }, ignore)
      .StoredNever();
  b.Integer(
       "LS_Kod", [](U& u) { return UnitNumber(u.Get_LS()); }, ignore)
      .StoredNever();
  b.Integer<int16_t>(
       "Oddeleni", [](U& u) { return static_cast<int16_t>(UnitNumber(u.Get_Oddeleni())); },
       [](U&, int16_t) {})
      .StoredNever();
  // The letter is the first character of the name, so a unit named "A1" reads as A and an unnamed
  // one as a blank. Writing it does not rename the unit.
  b.Char(
       "Dilec", [](U& u) { return UnitLetter(u.GetName()); }, [](U&, char) {})
      .StoredNever();
  b.Char(
       "DIL", [](U& u) { return UnitLetter(u.GetName()); }, [](U&, char) {})
      .StoredNever();
  DescribeSurveyor(b);
  DescribeAreas(b);
}

}  // namespace ulmar
