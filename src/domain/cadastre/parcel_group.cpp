// The parcel group: its parcel and part collections, owners and forest links.
#include "domain/cadastre/cadastral_elements.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(Tgis_SkupinaParcel, "gis_katastr")
ULMAR_DEFINE_CLASS(TForest_ParcelConnectionEntity, "gis_katastr")
ULMAR_DEFINE_CLASS(TForest_ParcelDetailConnectionEntity, "gis_katastr")

namespace {

// The cached collection child: found on first use as the first child of its class.
template <class C>
C* Cached(TEntity& owner, TWeakRef<C>& field) {
  // The weak field empties when the child is freed, and the search then runs again. A miss is not
  // remembered either, so a collection added later is found.
  if (!field.Get()) field = static_cast<C*>(owner.FindElementClass(C::StaticClass()));
  return field.Get();
}

bool EmptyOrMissing(TEntity* e) { return !e || e->ElementsCount() == 0; }

}  // namespace

Tgis_Parcely* Tgis_SkupinaParcel::GetParcely() { return Cached(*this, parcels_); }

void Tgis_SkupinaParcel::SetParcely(Tgis_Parcely* c) {
  // Taken through the getter, so that a child collection not yet cached is the one exchanged; held
  // is then stored back to the field.
  Tgis_Parcely* held = GetParcely();
  ExchangeFieldElement(held, c);
  parcels_ = held;
}

Tgis_ParCasti* Tgis_SkupinaParcel::GetParCasti() { return Cached(*this, parts_); }

void Tgis_SkupinaParcel::SetParCasti(Tgis_ParCasti* c) {
  Tgis_ParCasti* held = GetParCasti();
  ExchangeFieldElement(held, c);
  parts_ = held;
}

bool Tgis_SkupinaParcel::GetNoParcela() { return EmptyOrMissing(GetParcely()); }
bool Tgis_SkupinaParcel::GetNoParCast() { return EmptyOrMissing(GetParCasti()); }

void Tgis_SkupinaParcel::SetNextParcela(Tgis_Parcela* p) {
  if (!p) return;
  // The collection is made only with the first parcel, so a group can lack one and callers of
  // GetParcely must allow for null.
  if (!GetParcely()) SetParcely(New<Tgis_Parcely>());
  GetParcely()->AddAndUpdateRect(p);
}

void Tgis_SkupinaParcel::SetNextParCast(Tgis_ParcelaCast* c) {
  if (!c) return;
  if (!GetParCasti()) SetParCasti(New<Tgis_ParCasti>());
  GetParCasti()->AddAndUpdateRect(c);
}

void Tgis_SkupinaParcel::RemoveParcela(Tgis_Parcela* p) {
  if (Tgis_Parcely* list = GetParcely(); list && p) list->RemoveElement(p);
}

void Tgis_SkupinaParcel::RemoveParCast(Tgis_ParcelaCast* c) {
  if (Tgis_ParCasti* list = GetParCasti(); list && c) list->RemoveElement(c);
}

Tgis_Parcela* Tgis_SkupinaParcel::GetParcelaCislo(int32_t cis, int32_t pod) {
  Tgis_Parcely* list = GetParcely();
  return list ? list->FindParcel(cis, pod) : nullptr;
}

Tgis_Parcela* Tgis_SkupinaParcel::CreateParcelaCislo(int32_t cis, int32_t pod) {
  if (Tgis_Parcela* found = GetParcelaCislo(cis, pod)) return found;
  auto* p = New<Tgis_Parcela>();
  // Both keys are set before the parcel joins the list, which indexes it under the key it has
  // then; a later change would mark the index stale and cost a rebuild for each new parcel.
  p->SetCislo(cis);
  p->SetPARPOD(pod);
  SetNextParcela(p);
  return p;
}

Tgis_ParcelaCast* Tgis_SkupinaParcel::GetFirstParCast() {
  // The group's own parts come before those of its parcels. Only the first parcel is tried: if it
  // has no part the result is null, even when later parcels have some.
  if (Tgis_ParCasti* parts = GetParCasti(); parts && parts->ElementsCount() > 0)
    return dynamic_cast<Tgis_ParcelaCast*>(parts->Get(0));
  if (Tgis_Parcely* parcels = GetParcely(); parcels && parcels->ElementsCount() > 0)
    if (auto* first = dynamic_cast<Tgis_Parcela*>(parcels->Get(0))) return first->GetPart(0);
  return nullptr;
}

