// The cadastral base classes, the territory and the shared text helpers.
#include <algorithm>

#include "domain/cadastre/cadastral_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "model/text/text_helpers.h"
#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(Tgis_KatastralElement, "gis_katastr")
ULMAR_DEFINE_CLASS(Tgis_ParcelaElement, "gis_katastr")
ULMAR_DEFINE_CLASS(Tgis_Katastr, "gis_katastr")

std::string AnoNe(bool flag) { return flag ? "ANO" : "NE"; }

// Only the first character counts, whatever its case: "Ano" and "a" set the flag, while "NE" and a
// text starting with a blank clear it.
void SetFromAnoNe(bool& flag, const std::string& text) {
  if (text.empty()) return;
  flag = AnsiUpperChar(text[0]) == 'A';
}

namespace {

// The text is parsed into 64 bits and checked against the 32-bit range before the cast, so
// "2147483648" gives 0 and not a wrapped negative number.
int32_t IntegerOrZero(const std::string& text) {
  int64_t n = 0;
  return TryStrToInt(BezVnejsichMezer(text), n) && n >= INT32_MIN && n <= INT32_MAX
             ? static_cast<int32_t>(n)
             : 0;
}

}  // namespace

// "123/4" gives 123 and 4. Without a slash find returns npos, so substr takes the whole text as
// the number and the subdivision is 0. Only the first slash splits; whatever follows it must be a
// number as a whole.
void SplitNumberAndSubdivision(const std::string& text, int32_t& cis, int32_t& pod) {
  const size_t slash = text.find('/');
  cis = IntegerOrZero(text.substr(0, slash));
  pod = slash == std::string::npos ? 0 : IntegerOrZero(text.substr(slash + 1));
}

// ---- Tgis_KatastralElement ----

Tgis_Majitel* Tgis_KatastralElement::GetMajitel() {
  return static_cast<Tgis_Majitel*>(FindOwnerClass(Tgis_Majitel::StaticClass()));
}

void Tgis_KatastralElement::SetMajitel(Tgis_Majitel* m) {
  // The direct owner is looked up here and not through GetMajitel, because derived classes
  // override that to answer with the owner of a territory or of a part, from which this element
  // could not be removed.
  Tgis_Majitel* old = static_cast<Tgis_Majitel*>(FindOwnerClass(Tgis_Majitel::StaticClass()));
  if (old == m) return;
  // The old owner is left before the new one is joined, so the element does not hang under two
  // owners and the lookup has one answer. A null m only detaches.
  if (old) old->RemoveElement(this);
  if (m) m->AddElement(this);
}

const ClassInfo* Tgis_KatastralElement::GetMultiElementClass() {
  return TMultiAreaElement::StaticClass();
}

// The owner columns below are read through the virtual GetMajitel, so parcels, parts and groups
// show the owner their own rule finds. They are derived from links, hence never stored, and fall
// back to 0 or an empty text without an owner.
void Tgis_KatastralElement::DescribeProperties(PropertyBuilder<Tgis_KatastralElement>& b) {
  using K = Tgis_KatastralElement;
  b.Integer("Cislo", &K::GetCislo, &K::SetCislo);
  b.Integer("Barva", &K::Barva, &K::Barva);
  b.Integer("Znacka", &K::Znacka, &K::Znacka);
  b.Element<Tgis_Majitel>("Majitel", &K::GetMajitel, &K::SetMajitel).StoredNever();
  // Vlastnik -- owner: the owner's number.
  b.Integer(
       "Vlastnik", [](K& k) { return k.GetMajitel() ? k.GetMajitel()->Cislo : 0; }, nullptr)
      .StoredNever();
  b.Boolean("SameMajitel", &K::GetSameMajitel, nullptr).StoredNever();
  b.Integer(
       "MAJ_DRUH", [](K& k) { return k.GetMajitel() ? k.GetMajitel()->GetMAJ_DRUH() : 0; }, nullptr)
      .StoredNever();
  b.Integer(
       "MAJ_KOD", [](K& k) { return k.GetMajitel() ? k.GetMajitel()->GetMAJ_KOD() : 0; }, nullptr)
      .StoredNever();
  b.String(
       "MAJ_Name",
       [](K& k) { return k.GetMajitel() ? k.GetMajitel()->GetFullName() : std::string(); }, nullptr)
      .StoredNever();
  b.String(
       "MAJ_Adresa", [](K& k) { return k.GetMajitel() ? k.GetMajitel()->Adresa : std::string(); },
       nullptr)
      .StoredNever();
}

