/*
 * Translates the characters and strings of the button lines into button numbers and action codes,
 * keeping no state.
 */
#include "editing/tablet/tablet_actions.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "model/text/text_helpers.h"
#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"

namespace ulmar {

int32_t TabletButtonNumber(char c) {
  // Both letter cases share a number: 'b' and 'B' give 11.
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return -1;
}

int32_t TabletActionCode(const std::string& action) {
  static constexpr std::array<std::string_view, 4> kNames{"AddPoint", "DeletePoint", "DeleteObject",
                                                          "StoreObject"};
  const std::string text = BezVnejsichMezer(action);
  // Empty text is excluded first, since the search finds no foreign character in it either. "-1"
  // and "2x" go on to the names and give 0.
  if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) {
    int64_t code = 0;
    // A code beyond the range of the message's button names no action.
    return TryStrToInt(text, code) && code <= INT32_MAX ? static_cast<int32_t>(code) : 0;
  }
  // The order of kNames carries the codes: DeleteObject at index 2 gives 3.
  for (size_t i = 0; i < kNames.size(); ++i)
    if (SameText(text, kNames[i])) return static_cast<int32_t>(i + 1);
  return 0;
}

}  // namespace ulmar
