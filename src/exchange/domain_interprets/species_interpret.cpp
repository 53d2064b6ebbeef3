/*
 * Colours a stand group by its main species: MainSpecies picks the code from the group's list,
 * SpeciesColour looks it up, and Get_Color falls back to the inherited colour when the lookup
 * gives 0.
 */
#include "exchange/domain_interprets/species_interpret.h"

#include <map>

#include "domain/forest/forest_units.h"
#include "model/values/value_lists.h"
#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(Tgis_DrevinyInterpret, "domain_interprets")

int32_t SpeciesColour(const std::string& code) {
  // Conifers in greens and yellows, broadleaves in browns and reds.
  static const std::map<std::string, int32_t> colours = {
      {"SM", 2},  {"JD", 3},  {"BO", 14}, {"MD", 6}, {"DG", 10}, {"BK", 4},
      {"DB", 12}, {"HB", 13}, {"JV", 5},  {"JS", 9}, {"BR", 11}, {"OL", 1}};
  // Case does not matter: "sm" finds SM and gives 2. No species may be given colour 0, which means
  // unknown.
  const auto found = colours.find(AnsiUpperCase(code));
  return found == colours.end() ? 0 : found->second;
}

std::string MainSpecies(TElement* group) {
  auto* entity = dynamic_cast<TEntity*>(group);
  auto* list = entity ? dynamic_cast<TStringListElement*>(entity->FindElementName("DRV")) : nullptr;
  std::string main;
  // Starts below zero so that a share of 0, or one that is not a number and counts as 0, can still
  // be chosen. Shares SM 40, BK 60, DB 60 give BK.
  double largest = -1;
  for (int i = 0; list && i < list->ElementsCount(); ++i) {
    const double share = StrToFloatDef(list->GetString(i), 0);
    if (share > largest) {
      largest = share;
      main = list->GetNameAtIndex(i);
    }
  }
  return main;
}

int32_t Tgis_DrevinyInterpret::Get_Color(TElement* e) {
  const int32_t colour = SpeciesColour(MainSpecies(e));
  return colour ? colour : Tgis_PorostniSkupinaInterpret::Get_Color(e);
}

}  // namespace ulmar