// ---- Tgis_ParcelaElement ----

double Tgis_ParcelaElement::GetPlocha() {
  // A geometry that is not an area element, such as a line, counts as 0.
  auto* area = ElementAs<TAreaElement>(GetGeometry());
  return area ? area->GetArea() : 0;
}

std::string Tgis_ParcelaElement::GetSKUPAR_Comment() {
  Tgis_SkupinaParcel* g = GetGroupOfElement();
  return g ? g->Comment : std::string();
}

void Tgis_ParcelaElement::DescribeProperties(PropertyBuilder<Tgis_ParcelaElement>& b) {
  using P = Tgis_ParcelaElement;
  b.Float("Plocha", &P::GetPlocha, nullptr).StoredNever();
  // Square metres to hectares: 25000 gives 2.5.
  b.Float(
       "Plocha_ha", [](P& p) { return p.GetPlocha() / 10000; }, nullptr)
      .StoredNever();
  b.Float("Vymera", &P::GetVymera, &P::SetVymera);
  b.Float("AddVymera", nullptr, &P::AddVymera).Command();
  // Both territory codes read -1 without a territory, which keeps that case apart from a code of
  // 0; ORP further down reads 0 instead.
  b.Integer(
       "KU_KOD", [](P& p) { return p.GetKatastr() ? p.GetKatastr()->GetCislo() : -1; }, nullptr)
      .StoredNever();
  b.Integer(
       "KU_KOD_", [](P& p) { return p.GetKatastr() ? p.GetKatastr()->Cislo_ : -1; }, nullptr)
      .StoredNever();
  // The getter copies the member pointer instead of referring to the parameter, which is gone once
  // this helper returns.
  auto text = [&b](const char* name, std::string Tgis_Katastr::*field) {
    b.String(
         name, [field](P& p) { return p.GetKatastr() ? p.GetKatastr()->*field : std::string(); },
         nullptr)
        .StoredNever();
  };
  text("KU_Nazev", &Tgis_Katastr::Nazev);
  text("Kraj", &Tgis_Katastr::Kraj);
  text("Kraj_Nazev", &Tgis_Katastr::Kraj_Nazev);
  text("ORP_Nazev", &Tgis_Katastr::ORP_Nazev);
  b.Integer(
       "ORP", [](P& p) { return p.GetKatastr() ? p.GetKatastr()->ORP : 0; }, nullptr)
      .StoredNever();
  b.Integer("KATPAR_KOD", &P::KATPAR_KOD, &P::KATPAR_KOD);
  b.Integer("KVAL_P", &P::KVAL_P, &P::KVAL_P);
  b.Integer("SKUPAR_CIS", &P::GetSKUPAR_CIS, &P::SetSKUPAR_CIS).StoredNever();
  b.String("SKUPAR_Comment", &P::GetSKUPAR_Comment, &P::SetSKUPAR_Comment).StoredNever();
  b.Element<Tgis_Katastr>("Katastr", &P::GetKatastr, &P::SetKatastr).StoredNever();
  b.Boolean("Multiparcela", &P::GetMultiparcela, nullptr).StoredNever();
  b.Float("MultiVymera", &P::GetMultiVymera, nullptr).StoredNever();
  b.Boolean(
       "IsKUMajitel", [](P& p) { return p.GetKatastr() && p.GetKatastr()->GetMajitel(); }, nullptr)
      .StoredNever();
  b.Element<Tgis_Majitel>(
       "KUMajitel", [](P& p) { return p.GetKatastr() ? p.GetKatastr()->GetMajitel() : nullptr; },
       nullptr)
      .StoredNever();
}

// ---- Tgis_Katastr ----

