#pragma once
// The stand groups by tree species: each group filled in the colour of its main species, the
// species with the largest share in its list "DRV" (the first of equal shares), which the
// forest plan's import fills. A group without a known species keeps its own colour.
#include <string>

#include "exchange/domain_interprets/domain_interprets.h"

namespace ulmar {

class TElement;

// The colour code of a species code of the forest plan (SM, BO, BK, ...), 0 when unknown.
int32_t SpeciesColour(const std::string& code);
// The code of the group's main species, empty when it has none.
std::string MainSpecies(TElement* group);

class Tgis_DrevinyInterpret : public Tgis_PorostniSkupinaInterpret {
  ULMAR_CLASS(Tgis_DrevinyInterpret, Tgis_PorostniSkupinaInterpret)

  int32_t Get_Color(TElement* e) override;
};

}  // namespace ulmar
