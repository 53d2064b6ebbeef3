#pragma once
// Owners of cadastral elements (Majitel -- owner) and their register (Majitele -- owners).
// An owner holds what it owns as children, so an element's owner is its first owner of the
// owner class.
#include <cstdint>
#include <string>

#include "model/core/element_handles.h"
#include "model/core/owner_entity.h"

namespace ulmar {

class Tgis_Majitel : public TOwnerEntity {
  ULMAR_CLASS(Tgis_Majitel, TOwnerEntity)

  int32_t MAJ_DRUH = 0;  // kind of owner (stored for FixMaj)
  int32_t Cislo = 0;     // number; without FixMaj it also gives MAJ_DRUH and MAJ_KOD
  int32_t MAJ_KOD = 0;
  std::string Comment;
  std::string Adresa;    // address
  std::string Jmeno;     // first name
  std::string Prijmeni;  // surname
  bool FullNameToName = false;
  bool SwapJmeno = false;
  bool AdresaToName = false;
  bool FixMaj = false;

  // Jmeno, a blank and Prijmeni; swapped with SwapJmeno. The blank is always there.
  std::string GetFullName() const;
  int32_t GetMAJ_DRUH() const;
  int32_t GetMAJ_KOD() const;
  void SetCislo(int32_t n) { Cislo = n; }
  void SetJmeno(const std::string& s) { Jmeno = s; }
  void SetPrijmeni(const std::string& s) { Prijmeni = s; }
  void SetAdresa(const std::string& s) { Adresa = s; }

  // FullName (and Adresa) with FullNameToName, else Cislo; writing it does nothing.
  std::string GetName() const override;
  void SetName(const std::string&) override {}
  bool StoreName() const override { return false; }

  static void DescribeProperties(PropertyBuilder<Tgis_Majitel>& b);
};

class Tgis_Majitele : public TOwnerEntity {
  ULMAR_CLASS(Tgis_Majitele, TOwnerEntity)

  Tgis_Majitel* GetActualMajitel() const { return actual_.Get(); }
  void SetActualMajitel(Tgis_Majitel* m) { actual_ = m; }
  // The first owner numbered n, made current (none on a miss).
  Tgis_Majitel* GetMajitelCislo(int32_t n);
  // That owner, or a new one numbered n; made current.
  Tgis_Majitel* CreateMajitelCislo(int32_t n);
  // m itself when it is one of ours; else our owner with m's number; else a copy of m.
  Tgis_Majitel* CreateMajitelByMajitel(Tgis_Majitel* m);
  // True sorts the owners by Cislo, ascending; false does nothing.
  void SortByCislo(bool sort);

  static void DescribeProperties(PropertyBuilder<Tgis_Majitele>& b);

private:
  TWeakRef<Tgis_Majitel> actual_;  // weak: a freed owner is no longer current
};

}  // namespace ulmar
