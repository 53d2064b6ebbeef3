/*
 * Derives an owner's name and its two MAJ codes from stored fields, and looks owners up in their
 * register by Cislo. Lookup is a linear scan that stops at the first match and leaves its result
 * in actual_, which a miss sets to null. Creation goes through that lookup first, so a number
 * already there is reused. Taking over an owner from another register builds on creation in turn.
 */
#include "domain/cadastre/owners.h"

#include "model/tools/sort_tools.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(Tgis_Majitel, "gis_katastr")
ULMAR_DEFINE_CLASS(Tgis_Majitele, "gis_katastr")

std::string Tgis_Majitel::GetFullName() const {
  return SwapJmeno ? Prijmeni + " " + Jmeno : Jmeno + " " + Prijmeni;
}

// Without FixMaj both codes come from the number's text: its first digit and the rest.
int32_t Tgis_Majitel::GetMAJ_DRUH() const {
  // Cislo 12345 gives 1 here and 2345 from GetMAJ_KOD; a negative number gives 0.
  if (FixMaj) return MAJ_DRUH;
  const std::string text = IntToStr(Cislo);
  return text[0] == '-' ? 0 : text[0] - '0';
}

int32_t Tgis_Majitel::GetMAJ_KOD() const {
  if (FixMaj) return MAJ_KOD;
  const std::string text = IntToStr(Cislo);
  // A single digit leaves nothing for the second code.
  if (text.size() < 2) return 0;
  int64_t rest = 0;
  return TryStrToInt(text.substr(1), rest) ? static_cast<int32_t>(rest) : 0;
}

std::string Tgis_Majitel::GetName() const {
  if (!FullNameToName) return IntToStr(Cislo);
  return AdresaToName ? GetFullName() + " " + Adresa : GetFullName();
}

void Tgis_Majitel::DescribeProperties(PropertyBuilder<Tgis_Majitel>& b) {
  using M = Tgis_Majitel;
  b.String("FullName", &M::GetFullName, nullptr).StoredNever();
  b.Integer("Cislo", &M::Cislo, &M::Cislo);
  // Read through the getter but written to the field: a written code shows only while FixMaj is
  // set.
  b.Integer("MAJ_DRUH", &M::GetMAJ_DRUH, &M::MAJ_DRUH);
  b.Integer("MAJ_KOD", &M::GetMAJ_KOD, &M::MAJ_KOD);
  b.String("Jmeno", &M::Jmeno, &M::Jmeno);
  b.String("Prijmeni", &M::Prijmeni, &M::Prijmeni);
  b.String("Adresa", &M::Adresa, &M::Adresa);
  b.String("Comment", &M::Comment, &M::Comment);
  b.Boolean("SwapJmeno", &M::SwapJmeno, &M::SwapJmeno);
  b.Boolean("FullNameToName", &M::FullNameToName, &M::FullNameToName);
  b.Boolean("AdresaToName", &M::AdresaToName, &M::AdresaToName);
  b.Boolean("FixMaj", &M::FixMaj, &M::FixMaj);
}

Tgis_Majitel* Tgis_Majitele::GetMajitelCislo(int32_t n) {
  Tgis_Majitel* found = nullptr;
  for (int i = 0; i < ElementsCount() && !found; ++i) {
    auto* m = dynamic_cast<Tgis_Majitel*>(Get(i));
    if (m && m->Cislo == n) found = m;
  }
  actual_ = found;
  return found;
}

Tgis_Majitel* Tgis_Majitele::CreateMajitelCislo(int32_t n) {
  if (Tgis_Majitel* m = GetMajitelCislo(n)) return m;
  auto* m = New<Tgis_Majitel>();
  m->Cislo = n;
  AddElement(m);
  actual_ = m;
  return m;
}

Tgis_Majitel* Tgis_Majitele::CreateMajitelByMajitel(Tgis_Majitel* m) {
  if (!m) return nullptr;
  if (m->IsMyOwner(this)) return m;
  // An owner already holding the number is returned as it is; none of m's fields are written to
  // it.
  if (Tgis_Majitel* same = GetMajitelCislo(m->Cislo)) return same;
  Tgis_Majitel* copy = CreateMajitelCislo(m->Cislo);
  copy->Jmeno = m->Jmeno;
  copy->Prijmeni = m->Prijmeni;
  copy->Adresa = m->Adresa;
  copy->Comment = m->Comment;
  // The getters are used, so that the copy stores the derived codes even when m has no FixMaj.
  copy->MAJ_DRUH = m->GetMAJ_DRUH();
  copy->MAJ_KOD = m->GetMAJ_KOD();
  copy->FullNameToName = m->FullNameToName;
  copy->SwapJmeno = m->SwapJmeno;
  copy->AdresaToName = m->AdresaToName;
  copy->FixMaj = m->FixMaj;
  return copy;
}

void Tgis_Majitele::SortByCislo(bool sort) {
  if (!sort) return;
  ElementPtr<TSortElementsByInteger> tool(New<TSortElementsByInteger>());
  tool->PropertyName = "Cislo";
  tool->SetInput(this);
  tool->DoIt();
}

void Tgis_Majitele::DescribeProperties(PropertyBuilder<Tgis_Majitele>& b) {
  using M = Tgis_Majitele;
  b.Element<Tgis_Majitel>("ActualMajitel", &M::GetActualMajitel, &M::SetActualMajitel)
      .StoredNever();
  // The found owner is dropped here; the effect is on actual_, read back as ActualMajitel.
  b.Integer("FindMajitelCislo", nullptr, [](M& m, int32_t n) { m.GetMajitelCislo(n); }).Command();
  b.Boolean("SortByCislo", nullptr, &M::SortByCislo).Command();
}

}  // namespace ulmar
