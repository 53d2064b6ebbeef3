#pragma once
// A set over all 256 character values, as the text readers take their stop and skip sets.
#include <bitset>
#include <string_view>

namespace ulmar {

using TsetOfChar = std::bitset<256>;

inline bool InSet(const TsetOfChar& set, char c) { return set.test(static_cast<unsigned char>(c)); }

// The set of the given characters.
inline TsetOfChar CharSet(std::string_view chars) {
  TsetOfChar set;
  for (char c : chars) set.set(static_cast<unsigned char>(c));
  return set;
}

// The characters from first to last, both included.
inline TsetOfChar CharRange(unsigned char first, unsigned char last) {
  TsetOfChar set;
  for (unsigned c = first; c <= last; ++c) set.set(c);
  return set;
}

}  // namespace ulmar
