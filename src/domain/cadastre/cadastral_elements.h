#pragma once
// The cadastre tree: territories (Katastr -- cadastral territory, the KU), parcel groups
// (SkupinaParcel -- parcels taken together, e.g. one title deed), parcels (Parcela) and
// parcel parts (ParcelaCast). Each is a property geometry element with an area shape.
//
// Upward links go through ownership: a group's territory is the territory owning its group
// collection, a parcel's territory the one owning its parcel list, a parcel's group the
// group owning its group parcel list, a part's parcel its parcel owner, a part's own group
// the group owning its part collection.
#include <cstdint>
#include <string>

#include "domain/cadastre/forest_links.h"
#include "domain/cadastre/owners.h"
#include "domain/cadastre/parcel_collections.h"
#include "geometry/layers/geometry_elements.h"

namespace ulmar {

class Tgis_Katastr;
class Tgis_SkupinaParcel;
class Tgis_Parcela;
class Tgis_ParcelaCast;

class Tgis_KatastralElement : public TPropertyGeometryElement {
  ULMAR_CLASS(Tgis_KatastralElement, TPropertyGeometryElement)

  int32_t Znacka = 0;  // symbol number
  int32_t Barva = 0;   // colour number

  // KU code of a territory, number of a group, PARCIS of a parcel (negative for the
  // building-parcel numbering, see PAR_SKU_KN).
  int32_t GetCislo() const { return cislo_; }
  virtual void SetCislo(int32_t n) { cislo_ = n; }
  void SetBarva(int32_t v) { Barva = v; }
  void SetZnacka(int32_t v) { Znacka = v; }

  // The first owner of the owner class; parcels, parts and groups answer otherwise.
  virtual Tgis_Majitel* GetMajitel();
  // Leaves the old owner and joins m; parcels and groups pass m down.
  virtual void SetMajitel(Tgis_Majitel* m);
  virtual bool GetSameMajitel() { return true; }

  bool GetMultiElement() override { return true; }
  const ClassInfo* GetMultiElementClass() override;

  static void DescribeProperties(PropertyBuilder<Tgis_KatastralElement>& b);

protected:
  int32_t cislo_ = 0;
};

class Tgis_Katastr : public Tgis_KatastralElement {
  ULMAR_CLASS(Tgis_Katastr, Tgis_KatastralElement)

  std::string Nazev;   // name
  int32_t Cislo_ = 0;  // second territory code
  int32_t ORP = 0;     // municipality with extended powers
  std::string ORP_Nazev;
  std::string Kraj_Nazev;  // region name
  std::string Kraj;        // region code

  void SetNazev(const std::string& s) { Nazev = s; }
  Tgis_SkupinyParcel* GetSkupinyParcel();
  void SetSkupinyParcel(Tgis_SkupinyParcel* c);
  Tgis_KParcely* GetParcely();
  void SetParcely(Tgis_KParcely* c);
  bool GetNoParcela();
  bool GetNoSkupinaparcel();
  // Into the collections, created when missing; no duplicate check.
  void SetNextSkupinaParcel(Tgis_SkupinaParcel* g);
  void SetNextParcela(Tgis_Parcela* p);
  void SwapCislo();

  Tgis_Parcela* GetParcelaCislo(int32_t cis, int32_t pod);
  // A found parcel is returned untouched; a new one joins `group` when that group is ours.
  Tgis_Parcela* CreateParcelaCislo(int32_t cis, int32_t pod, Tgis_SkupinaParcel* group);
  Tgis_SkupinaParcel* GetSkupinaParcelCislo(int32_t n);
  Tgis_SkupinaParcel* CreateSkupinaParcelCislo(int32_t n);
  // "0" or an empty key is group 0; else the first group whose Comment is s, ASCII letter
  // case ignored.
  Tgis_SkupinaParcel* GetSkupinaParcelComment(const std::string& s);
  // A new group is numbered by its position in the collection, or one above the highest
  // number when another group already has that number.
  Tgis_SkupinaParcel* CreateSkupinaParcelComment(const std::string& s);

  // Its number; writing a name does nothing.
  std::string GetName() const override;
  void SetName(const std::string&) override {}
  bool StoreName() const override { return false; }

