#pragma once
// The forest-management plan as six levels of units: the forest management unit (LHC), the
// forest district (LS), the compartment (Oddeleni), the sub-compartment (Dilec), the stand
// (Porost) and the stand group (PorostniSkupina). A unit's items are the children of its
// items collection, a child of the unit; a unit reaches its parent through that ownership.
//
// Areas: Plocha is computed from geometry, Vymera is the official area. A stand group's
// Plocha is in hectares; a stand's is in m2 with a geometry and the hectare sum of its
// groups without one; the levels above sum their items as they come. The forest tools
// that balance areas rely on exactly these units.
#include <cstdint>
#include <string>

#include "domain/cadastre/cadastral_elements.h"
#include "domain/forest/forest_collections.h"
#include "domain/forest/persons.h"
#include "geometry/layers/geometry_elements.h"

namespace ulmar {

class Tgis_LHC;
class Tgis_LS;
class Tgis_Oddeleni;
class Tgis_Dilec;
class Tgis_Porost;

class Tgis_ForestUnit : public TPropertyGeometryElement {
  ULMAR_CLASS(Tgis_ForestUnit, TPropertyGeometryElement)

  int32_t Znacka = 0;  // symbol number
  int32_t Barva = 0;   // colour number

  void SetBarva(int32_t v) { Barva = v; }
  void SetZnacka(int32_t v) { Znacka = v; }

  // The parents; none here.
  virtual Tgis_Dilec* Get_Dilec() { return nullptr; }
  virtual Tgis_LHC* Get_LHC() { return nullptr; }
  virtual Tgis_LS* Get_LS() { return nullptr; }
  virtual Tgis_Oddeleni* Get_Oddeleni() { return nullptr; }
  virtual Tgis_Porost* Get_Porost() { return nullptr; }
  virtual double GetPlocha() { return 0; }
  virtual double GetVymera() { return 0; }
  virtual void Set_Porost(Tgis_Porost*) {}
  virtual void SetPlocha(double) {}
  virtual void SetVymera(double) {}
  // The effective surveyor: the highest level from the compartment down that has one.
  virtual Tgis_Taxator* Get_Taxator() { return OwnTaxator(); }
  // Leaves its own surveyor for t; a unit with items also clears the surveyors below it.
  virtual void Set_Taxator(Tgis_Taxator* t);
  // The level whose surveyor is effective: "ODD", "DIL", "POR", "PSK" or "?".
  virtual std::string GetTaxPro() { return "?"; }
  // Gives t to the units of exactly that class below that have no effective surveyor.
  virtual void Reset_Taxator(Tgis_Taxator* t, const ClassInfo* cls);

  Tgis_Taxator* OwnTaxator();
  std::string GetTaxatorName();  // "-" without one
  int32_t GetTaxatorPIN();

  bool GetMultiElement() override { return true; }
  const ClassInfo* GetMultiElementClass() override;

  static void DescribeProperties(PropertyBuilder<Tgis_ForestUnit>& b);

protected:
  // For a level below the compartment: the surveyor in effect above decides, else its own.
  Tgis_Taxator* TaxatorUnder(Tgis_ForestUnit* above);
  // The level that decides above, else `own` when it has a surveyor of its own, else "?".
  std::string TaxProUnder(Tgis_ForestUnit* above, const char* own);
  // Plocha and Vymera as the unit computes them; writes are accepted and change nothing.
  template <class T>
  static void DescribeAreas(PropertyBuilder<T>& b) {
    b.Float("Plocha", &T::GetPlocha, [](T&, double) {}).StoredNever();
    b.Float("Vymera", &T::GetVymera, [](T&, double) {}).StoredNever();
  }
  // _Taxator, Taxator, TaxatorPIN and TaxPro, for the levels from the compartment down.
  template <class T>
  static void DescribeSurveyor(PropertyBuilder<T>& b) {
    b.template Element<Tgis_Taxator>("_Taxator", &T::Get_Taxator, &T::Set_Taxator).StoredNever();
    b.String("Taxator", &T::GetTaxatorName, nullptr).StoredNever();
    b.Integer("TaxatorPIN", &T::GetTaxatorPIN, nullptr).StoredNever();
    b.String("TaxPro", &T::GetTaxPro, nullptr).StoredNever();
  }
};

class Tgis_ItemsForestUnit : public Tgis_ForestUnit {
  ULMAR_CLASS(Tgis_ItemsForestUnit, Tgis_ForestUnit)

