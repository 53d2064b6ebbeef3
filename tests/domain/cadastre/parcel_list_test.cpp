// The parcel lists' index of the first parcel of a number and subdivision.
#include "domain/cadastre/cadastral_elements.h"
#include "domain/cadastre/parcel_collections.h"
#include "domain_test_support.h"
#include "model/tools/sort_tools.h"

namespace ulmar::test {
namespace {

class ParcelList : public DomainTest {};

// Sorting reorders the list in one write: the first parcel of a key is the first in the new
// order.
TEST_F(ParcelList, SortingMakesTheIndexFollowTheNewOrder) {
  ElementPtr<Tgis_Parcely> list(New<Tgis_Parcely>());
  Tgis_Parcela* parcels[2] = {};
  for (int i = 0; i < 2; ++i) {
    parcels[i] = New<Tgis_Parcela>();
    parcels[i]->SetCislo(5);
    parcels[i]->ID = 2 - i;
    list->AddElement(parcels[i]);
  }
  ASSERT_EQ(list->FindParcel(5, 0), parcels[0]);
  ElementPtr<TSortElementsByInteger> sort(New<TSortElementsByInteger>());
  sort->PropertyName = "ID";
  sort->SetInput(list.get());
  sort->DoIt();
  ASSERT_EQ(list->Get(0), parcels[1]);
  EXPECT_EQ(list->FindParcel(5, 0), parcels[1]);
}

}  // namespace
}  // namespace ulmar::test
