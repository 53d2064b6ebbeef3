/*
 * Folds and compares Windows-1250 text through tables built at compile time, beside a second set
 * of functions that fold ASCII letters only. The collating comparisons upper-case each byte, walk
 * the text as elements and compare it in two passes, letters before accents; the case-sensitive
 * one then looks at the raw bytes. AnsiSameText skips the weights, yet agrees with
 * AnsiCompareText, since no two upper-cased bytes share a weight pair.
 */
#include "platform/text/text_case.h"

#include <array>
#include <cstdint>

namespace ulmar {
namespace {

using Table = std::array<unsigned char, 256>;

// Upper/lower pairs of Windows-1250 outside ASCII and the 0xC0..0xFE block.
constexpr unsigned char kPairs[][2] = {
    {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F},  // Š Ś Ť Ž Ź
    {0xA3, 0xB3}, {0xA5, 0xB9}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xBC, 0xBE},  // Ł Ą Ş Ż Ľ
};

// Starts as the identity, so bytes outside the pairs map to themselves; with upper set, 0xE8
// becomes 0xC8 and 0xC8 stays.
constexpr Table MakeTable(bool upper) {
  Table t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
  auto pair = [&](int up, int low) {
    if (upper)
      t[low] = static_cast<unsigned char>(up);
    else
      t[up] = static_cast<unsigned char>(low);
  };
  for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
  for (int c = 0xC0; c <= 0xDE; ++c)
    if (c != 0xD7) pair(c, c + 32);  // × and ÷ are not letters; ß (0xDF) has no capital
  for (const auto& p : kPairs) pair(p[0], p[1]);
  return t;
}

constexpr Table kUpper = MakeTable(true);
constexpr Table kLower = MakeTable(false);

unsigned char Up(char c) { return kUpper[static_cast<unsigned char>(c)]; }

// Collation weights of an upper-cased byte: primary (letter of the alphabet, or the byte's
// group and value) and secondary (the accent, 0 for the plain letter).
struct Weight {
  uint16_t primary = 0;
  uint8_t secondary = 0;
};

// Primary letters in Czech order; "CH" is written as '#' here and found as a digraph.
constexpr char kAlphabet[] = "ABCcDEFGH#IJKLMNOPQRrSsTUVWXYZz";  // c=Č r=Ř s=Š z=Ž

// Other bytes keep weights up to 255, digits get 548 to 557 and letters start at 1000, so the
// groups never mix.
constexpr uint16_t kLetterBase = 1000;
constexpr uint16_t kDigitBase = 500;

// The rank follows the position in kAlphabet: 'C' gives 1002, 'c' 1003 and 'D' 1004, so Č sorts as
// a letter after every C.
constexpr uint16_t LetterRank(char letter) {
  for (int i = 0; kAlphabet[i] != 0; ++i)
    if (kAlphabet[i] == letter) return static_cast<uint16_t>(kLetterBase + i);
  return 0;
}

// Accents, numbered so that each base letter's variants differ.
enum : uint8_t {
  kPlain,
  kAcute,
  kCaron,
  kRing,
  kDiaeresis,
  kCircumflex,
  kBreve,
  kOgonek,
  kDoubleAcute,
  kCedilla,
  kStroke,
  kDot,
  kSharp
};

struct Accented {
  unsigned char byte;
  char base;  // an entry of kAlphabet
  uint8_t accent;
};

// Upper-case bytes suffice because Up runs before the lookup; ß is listed as it has no capital.
// Entries with the same base need different accents, or AnsiCompareText would return 0 for
// different letters.
constexpr Accented kAccented[] = {
    {0xC1, 'A', kAcute},       {0xC2, 'A', kCircumflex}, {0xC3, 'A', kBreve},
    {0xC4, 'A', kDiaeresis},   {0xA5, 'A', kOgonek},     {0xC6, 'C', kAcute},
    {0xC7, 'C', kCedilla},     {0xC8, 'c', kPlain},      {0xCF, 'D', kCaron},
    {0xD0, 'D', kStroke},      {0xC9, 'E', kAcute},      {0xCC, 'E', kCaron},
    {0xCB, 'E', kDiaeresis},   {0xCA, 'E', kOgonek},     {0xCD, 'I', kAcute},
    {0xCE, 'I', kCircumflex},  {0xC5, 'L', kAcute},      {0xBC, 'L', kCaron},
    {0xA3, 'L', kStroke},      {0xD1, 'N', kAcute},      {0xD2, 'N', kCaron},
    {0xD3, 'O', kAcute},       {0xD4, 'O', kCircumflex}, {0xD6, 'O', kDiaeresis},
    {0xD5, 'O', kDoubleAcute}, {0xC0, 'R', kAcute},      {0xD8, 'r', kPlain},
    {0x8C, 'S', kAcute},       {0xAA, 'S', kCedilla},    {0xDF, 'S', kSharp},
    {0x8A, 's', kPlain},       {0x8D, 'T', kCaron},      {0xDE, 'T', kCedilla},
    {0xDA, 'U', kAcute},       {0xD9, 'U', kRing},       {0xDC, 'U', kDiaeresis},
    {0xDB, 'U', kDoubleAcute}, {0xDD, 'Y', kAcute},      {0x8F, 'Z', kAcute},
    {0xAF, 'Z', kDot},         {0x8E, 'z', kPlain},
};

// The byte values go in first because the later loops overwrite some of them.
constexpr std::array<Weight, 256> MakeWeights() {
  std::array<Weight, 256> w{};
  for (int b = 0; b < 256; ++b) w[b].primary = static_cast<uint16_t>(b);  // blanks, signs
  for (int d = '0'; d <= '9'; ++d) w[d].primary = static_cast<uint16_t>(kDigitBase + d);
  for (int c = 'A'; c <= 'Z'; ++c) w[c].primary = LetterRank(static_cast<char>(c));
  for (const auto& a : kAccented) w[a.byte] = Weight{LetterRank(a.base), a.accent};
  return w;
}

constexpr std::array<Weight, 256> kWeights = MakeWeights();
constexpr uint16_t kChRank = LetterRank('#');

// Walks a text as collation elements: one byte, or the digraph "ch" in any case.
class Collator {
public:
  explicit Collator(std::string_view s) : s_(s) {}
  bool Done() const { return pos_ >= s_.size(); }
  // Needs Done() to be false, since s_[pos_] is read unchecked. The digraph is tried first:
  // "Chata" gives four elements, the first ranked 1009, between H and I.
  Weight Next() {
    const unsigned char c = Up(s_[pos_]);
    if (c == 'C' && pos_ + 1 < s_.size() && Up(s_[pos_ + 1]) == 'H') {
      pos_ += 2;
      return Weight{kChRank, 0};
    }
    ++pos_;
    return kWeights[c];
  }

private:
  std::string_view s_;
  size_t pos_ = 0;
};

int Sign(int v) { return (v > 0) - (v < 0); }

// When all shared elements tie, the text with elements left over is the greater.
template <class Key>
int CompareLevel(std::string_view a, std::string_view b, Key key) {
  Collator ca(a), cb(b);
  while (!ca.Done() && !cb.Done()) {
    const int d = key(ca.Next()) - key(cb.Next());
    if (d != 0) return Sign(d);
  }
  return Sign(static_cast<int>(!ca.Done()) - static_cast<int>(!cb.Done()));
}

// Accents matter only when all letters tie: "áb" precedes "ac" because B against C settles the
// first pass. Equal primaries mean equal element counts, so the second pass stays aligned.
int CompareIgnoringCase(std::string_view a, std::string_view b) {
  if (int r = CompareLevel(a, b, [](Weight w) { return int{w.primary}; })) return r;
  return CompareLevel(a, b, [](Weight w) { return int{w.secondary}; });
}

}  // namespace