  virtual const ClassInfo* GetItemsClass() = 0;
  virtual const ClassInfo* GetItemClass() = 0;

  // The collection child, found on first use.
  Tgis_ForestModelCollection* GetItems();
  void SetItems(Tgis_ForestModelCollection* c);
  // The collection, created when missing.
  Tgis_ForestModelCollection* CheckItems();
  bool GetNoItems();
  Tgis_ForestUnit* CreateItemName(const std::string& s);
  // Ignoring letter case.
  Tgis_ForestUnit* GetItemName(const std::string& s);
  // Without a geometry: the rectangle rebuilt from the items (theirs first).
  void SetUpdateAll(bool update);
  // Plocha and Vymera summed over the items.
  double SumOfItems(double (Tgis_ForestUnit::*area)());

  void Set_Taxator(Tgis_Taxator* t) override;
  void Reset_Taxator(Tgis_Taxator* t, const ClassInfo* cls) override;

  static void DescribeProperties(PropertyBuilder<Tgis_ItemsForestUnit>& b);

private:
  TWeakRef<Tgis_ForestModelCollection> items_;
};

class Tgis_CisloForestUnit : public Tgis_ItemsForestUnit {
  ULMAR_CLASS(Tgis_CisloForestUnit, Tgis_ItemsForestUnit)

  int32_t Cislo = 0;  // number

  Tgis_ForestUnit* CreateItemCislo(int32_t n);
  Tgis_ForestUnit* GetItemCislo(int32_t n);

  // The number; a name that is no integer leaves it unchanged.
  std::string GetName() const override;
  void SetName(const std::string& name) override;
  bool StoreName() const override { return false; }

  static void DescribeProperties(PropertyBuilder<Tgis_CisloForestUnit>& b);
};

class Tgis_LHC : public Tgis_CisloForestUnit {
  ULMAR_CLASS(Tgis_LHC, Tgis_CisloForestUnit)

  std::string Nazev;
  int32_t LHC_LCR = 0;

  const ClassInfo* GetItemsClass() override;
  const ClassInfo* GetItemClass() override;
  double GetPlocha() override { return SumOfItems(&Tgis_ForestUnit::GetPlocha); }
  double GetVymera() override { return SumOfItems(&Tgis_ForestUnit::GetVymera); }

  static void DescribeProperties(PropertyBuilder<Tgis_LHC>& b);
};

class Tgis_LS : public Tgis_CisloForestUnit {
  ULMAR_CLASS(Tgis_LS, Tgis_CisloForestUnit)

  std::string Nazev;
  int32_t LS = 0;
  std::string LS_NAZ;

  Tgis_LHC* Get_LHC() override;
  const ClassInfo* GetItemsClass() override;
  const ClassInfo* GetItemClass() override;
  double GetPlocha() override { return SumOfItems(&Tgis_ForestUnit::GetPlocha); }
  double GetVymera() override { return SumOfItems(&Tgis_ForestUnit::GetVymera); }

  static void DescribeProperties(PropertyBuilder<Tgis_LS>& b);
};

class Tgis_Oddeleni : public Tgis_CisloForestUnit {
  ULMAR_CLASS(Tgis_Oddeleni, Tgis_CisloForestUnit)

  Tgis_LHC* Get_LHC() override;
  Tgis_LS* Get_LS() override;
  const ClassInfo* GetItemsClass() override;
  const ClassInfo* GetItemClass() override;
  double GetPlocha() override { return SumOfItems(&Tgis_ForestUnit::GetPlocha); }
  double GetVymera() override { return SumOfItems(&Tgis_ForestUnit::GetVymera); }
  std::string GetTaxPro() override { return "ODD"; }

