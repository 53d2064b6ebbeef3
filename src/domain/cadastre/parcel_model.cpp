/*
 * Finds, creates and maintains the cadastral tree through a cursor of four linked levels:
 * territory, group, parcel and part. A lookup starts from the current element of a higher level
 * and makes its result current, so a caller has to select a territory before groups or parcels,
 * and a parcel before parts. Setting one level empties the levels below it, which keeps a stale
 * parcel or part from surviving a move elsewhere. The whole-tree operations walk the children
 * instead and do not depend on the cursor. The properties at the end expose both the cursor and
 * these operations by name.
 */
#include "domain/cadastre/parcel_model.h"

#include "model/tools/sort_tools.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(Tgis_ParcelModel, "gis_katastr")

void Tgis_ParcelModel::SetActualKatastr(Tgis_Katastr* k) {
  // The new territory is stored before the cascade runs down through group, parcel and part. The
  // cascade also runs when k is already current, so setting the same territory again still drops
  // the three lower levels.
  katastr_ = k;
  SetActualSkupinaParcel(nullptr);
}

void Tgis_ParcelModel::SetActualSkupinaParcel(Tgis_SkupinaParcel* g) {
  skupina_ = g;
  SetActualParcela(nullptr);
}

void Tgis_ParcelModel::SetActualParcela(Tgis_Parcela* p) {
  parcela_ = p;
  SetActualParCast(nullptr);
}

void Tgis_ParcelModel::SetActualParCast(Tgis_ParcelaCast* c) { parCast_ = c; }

Tgis_Katastr* Tgis_ParcelModel::GetKatastrCislo(int32_t n) {
  // A hit on the current territory returns without calling the setter, so the current group,
  // parcel and part survive repeated lookups of the same number.
  if (Tgis_Katastr* k = GetActualKatastr(); k && k->GetCislo() == n) return k;
  Tgis_Katastr* found = nullptr;
  // The scan stops at the first match, so with duplicate numbers the earliest child wins.
  for (int i = 0; i < ElementsCount() && !found; ++i)
    if (auto* k = dynamic_cast<Tgis_Katastr*>(Get(i)); k && k->GetCislo() == n) found = k;
  // A miss is stored too: found is then null and all four levels end up empty.
  SetActualKatastr(found);
  return found;
}

Tgis_Katastr* Tgis_ParcelModel::CreateKatastrCislo(int32_t n) {
  // Looking first keeps numbers unique among the territories made here. On a miss the lookup has
  // already emptied the cursor.
  if (Tgis_Katastr* k = GetKatastrCislo(n)) return k;
  auto* k = New<Tgis_Katastr>();
  k->SetCislo(n);
  AddElement(k);
  SetActualKatastr(k);
  return k;
}

Tgis_SkupinaParcel* Tgis_ParcelModel::GetSkupinaParcelCislo(int32_t n) {
  // As with territories, a repeated lookup of the current group keeps the current parcel and part.
  if (Tgis_SkupinaParcel* g = GetActualSkupinaParcel(); g && g->GetCislo() == n) return g;
  Tgis_Katastr* k = GetActualKatastr();
  // Without a territory there is nothing to search, and the cursor is left untouched. This differs
  // from a failed search, which clears the group and everything below it.
  if (!k) return nullptr;
  Tgis_SkupinaParcel* g = k->GetSkupinaParcelCislo(n);
  SetActualSkupinaParcel(g);
  return g;
}

Tgis_SkupinaParcel* Tgis_ParcelModel::CreateSkupinaParcelCislo(int32_t n) {
  Tgis_Katastr* k = GetActualKatastr();
  if (!k) return nullptr;
  // The territory does the work, and there is no shortcut for a group that is already current. The
  // call therefore clears the current parcel and part whichever group comes back.
  Tgis_SkupinaParcel* g = k->CreateSkupinaParcelCislo(n);
  SetActualSkupinaParcel(g);
  return g;
}

Tgis_SkupinaParcel* Tgis_ParcelModel::GetSkupinaParcelComment(const std::string& s) {
  Tgis_Katastr* k = GetActualKatastr();
  if (!k) return nullptr;
  // The search by comment has no shortcut either, so finding the group that is already current
  // still clears its parcel and part.
  Tgis_SkupinaParcel* g = k->GetSkupinaParcelComment(s);
  SetActualSkupinaParcel(g);
  return g;
}