  static void DescribeProperties(PropertyBuilder<Tgis_Katastr>& b);

private:
  TWeakRef<Tgis_SkupinyParcel> groups_;
  TWeakRef<Tgis_KParcely> parcels_;
};

// Base of group, parcel and part.
class Tgis_ParcelaElement : public Tgis_KatastralElement {
  ULMAR_CLASS(Tgis_ParcelaElement, Tgis_KatastralElement)

  uint8_t KVAL_P = 0;
  double Vymera = 0;  // official area (výměra), as the register gives it
  int32_t KATPAR_KOD = 0;

  // Plocha -- area, m2: of its own area shape (a parcel sums its parts).
  virtual double GetPlocha();
  virtual Tgis_Katastr* GetKatastr() = 0;
  virtual int32_t GetSKUPAR_CIS() = 0;  // -1 without a group
  virtual void SetKatastr(Tgis_Katastr*) {}
  virtual std::string GetSKUPAR_Comment();
  virtual void SetSKUPAR_Comment(const std::string&) {}
  virtual void SetSKUPAR_CIS(int32_t) = 0;
  virtual double GetVymera() { return Vymera; }
  virtual void SetVymera(double v) { Vymera = v; }
  virtual bool GetMultiparcela() { return false; }
  virtual double GetMultiVymera() { return 0; }
  // The group the element counts in: its own, a parcel's group, a part's own or parcel's.
  virtual Tgis_SkupinaParcel* GetGroupOfElement() = 0;
  void AddVymera(double v) { SetVymera(GetVymera() + v); }

  static void DescribeProperties(PropertyBuilder<Tgis_ParcelaElement>& b);
};

class Tgis_SkupinaParcel : public Tgis_ParcelaElement {
  ULMAR_CLASS(Tgis_SkupinaParcel, Tgis_ParcelaElement)

  std::string Comment;  // the text key of the group

  Tgis_Parcely* GetParcely();
  void SetParcely(Tgis_Parcely* c);
  Tgis_ParCasti* GetParCasti();
  void SetParCasti(Tgis_ParCasti* c);
  bool GetNoParcela();
  bool GetNoParCast();
  void SetNextParcela(Tgis_Parcela* p);
  void SetNextParCast(Tgis_ParcelaCast* c);
  void RemoveParcela(Tgis_Parcela* p);
  void RemoveParCast(Tgis_ParcelaCast* c);
  Tgis_Parcela* GetParcelaCislo(int32_t cis, int32_t pod);
  // A new parcel joins the group's list only, not a territory's.
  Tgis_Parcela* CreateParcelaCislo(int32_t cis, int32_t pod);
  // The first part of its part collection, else the first part of its first parcel.
  Tgis_ParcelaCast* GetFirstParCast();
  int32_t GetLV();
  int32_t GetLVc();

  // The forest links: stands of the group as a whole (Porosty -- stands) and stand groups
  // linked on their own (Skupiny -- groups). Linked units are shared children: unlinking
  // never frees them.
  TForest_ParcelConnectionEntity* GetPorosty();
  void SetPorosty(TForest_ParcelConnectionEntity* e);
  TForest_ParcelDetailConnectionEntity* GetSkupiny();
  void SetSkupiny(TForest_ParcelDetailConnectionEntity* e);
  void SetNextPorost(TElement* stand);
  void SetNextSkupina(TElement* standGroup);
  void RemovePorost(TElement* stand);
  void RemoveSkupina(TElement* standGroup);
  bool GetNoPorosty();
  bool GetNoSkupiny();
  bool GetForestConnected();
  // True frees both link entities, and so every link; false does nothing.
  void SetDisconnect(bool disconnect);

  Tgis_Katastr* GetKatastr() override;
  int32_t GetSKUPAR_CIS() override { return GetCislo(); }
  void SetSKUPAR_CIS(int32_t n) override { SetCislo(n); }
  std::string GetSKUPAR_Comment() override { return Comment; }
  void SetSKUPAR_Comment(const std::string& s) override { Comment = s; }
  Tgis_SkupinaParcel* GetGroupOfElement() override { return this; }
  // The territory's owner, else its first part's.
  Tgis_Majitel* GetMajitel() override;
  // To every parcel of its list (and so to their parts) and every part of its own.
  void SetMajitel(Tgis_Majitel* m) override;
  bool GetSameMajitel() override;

