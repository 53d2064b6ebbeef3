// The stand group: its identification from the tree, its areas, what it shows of its stand,
// and its parcel group.
#include "domain/forest/forest_units.h"
#include "geometry/shapes/poly_elements.h"
#include "model/text/text_helpers.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(Tgis_PorostniSkupina, "gis_les")
ULMAR_DEFINE_CLASS(Tgis_PorostniSkupinaAlone, "gis_les")
ULMAR_DEFINE_CLASS(Tgis_Etaz, "gis_les")

Tgis_Porost* Tgis_PorostniSkupina::Get_Porost() {
  // The stand is found by going up through the collection that holds the groups, so moving the
  // group in the tree changes the answer at once. Null means a group without a stand, and the
  // getters below test for it.
  return static_cast<Tgis_Porost*>(ParentThrough(
      this, Tgis_PorostniSkupinaCollection::StaticClass(), Tgis_Porost::StaticClass()));
}
Tgis_Dilec* Tgis_PorostniSkupina::Get_Dilec() {
  // The higher units are reached through the stand, not looked up separately. Without a stand they
  // are all null, and the numbers and letters derived from them fall back to 0 or a blank.
  return Get_Porost() ? Get_Porost()->Get_Dilec() : nullptr;
}
Tgis_Oddeleni* Tgis_PorostniSkupina::Get_Oddeleni() {
  return Get_Porost() ? Get_Porost()->Get_Oddeleni() : nullptr;
}
Tgis_LS* Tgis_PorostniSkupina::Get_LS() { return Get_Porost() ? Get_Porost()->Get_LS() : nullptr; }
Tgis_LHC* Tgis_PorostniSkupina::Get_LHC() {
  return Get_Porost() ? Get_Porost()->Get_LHC() : nullptr;
}

void Tgis_PorostniSkupina::Set_Porost(Tgis_Porost* p) {
  Tgis_Porost* old = Get_Porost();
  if (old == p) return;
  // Leave the old stand's collection before joining the new one. The old collection is tested for
  // null, while the new stand is asked through CheckItems, whose result is used directly. A null p
  // just detaches the group.
  if (old && old->GetItems()) old->GetItems()->RemoveElement(this);
  if (p) p->CheckItems()->AddElement(this);
}

double Tgis_PorostniSkupina::GetPlocha() {
  auto* area = ElementAs<TAreaElement>(GetGeometry());
  // An area of 25000 from the shape is returned as 2.5. A geometry that is not an area gives 0.
  return area ? area->GetArea() / 10000 : 0;
}

double Tgis_PorostniSkupina::GetVymera() {
  TGeometry* g = GetGeometry();
  // The value kept in the field counts only while there is no geometry. Once there is one, its
  // fixed area replaces the field, and a geometry that is not an area gives 0 rather than the kept
  // value.
  if (!g) return vymera_;
  auto* area = ElementAs<TAreaElement>(g);
  return area ? area->GetFixedArea() : 0;
}

uint8_t Tgis_PorostniSkupina::GetKVAL_P() {
  TGeometry* g = GetGeometry();
  // Same rule as in GetVymera: the field speaks only for a group without geometry, otherwise the
  // index comes from the area.
  if (!g) return kvalP_;
  auto* area = ElementAs<TAreaElement>(g);
  return area ? area->GetFixedAreaIndex() : 0;
}

bool Tgis_PorostniSkupina::GetSameKVAL_P() {
  auto* area = ElementAs<TAreaElement>(GetGeometry());
  return area && area->GetSameFAI();
}

// Surveyor and level code are both worked out from the stand upwards by shared helpers; "PSK" is
// the code handed in for this level.
Tgis_Taxator* Tgis_PorostniSkupina::Get_Taxator() { return TaxatorUnder(Get_Porost()); }
std::string Tgis_PorostniSkupina::GetTaxPro() { return TaxProUnder(Get_Porost(), "PSK"); }

std::string Tgis_PorostniSkupina::GetPropertyStringByName(const std::string& name) {
  std::string text = Tgis_ForestUnit::GetPropertyStringByName(name);
  // The group's own text wins and the stand is asked only when it is empty. A property that exists
  // here but has an empty value therefore also shows the stand's text.
  if (text.empty())
    if (Tgis_Porost* stand = Get_Porost()) text = stand->GetPropertyStringByName(name);
  return text;
}