Tgis_SkupinaParcel* Tgis_ParcelModel::CreateSkupinaParcelComment(const std::string& s) {
  Tgis_Katastr* k = GetActualKatastr();
  if (!k) return nullptr;
  Tgis_SkupinaParcel* g = k->CreateSkupinaParcelComment(s);
  SetActualSkupinaParcel(g);
  return g;
}

Tgis_Parcela* Tgis_ParcelModel::GetParcelaCislo(int32_t cis, int32_t pod) {
  // Both numbers must match: with 12/1 current, asking for 12/2 goes on to the search.
  if (Tgis_Parcela* p = GetActualParcela(); p && p->GetCislo() == cis && p->GetPARPOD() == pod)
    return p;
  Tgis_Katastr* k = GetActualKatastr();
  if (!k) return nullptr;
  // The search covers the whole territory, not just the current group, so the result may lie in
  // another group.
  Tgis_Parcela* p = k->GetParcelaCislo(cis, pod);
  // The group follows the parcel found and must be set first, because setting it clears the
  // current parcel. In the reverse order the parcel just found would be lost. A parcel without a
  // group leaves no group current.
  SetActualSkupinaParcel(p ? p->GetSkupinaParcel() : nullptr);
  SetActualParcela(p);
  return p;
}

Tgis_Parcela* Tgis_ParcelModel::CreateParcelaCislo(int32_t cis, int32_t pod) {
  Tgis_Katastr* k = GetActualKatastr();
  if (!k) return nullptr;
  // The current group is handed over as it is and may be null. Afterwards only the parcel and part
  // levels change.
  Tgis_Parcela* p = k->CreateParcelaCislo(cis, pod, GetActualSkupinaParcel());
  SetActualParcela(p);
  return p;
}

// Shared ending of the part operations below. A null c is stored as well, so a failed search, or a
// call without a current parcel, leaves no part current.
Tgis_ParcelaCast* Tgis_ParcelModel::MakeCurrentPart(Tgis_ParcelaCast* c) {
  SetActualParCast(c);
  return c;
}

Tgis_ParcelaCast* Tgis_ParcelModel::CreateParCast() {
  Tgis_Parcela* p = GetActualParcela();
  return MakeCurrentPart(p ? p->CreateParCast() : nullptr);
}

Tgis_ParcelaCast* Tgis_ParcelModel::GetParCastPKCislo(int32_t cis, int32_t pod, bool gp,
                                                      bool testGp) {
  Tgis_Parcela* p = GetActualParcela();
  return MakeCurrentPart(p ? p->GetParcastPKCislo(cis, pod, gp, testGp) : nullptr);
}

Tgis_ParcelaCast* Tgis_ParcelModel::CreateParCastPKCislo(int32_t cis, int32_t pod) {
  Tgis_Parcela* p = GetActualParcela();
  return MakeCurrentPart(p ? p->CreateParcastPKCislo(cis, pod) : nullptr);
}

Tgis_ParcelaCast* Tgis_ParcelModel::GetParCastPKCisloDil(int32_t cis, int32_t pod, int32_t dil,
                                                         bool gp, bool testGp) {
  Tgis_Parcela* p = GetActualParcela();
  return MakeCurrentPart(p ? p->GetParcastPKCisloDil(cis, pod, dil, gp, testGp) : nullptr);
}

Tgis_ParcelaCast* Tgis_ParcelModel::CreateParCastPKCisloDil(int32_t cis, int32_t pod, int32_t dil) {
  Tgis_Parcela* p = GetActualParcela();
  return MakeCurrentPart(p ? p->CreateParcastPKCisloDil(cis, pod, dil) : nullptr);
}

Tgis_ParcelaCast* Tgis_ParcelModel::GetParCastDil(int32_t dil, bool gp, bool testGp) {
  Tgis_Parcela* p = GetActualParcela();
  return MakeCurrentPart(p ? p->GetParcastDil(dil, gp, testGp) : nullptr);
}

