// The parcel part: its parcel, its own group link, the older-register numbers and the
// properties it shows of its parcel.
#include "domain/cadastre/cadastral_elements.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(Tgis_ParcelaCast, "gis_katastr")

Tgis_Parcela* Tgis_ParcelaCast::GetParcela() {
  // The parcel is not kept in a field but found among the owners, so it follows any change of
  // ownership. The cast relies on the search returning only the class asked for.
  return static_cast<Tgis_Parcela*>(FindOwnerClass(Tgis_Parcela::StaticClass()));
}

void Tgis_ParcelaCast::SetParcela(Tgis_Parcela* p) {
  Tgis_Parcela* old = GetParcela();
  // Setting the same parcel again does nothing, which keeps the part's position among its siblings
  // and so its PARCAST.
  if (old == p) return;
  if (old) old->RemoveElement(this);
  if (p) p->AddElement(this);
}

Tgis_SkupinaParcel* Tgis_ParcelaCast::GetPCSkupinaParcel() {
  // Goes by way of the group's list of parts, so only a direct link counts. A group that holds the
  // part merely through its parcel gives null here.
  TEntity* list = FindOwnerClass(Tgis_ParCasti::StaticClass());
  return list ? static_cast<Tgis_SkupinaParcel*>(
                    list->FindOwnerClass(Tgis_SkupinaParcel::StaticClass()))
              : nullptr;
}

void Tgis_ParcelaCast::SetPCSkupinaParcel(Tgis_SkupinaParcel* g) {
  Tgis_SkupinaParcel* own = GetPCSkupinaParcel();
  if (own == g) return;
  // The old link is removed before the new one is made, so a part has at most one group of its
  // own. Null only removes the link.
  if (own) own->RemoveParCast(this);
  if (g) g->SetNextParCast(this);
}

Tgis_SkupinaParcel* Tgis_ParcelaCast::GetSkupinaParcel() {
  // The part's own link takes precedence over the group of its parcel.
  if (Tgis_SkupinaParcel* own = GetPCSkupinaParcel()) return own;
  Tgis_Parcela* p = GetParcela();
  return p ? p->GetSkupinaParcel() : nullptr;
}

// A part belongs to its own group or else to its parcel's. A parcel whose parts all come
// to lie in one group moves there whole; parts of one parcel in different groups keep
// their own links and the parcel is in no group.
void Tgis_ParcelaCast::SetSkupinaParcel(Tgis_SkupinaParcel* g) {
  Tgis_Parcela* parcel = GetParcela();
  if (!parcel || GetSkupinaParcel() == g) return;
  // With a single part, parcel and part cannot differ in group. The own link is dropped first,
  // since it would otherwise hide the parcel's new group.
  if (parcel->PartCount() < 2) {
    SetPCSkupinaParcel(nullptr);
    parcel->SetSkupinaParcel(g);
    return;
  }
  SetPCSkupinaParcel(g);
  // Read before the parcel is moved, because the parts without a link of their own still belong to
  // this group and are given it explicitly in the loop. Example: a parcel in A has two parts and
  // the first goes to B. The first gets link B, the second link A, and the parcel leaves A.
  Tgis_SkupinaParcel* parcelGroup = parcel->GetSkupinaParcel();
  bool allInG = true;
  for (int i = 0; i < parcel->PartCount(); ++i) {
    Tgis_ParcelaCast* part = parcel->GetPart(i);
    if (!part->GetPCSkupinaParcel()) part->SetPCSkupinaParcel(parcelGroup);
    if (part->GetPCSkupinaParcel() != g) allInG = false;
  }
  // Continuing the example, moving the second part to B as well puts both in B. The parcel then
  // joins B and the own links are removed, so both parts read B through the parcel again.
  if (allInG) {
    parcel->SetSkupinaParcel(g);
    for (int i = 0; i < parcel->PartCount(); ++i) parcel->GetPart(i)->SetPCSkupinaParcel(nullptr);
  } else {
    parcel->SetSkupinaParcel(nullptr);
  }
}

// The position of this part among its parcel's parts, counted from 1. Other kinds of children are
// passed over: with a point, part X and part Y as children, Y gets 2. Without a parcel it is 0.
// The number is derived, so reordering the children changes it.
int32_t Tgis_ParcelaCast::GetPARCAST() {
  Tgis_Parcela* p = GetParcela();
  if (!p) return 0;
  int32_t n = 0;
  for (int i = 0; i < p->ElementsCount(); ++i) {
    TElement* child = p->Get(i);
    if (dynamic_cast<Tgis_ParcelaCast*>(child)) ++n;
    if (child == this) return n;
  }
  return 0;
}

