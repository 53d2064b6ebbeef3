// The colour, symbol and age decade of a stand group from its storeys (age, stocking).
#include "exchange/forest_plan/storey_colours.h"

#include <gtest/gtest.h>

namespace ulmar {
namespace {

TEST(StoreyColours, TheTableOfStoreys) {
  struct Case {
    std::vector<Storey> storeys;
    int32_t barva;
    std::optional<int32_t> znacka;
    int vek_st;
  };
  const std::vector<Case> cases = {
      {{}, 15, 1, 0},
      // One storey: full stocking is symbol 1, else a base and the capped age in twenties.
      {{{45, 7}}, 9, 1, 5},
      {{{45, 5}}, 9, 10003, 5},  // (45 + 19) div 20 = 3
      {{{45, 3}}, 9, 20003, 5},
      {{{170, 2}}, 2, 20008, 17},  // capped at 179: 8
      {{{0, 9}}, 15, std::nullopt, 0},
      {{{-5, 9}}, 15, std::nullopt, 0},  // a negative age is no age
      // Two storeys: the oldest decides the decade; a class-6 oldest gives way to class 10.
      {{{35, 8}, {80, 5}}, 10, 10024, 8},
      {{{80, 9}, {35, 2}}, 10, 20000 + 10 * 4 + 2, 8},
      {{{60, 5}, {20, 1}}, 9, 25000 + 10 * 3 + 1, 6},
      // Equal classes: the younger storey first.
      {{{90, 5}, {30, 4}}, 6, 10000 + 10 * 2 + 5, 9},
      {{{90, 8}, {30, 9}}, 6, 26000 + 10 * 2 + 5, 9},
      {{{90, 1}, {30, 2}}, 6, 26000 + 10 * 2 + 5, 9},
      // The two oldest of three; a later storey of the same age replaces neither.
      {{{10, 8}, {120, 5}, {50, 8}}, 7, 10000 + 10 * 3 + 6, 12},
      {{{120, 5}, {120, 9}, {120, 2}}, 7, 10000 + 10 * 6 + 6, 12},
      // Without a second known age the oldest alone decides.
      {{{50, 5}, {0, 9}}, 9, 10003, 5},
      {{{0, 5}, {0, 9}}, 15, std::nullopt, 0},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const StoreyColours got = ColourByStoreys(cases[i].storeys);
    EXPECT_EQ(got.Barva, cases[i].barva) << "case " << i;
    EXPECT_EQ(got.Znacka, cases[i].znacka) << "case " << i;
    EXPECT_EQ(got.VEK_ST, cases[i].vek_st) << "case " << i;
  }
}

TEST(StoreyColours, DecadesAndStockingClasses) {
  const int32_t colours[] = {15, 14, 14, 11, 11, 9, 9, 10, 10, 6, 6, 7, 7, 5, 5, 2, 2};
  for (int d = 0; d < 17; ++d) EXPECT_EQ(DecadeColour(d), colours[d]) << d;
  EXPECT_EQ(DecadeColour(-1), 2);
  EXPECT_EQ(StockingClass(7), 10);
  EXPECT_EQ(StockingClass(6.9), 6);
  EXPECT_EQ(StockingClass(4), 6);
  EXPECT_EQ(StockingClass(3.9), 3);
}

}  // namespace
}  // namespace ulmar