  std::string GetName() const override;
  void SetName(const std::string&) override {}
  bool StoreName() const override { return false; }

  static void DescribeProperties(PropertyBuilder<Tgis_SkupinaParcel>& b);

private:
  TWeakRef<Tgis_Parcely> parcels_;
  TWeakRef<Tgis_ParCasti> parts_;
  TWeakRef<TForest_ParcelConnectionEntity> stands_;
  TWeakRef<TForest_ParcelDetailConnectionEntity> standGroups_;
};

class Tgis_Parcela : public Tgis_ParcelaElement {
  ULMAR_CLASS(Tgis_Parcela, Tgis_ParcelaElement)

  int32_t LV = 0;       // title-deed number (list vlastnictví)
  int32_t Kultura = 0;  // land-use code
  bool ParZar = false;
  bool PUPFL = false;  // forest land
  bool PK = false;     // carried in the older land register

  int32_t GetPARPOD() const { return parpod_; }  // subdivision number
  void SetPARPOD(int32_t n);
  void SetCislo(int32_t n) override;
  void SetKultura(int32_t v) { Kultura = v; }
  void SetPK(bool v) { PK = v; }
  void SetLV(int32_t v) { LV = v; }
  void SetPUPFL(bool v) { PUPFL = v; }

  // 1 for a negative number, else 2; 3 more with PK.
  uint8_t GetPAR_SKU_KN();
  // 1, 4 and 6 make the number negative; 3 and above set PK.
  void SetPAR_SKU_KN(uint8_t code);
  Tgis_SkupinaParcel* GetSkupinaParcel();
  // Leaves its group's list and joins g's.
  void SetSkupinaParcel(Tgis_SkupinaParcel* g);
  int PartCount();
  Tgis_ParcelaCast* GetPart(int i);  // the i-th part child, from 0
  Tgis_ParcelaCast* CreateParCast();
  Tgis_ParcelaCast* GetParCastByXY(double x, double y);
  Tgis_ParcelaCast* GetParcastPKCislo(int32_t cis, int32_t pod, bool gp, bool testGp);
  Tgis_ParcelaCast* GetNextParcastPKCislo(Tgis_ParcelaCast* after, int32_t cis, int32_t pod,
                                          bool gp, bool testGp);
  Tgis_ParcelaCast* CreateParcastPKCislo(int32_t cis, int32_t pod);
  Tgis_ParcelaCast* GetParcastPKCisloDil(int32_t cis, int32_t pod, int32_t dil, bool gp,
                                         bool testGp);
  Tgis_ParcelaCast* GetNextParcastPKCisloDil(Tgis_ParcelaCast* after, int32_t cis, int32_t pod,
                                             int32_t dil, bool gp, bool testGp);
  Tgis_ParcelaCast* CreateParcastPKCisloDil(int32_t cis, int32_t pod, int32_t dil);
  Tgis_ParcelaCast* GetParcastDil(int32_t dil, bool gp, bool testGp);
  Tgis_ParcelaCast* GetNextParcastDil(Tgis_ParcelaCast* after, int32_t dil, bool gp, bool testGp);
  Tgis_ParcelaCast* CreateParcastDil(int32_t dil);

  double GetPlocha() override;  // the sum of its parts'
  Tgis_Katastr* GetKatastr() override;
  void SetKatastr(Tgis_Katastr* k) override;
  int32_t GetSKUPAR_CIS() override;
  void SetSKUPAR_CIS(int32_t) override {}
  Tgis_SkupinaParcel* GetGroupOfElement() override { return GetSkupinaParcel(); }
  bool GetMultiparcela() override { return PartCount() >= 2; }
  double GetMultiVymera() override;
  Tgis_Majitel* GetMajitel() override;        // its first part's
  void SetMajitel(Tgis_Majitel* m) override;  // to every part
  bool GetSameMajitel() override;

