/*
 * Reads Roman numerals from right to left, adding or subtracting each letter by comparison with
 * its right-hand neighbour, and writes them greedily from a table of falling values. Table and
 * reading rule agree on forms such as "XD", which reads as 500 - 10.
 */
#include "model/text/roman_numerals.h"

#include <cstdint>
#include <limits>

namespace ulmar {
namespace {

int LetterValue(char c) {
  switch (c) {
    case 'I':
    case 'i': return 1;
    case 'V':
    case 'v': return 5;
    case 'X':
    case 'x': return 10;
    case 'L':
    case 'l': return 50;
    case 'C':
    case 'c': return 100;
    case 'D':
    case 'd': return 500;
    case 'M':
    case 'm': return 1000;
    default: return 0;
  }
}

struct Row {
  int value;
  const char* letters;
  // False for rows that fit at most once into what the rows above leave.
  bool repeat;
};

// Values must fall from row to row: the writer passes the table once and never returns to a larger
// value.
constexpr Row kRows[] = {
    {1000, "M", true},  {900, "CM", false}, {500, "D", false}, {490, "XD", false},
    {400, "CD", false}, {100, "C", true},   {90, "XC", false}, {50, "L", false},
    {40, "XL", false},  {10, "X", true},    {9, "IX", false},  {5, "V", false},
    {4, "IV", false},   {1, "I", true},
};

}  // namespace

int RomeToInteger(const std::string& text) {
  int64_t sum = 0;
  int previous = 0;
  int sign = 1;
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    const int value = LetterValue(*it);
    // A skipped letter leaves `previous` alone, so "X-I" reads like "XI".
    if (value == 0) continue;
    // Equal letters match neither branch and keep the sign: "IIX" gives 10 - 1 - 1.
    if (value > previous)
      sign = 1;
    else if (value < previous)
      sign = -1;
    sum += static_cast<int64_t>(value) * sign;
    previous = value;
  }
  // Only absurdly long texts get here; keep the result in range rather than wrap.
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

std::string IntegerToRome(int value) {
  std::string out;
  int rest = value;
  for (const Row& row : kRows) {
    if (rest <= 0) break;
    if (row.repeat) {
      while (rest >= row.value) out += row.letters, rest -= row.value;
    } else if (rest >= row.value) {
      out += row.letters;
      rest -= row.value;
    }
  }
  return out;
}

}  // namespace ulmar
