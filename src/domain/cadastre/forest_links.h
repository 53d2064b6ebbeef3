#pragma once
// The link entities a parcel group holds: their children are the forest stands (SKP_Porosty)
// and stand groups (SKP_Skupiny) that lie on the group's land. The children are shared:
// they keep their forest collection as owner, so freeing a link entity frees no forest unit.
#include <string>

#include "model/core/owner_entity.h"

namespace ulmar {

class TForest_ParcelConnectionEntity : public TOwnerEntity {
  ULMAR_CLASS(TForest_ParcelConnectionEntity, TOwnerEntity)
  std::string GetName() const override { return "SKP_Porosty"; }
  void SetName(const std::string&) override {}
  bool StoreName() const override { return false; }
};

class TForest_ParcelDetailConnectionEntity : public TOwnerEntity {
  ULMAR_CLASS(TForest_ParcelDetailConnectionEntity, TOwnerEntity)
  std::string GetName() const override { return "SKP_Skupiny"; }
  void SetName(const std::string&) override {}
  bool StoreName() const override { return false; }
};

}  // namespace ulmar
