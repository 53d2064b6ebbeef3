#pragma once
// The colour and symbol of a stand group on the forest map from its storeys: the colour by
// the age decade of the oldest storey, the symbol by the ages and stocking classes of the
// two oldest ones.
#include <cstdint>
#include <optional>
#include <vector>

namespace ulmar {

struct Storey {
  int32_t Age = 0;  // years; 0 when unknown
  double Stocking = 0;
};

struct StoreyColours {
  int32_t Barva = 15;
  std::optional<int32_t> Znacka;  // none: the group keeps its symbol
  uint8_t VEK_ST = 0;             // the age decade
};

// The stocking class of a storey: 10 full (7 and more), 6 half (4 and more), 3 thin.
int32_t StockingClass(double stocking);
// The colour of an age decade.
int32_t DecadeColour(int32_t decade);
StoreyColours ColourByStoreys(const std::vector<Storey>& storeys);

}  // namespace ulmar