int32_t Tgis_PorostniSkupina::GetLHC() { return Get_LHC() ? Get_LHC()->Cislo : 0; }
int32_t Tgis_PorostniSkupina::GetLS_Kod() { return Get_LS() ? Get_LS()->Cislo : 0; }
int16_t Tgis_PorostniSkupina::GetOddeleni() {
  // The number is narrowed to 16 bits to fit the property's type, so it has to stay within -32768
  // to 32767 to come through unchanged.
  return static_cast<int16_t>(Get_Oddeleni() ? Get_Oddeleni()->Cislo : 0);
}
char Tgis_PorostniSkupina::GetDilec() {
  // A blank stands for a missing unit, as 0 does in the numeric getters.
  return Get_Dilec() ? UnitLetter(Get_Dilec()->GetName()) : ' ';
}
char Tgis_PorostniSkupina::GetPorost() {
  return Get_Porost() ? UnitLetter(Get_Porost()->GetName()) : ' ';
}
int32_t Tgis_PorostniSkupina::GetSK_PARC() {
  return GetSkupinaParcel() ? GetSkupinaParcel()->GetCislo() : 0;
}
int32_t Tgis_PorostniSkupina::GetKU_KOD() {
  Tgis_SkupinaParcel* g = GetSkupinaParcel();
  if (!g) return 0;
  // Two different gaps are kept apart: 0 means no parcel group at all, -1 a parcel group without a
  // Katastr. The KU_KOD_ property follows the same scheme.
  return g->GetKatastr() ? g->GetKatastr()->GetCislo() : -1;
}
int32_t Tgis_PorostniSkupina::GetVLASTNIK() {
  Tgis_SkupinaParcel* g = GetSkupinaParcel();
  // Either link may be missing, the parcel group or its owner; both cases give 0.
  Tgis_Majitel* m = g ? g->GetMajitel() : nullptr;
  return m ? m->Cislo : 0;
}
uint8_t Tgis_PorostniSkupina::GetKATPAR_KOD() {
  Tgis_SkupinaParcel* g = GetSkupinaParcel();
  return static_cast<uint8_t>(g ? g->KATPAR_KOD : 0);
}
std::string Tgis_PorostniSkupina::GetSkupina() { return GetName(); }

std::string Tgis_PorostniSkupina::GetPureSkupina() {
  const std::string name = GetSkupina();
  // Keeps what stands before the first dot, so "12a.3" gives "12a". With no dot, find returns npos
  // and substr takes the whole name.
  return BezVnejsichMezer(name.substr(0, name.find('.')));
}

Tgis_SkupinaParcel* Tgis_PorostniSkupina::GetSkupinaParcelDetail() {
  // Finds only a link of the group's own, which runs through the detail connection. The stand's
  // link uses a different connection class, so the two are never confused.
  return static_cast<Tgis_SkupinaParcel*>(
      ParentThrough(this, TForest_ParcelDetailConnectionEntity::StaticClass(),
                    Tgis_SkupinaParcel::StaticClass()));
}

Tgis_SkupinaParcel* Tgis_PorostniSkupina::GetSkupinaParcel() {
  // The group's own link overrides the stand's. Readers of parcel data should call this method;
  // SetSkupinaParcel asks for the detail link because it must know which of the two it is
  // changing.
  if (Tgis_SkupinaParcel* own = GetSkupinaParcelDetail()) return own;
  Tgis_Porost* stand = Get_Porost();
  return stand ? stand->GetSkupinaParcel() : nullptr;
}

// A stand without a parcel group takes g as a whole; when its group is another one, this
// stand group gets a link of its own and the stand lies in several.
void Tgis_PorostniSkupina::SetSkupinaParcel(Tgis_SkupinaParcel* g) {
  if (Tgis_Porost* stand = Get_Porost()) {
    Tgis_SkupinaParcel* standGroup = stand->GetSkupinaParcel();
    if (!standGroup) {
      // The first group assigned is stored on the stand, so its other stand groups without a link
      // of their own see it too.
      stand->SetSkupinaParcel(g);
      stand->MultiKatastr = false;
      return;
    }
    if (standGroup == g) return;
    // Example: the stand lies in A and this group is given B. The stand keeps A and is flagged,
    // and only this group is linked to B, which GetSkupinaParcel then returns ahead of A.
    stand->MultiKatastr = true;
  }
  // A group without a stand arrives here directly, as it can only hold a link of its own.
  Tgis_SkupinaParcel* own = GetSkupinaParcelDetail();
  if (own == g) return;
  // The old link is taken away before the new one is made, so the group does not hang under two
  // parcel groups.
  if (own) own->RemoveSkupina(this);
  if (g) g->SetNextSkupina(this);
}

