/*
 * Checks how a locale's name gives its decimal separator, and that a pin changes the current
 * separator only for its own scope.
 */
#include "platform/number_format.h"

#include <gtest/gtest.h>

namespace ulmar {
namespace {

TEST(DecimalSeparator, FromLocaleNames) {
  struct Case { const char* locale; char separator; };
  // The country can override the language, as de_CH does. Case is ignored, and an unknown or empty
  // name gives a point.
  const Case cases[] = {
      {"cs_CZ.UTF-8", ','}, {"cs_CZ", ','},   {"sk_SK.ISO-8859-2", ','}, {"de_DE@euro", ','},
      {"de_CH.UTF-8", '.'}, {"it_CH", '.'},   {"en_US.UTF-8", '.'},      {"en_GB", '.'},
      {"C", '.'},           {"POSIX", '.'},   {"C.UTF-8", '.'},          {"", '.'},
      {"pl", ','},          {"CS_cz", ','},   {"ja_JP.UTF-8", '.'},      {"xx_YY", '.'},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecimalSeparatorOfLocale(c.locale), c.separator) << c.locale;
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
    EXPECT_EQ(DecimalSeparator(), ',');
  }
  // Compared with the value read at the start, since the initial setting may differ.
  EXPECT_EQ(DecimalSeparator(), before);
}

}  // namespace
}  // namespace ulmar
