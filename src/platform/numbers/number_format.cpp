#include "platform/numbers/number_format.h"

#include <atomic>
#include <cstdlib>
#include <string>

namespace ulmar {
namespace {

// Languages whose locales write a decimal comma (the language part of a locale name).
constexpr std::string_view kCommaLanguages[] = {
    "af", "az", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "es", "et", "eu", "fi", "fo", "fr",
    "gl", "hr", "hu", "hy", "id", "is", "it", "ka", "kk", "ky", "lt", "lv", "mk", "mn", "nb", "nl",
    "nn", "no", "pl", "pt", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "tr", "tt", "uk", "uz", "vi",
};

std::atomic<char>& Separator() {
  static std::atomic<char> separator{DecimalSeparatorOfEnvironment()};
  return separator;
}

}  // namespace

char DecimalSeparatorOfLocale(std::string_view locale_name) {
  const size_t end = locale_name.find_first_of("_.@-");
  std::string language(locale_name.substr(0, end));
  for (char& c : language)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  // Swiss and Liechtenstein German and Italian write a point.
  if (end != std::string_view::npos && locale_name[end] == '_') {
    const std::string_view region = locale_name.substr(end + 1, 2);
    if ((language == "de" || language == "it") && (region == "CH" || region == "LI")) return '.';
  }
  for (std::string_view l : kCommaLanguages)
    if (l == language) return ',';
  return '.';
}

char DecimalSeparatorOfEnvironment() {
  // The POSIX order: LC_ALL overrides LC_NUMERIC, which overrides LANG.
  for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != 0) return DecimalSeparatorOfLocale(value);
  }
  return '.';
}

char DecimalSeparator() { return Separator().load(std::memory_order_relaxed); }
void SetDecimalSeparator(char separator) {
  Separator().store(separator, std::memory_order_relaxed);
}

}  // namespace ulmar
