#pragma once
// The root of the cadastre (PARCELY): its children are the territories. It keeps one current
// element per level; its writable number and name properties only find, its operations also
// create. Current elements are weak references: freeing one leaves none current.
#include <cstdint>
#include <string>

#include "domain/cadastre/cadastral_elements.h"

namespace ulmar {

class Tgis_ParcelModel : public TRectEntity {
  ULMAR_CLASS(Tgis_ParcelModel, TRectEntity)

  bool FullTest = false;
  int32_t Version = 0;  // 2 once the model's parcels carry parts

  Tgis_Katastr* GetActualKatastr() const { return katastr_.Get(); }
  Tgis_SkupinaParcel* GetActualSkupinaParcel() const { return skupina_.Get(); }
  Tgis_Parcela* GetActualParcela() const { return parcela_.Get(); }
  Tgis_ParcelaCast* GetActualParCast() const { return parCast_.Get(); }
  // Each clears the levels below: territory, group, parcel, part.
  void SetActualKatastr(Tgis_Katastr* k);
  void SetActualSkupinaParcel(Tgis_SkupinaParcel* g);
  void SetActualParcela(Tgis_Parcela* p);
  void SetActualParCast(Tgis_ParcelaCast* c);

  Tgis_Katastr* GetKatastrCislo(int32_t n);
  Tgis_Katastr* CreateKatastrCislo(int32_t n);
  Tgis_SkupinaParcel* GetSkupinaParcelCislo(int32_t n);
  Tgis_SkupinaParcel* CreateSkupinaParcelCislo(int32_t n);
  Tgis_SkupinaParcel* GetSkupinaParcelComment(const std::string& s);
  Tgis_SkupinaParcel* CreateSkupinaParcelComment(const std::string& s);
  Tgis_Parcela* GetParcelaCislo(int32_t cis, int32_t pod);
  Tgis_Parcela* CreateParcelaCislo(int32_t cis, int32_t pod);
  Tgis_ParcelaCast* CreateParCast();
  Tgis_ParcelaCast* GetParCastPKCislo(int32_t cis, int32_t pod, bool gp, bool testGp);
  Tgis_ParcelaCast* CreateParCastPKCislo(int32_t cis, int32_t pod);
  Tgis_ParcelaCast* GetParCastPKCisloDil(int32_t cis, int32_t pod, int32_t dil, bool gp,
                                         bool testGp);
  Tgis_ParcelaCast* CreateParCastPKCisloDil(int32_t cis, int32_t pod, int32_t dil);
  Tgis_ParcelaCast* GetParCastDil(int32_t dil, bool gp, bool testGp);
  Tgis_ParcelaCast* CreateParCastDil(int32_t dil);

  // "PARCIS/PARPOD" of the current parcel (always both); written, finds that parcel.
  std::string GetParcela_CisloPodlomeni();
  void SetParcela_CisloPodlomeni(const std::string& text);
  std::string GetParCastPK_CisloPodlomeni();
  void SetParCastPK_CisloPodlomeni(const std::string& text);

  // Recomputes the rectangles of every parcel, collection, group and territory.
  void UpdateAll();
  // Territories by number, parcels by number and subdivision, groups by number.
  void Sort();
  // Frees the link entities of every parcel group.
  void Disconnect();
  // No territory current first, then the children freed.
  void FreeAll() override;

  static void DescribeProperties(PropertyBuilder<Tgis_ParcelModel>& b);

private:
  Tgis_ParcelaCast* MakeCurrentPart(Tgis_ParcelaCast* c);

  TWeakRef<Tgis_Katastr> katastr_;
  TWeakRef<Tgis_SkupinaParcel> skupina_;
  TWeakRef<Tgis_Parcela> parcela_;
  TWeakRef<Tgis_ParcelaCast> parCast_;
};

}  // namespace ulmar