uint8_t Tgis_ParcelaCast::GetPAR_SKU_KN() {
  Tgis_Parcela* p = GetParcela();
  // A negative parcel number gives base 1, anything else 2, including a part without a parcel.
  // Plain parts thus read 1 or 2, parts with PKCIS of at least 1 read 4 or 5, and GP parts 6 or 7.
  // GP is tested first and wins over PKCIS.
  const uint8_t base = p && p->GetCislo() < 0 ? 1 : 2;
  if (GP) return base + 5;
  return base + (PKCIS >= 1 ? 3 : 0);
}

void Tgis_ParcelaCast::SetPAR_SKU_KN(uint8_t code) {
  // 6 and 7 are the codes the getter gives for GP. The parcel receives the full code, while PKCIS
  // is not changed here.
  GP = code >= 6;
  if (Tgis_Parcela* p = GetParcela()) p->SetPAR_SKU_KN(code);
}

void Tgis_ParcelaCast::SetLV(int32_t v) {
  // The value lives in the parcel, so a write through one part shows in all its siblings. Without
  // a parcel it is dropped.
  if (Tgis_Parcela* p = GetParcela()) p->LV = v;
}

void Tgis_ParcelaCast::SetPUPFL(bool v) {
  if (Tgis_Parcela* p = GetParcela()) p->PUPFL = v;
}

Tgis_Katastr* Tgis_ParcelaCast::GetKatastr() {
  Tgis_Parcela* p = GetParcela();
  return p ? p->GetKatastr() : nullptr;
}

void Tgis_ParcelaCast::SetKatastr(Tgis_Katastr* k) {
  if (Tgis_Parcela* p = GetParcela()) p->SetKatastr(k);
}

int32_t Tgis_ParcelaCast::GetSKUPAR_CIS() {
  Tgis_SkupinaParcel* g = GetSkupinaParcel();
  // -1 marks a part in no group.
  return g ? g->GetCislo() : -1;
}

bool Tgis_ParcelaCast::GetMultiparcela() {
  Tgis_Parcela* p = GetParcela();
  return p && p->GetMultiparcela();
}

double Tgis_ParcelaCast::GetMultiVymera() {
  Tgis_Parcela* p = GetParcela();
  return p ? p->GetMultiVymera() : 0;
}

Tgis_Majitel* Tgis_ParcelaCast::GetMajitel() {
  // The territory's owner comes first; the base class answers only when there is no territory or
  // it has no owner.
  if (Tgis_Katastr* k = GetKatastr())
    if (Tgis_Majitel* m = k->GetMajitel()) return m;
  return Tgis_KatastralElement::GetMajitel();
}

std::string Tgis_ParcelaCast::GetName() const {
  // The owner searches are not const, hence the cast; nothing is modified here.
  auto* self = const_cast<Tgis_ParcelaCast*>(this);
  Tgis_Parcela* p = self->GetParcela();
  if (!p) return "?";
  std::string name = p->GetName();
  // The part number appears only when there are several parts: the second part of parcel "12/3" is
  // "12/3.2", a sole part just "12/3".
  if (p->PartCount() > 1) name += "." + IntToStr(self->GetPARCAST());
  return name;
}

void Tgis_ParcelaCast::SetName(const std::string& name) {
  // Cuts at the first dot, so "12/3.2" renames the parcel to "12/3" and the part number is
  // ignored. Without a dot, find returns npos and the whole text is used.
  if (Tgis_Parcela* p = GetParcela()) p->SetName(name.substr(0, name.find('.')));
}