  static void DescribeProperties(PropertyBuilder<Tgis_Oddeleni>& b);
};

class Tgis_Dilec : public Tgis_ItemsForestUnit {
  ULMAR_CLASS(Tgis_Dilec, Tgis_ItemsForestUnit)

  Tgis_LHC* Get_LHC() override;
  Tgis_LS* Get_LS() override;
  Tgis_Oddeleni* Get_Oddeleni() override;
  const ClassInfo* GetItemsClass() override;
  const ClassInfo* GetItemClass() override;
  double GetPlocha() override { return SumOfItems(&Tgis_ForestUnit::GetPlocha); }
  double GetVymera() override { return SumOfItems(&Tgis_ForestUnit::GetVymera); }
  Tgis_Taxator* Get_Taxator() override;
  std::string GetTaxPro() override;

  static void DescribeProperties(PropertyBuilder<Tgis_Dilec>& b);
};

class Tgis_Porost : public Tgis_ItemsForestUnit {
  ULMAR_CLASS(Tgis_Porost, Tgis_ItemsForestUnit)

  uint8_t KVAL_P = 0;
  bool MultiKatastr = false;  // its stand groups lie in more than one parcel group
  std::string KATS;           // forest categories, the first is the current one
  std::string ZVL_STATUT;     // special statuses
  std::string KAT_Poznamka;   // category note

  Tgis_LHC* Get_LHC() override;
  Tgis_LS* Get_LS() override;
  Tgis_Oddeleni* Get_Oddeleni() override;
  Tgis_Dilec* Get_Dilec() override;
  const ClassInfo* GetItemsClass() override;
  const ClassInfo* GetItemClass() override;
  // In m2 with a geometry; without one, the sum of its groups' (in hectares).
  double GetPlocha() override;
  // The fixed area of its area geometry (summed over a multi-area's parts).
  double GetVymera() override;
  Tgis_Taxator* Get_Taxator() override;
  std::string GetTaxPro() override;

  std::string GetKAT();
  // Moves s to the front of KATS.
  void SetKAT(const std::string& s);
  void SetNextKAT(const std::string& s);
  void SetNextZVL_STATUT(const std::string& s);
  // Renames the stand to the first character.
  void SetPorost(char c);

  // The parcel group it lies on: through its link entity.
  Tgis_SkupinaParcel* GetSkupinaParcel();
  void SetSkupinaParcel(Tgis_SkupinaParcel* g);

  static void DescribeProperties(PropertyBuilder<Tgis_Porost>& b);
};

class Tgis_PorostniSkupina : public Tgis_ForestUnit {
  ULMAR_CLASS(Tgis_PorostniSkupina, Tgis_ForestUnit)

  uint8_t VEK_ST = 0;  // age degree
  uint8_t LVS = 0;

  Tgis_LHC* Get_LHC() override;
  Tgis_LS* Get_LS() override;
  Tgis_Oddeleni* Get_Oddeleni() override;
  Tgis_Dilec* Get_Dilec() override;
  Tgis_Porost* Get_Porost() override;
  // Out of its stand's groups and into p's.
  void Set_Porost(Tgis_Porost* p) override;
  // Its area in hectares.
  double GetPlocha() override;
  // The fixed area of its geometry; the written value while it has none.
  double GetVymera() override;
  void SetVymera(double v) override { vymera_ = v; }
  Tgis_Taxator* Get_Taxator() override;
  std::string GetTaxPro() override;
  int32_t GetGroup() override { return 110; }
  // Its own, then its stand's.
  std::string GetPropertyStringByName(const std::string& name) override;

