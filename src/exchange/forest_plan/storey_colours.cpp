/*
 * Turns a stand group's storeys into Barva, Znacka and VEK_ST. ColourByStoreys reduces the list to
 * its two oldest storeys; without a second known age OneStorey decides, otherwise both storeys are
 * coded into Znacka. Barva and VEK_ST follow the oldest storey alone.
 */
#include "exchange/forest_plan/storey_colours.h"

#include <algorithm>
#include <utility>

namespace ulmar {

namespace {

// Counts begun decades: ages 1 to 10 give 1, 85 gives 94 / 10 = 9, and 0 stays 0.
int32_t Decade(int32_t age) { return (age + 9) / 10; }
int32_t CappedTwenties(int32_t age) { return std::min(age + 19, 179) / 20; }

StoreyColours ByDecade(int32_t decade) {
  StoreyColours out;
  out.Barva = DecadeColour(decade);
  out.VEK_ST = static_cast<uint8_t>(std::clamp(decade, 0, 255));
  return out;
}

StoreyColours OneStorey(const Storey& s) {
  StoreyColours out = ByDecade(Decade(s.Age));
  // Age 45 at stocking 5 gives 10000 + 64 / 20 = 10003. Age 0 leaves Znacka unset.
  if (s.Age > 0)
    out.Znacka = s.Stocking >= 7 ? 1 : (s.Stocking >= 4 ? 10000 : 20000) + CappedTwenties(s.Age);
  return out;
}

}  // namespace

int32_t StockingClass(double stocking) { return stocking >= 7 ? 10 : stocking >= 4 ? 6 : 3; }

int32_t DecadeColour(int32_t decade) {
  switch (decade) {
    case 0: return 15;
    case 1:
    case 2: return 14;
    case 3:
    case 4: return 11;
    case 5:
    case 6: return 9;
    case 7:
    case 8: return 10;
    case 9:
    case 10: return 6;
    case 11:
    case 12: return 7;
    case 13:
    case 14: return 5;
    default: return 2;
  }
}

StoreyColours ColourByStoreys(const std::vector<Storey>& given) {
  if (given.empty()) {
    StoreyColours none;
    none.Znacka = 1;
    return none;
  }
  // An age that is no positive number counts as unknown.
  std::vector<Storey> storeys = given;
  for (Storey& s : storeys) s.Age = std::max(s.Age, 0);
  if (storeys.size() == 1) return OneStorey(storeys[0]);
  // The oldest and the second oldest; a later storey of the same age replaces neither.
  size_t first = 0, second = 1;
  if (storeys[1].Age > storeys[0].Age) std::swap(first, second);
  for (size_t i = 2; i < storeys.size(); ++i) {
    if (storeys[i].Age > storeys[first].Age) {
      second = first;
      first = i;
    } else if (storeys[i].Age > storeys[second].Age) {
      second = i;
    }
  }
  // Without a second known age the pairing has nothing to pair: the oldest alone decides.
  if (storeys[second].Age <= 0) return OneStorey(storeys[first]);
  StoreyColours out = ByDecade(Decade(storeys[first].Age));
  int32_t a1 = storeys[first].Age, a2 = storeys[second].Age;
  int32_t c1 = StockingClass(storeys[first].Stocking), c2 = StockingClass(storeys[second].Stocking);
  // With the higher class first, only three unequal pairs remain to be told apart.
  if (c2 > c1) {
    std::swap(a1, a2);
    std::swap(c1, c2);
  }
  a1 = std::min(a1 + 19, 179);
  a2 = std::min(a2 + 19, 179);
  int32_t base = 0;
  if (c1 == 10 && c2 == 3) {
    base = 20000;
  } else if (c1 == 10 && c2 == 6) {
    base = 10000;
  } else if (c1 == 6 && c2 == 3) {
    base = 25000;
  } else {
    if (a1 > a2) std::swap(a1, a2);  // the younger first
    base = c1 == 6 ? 10000 : 26000;
  }
  // Age 85 at stocking 8 with age 20 at stocking 3 gives 20000 + 10 * (104 / 20) + 39 / 20 =
  // 20051. The cap of 179 keeps each step to one digit, 8 at most.
  out.Znacka = base + 10 * (a1 / 20) + a2 / 20;
  return out;
}

}  // namespace ulmar