  // Cislo, and "/" with PARPOD when above 0; written, split at the first "/".
  std::string GetName() const override;
  void SetName(const std::string& name) override;
  bool StoreName() const override { return false; }

  static void DescribeProperties(PropertyBuilder<Tgis_Parcela>& b);

private:
  using PartTest = bool (*)(Tgis_ParcelaCast*, int32_t, int32_t, int32_t);
  Tgis_ParcelaCast* NextPart(Tgis_ParcelaCast* after, bool fromStart, PartTest test, int32_t cis,
                             int32_t pod, int32_t dil, bool gp, bool testGp);
  void KeyChanged();

  int32_t parpod_ = 0;
};

class Tgis_ParcelaCast : public Tgis_ParcelaElement {
  ULMAR_CLASS(Tgis_ParcelaCast, Tgis_ParcelaElement)

  int32_t LVC = 0;
  bool ParZar = false;
  int32_t PKPOD = 0;  // subdivision of the parcel in the older register
  int32_t PKCIS = 0;  // number of the parcel in the older register
  int32_t SuperID = 0;
  bool PUPFLc = false;
  int32_t PK_Dil = 0;  // part number in the older register
  bool GP = false;

  void SetPKCIS(int32_t v) { PKCIS = v; }
  void SetPKPOD(int32_t v) { PKPOD = v; }
  void SetPK_Dil(int32_t v) { PK_Dil = v; }
  void SetGP(bool v) { GP = v; }
  void SetLVC(int32_t v) { LVC = v; }
  int32_t GETLVC() const { return LVC; }
  void SetSuperID(int32_t v) { SuperID = v; }
  void SetPUPFLc(bool v) { PUPFLc = v; }
  void SetParZar(bool v) { ParZar = v; }
  void SetLV(int32_t v);  // to its parcel
  void SetPUPFL(bool v);  // to its parcel

  Tgis_Parcela* GetParcela();
  // Out of its parcel's children and into p's.
  void SetParcela(Tgis_Parcela* p);
  Tgis_SkupinaParcel* GetPCSkupinaParcel();  // its own group link
  void SetPCSkupinaParcel(Tgis_SkupinaParcel* g);
  // Its own group, else its parcel's.
  Tgis_SkupinaParcel* GetSkupinaParcel();
  void SetSkupinaParcel(Tgis_SkupinaParcel* g);
  int32_t GetPARCAST();  // position among its parcel's parts, from 1; 0 without a parcel
  uint8_t GetPAR_SKU_KN();
  void SetPAR_SKU_KN(uint8_t code);

  Tgis_Katastr* GetKatastr() override;
  void SetKatastr(Tgis_Katastr* k) override;  // moves its parcel
  int32_t GetSKUPAR_CIS() override;
  void SetSKUPAR_CIS(int32_t) override {}
  Tgis_SkupinaParcel* GetGroupOfElement() override { return GetSkupinaParcel(); }
  bool GetMultiparcela() override;
  double GetMultiVymera() override;
  // The territory's owner when it has one, else its own.
  Tgis_Majitel* GetMajitel() override;

  // "?" without a parcel; else the parcel's name, and "." with PARCAST when the parcel has
  // more than one part. Written: the text before the first "." goes to the parcel.
  std::string GetName() const override;
  void SetName(const std::string& name) override;
  bool StoreName() const override { return false; }

  static void DescribeProperties(PropertyBuilder<Tgis_ParcelaCast>& b);
};

// "ANO" (yes) or "NE" (no); a text whose first letter is "A" sets, any other non-empty text
// clears, an empty text keeps.
std::string AnoNe(bool flag);
void SetFromAnoNe(bool& flag, const std::string& text);
// The magnitude of a parcel number (the sign carries the kind of numbering).
inline int32_t ParcelNumberAbs(int32_t n) {
  return static_cast<int32_t>(n < 0 ? -int64_t(n) : int64_t(n));
}
// A number and a subdivision from "cis/pod": each side trimmed, 0 when missing or invalid.
void SplitNumberAndSubdivision(const std::string& text, int32_t& cis, int32_t& pod);

}  // namespace ulmar
