#pragma once
// The collections of the cadastre tree. Each has a fixed name. The two parcel lists keep an
// index of their parcels by number and subdivision, so that a territory of 10^5 parcels is
// built and searched in linear time.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "geometry/layers/geometry_elements.h"

namespace ulmar {

class Tgis_Parcela;

// A parcel list: the first parcel of a number and subdivision in list order, through an
// index that is brought up to date when it is asked after a change.
class TParcelList : public TAreaCollection {
public:
  Tgis_Parcela* FindParcel(int32_t cis, int32_t pod);
  // A parcel of the list changed its number or subdivision.
  void ParcelKeyChanged() { stale_ = true; }

  void AddElement(TElement* element) override;
  void InsertElement(int index, TElement* element) override;
  void Put(int index, TElement* element) override;
  void ReorderChildren(std::vector<TElement*> children) override;
  void RemoveElement(TElement* element) override;
  void RemoveElementIndex(int index) override;
  void FreeElement(TElement* element) override;
  void FreeElementIndex(int index) override;
  void FreeAll() override;
  void SetName(const std::string&) override {}
  bool StoreName() const override { return false; }

protected:
  TParcelList() = default;

private:
  static uint64_t Key(int32_t cis, int32_t pod);
  void Rebuild();

  std::unordered_map<uint64_t, TWeakRef<Tgis_Parcela>> index_;
  bool stale_ = true;
};

// Skupiny parcel -- parcel groups of a territory.
class Tgis_SkupinyParcel : public TAreaCollection {
  ULMAR_CLASS(Tgis_SkupinyParcel, TAreaCollection)
  std::string GetName() const override { return "Skupiny parcel"; }
  void SetName(const std::string&) override {}
  bool StoreName() const override { return false; }
};

// PARCELY K -- every parcel of a territory.
class Tgis_KParcely : public TParcelList {
  ULMAR_CLASS(Tgis_KParcely, TAreaCollection)
  std::string GetName() const override { return "PARCELY K"; }
};

// Parcely -- the parcels of a group.
class Tgis_Parcely : public TParcelList {
  ULMAR_CLASS(Tgis_Parcely, TAreaCollection)
  std::string GetName() const override { return "Parcely"; }
};

// Parcely_Cast -- the parcel parts that belong to a group on their own.
class Tgis_ParCasti : public TAreaCollection {
  ULMAR_CLASS(Tgis_ParCasti, TAreaCollection)
  std::string GetName() const override { return "Parcely_Cast"; }
  void SetName(const std::string&) override {}
  bool StoreName() const override { return false; }
};

}  // namespace ulmar