Tgis_ParcelaCast* Tgis_ParcelModel::CreateParCastDil(int32_t dil) {
  Tgis_Parcela* p = GetActualParcela();
  return MakeCurrentPart(p ? p->CreateParcastDil(dil) : nullptr);
}

std::string Tgis_ParcelModel::GetParcela_CisloPodlomeni() {
  Tgis_Parcela* p = GetActualParcela();
  if (!p) return {};
  // Joins the property texts without dropping a zero: number 12 with subdivision 0 gives "12/0".
  return p->GetPropertyStringByName("PARCIS") + "/" + p->GetPropertyStringByName("PARPOD");
}

void Tgis_ParcelModel::SetParcela_CisloPodlomeni(const std::string& text) {
  int32_t cis = 0, pod = 0;
  SplitNumberAndSubdivision(text, cis, pod);
  // The result is dropped because only the move of the cursor matters. If no parcel has these
  // numbers, the current group, parcel and part are cleared, provided a territory is current.
  GetParcelaCislo(cis, pod);
}

std::string Tgis_ParcelModel::GetParCastPK_CisloPodlomeni() {
  Tgis_ParcelaCast* c = GetActualParCast();
  if (!c) return {};
  return c->GetPropertyStringByName("PKCIS") + "/" + c->GetPropertyStringByName("PKPOD");
}

void Tgis_ParcelModel::SetParCastPK_CisloPodlomeni(const std::string& text) {
  int32_t cis = 0, pod = 0;
  SplitNumberAndSubdivision(text, cis, pod);
  // Searches only the parts of the current parcel, with both GP arguments false.
  GetParCastPKCislo(cis, pod, false, false);
}

namespace {

// Calls f on each child in order and accepts a null e, so callers can pass a list that may not
// exist. The count is read again on every pass, so f must not remove children: the one after a
// removed child would be skipped.
template <class F>
void EachChild(TEntity* e, F f) {
  if (e)
    for (int i = 0; i < e->ElementsCount(); ++i) f(e->Get(i));
}

void UpdateEach(TEntity* list) {
  EachChild(list, [](TElement* e) {
    if (auto* r = dynamic_cast<TRectEntity*>(e)) r->Update();
  });
}

}  // namespace

// Works from the bottom up, so that a container is updated after what it holds: parcels, their
// list, the group, the list of groups, the territory's own parcel list, and the territory last.
// The model itself is not updated here.
void Tgis_ParcelModel::UpdateAll() {
  EachChild(this, [](TElement* e) {
    auto* k = dynamic_cast<Tgis_Katastr*>(e);
    if (!k) return;
    EachChild(k->GetSkupinyParcel(), [](TElement* ge) {
      auto* g = dynamic_cast<Tgis_SkupinaParcel*>(ge);
      if (!g) return;
      if (Tgis_Parcely* parcels = g->GetParcely()) {
        UpdateEach(parcels);
        parcels->Update();
      }
      if (!g->GetNoParCast()) g->GetParCasti()->Update();
      g->Update();
    });
    if (k->GetSkupinyParcel()) k->GetSkupinyParcel()->Update();
    if (Tgis_KParcely* parcels = k->GetParcely()) {
      UpdateEach(parcels);
      parcels->Update();
    }
    k->Update();
  });
}

void Tgis_ParcelModel::Sort() {
  // Two sorting tools serve the whole tree. Each is pointed at one list after another, and the
  // property names set here stay the same throughout.
  ElementPtr<TSortElementsByInteger> byNumber(New<TSortElementsByInteger>());
  ElementPtr<TSortElementsBy2Integers> byParcel(New<TSortElementsBy2Integers>());
  byNumber->PropertyName = "Name";
  byParcel->PropertyName = "Parcis";
  // The second key decides between equal parcel numbers, giving for example 12/1, 12/3, 13/0.
  byParcel->PropertyName1 = "Parpod";
  auto sort = [](TTool& tool, TElement* list) {
    if (!list) return;
    tool.SetInput(list);
    tool.DoIt();
  };
  sort(*byNumber, this);
  EachChild(this, [&](TElement* e) {
    auto* k = dynamic_cast<Tgis_Katastr*>(e);
    if (!k) return;
    sort(*byParcel, k->GetParcely());
    sort(*byNumber, k->GetSkupinyParcel());
    EachChild(k->GetSkupinyParcel(), [&](TElement* ge) {
      auto* g = dynamic_cast<Tgis_SkupinaParcel*>(ge);
      if (!g) return;
      sort(*byParcel, g->GetParcely());
      sort(*byParcel, g->GetParCasti());
    });
  });
  // Detaches both tools from the last list they sorted before they go out of scope.
  byNumber->SetInput(nullptr);
  byParcel->SetInput(nullptr);
}

