#pragma once
// The items collections of the forest tree, each with a fixed name.
#include <string>

#include "model/core/owner_entity.h"

namespace ulmar {

class Tgis_ForestUnit;

class Tgis_ForestModelCollection : public TOwnerEntity {
public:
  Tgis_ForestUnit* GetForestUnit(int i);  // the i-th child, from 0
  void SetName(const std::string&) override {}
  bool StoreName() const override { return false; }

protected:
  Tgis_ForestModelCollection() = default;
};

// LS -- forest districts of a unit.
class Tgis_LSCollection : public Tgis_ForestModelCollection {
  ULMAR_CLASS(Tgis_LSCollection, TOwnerEntity)
  std::string GetName() const override { return "LS"; }
};

// Oddeleni -- compartments of a district.
class Tgis_OddeleniCollection : public Tgis_ForestModelCollection {
  ULMAR_CLASS(Tgis_OddeleniCollection, TOwnerEntity)
  std::string GetName() const override { return "Oddeleni"; }
};

// Dilce -- sub-compartments of a compartment.
class Tgis_DilecCollection : public Tgis_ForestModelCollection {
  ULMAR_CLASS(Tgis_DilecCollection, TOwnerEntity)
  std::string GetName() const override { return "Dilce"; }
};

// Porosty -- stands of a sub-compartment.
class Tgis_PorostCollection : public Tgis_ForestModelCollection {
  ULMAR_CLASS(Tgis_PorostCollection, TOwnerEntity)
  std::string GetName() const override { return "Porosty"; }
};

// Skupiny -- stand groups of a stand.
class Tgis_PorostniSkupinaCollection : public Tgis_ForestModelCollection {
  ULMAR_CLASS(Tgis_PorostniSkupinaCollection, TOwnerEntity)
  std::string GetName() const override { return "Skupiny"; }
};

// TEZ -- harvest areas of a stand group.
class Tgis_TezbaCollection : public Tgis_ForestModelCollection {
  ULMAR_CLASS(Tgis_TezbaCollection, TOwnerEntity)
  std::string GetName() const override { return "TEZ"; }
};

// USER -- user areas of a stand group.
class Tgis_UserCollection : public Tgis_ForestModelCollection {
  ULMAR_CLASS(Tgis_UserCollection, TOwnerEntity)
  std::string GetName() const override { return "USER"; }
  // The smallest number from 1 whose text names no element of the collection.
  int32_t FindUserID();
};

}  // namespace ulmar
