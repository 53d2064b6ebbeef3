#pragma once
// The process-wide number format: the decimal separator that float text is written with.
// Its initial value comes from the user's locale (LC_ALL, LC_NUMERIC, LANG), '.' when unknown.
#include <string_view>

namespace ulmar {

char DecimalSeparator();
void SetDecimalSeparator(char separator);

// The separator that a locale name such as "cs_CZ.UTF-8" or "en_US" uses; '.' when unknown.
char DecimalSeparatorOfLocale(std::string_view locale_name);
// The separator of the user's locale now: LC_ALL, else LC_NUMERIC, else LANG (the first that
// is set and not empty). The process setting starts from it.
char DecimalSeparatorOfEnvironment();

// Pins the separator for the life of the object (tests), then restores the old one.
class DecimalSeparatorPin {
public:
  explicit DecimalSeparatorPin(char separator) : saved_(DecimalSeparator()) {
    SetDecimalSeparator(separator);
  }
  ~DecimalSeparatorPin() { SetDecimalSeparator(saved_); }
  DecimalSeparatorPin(const DecimalSeparatorPin&) = delete;
  DecimalSeparatorPin& operator=(const DecimalSeparatorPin&) = delete;

private:
  char saved_;
};

}  // namespace ulmar