int32_t Tgis_SkupinaParcel::GetLV() {
  Tgis_ParcelaCast* part = GetFirstParCast();
  // LV is read from the parcel that holds the part, LVC below from the part itself; 0 is also the
  // answer when there is no part.
  return part && part->GetParcela() ? part->GetParcela()->LV : 0;
}

int32_t Tgis_SkupinaParcel::GetLVc() {
  Tgis_ParcelaCast* part = GetFirstParCast();
  return part ? part->LVC : 0;
}

TForest_ParcelConnectionEntity* Tgis_SkupinaParcel::GetPorosty() { return Cached(*this, stands_); }

void Tgis_SkupinaParcel::SetPorosty(TForest_ParcelConnectionEntity* e) {
  TForest_ParcelConnectionEntity* held = GetPorosty();
  ExchangeFieldElement(held, e);
  stands_ = held;
}

TForest_ParcelDetailConnectionEntity* Tgis_SkupinaParcel::GetSkupiny() {
  return Cached(*this, standGroups_);
}

void Tgis_SkupinaParcel::SetSkupiny(TForest_ParcelDetailConnectionEntity* e) {
  TForest_ParcelDetailConnectionEntity* held = GetSkupiny();
  ExchangeFieldElement(held, e);
  standGroups_ = held;
}

void Tgis_SkupinaParcel::SetNextPorost(TElement* stand) {
  if (!stand) return;
  if (!GetPorosty()) SetPorosty(New<TForest_ParcelConnectionEntity>());
  // The owner check keeps a stand from being linked twice. The link is one more owner beside the
  // stand's forest collection.
  if (!stand->IsMyOwner(GetPorosty())) GetPorosty()->AddElement(stand);
}

void Tgis_SkupinaParcel::SetNextSkupina(TElement* standGroup) {
  if (!standGroup) return;
  if (!GetSkupiny()) SetSkupiny(New<TForest_ParcelDetailConnectionEntity>());
  if (!standGroup->IsMyOwner(GetSkupiny())) GetSkupiny()->AddElement(standGroup);
}

void Tgis_SkupinaParcel::RemovePorost(TElement* stand) {
  // This only undoes the link; the stand stays in its forest collection.
  if (GetPorosty() && stand) GetPorosty()->RemoveElement(stand);
}

void Tgis_SkupinaParcel::RemoveSkupina(TElement* standGroup) {
  if (GetSkupiny() && standGroup) GetSkupiny()->RemoveElement(standGroup);
}

bool Tgis_SkupinaParcel::GetNoPorosty() { return EmptyOrMissing(GetPorosty()); }
bool Tgis_SkupinaParcel::GetNoSkupiny() { return EmptyOrMissing(GetSkupiny()); }
// An empty link entity left behind by removals does not count as a connection.
bool Tgis_SkupinaParcel::GetForestConnected() { return !GetNoPorosty() || !GetNoSkupiny(); }

void Tgis_SkupinaParcel::SetDisconnect(bool disconnect) {
  if (!disconnect) return;
  // Dropping the link entities undoes their links at once; the next SetNextPorost or
  // SetNextSkupina makes new ones.
  if (GetPorosty()) SetPorosty(nullptr);
  if (GetSkupiny()) SetSkupiny(nullptr);
}

Tgis_Katastr* Tgis_SkupinaParcel::GetKatastr() {
  // The way up is through the territory's collection of groups; a group outside one has no
  // territory.
  TEntity* list = FindOwnerClass(Tgis_SkupinyParcel::StaticClass());
  return list ? static_cast<Tgis_Katastr*>(list->FindOwnerClass(Tgis_Katastr::StaticClass()))
              : nullptr;
}

