// The parcel: names, the numbering code, moves between groups and territories, its parts.
#include "domain/cadastre/cadastral_elements.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(Tgis_Parcela, "gis_katastr")

void Tgis_Parcela::KeyChanged() {
  // A parcel can lie in a territory's list and a group's list at once, and each indexes it by
  // number and subdivision. Without this call a lookup by the new key could miss it in a list
  // whose index still counts as current.
  for (int i = 0; i < GetOwnersCount(); ++i)
    if (auto* list = dynamic_cast<TParcelList*>(GetOwnerEntity(i))) list->ParcelKeyChanged();
}

void Tgis_Parcela::SetCislo(int32_t n) {
  // An unchanged number must not mark the indexes stale, as that would cost a full rebuild at the
  // next lookup.
  if (n == cislo_) return;
  cislo_ = n;
  KeyChanged();
}

void Tgis_Parcela::SetPARPOD(int32_t n) {
  if (n == parpod_) return;
  parpod_ = n;
  KeyChanged();
}

// The sign of cislo_ and PK make the code: -5 gives 1 and 5 gives 2; with PK they give 4 and 5.
uint8_t Tgis_Parcela::GetPAR_SKU_KN() { return (cislo_ < 0 ? 1 : 2) + (PK ? 3 : 0); }

void Tgis_Parcela::SetPAR_SKU_KN(uint8_t code) {
  // Widened to 64 bits, since negating the smallest 32-bit number would overflow.
  const int64_t magnitude = cislo_ < 0 ? -int64_t(cislo_) : int64_t(cislo_);
  // The code sets the sign and keeps the magnitude. With number 7, code 4 gives -7 and PK, code 2
  // gives 7 without PK; codes 3 and 6 are taken too, but read back as 5 and 4.
  SetCislo(static_cast<int32_t>(code == 1 || code == 4 || code == 6 ? -magnitude : magnitude));
  PK = code >= 3;
}

Tgis_SkupinaParcel* Tgis_Parcela::GetSkupinaParcel() {
  // The group is two owners up, through its Tgis_Parcely list; a parcel held only by a territory's
  // list has no group.
  TEntity* list = FindOwnerClass(Tgis_Parcely::StaticClass());
  return list ? static_cast<Tgis_SkupinaParcel*>(
                    list->FindOwnerClass(Tgis_SkupinaParcel::StaticClass()))
              : nullptr;
}

void Tgis_Parcela::SetSkupinaParcel(Tgis_SkupinaParcel* g) {
  Tgis_SkupinaParcel* old = GetSkupinaParcel();
  if (old == g) return;
  // Removal comes first, so that the parcel does not lie in both groups and GetSkupinaParcel
  // cannot find the old one. A null g just takes it out.
  if (old) old->RemoveParcela(this);
  if (g) g->SetNextParcela(this);
}

Tgis_Katastr* Tgis_Parcela::GetKatastr() {
  TEntity* list = FindOwnerClass(Tgis_KParcely::StaticClass());
  return list ? static_cast<Tgis_Katastr*>(list->FindOwnerClass(Tgis_Katastr::StaticClass()))
              : nullptr;
}

void Tgis_Parcela::SetKatastr(Tgis_Katastr* k) {
  Tgis_Katastr* old = GetKatastr();
  if (old == k) return;
  if (old && old->GetParcely()) old->GetParcely()->RemoveElement(this);
  if (k) k->SetNextParcela(this);
}

int32_t Tgis_Parcela::GetSKUPAR_CIS() {
  Tgis_SkupinaParcel* g = GetSkupinaParcel();
  return g ? g->GetCislo() : -1;
}

// Parts are counted among the children by class: a parcel also holds its shape and its
// property bag, which are no parts.
int Tgis_Parcela::PartCount() {
  int n = 0;
  for (int i = 0; i < ElementsCount(); ++i)
    if (dynamic_cast<Tgis_ParcelaCast*>(Get(i))) ++n;
  return n;
}

Tgis_ParcelaCast* Tgis_Parcela::GetPart(int index) {
  // index drops only on a part, as && stops before it on other children: with a shape, then parts
  // A and B, index 1 gives B. An index past the last part gives null.
  for (int i = 0; i < ElementsCount(); ++i)
    if (auto* c = dynamic_cast<Tgis_ParcelaCast*>(Get(i)); c && index-- == 0) return c;
  return nullptr;
}

Tgis_ParcelaCast* Tgis_Parcela::CreateParCast() {
  auto* c = New<Tgis_ParcelaCast>();
  AddElement(c);
  return c;
}