Tgis_SkupinyParcel* Tgis_Katastr::GetSkupinyParcel() {
  // The child search runs only while the weak reference is empty, so it is repeated on each call
  // until a collection exists. The parcel list is cached the same way.
  if (!groups_.Get())
    groups_ = static_cast<Tgis_SkupinyParcel*>(FindElementClass(Tgis_SkupinyParcel::StaticClass()));
  return groups_.Get();
}

void Tgis_Katastr::SetSkupinyParcel(Tgis_SkupinyParcel* c) {
  // Fetched through the getter, so that a collection already among the children but not yet cached
  // is the one exchanged. The result goes back into the cache afterwards.
  Tgis_SkupinyParcel* held = GetSkupinyParcel();
  ExchangeFieldElement(held, c);
  groups_ = held;
}

Tgis_KParcely* Tgis_Katastr::GetParcely() {
  if (!parcels_.Get())
    parcels_ = static_cast<Tgis_KParcely*>(FindElementClass(Tgis_KParcely::StaticClass()));
  return parcels_.Get();
}

void Tgis_Katastr::SetParcely(Tgis_KParcely* c) {
  Tgis_KParcely* held = GetParcely();
  ExchangeFieldElement(held, c);
  parcels_ = held;
}

// A missing list counts as an empty one.
bool Tgis_Katastr::GetNoParcela() { return !GetParcely() || GetParcely()->ElementsCount() == 0; }

bool Tgis_Katastr::GetNoSkupinaparcel() {
  return !GetSkupinyParcel() || GetSkupinyParcel()->ElementsCount() == 0;
}

void Tgis_Katastr::SetNextSkupinaParcel(Tgis_SkupinaParcel* g) {
  if (!g) return;
  // The collection is created on first use and must be in place before the next line, which
  // fetches it again through the getter.
  if (!GetSkupinyParcel()) SetSkupinyParcel(New<Tgis_SkupinyParcel>());
  GetSkupinyParcel()->AddAndUpdateRect(g);
}

void Tgis_Katastr::SetNextParcela(Tgis_Parcela* p) {
  if (!p) return;
  if (!GetParcely()) SetParcely(New<Tgis_KParcely>());
  GetParcely()->AddAndUpdateRect(p);
}

// The first code goes through SetCislo, which is virtual, and the second is a plain field. Calling
// this twice restores both.
void Tgis_Katastr::SwapCislo() {
  const int32_t first = GetCislo();
  SetCislo(Cislo_);
  Cislo_ = first;
}

Tgis_Parcela* Tgis_Katastr::GetParcelaCislo(int32_t cis, int32_t pod) {
  Tgis_KParcely* list = GetParcely();
  return list ? list->FindParcel(cis, pod) : nullptr;
}

Tgis_Parcela* Tgis_Katastr::CreateParcelaCislo(int32_t cis, int32_t pod,
                                               Tgis_SkupinaParcel* group) {
  if (Tgis_Parcela* found = GetParcelaCislo(cis, pod)) return found;
  auto* p = New<Tgis_Parcela>();
  // Number and subdivision are set before the parcel enters the list, so it is added under its
  // final key.
  p->SetCislo(cis);
  p->SetPARPOD(pod);
  SetNextParcela(p);
  // A group of another territory is ignored: the parcel is still created and returned, but without
  // a group.
  if (group && group->GetKatastr() == this) p->SetSkupinaParcel(group);
  return p;
}

Tgis_SkupinaParcel* Tgis_Katastr::GetSkupinaParcelCislo(int32_t n) {
  Tgis_SkupinyParcel* groups = GetSkupinyParcel();
  if (!groups) return nullptr;
  // Children of another type are skipped, and among groups with the same number the first in
  // collection order wins.
  for (int i = 0; i < groups->ElementsCount(); ++i)
    if (auto* g = dynamic_cast<Tgis_SkupinaParcel*>(groups->Get(i)); g && g->GetCislo() == n)
      return g;
  return nullptr;
}

Tgis_SkupinaParcel* Tgis_Katastr::CreateSkupinaParcelCislo(int32_t n) {
  if (Tgis_SkupinaParcel* g = GetSkupinaParcelCislo(n)) return g;
  auto* g = New<Tgis_SkupinaParcel>();
  g->SetCislo(n);
  SetNextSkupinaParcel(g);
  return g;
}

