/*
 * Gives checked access to the units in a forest collection and finds free numbers for user areas.
 */
#include "domain/forest/forest_collections.h"

#include <algorithm>
#include <vector>

#include "domain/forest/forest_units.h"
#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(Tgis_LSCollection, "gis_les")
ULMAR_DEFINE_CLASS(Tgis_OddeleniCollection, "gis_les")
ULMAR_DEFINE_CLASS(Tgis_DilecCollection, "gis_les")
ULMAR_DEFINE_CLASS(Tgis_PorostCollection, "gis_les")
ULMAR_DEFINE_CLASS(Tgis_PorostniSkupinaCollection, "gis_les")
ULMAR_DEFINE_CLASS(Tgis_TezbaCollection, "gis_les")
ULMAR_DEFINE_CLASS(Tgis_UserCollection, "gis_les")

Tgis_ForestUnit* Tgis_ForestModelCollection::GetForestUnit(int i) {
  // Null means either an index out of range or a child that is not a forest unit.
  return i >= 0 && i < ElementsCount() ? dynamic_cast<Tgis_ForestUnit*>(Get(i)) : nullptr;
}

int32_t Tgis_UserCollection::FindUserID() {
  std::vector<std::string> names;
  names.reserve(size_t(ElementsCount()));
  for (int i = 0; i < ElementsCount(); ++i) names.push_back(AnsiUpperCase(Get(i)->GetName()));
  // binary_search below needs sorted names.
  std::sort(names.begin(), names.end());
  // Names "1", "2" and "4" give 3. The loop ends, since n names can block at most n numbers.
  for (int32_t id = 1;; ++id)
    if (!std::binary_search(names.begin(), names.end(), IntToStr(id))) return id;
}

}  // namespace ulmar