  // The identification the group shows; a group on its own (TPorostniSkupinaAlone) keeps
  // it in fields.
  virtual int32_t GetLHC();
  virtual int32_t GetLS_Kod();
  virtual int16_t GetOddeleni();
  virtual char GetDilec();
  virtual char GetPorost();
  virtual int32_t GetSK_PARC();
  virtual int32_t GetKU_KOD();
  virtual int32_t GetVLASTNIK();
  virtual uint8_t GetKATPAR_KOD();
  virtual uint8_t GetKVAL_P();
  virtual std::string GetSkupina();
  virtual void SetLHC(int32_t) {}
  virtual void SetLS_KOD(int32_t) {}
  virtual void SetOddeleni(int16_t) {}
  virtual void SetDilec(char) {}
  virtual void SetPorost(char) {}
  virtual void SetSK_PARC(int32_t) {}
  virtual void SetKU_KOD(int32_t) {}
  virtual void SetVLASTNIK(int32_t) {}
  virtual void SetKATPAR_KOD(uint8_t) {}
  virtual void SetKVAL_P(uint8_t v) { kvalP_ = v; }
  virtual void SetSkupina(const std::string& s) { SetName(s); }
  void SetVEK_ST(uint8_t v) { VEK_ST = v; }
  bool GetSameKVAL_P();
  std::string GetPureSkupina();
  // A group on its own stores its identification; others read it from the tree.
  virtual bool StoresIdentification() const { return false; }

  // Its own link first, else its stand's parcel group.
  Tgis_SkupinaParcel* GetSkupinaParcelDetail();
  Tgis_SkupinaParcel* GetSkupinaParcel();
  void SetSkupinaParcel(Tgis_SkupinaParcel* g);

  static void DescribeProperties(PropertyBuilder<Tgis_PorostniSkupina>& b);

private:
  // What a script or a transfer list wrote while the group had no geometry: kept, read
  // back and stored.
  double vymera_ = 0;
  uint8_t kvalP_ = 0;
};

// A stand group that carries its own identification, without a tree above it.
class Tgis_PorostniSkupinaAlone : public Tgis_PorostniSkupina {
  ULMAR_CLASS(Tgis_PorostniSkupinaAlone, Tgis_PorostniSkupina)

  int32_t LHC = 0;
  int32_t LS_KOD = 0;
  int16_t Oddeleni = 0;
  char Dilec = 0;
  char Porost = 0;
  int32_t SK_PARC = 0;
  int32_t KU_KOD = 0;
  int32_t VLASTNIK = 0;
  uint8_t KATPAR_KOD = 0;

  int32_t GetLHC() override { return LHC; }
  int32_t GetLS_Kod() override { return LS_KOD; }
  int16_t GetOddeleni() override { return Oddeleni; }
  char GetDilec() override { return Dilec; }
  char GetPorost() override { return Porost; }
  int32_t GetSK_PARC() override { return SK_PARC; }
  int32_t GetKU_KOD() override { return KU_KOD; }
  int32_t GetVLASTNIK() override { return VLASTNIK; }
  uint8_t GetKATPAR_KOD() override { return KATPAR_KOD; }
  void SetLHC(int32_t v) override { LHC = v; }
  void SetLS_KOD(int32_t v) override { LS_KOD = v; }
  void SetOddeleni(int16_t v) override { Oddeleni = v; }
  void SetDilec(char v) override { Dilec = v; }
  void SetPorost(char v) override { Porost = v; }
  void SetSK_PARC(int32_t v) override { SK_PARC = v; }
  void SetKU_KOD(int32_t v) override { KU_KOD = v; }
  void SetVLASTNIK(int32_t v) override { VLASTNIK = v; }
  void SetKATPAR_KOD(uint8_t v) override { KATPAR_KOD = v; }
  bool StoresIdentification() const override { return true; }
};

// A storey: only the base behaviour, made only by name.
class Tgis_Etaz : public Tgis_ForestUnit {
  ULMAR_CLASS(Tgis_Etaz, Tgis_ForestUnit)
};

// The owner of class `cls` of the unit's owner of class `list`: a unit's parent.
TEntity* ParentThrough(TElement* unit, const ClassInfo* list, const ClassInfo* cls);
// The first character of a unit's name, as a sub-compartment or stand letter; a blank for an
// empty name.
inline char UnitLetter(const std::string& name) { return name.empty() ? ' ' : name[0]; }
// A numbered unit's number; 0 without the unit.
template <class T>
int32_t UnitNumber(T* unit) {
  return unit ? unit->Cislo : 0;
}

}  // namespace ulmar
