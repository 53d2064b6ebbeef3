/*
 * Checks the two translations behind a tablet's buttons: a button character into a number, and an
 * action text into an editor code. Both run as tables of input and expected result, including
 * input that must be refused.
 */
#include "editing/tablet/tablet_actions.h"

#include <gtest/gtest.h>

namespace ulmar {
namespace {

TEST(TabletActionsTest, ButtonCharactersNameButtonNumbers) {
  // Letters go on after the digits regardless of case, so 'z' is 10 + 25 = 35, and anything else
  // is -1. The byte 0xC1 is 'A' with the top bit set and must not pass for it.
  const std::vector<std::pair<char, int32_t>> cases{
      {'0', 0},  {'1', 1}, {'9', 9},  {'A', 10}, {'a', 10},  {'F', 15},
      {'z', 35}, {27, -1}, {' ', -1}, {'#', -1}, {'\0', -1}, {static_cast<char>(0xC1), -1}};
  for (auto [c, number] : cases) EXPECT_EQ(TabletButtonNumber(c), number) << int(c);
}

TEST(TabletActionsTest, ActionStringsNameTheEditorsCodes) {
  // Names match whole, ignoring case and outer spaces; plain digits count as their own value. A
  // sign, a hex prefix or a number beyond 2147483647 gives 0, the code for no action.
  const std::vector<std::pair<std::string, int32_t>> cases{{"AddPoint", 1},
                                                           {"addpoint", 1},
                                                           {" DeletePoint ", 2},
                                                           {"DELETEOBJECT", 3},
                                                           {"StoreObject", 4},
                                                           {"1", 1},
                                                           {" 4", 4},
                                                           {"12", 12},
                                                           {"TAKE", 0},
                                                           {"", 0},
                                                           {"Add Point", 0},
                                                           {"-1", 0},
                                                           {"+2", 0},
                                                           {"0x3", 0},
                                                           {"99999999999", 0},
                                                           {"2147483647", 2147483647},
                                                           {"AddPointX", 0}};
  for (const auto& [text, code] : cases) EXPECT_EQ(TabletActionCode(text), code) << text;
}

}  // namespace
}  // namespace ulmar