void Tgis_ParcelaCast::DescribeProperties(PropertyBuilder<Tgis_ParcelaCast>& b) {
  using C = Tgis_ParcelaCast;
  b.Element<Tgis_Parcela>("Parcela", &C::GetParcela, &C::SetParcela).StoredNever();
  // Of its parcel, read and written through; 0 without one.
  auto of_parcel = [&b](const char* name, int32_t (*get)(Tgis_Parcela&),
                        void (*set)(Tgis_Parcela&, int32_t)) {
    // The inner lambdas copy the get and set pointers, because they are called long after
    // of_parcel has returned.
    b.Integer(
         name, [get](C& c) { return c.GetParcela() ? get(*c.GetParcela()) : 0; },
         [set](C& c, int32_t v) {
           if (c.GetParcela()) set(*c.GetParcela(), v);
         })
        .StoredNever();
  };
  of_parcel(
      "PARCIS", [](Tgis_Parcela& p) { return p.GetCislo(); },
      [](Tgis_Parcela& p, int32_t v) { p.SetCislo(v); });
  of_parcel(
      "PARPOD", [](Tgis_Parcela& p) { return p.GetPARPOD(); },
      [](Tgis_Parcela& p, int32_t v) { p.SetPARPOD(v); });
  of_parcel(
      "Kultura", [](Tgis_Parcela& p) { return p.Kultura; },
      [](Tgis_Parcela& p, int32_t v) { p.Kultura = v; });
  // Read only, as the sign of the number is lost in the absolute value.
  b.Integer(
       "PARCISAbs",
       [](C& c) { return c.GetParcela() ? ParcelNumberAbs(c.GetParcela()->GetCislo()) : 0; },
       nullptr)
      .StoredNever();
  b.Integer(
      "LV", [](C& c) { return c.GetParcela() ? c.GetParcela()->LV : 0; }, &C::SetLV);
  b.Boolean(
       "PUPFL", [](C& c) { return c.GetParcela() && c.GetParcela()->PUPFL; }, &C::SetPUPFL)
      .StoredNever();
  b.String(
       "PUPFL_Text", [](C& c) { return AnoNe(c.GetParcela() && c.GetParcela()->PUPFL); },
       [](C& c, const std::string& s) {
         if (Tgis_Parcela* p = c.GetParcela()) SetFromAnoNe(p->PUPFL, s);
       })
      .StoredNever();
  b.Float(
       "PAR_Vymera", [](C& c) { return c.GetParcela() ? c.GetParcela()->GetVymera() : 0; },
       [](C& c, double v) {
         if (Tgis_Parcela* p = c.GetParcela()) p->SetVymera(v);
       })
      .StoredNever();
  b.Integer<uint8_t>("PAR_SKU_KN", &C::GetPAR_SKU_KN, &C::SetPAR_SKU_KN).StoredNever();
  b.Integer("LVC", &C::LVC, &C::LVC);
  b.Boolean("ParZar", &C::ParZar, &C::ParZar);
  b.Boolean("PUPFLc", &C::PUPFLc, &C::PUPFLc);
  b.Integer("PKCIS", &C::PKCIS, &C::PKCIS);
  b.Integer("PKPOD", &C::PKPOD, &C::PKPOD);
  b.Integer("PK_Dil", &C::PK_Dil, &C::PK_Dil);
  b.Integer("SuperID", &C::SuperID, &C::SuperID);
  b.Boolean("GP", &C::GP, &C::GP);
  // Adds a text view of a flag that is itself a property above, so the text is not stored a second
  // time.
  auto flag_text = [&b](const char* name, bool C::*flag) {
    b.String(
         name, [flag](C& c) { return AnoNe(c.*flag); },
         [flag](C& c, const std::string& s) { SetFromAnoNe(c.*flag, s); })
        .StoredNever();
  };
  flag_text("ParZar_Text", &C::ParZar);
  flag_text("PUPFLc_Text", &C::PUPFLc);
  flag_text("GP_Text", &C::GP);
  b.Boolean(
       "PK", [](C& c) { return c.PKCIS >= 1; },
       [](C& c, bool v) {
         if (Tgis_Parcela* p = c.GetParcela()) p->PK = v;
       })
      .StoredNever();
  b.String(
       "PK_Text", [](C& c) { return AnoNe(c.PKCIS >= 1); }, nullptr)
      .StoredNever();
  b.String(
       "PKName",
       [](C& c) { return IntToStr(c.PKCIS) + (c.PKPOD > 0 ? "/" + IntToStr(c.PKPOD) : ""); },
       [](C& c, const std::string& s) { SplitNumberAndSubdivision(s, c.PKCIS, c.PKPOD); })
      .StoredNever();
  // Shows the parcel's name without the part suffix that GetName may add.
  b.String(
       "ParName",
       [](C& c) { return c.GetParcela() ? c.GetParcela()->GetName() : std::string("?"); }, nullptr)
      .StoredNever();
  b.String(
       "ParNameAbs",
       [](C& c) -> std::string {
         Tgis_Parcela* p = c.GetParcela();
         if (!p) return "?";
         std::string name = IntToStr(ParcelNumberAbs(p->GetCislo()));
         // A subdivision of 0 is left out: -12 with 0 gives "12", and with 3 gives "12/3".
         if (p->GetPARPOD() > 0) name += "/" + IntToStr(p->GetPARPOD());
         return name;
       },
       nullptr)
      .StoredNever();
  b.Integer("PARCAST", &C::GetPARCAST, nullptr).StoredNever();
  b.Element<Tgis_SkupinaParcel>("SkupinaParcel", &C::GetSkupinaParcel, &C::SetSkupinaParcel)
      .StoredNever();
}

}  // namespace ulmar