Tgis_SkupinaParcel* Tgis_Katastr::GetSkupinaParcelComment(const std::string& s) {
  // This key is resolved by number, so group 0 is returned whatever its Comment says.
  if (s.empty() || s == "0") return GetSkupinaParcelCislo(0);
  Tgis_SkupinyParcel* groups = GetSkupinyParcel();
  if (!groups) return nullptr;
  for (int i = 0; i < groups->ElementsCount(); ++i)
    if (auto* g = dynamic_cast<Tgis_SkupinaParcel*>(groups->Get(i)); g && SameText(g->Comment, s))
      return g;
  return nullptr;
}

Tgis_SkupinaParcel* Tgis_Katastr::CreateSkupinaParcelComment(const std::string& s) {
  if (s.empty() || s == "0") return CreateSkupinaParcelCislo(0);
  if (Tgis_SkupinaParcel* g = GetSkupinaParcelComment(s)) return g;
  // Group 0 is counted as well: in a collection holding only that group, the first group created
  // by text gets number 2.
  const int count = GetSkupinyParcel() ? GetSkupinyParcel()->ElementsCount() : 0;
  // The position after the addition, as groups have always been numbered; a number that
  // another group already carries would make later look-ups by number find that group.
  int32_t number = count + 1;
  // With groups 1 and 3 the count is 2 and the candidate 3 is taken, so the scan finds 3 as the
  // highest and the new group becomes 4. With groups 1 and 2 the candidate 3 is free and no scan
  // is needed.
  if (GetSkupinaParcelCislo(number)) {
    int32_t highest = number;
    for (int i = 0; i < count; ++i)
      if (auto* g = dynamic_cast<Tgis_SkupinaParcel*>(GetSkupinyParcel()->Get(i)))
        highest = std::max(highest, g->GetCislo());
    number = highest + 1;
  }
  auto* g = New<Tgis_SkupinaParcel>();
  g->SetCislo(number);
  // The key is kept as given, though look-ups ignore case: after "Ab1", asking for "AB1" returns
  // this group and leaves its Comment unchanged.
  g->Comment = s;
  SetNextSkupinaParcel(g);
  return g;
}

std::string Tgis_Katastr::GetName() const { return IntToStr(cislo_); }

void Tgis_Katastr::DescribeProperties(PropertyBuilder<Tgis_Katastr>& b) {
  using K = Tgis_Katastr;
  // Another name for the number that the base class describes as Cislo, so it is not stored a
  // second time; KU_KOD_ relates to Cislo_ in the same way.
  b.Integer("KU_KOD", &K::GetCislo, &K::SetCislo).StoredNever();
  b.Integer("Cislo_", &K::Cislo_, &K::Cislo_);
  b.Integer("KU_KOD_", &K::Cislo_, &K::Cislo_).StoredNever();
  // The written value is ignored: writing false swaps the codes just as true does.
  b.Boolean("SwapCislo", nullptr, [](K& k, bool) { k.SwapCislo(); }).Command();
  b.String("Nazev", &K::Nazev, &K::Nazev);
  b.Integer("ORP", &K::ORP, &K::ORP);
  b.String("ORP_Nazev", &K::ORP_Nazev, &K::ORP_Nazev);
  b.String("Kraj", &K::Kraj, &K::Kraj);
  b.String("Kraj_Nazev", &K::Kraj_Nazev, &K::Kraj_Nazev);
  b.Element<Tgis_SkupinyParcel>("SkupinyParcel", &K::GetSkupinyParcel, &K::SetSkupinyParcel)
      .StoredNever();
  b.Element<Tgis_KParcely>("Parcely", &K::GetParcely, &K::SetParcely).StoredNever();
  // Write-only: each assignment adds one more element to the collection instead of replacing the
  // previous one, and a null element is ignored.
  b.Element<Tgis_SkupinaParcel>("NextSkupinaParcel", nullptr, &K::SetNextSkupinaParcel).Command();
  b.Element<Tgis_Parcela>("NextParcela", nullptr, &K::SetNextParcela).Command();
}

}  // namespace ulmar
