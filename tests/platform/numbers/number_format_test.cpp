/*
 * Checks how the decimal separator is derived from a locale name, which environment variable
 * supplies that name, and how scoped pins override the setting. The environment test changes
 * variables of the whole process, so it saves them first and restores them at the end.
 */
#include "platform/numbers/number_format.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace ulmar {
namespace {

TEST(DecimalSeparator, FromLocaleNames) {
  struct Case {
    const char* locale;
    char separator;
  };
  // Country can outweigh language: de_DE gives a comma but de_CH a point. Encoding and modifier
  // are ignored, letter case does not matter, a bare language is enough, and an unknown name falls
  // back to the point.
  const Case cases[] = {
      {"cs_CZ.UTF-8", ','}, {"cs_CZ", ','}, {"sk_SK.ISO-8859-2", ','}, {"de_DE@euro", ','},
      {"de_CH.UTF-8", '.'}, {"it_CH", '.'}, {"en_US.UTF-8", '.'},      {"en_GB", '.'},
      {"C", '.'},           {"POSIX", '.'}, {"C.UTF-8", '.'},          {"", '.'},
      {"pl", ','},          {"CS_cz", ','}, {"ja_JP.UTF-8", '.'},      {"xx_YY", '.'},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecimalSeparatorOfLocale(c.locale), c.separator) << c.locale;
}

TEST(DecimalSeparator, FromTheEnvironmentInPosixOrder) {
  struct Case {
    const char* lc_all;
    const char* lc_numeric;
    const char* lang;
    char separator;
  };
  // LC_ALL goes before LC_NUMERIC and that before LANG. An empty variable counts as unset, so {"",
  // "sk_SK", "en_US"} takes the comma of sk_SK.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, '.'},
      {nullptr, nullptr, "cs_CZ.UTF-8", ','},
      {nullptr, "en_US.UTF-8", "cs_CZ", '.'},
      {"cs_CZ", "en_US", "en_US", ','},
      {"", "sk_SK", "en_US", ','},
      {"", "", "", '.'},
  };
  const char* names[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
  std::string saved[3];
  // Kept apart from the text, because an unset variable and an empty one are both saved as "" but
  // must be restored differently.
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    const char* v = std::getenv(names[i]);
    had[i] = v != nullptr;
    saved[i] = v ? v : "";
  }
  for (const Case& c : cases) {
    const char* values[] = {c.lc_all, c.lc_numeric, c.lang};
    for (int i = 0; i < 3; ++i) {
      if (values[i])
        ::setenv(names[i], values[i], 1);
      else
        ::unsetenv(names[i]);
    }
    // The variables change between calls, so the function has to read them anew and may not cache
    // its first answer.
    EXPECT_EQ(DecimalSeparatorOfEnvironment(), c.separator)
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_numeric ? c.lc_numeric : "-") << " "
        << (c.lang ? c.lang : "-");
  }
  for (int i = 0; i < 3; ++i) {
    if (had[i])
      ::setenv(names[i], saved[i].c_str(), 1);
    else
      ::unsetenv(names[i]);
  }
}

TEST(DecimalSeparator, PinRestoresTheSetting) {
  const char before = DecimalSeparator();
  {
    DecimalSeparatorPin outer(',');
    EXPECT_EQ(DecimalSeparator(), ',');
    {
      DecimalSeparatorPin inner('.');
      EXPECT_EQ(DecimalSeparator(), '.');
    }
    // Leaving the inner scope brings back the outer pin's comma, not the setting from before both
    // pins.
    EXPECT_EQ(DecimalSeparator(), ',');
  }
  EXPECT_EQ(DecimalSeparator(), before);
}

}  // namespace
}  // namespace ulmar