void Tgis_PorostniSkupina::DescribeProperties(PropertyBuilder<Tgis_PorostniSkupina>& b) {
  using U = Tgis_PorostniSkupina;
  b.Element<Tgis_LHC>("_LHC", &U::Get_LHC, nullptr).StoredNever();
  b.Element<Tgis_LS>("_LS", &U::Get_LS, nullptr).StoredNever();
  b.Element<Tgis_Oddeleni>("_Oddeleni", &U::Get_Oddeleni, nullptr).StoredNever();
  b.Element<Tgis_Dilec>("_Dilec", &U::Get_Dilec, nullptr).StoredNever();
  // The one link up the tree that can be written; the units above follow from it, so they have no
  // setter.
  b.Element<Tgis_Porost>("_Porost", &U::Get_Porost, &U::Set_Porost).StoredNever();
  // Read from the tree (writes ignored); stored by a group on its own.
  auto identification = [](const U& u) { return u.StoresIdentification(); };
  b.Integer("LHC", &U::GetLHC, &U::SetLHC).StoredIf(identification);
  b.Integer(
       "LHC_LCR", [](U& u) { return u.Get_LHC() ? u.Get_LHC()->LHC_LCR : 0; }, nullptr)
      .StoredNever();
  b.Integer("LS_Kod", &U::GetLS_Kod, &U::SetLS_KOD).StoredIf(identification);
  b.Integer<int16_t>("Oddeleni", &U::GetOddeleni, &U::SetOddeleni).StoredIf(identification);
  b.Char("Dilec", &U::GetDilec, &U::SetDilec).StoredIf(identification);
  b.Char("Porost", &U::GetPorost, &U::SetPorost).StoredIf(identification);
  // Five names for one value, the unit's name. None is stored, as each would only repeat it.
  for (const char* name : {"Skupina", "PSK", "BZL", "OP", "JP"})
    b.String(name, &U::GetSkupina, &U::SetSkupina).StoredNever();
  b.String("PureSkupina", &U::GetPureSkupina, nullptr).StoredNever();
  b.Integer<uint8_t>("VEK_ST", &U::VEK_ST, &U::VEK_ST);
  b.Integer<uint8_t>("LVS", &U::LVS, &U::LVS);
  b.Integer("KOD_SRF", &U::Znacka, &U::Znacka).StoredNever();
  // Read through the getter, so with a geometry the value written out is the area's index and not
  // the field.
  b.Integer<uint8_t>("KVAL_P", &U::GetKVAL_P, &U::SetKVAL_P);
  b.Boolean("SameKVAL_P", &U::GetSameKVAL_P, nullptr).StoredNever();
  // The stand's categories, read and written through; nothing without a stand.
  auto of_stand = [&b](const char* name, std::string Tgis_Porost::*field, bool stored) {
    // The field pointer is captured by value because the accessors outlive this call; the builder
    // is captured by reference as it is used only while the properties are being described.
    b.String(
        name,
        // The stand's own text, not a copy: the stream reads it for every group.
        [field](U& u) -> const std::string& {
          // The getter returns a reference, so the empty text for a group without a stand must
          // outlive the call.
          static const std::string none;
          Tgis_Porost* p = u.Get_Porost();
          return p ? p->*field : none;
        },
        [field](U& u, const std::string& s) {
          if (Tgis_Porost* p = u.Get_Porost()) p->*field = s;
        });
    if (!stored) b.StoredNever();
  };
  of_stand("KATS", &Tgis_Porost::KATS, true);
  of_stand("ZVL_STATUT", &Tgis_Porost::ZVL_STATUT, true);
  of_stand("KAT_Poznamka", &Tgis_Porost::KAT_Poznamka, true);
  // Not stored, because it is just the first entry of the stand's KATS, which is written above.
  b.String(
       "KAT", [](U& u) { return u.Get_Porost() ? u.Get_Porost()->GetKAT() : std::string(); },
       [](U& u, const std::string& s) {
         if (Tgis_Porost* p = u.Get_Porost()) p->SetKAT(s);
       })
      .StoredNever();
  // Write only: each assignment adds one entry to the stand's list, and there is nothing to read
  // back.
  b.String("NextKAT", nullptr, [](U& u, const std::string& s) {
     if (Tgis_Porost* p = u.Get_Porost()) p->SetNextKAT(s);
   }).Command();
  b.String("NextZVL_STATUT", nullptr, [](U& u, const std::string& s) {
     if (Tgis_Porost* p = u.Get_Porost()) p->SetNextZVL_STATUT(s);
   }).Command();
  b.Float("Vymera", &U::GetVymera, &U::SetVymera);
  b.Float("Plocha", &U::GetPlocha, [](U&, double) {}).StoredNever();
  // The parcel group's attributes, through its own link or its stand's.
  b.Element<Tgis_SkupinaParcel>("SkupinaParcel", &U::GetSkupinaParcel, &U::SetSkupinaParcel)
      .StoredNever();
  // Short paths to the parcel group, its Katastr and its owner. Each step passes null on, so the
  // properties below give 0 or empty text when a link is missing.
  auto group = [](U& u) { return u.GetSkupinaParcel(); };
  auto katastr = [group](U& u) { return group(u) ? group(u)->GetKatastr() : nullptr; };
  auto owner = [group](U& u) { return group(u) ? group(u)->GetMajitel() : nullptr; };
  b.Element<Tgis_Majitel>("Majitel", owner, nullptr).StoredNever();
  b.Integer("SK_PARC", &U::GetSK_PARC, &U::SetSK_PARC).StoredIf(identification);
  b.Integer("KU_KOD", &U::GetKU_KOD, &U::SetKU_KOD).StoredIf(identification);
  b.Integer(
       "KU_KOD_",
       [group, katastr](U& u) { return !group(u)    ? 0
                                       : katastr(u) ? katastr(u)->Cislo_
                                                    : -1; },
       nullptr)
      .StoredNever();
  auto territory_text = [&b, katastr](const char* name, std::string Tgis_Katastr::*field) {
    b.String(
         name, [katastr, field](U& u) { return katastr(u) ? katastr(u)->*field : std::string(); },
         nullptr)
        .StoredNever();
  };
  territory_text("KU_Nazev", &Tgis_Katastr::Nazev);
  territory_text("ORP_Nazev", &Tgis_Katastr::ORP_Nazev);
  territory_text("Kraj", &Tgis_Katastr::Kraj);
  territory_text("Kraj_Nazev", &Tgis_Katastr::Kraj_Nazev);
  b.Integer(
       "ORP", [katastr](U& u) { return katastr(u) ? katastr(u)->ORP : 0; }, nullptr)
      .StoredNever();
  b.Integer<uint8_t>("KATPAR_KOD", &U::GetKATPAR_KOD, &U::SetKATPAR_KOD).StoredIf(identification);
  b.Integer("VLASTNIK", &U::GetVLASTNIK, &U::SetVLASTNIK);
  b.Integer(
       "MAJ_DRUH", [owner](U& u) { return owner(u) ? owner(u)->GetMAJ_DRUH() : 0; }, nullptr)
      .StoredNever();
  b.Integer(
       "MAJ_KOD", [owner](U& u) { return owner(u) ? owner(u)->GetMAJ_KOD() : 0; }, nullptr)
      .StoredNever();
  b.String(
       "MAJ_Name", [owner](U& u) { return owner(u) ? owner(u)->GetFullName() : std::string(); },
       nullptr)
      .StoredNever();
  b.String(
       "MAJ_Adresa", [owner](U& u) { return owner(u) ? owner(u)->Adresa : std::string(); }, nullptr)
      .StoredNever();
  b.Integer(
       "LV", [group](U& u) { return group(u) ? group(u)->GetLV() : 0; }, nullptr)
      .StoredNever();
  b.Integer(
       "LVc", [group](U& u) { return group(u) ? group(u)->GetLVc() : 0; }, nullptr)
      .StoredNever();
  DescribeSurveyor(b);
}

}  // namespace ulmar