Tgis_Majitel* Tgis_SkupinaParcel::GetMajitel() {
  // The territory's owner goes before the parts' own; the first part is asked only when there is
  // no territory or it has no owner.
  if (Tgis_Katastr* k = GetKatastr())
    if (Tgis_Majitel* m = k->GetMajitel()) return m;
  Tgis_ParcelaCast* first = GetFirstParCast();
  return first ? first->GetMajitel() : nullptr;
}

void Tgis_SkupinaParcel::SetMajitel(Tgis_Majitel* m) {
  // Writes to the parts of the parcels and to the group's own parts, but not to the territory,
  // whose owner GetMajitel still prefers.
  if (Tgis_Parcely* parcels = GetParcely())
    for (int i = 0; i < parcels->ElementsCount(); ++i)
      if (auto* p = dynamic_cast<Tgis_Parcela*>(parcels->Get(i))) p->SetMajitel(m);
  if (Tgis_ParCasti* parts = GetParCasti())
    for (int i = 0; i < parts->ElementsCount(); ++i)
      if (auto* c = dynamic_cast<Tgis_ParcelaCast*>(parts->Get(i))) c->SetMajitel(m);
}

bool Tgis_SkupinaParcel::GetSameMajitel() {
  // This may be the territory's owner, so parts that agree among themselves still give false if
  // theirs is another. A group without parcels and parts gives true.
  Tgis_Majitel* mine = GetMajitel();
  // A parcel must agree both within itself and with the group. Parts owned by none, then A pass
  // the parcel's own GetSameMajitel, yet its GetMajitel is null, so with A as the group's owner
  // the answer is false.
  if (Tgis_Parcely* parcels = GetParcely())
    for (int i = 0; i < parcels->ElementsCount(); ++i)
      if (auto* p = dynamic_cast<Tgis_Parcela*>(parcels->Get(i)))
        if (!p->GetSameMajitel() || p->GetMajitel() != mine) return false;
  if (Tgis_ParCasti* parts = GetParCasti())
    for (int i = 0; i < parts->ElementsCount(); ++i)
      if (auto* c = dynamic_cast<Tgis_ParcelaCast*>(parts->Get(i)); c && c->GetMajitel() != mine)
        return false;
  return true;
}

std::string Tgis_SkupinaParcel::GetName() const { return IntToStr(cislo_); }

void Tgis_SkupinaParcel::DescribeProperties(PropertyBuilder<Tgis_SkupinaParcel>& b) {
  using G = Tgis_SkupinaParcel;
  b.Element<Tgis_Parcely>("Parcely", &G::GetParcely, &G::SetParcely).StoredNever();
  b.Element<Tgis_ParCasti>("ParCasti", &G::GetParCasti, &G::SetParCasti).StoredNever();
  // A command has no getter: writing it adds the given element to the group, and there is no value
  // to read back.
  b.Element<Tgis_Parcela>("NextParcela", nullptr, &G::SetNextParcela).Command();
  b.Element<Tgis_ParcelaCast>("NextParCast", nullptr, &G::SetNextParCast).Command();
  b.String("Comment", &G::Comment, &G::Comment);
  b.Boolean("NoParcela", &G::GetNoParcela, nullptr).StoredNever();
  b.Boolean("NoParcast", &G::GetNoParCast, nullptr).StoredNever();
  b.Integer("LV", &G::GetLV, nullptr).StoredNever();
  b.Integer("LVc", &G::GetLVc, nullptr).StoredNever();
  b.Element<TForest_ParcelConnectionEntity>("Porosty", &G::GetPorosty, &G::SetPorosty)
      .StoredNever();
  b.Element<TForest_ParcelDetailConnectionEntity>("Skupiny", &G::GetSkupiny, &G::SetSkupiny)
      .StoredNever();
  b.Element<TElement>("NextPorost", nullptr, &G::SetNextPorost).Command();
  b.Element<TElement>("NextSkupina", nullptr, &G::SetNextSkupina).Command();
  b.Boolean("Disconnect", nullptr, &G::SetDisconnect).Command();
  b.Boolean("ForestConnected", &G::GetForestConnected, nullptr).StoredNever();
  b.Boolean("NoPorosty", &G::GetNoPorosty, nullptr).StoredNever();
  b.Boolean("NoSkupiny", &G::GetNoSkupiny, nullptr).StoredNever();
}

}  // namespace ulmar