char AnsiUpperChar(char c) { return static_cast<char>(Up(c)); }
char AnsiLowerChar(char c) { return static_cast<char>(kLower[static_cast<unsigned char>(c)]); }

std::string AnsiUpperCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = AnsiUpperChar(c);
  return r;
}

std::string AnsiLowerCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = AnsiLowerChar(c);
  return r;
}

int AnsiCompareText(std::string_view a, std::string_view b) { return CompareIgnoringCase(a, b); }

bool AnsiSameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Up(a[i]) != Up(b[i])) return false;
  return true;
}

// A 0 from the first step means identical upper-cased bytes, hence equal lengths, so a byte that
// differs is one letter in two cases: "a" against "A" gives -1.
int AnsiCompareStr(std::string_view a, std::string_view b) {
  if (int r = CompareIgnoringCase(a, b)) return r;
  // Same letters: case decides at the first byte that differs, lower case first.
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] == b[i]) continue;
    const bool a_upper = Up(a[i]) == static_cast<unsigned char>(a[i]);
    return a_upper ? 1 : -1;
  }
  return 0;
}

// Bytes from 0x80 up stay as they are, so accented letters keep their case.
std::string UpperCase(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return r;
}

std::string LowerCase(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return r;
}

// Returns the raw difference: "a" against "C" gives -2. Folding to upper case puts '_' (95) after
// 'Z' (90), and accented letters still differ by case.
int CompareText(std::string_view a, std::string_view b) {
  auto fold = [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') ? u - 32 : int{u};
  };
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (int d = fold(a[i]) - fold(b[i])) return d;
  return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

bool SameText(std::string_view a, std::string_view b) { return CompareText(a, b) == 0; }

}  // namespace ulmar