Tgis_ParcelaCast* Tgis_Parcela::GetParCastByXY(double x, double y) {
  // Where parts overlap, the first in child order wins.
  for (int i = 0; i < ElementsCount(); ++i)
    if (auto* c = dynamic_cast<Tgis_ParcelaCast*>(Get(i)); c && c->IsHitByXY(x, y, 0)) return c;
  return nullptr;
}

Tgis_ParcelaCast* Tgis_Parcela::NextPart(Tgis_ParcelaCast* after, bool fromStart, PartTest test,
                                         int32_t cis, int32_t pod, int32_t dil, bool gp,
                                         bool testGp) {
  int start = 0;
  if (!fromStart && after) {
    // A part that is no longer a child ends the search; starting over would return parts already
    // seen.
    start = IndexOf(after);
    if (start < 0) return nullptr;
    ++start;
  }
  for (int i = start; i < ElementsCount(); ++i) {
    auto* c = dynamic_cast<Tgis_ParcelaCast*>(Get(i));
    // gp counts only with testGp; otherwise parts of either GP value match.
    if (c && test(c, cis, pod, dil) && (!testGp || c->GP == gp)) return c;
  }
  return nullptr;
}

namespace {

bool ByPK(Tgis_ParcelaCast* c, int32_t cis, int32_t pod, int32_t) {
  return c->PKCIS == cis && c->PKPOD == pod;
}
bool ByPKAndDil(Tgis_ParcelaCast* c, int32_t cis, int32_t pod, int32_t dil) {
  return ByPK(c, cis, pod, dil) && c->PK_Dil == dil;
}
bool ByDil(Tgis_ParcelaCast* c, int32_t, int32_t, int32_t dil) { return c->PK_Dil == dil; }

}  // namespace

Tgis_ParcelaCast* Tgis_Parcela::GetParcastPKCislo(int32_t cis, int32_t pod, bool gp, bool testGp) {
  return NextPart(nullptr, true, ByPK, cis, pod, 0, gp, testGp);
}

Tgis_ParcelaCast* Tgis_Parcela::GetNextParcastPKCislo(Tgis_ParcelaCast* after, int32_t cis,
                                                      int32_t pod, bool gp, bool testGp) {
  // Pass the part found before. A null after starts from the first child again, so a loop must
  // stop at the first null result.
  return NextPart(after, false, ByPK, cis, pod, 0, gp, testGp);
}

Tgis_ParcelaCast* Tgis_Parcela::CreateParcastPKCislo(int32_t cis, int32_t pod) {
  // GP is not tested, so a matching part with either value is reused instead of a second one being
  // made.
  if (Tgis_ParcelaCast* c = GetParcastPKCislo(cis, pod, false, false)) return c;
  Tgis_ParcelaCast* c = CreateParCast();
  c->PKCIS = cis;
  c->PKPOD = pod;
  return c;
}

Tgis_ParcelaCast* Tgis_Parcela::GetParcastPKCisloDil(int32_t cis, int32_t pod, int32_t dil, bool gp,
                                                     bool testGp) {
  return NextPart(nullptr, true, ByPKAndDil, cis, pod, dil, gp, testGp);
}

Tgis_ParcelaCast* Tgis_Parcela::GetNextParcastPKCisloDil(Tgis_ParcelaCast* after, int32_t cis,
                                                         int32_t pod, int32_t dil, bool gp,
                                                         bool testGp) {
  return NextPart(after, false, ByPKAndDil, cis, pod, dil, gp, testGp);
}

Tgis_ParcelaCast* Tgis_Parcela::CreateParcastPKCisloDil(int32_t cis, int32_t pod, int32_t dil) {
  // Number and subdivision alone are not enough here: if the parts with that pair all have another
  // PK_Dil, a new one is made.
  if (Tgis_ParcelaCast* c = GetParcastPKCisloDil(cis, pod, dil, false, false)) return c;
  Tgis_ParcelaCast* c = CreateParCast();
  c->PKCIS = cis;
  c->PKPOD = pod;
  c->PK_Dil = dil;
  return c;
}

Tgis_ParcelaCast* Tgis_Parcela::GetParcastDil(int32_t dil, bool gp, bool testGp) {
  return NextPart(nullptr, true, ByDil, 0, 0, dil, gp, testGp);
}

Tgis_ParcelaCast* Tgis_Parcela::GetNextParcastDil(Tgis_ParcelaCast* after, int32_t dil, bool gp,
                                                  bool testGp) {
  return NextPart(after, false, ByDil, 0, 0, dil, gp, testGp);
}

