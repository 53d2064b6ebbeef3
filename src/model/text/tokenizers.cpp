/*
 * Cuts a text into parts at separator characters. ReadToDelimiter keeps no state between calls: a
 * caller walks a text by passing the returned `position` as the next `start`, and since `start` is
 * taken by value, one variable can serve for both.
 */
#include "model/text/tokenizers.h"

#include "model/text/text_helpers.h"

namespace ulmar {
namespace {

bool Delimits(const TDelimiterSet& set, char c) {
  // Goes through unsigned char so that a byte above 127 cannot become a negative index.
  const auto u = static_cast<unsigned char>(c);
  return u >= 32 && u <= 126 && set.test(u);
}

}  // namespace

bool StringAsTwoParams(const std::string& text, char separator, std::string& first,
                       std::string& second) {
  const size_t at = text.find(separator);
  if (at == std::string::npos) {
    first = BezVnejsichMezer(text);
    second.clear();
    return false;
  }
  // Only the first separator splits: "a=b=c" at '=' gives "a" and "b=c". `text` is read again
  // after `first` is assigned, so the two must be different strings.
  first = BezVnejsichMezer(text.substr(0, at));
  second = BezVnejsichMezer(text.substr(at + 1));
  return true;
}

bool StringAsParameter(const std::string& text, std::string& name, std::string& value) {
  return StringAsTwoParams(text, '=', name, value);
}

std::string ReadToDelimiter(const std::string& text, const TDelimiterSet& delimiters, int start,
                            char& delimiter, int& position) {
  delimiter = '\0';
  if (text.empty()) {
    position = start;
    return "";
  }
  const int length = static_cast<int>(text.size());
  // A start before the first character reads from the first.
  const int from = start < 1 ? 1 : start;
  for (int i = from; i <= length; ++i) {
    if (Delimits(delimiters, text[i - 1])) {
      delimiter = text[i - 1];
      position = i + 1;
      return text.substr(from - 1, i - from);
    }
  }
  // One more than a delimiter in the last place gives: "a;" read from 1 gives position 3 with ';',
  // and read from 3 an empty token and position 4.
  position = length + 2;
  return from <= length ? text.substr(from - 1) : "";
}

std::string ReadToDelimiterWithoutWS(const std::string& text, const TDelimiterSet& delimiters,
                                     int start, char& delimiter, int& position) {
  return BezVnejsichMezer(ReadToDelimiter(text, delimiters, start, delimiter, position));
}

}  // namespace ulmar