void Tgis_ParcelModel::Disconnect() {
  EachChild(this, [](TElement* e) {
    if (auto* k = dynamic_cast<Tgis_Katastr*>(e))
      EachChild(k->GetSkupinyParcel(), [](TElement* g) {
        if (auto* group = dynamic_cast<Tgis_SkupinaParcel*>(g)) group->SetDisconnect(true);
      });
  });
}

void Tgis_ParcelModel::FreeAll() {
  // Clearing the territory empties the three lower levels as well, so the cursor points at nothing
  // while the children are being freed.
  SetActualKatastr(nullptr);
  TRectEntity::FreeAll();
}

void Tgis_ParcelModel::DescribeProperties(PropertyBuilder<Tgis_ParcelModel>& b) {
  using M = Tgis_ParcelModel;
  // The cursor properties are never stored, since they describe a momentary selection and not the
  // model's data.
  b.Element<Tgis_Katastr>("ActualKatastr", &M::GetActualKatastr, &M::SetActualKatastr)
      .StoredNever();
  b.Element<Tgis_SkupinaParcel>("ActualSkupinaParcel", &M::GetActualSkupinaParcel,
                                &M::SetActualSkupinaParcel)
      .StoredNever();
  b.Element<Tgis_Parcela>("ActualParcela", &M::GetActualParcela, &M::SetActualParcela)
      .StoredNever();
  b.Element<Tgis_ParcelaCast>("ActualParCast", &M::GetActualParCast, &M::SetActualParCast)
      .StoredNever();
  // Reads -1 when no territory is current. Writing selects by number and never creates, so an
  // unknown number leaves no territory current.
  b.Integer(
       "Katastr_Cislo",
       [](M& m) { return m.GetActualKatastr() ? m.GetActualKatastr()->GetCislo() : -1; },
       [](M& m, int32_t n) { m.GetKatastrCislo(n); })
      .StoredNever();
  b.Integer(
       "SkupinaParcel_Cislo",
       [](M& m) {
         return m.GetActualSkupinaParcel() ? m.GetActualSkupinaParcel()->GetCislo() : -1;
       },
       [](M& m, int32_t n) { m.GetSkupinaParcelCislo(n); })
      .StoredNever();
  b.String(
       "SkupinaParcel_Comment",
       [](M& m) {
         return m.GetActualSkupinaParcel() ? m.GetActualSkupinaParcel()->Comment : std::string();
       },
       [](M& m, const std::string& s) { m.GetSkupinaParcelComment(s); })
      .StoredNever();
  b.String("Parcela_CisloPodlomeni", &M::GetParcela_CisloPodlomeni, &M::SetParcela_CisloPodlomeni)
      .StoredNever();
  b.String("ParCastPK_CisloPodlomeni", &M::GetParCastPK_CisloPodlomeni,
           &M::SetParCastPK_CisloPodlomeni)
      .StoredNever();
  // Writing any value runs the command, even false; Disconnect below runs only on true.
  b.Boolean("UpdateAll", nullptr, [](M& m, bool) { m.UpdateAll(); }).Command();
  b.Boolean("Sort", nullptr, [](M& m, bool) { m.Sort(); }).Command();
  b.Boolean("Disconnect", nullptr, [](M& m, bool v) {
     if (v) m.Disconnect();
   }).Command();
  b.Boolean("FullTest", &M::FullTest, &M::FullTest).StoredNever();
  // Unlike FullTest and the cursor, the version is not excluded from storing.
  b.Integer("Version", &M::Version, &M::Version);
}

}  // namespace ulmar