Tgis_ParcelaCast* Tgis_Parcela::CreateParcastDil(int32_t dil) {
  if (Tgis_ParcelaCast* c = GetParcastDil(dil, false, false)) return c;
  Tgis_ParcelaCast* c = CreateParCast();
  c->PK_Dil = dil;
  return c;
}

double Tgis_Parcela::GetPlocha() {
  double sum = 0;
  for (int i = 0; i < ElementsCount(); ++i)
    if (auto* c = dynamic_cast<Tgis_ParcelaCast*>(Get(i))) sum += c->GetPlocha();
  return sum;
}

double Tgis_Parcela::GetMultiVymera() {
  double sum = 0;
  for (int i = 0; i < ElementsCount(); ++i)
    if (auto* c = dynamic_cast<Tgis_ParcelaCast*>(Get(i))) sum += c->GetVymera();
  return sum;
}

Tgis_Majitel* Tgis_Parcela::GetMajitel() {
  // Only the first part is asked, so with mixed owners the answer holds for that part alone;
  // GetSameMajitel tells whether the parts agree.
  Tgis_ParcelaCast* first = GetPart(0);
  return first ? first->GetMajitel() : nullptr;
}

void Tgis_Parcela::SetMajitel(Tgis_Majitel* m) {
  for (int i = 0; i < ElementsCount(); ++i)
    if (auto* c = dynamic_cast<Tgis_ParcelaCast*>(Get(i))) c->SetMajitel(m);
}

// Parts before the first one with an owner are skipped; after it, a part without an owner
// counts as another owner.
bool Tgis_Parcela::GetSameMajitel() {
  Tgis_Majitel* first = nullptr;
  for (int i = 0; i < ElementsCount(); ++i) {
    auto* c = dynamic_cast<Tgis_ParcelaCast*>(Get(i));
    if (!c) continue;
    Tgis_Majitel* m = c->GetMajitel();
    // Owners none, A, A give true; A, none gives false; a parcel without parts gives true.
    if (!first) {
      first = m;
    } else if (m != first) {
      return false;
    }
  }
  return true;
}

std::string Tgis_Parcela::GetName() const {
  std::string name = IntToStr(cislo_);
  // Number 12 with subdivision 3 gives "12/3", with 0 just "12".
  if (parpod_ > 0) name += "/" + IntToStr(parpod_);
  return name;
}

void Tgis_Parcela::SetName(const std::string& name) {
  int32_t cis = 0, pod = 0;
  SplitNumberAndSubdivision(name, cis, pod);
  // The setters are used rather than the fields, so that the lists learn of the new key.
  SetCislo(cis);
  SetPARPOD(pod);
}

void Tgis_Parcela::DescribeProperties(PropertyBuilder<Tgis_Parcela>& b) {
  using P = Tgis_Parcela;
  b.Integer("PARCIS", &P::GetCislo, &P::SetCislo).StoredNever();
  b.Integer(
       "PARCISAbs", [](P& p) { return ParcelNumberAbs(p.GetCislo()); }, nullptr)
      .StoredNever();
  b.Integer("PARPOD", &P::GetPARPOD, &P::SetPARPOD);
  b.Integer("LV", &P::LV, &P::LV);
  b.Integer("Kultura", &P::Kultura, &P::Kultura);
  b.Boolean("ParZar", &P::ParZar, &P::ParZar);
  b.Boolean("PUPFL", &P::PUPFL, &P::PUPFL);
  b.Boolean("PK", &P::PK, &P::PK);
  // Computed from the number's sign and PK, so it is not stored; writing it sets both.
  b.Integer<uint8_t>("PAR_SKU_KN", &P::GetPAR_SKU_KN, &P::SetPAR_SKU_KN).StoredNever();
  b.Element<Tgis_SkupinaParcel>("SkupinaParcel", &P::GetSkupinaParcel, &P::SetSkupinaParcel)
      .StoredNever();
  b.String(
       "ParZar_Text", [](P& p) { return AnoNe(p.ParZar); },
       [](P& p, const std::string& s) { SetFromAnoNe(p.ParZar, s); })
      .StoredNever();
  b.String(
       "PUPFL_Text", [](P& p) { return AnoNe(p.PUPFL); },
       [](P& p, const std::string& s) { SetFromAnoNe(p.PUPFL, s); })
      .StoredNever();
}

}  // namespace ulmar
