#include "model/text/code_page.h"

#include <array>
#include <cstddef>

namespace ulmar {
namespace {

// One letter in every code page; a row is the same letter in each column.
struct Letter {
  unsigned char win, iso, kam, cp852, ascii;
};

// The bytes follow the published code pages. Kamenický has its own Ĺ (8A), the real Ö is 99
// in CP852 and Kamenický, and the Slovak Ô, ô, Ä, ä are here as well: a letter paired with
// the wrong one, or missing, would corrupt every text that crosses the code page.
constexpr Letter kLetters[] = {
    {0xC1, 0xC1, 0x8F, 0xB5, 'A'},  // Á
    {0xC9, 0xC9, 0x90, 0x90, 'E'},  // É
    {0xCD, 0xCD, 0x8B, 0xD6, 'I'},  // Í
    {0xC5, 0xC5, 0x8A, 0x91, 'L'},  // Ĺ
    {0xD3, 0xD3, 0x95, 0xE0, 'O'},  // Ó
    {0xC0, 0xC0, 0xAB, 0xE8, 'R'},  // Ŕ
    {0xDA, 0xDA, 0x97, 0xE9, 'U'},  // Ú
    {0xDD, 0xDD, 0x9D, 0xED, 'Y'},  // Ý
    {0xE1, 0xE1, 0xA0, 0xA0, 'a'},  // á
    {0xE9, 0xE9, 0x82, 0x82, 'e'},  // é
    {0xED, 0xED, 0xA1, 0xA1, 'i'},  // í
    {0xE5, 0xE5, 0x8D, 0x92, 'l'},  // ĺ
    {0xF3, 0xF3, 0xA2, 0xA2, 'o'},  // ó
    {0xE0, 0xE0, 0xAA, 0xEA, 'r'},  // ŕ
    {0xFA, 0xFA, 0xA3, 0xA3, 'u'},  // ú
    {0xFD, 0xFD, 0x98, 0xEC, 'y'},  // ý
    {0xC8, 0xC8, 0x80, 0xAC, 'C'},  // Č
    {0xCF, 0xCF, 0x85, 0xD2, 'D'},  // Ď
    {0xCC, 0xCC, 0x89, 0xB7, 'E'},  // Ě
    {0xBC, 0xA5, 0x9C, 0x95, 'L'},  // Ľ
    {0xD2, 0xD2, 0xA5, 0xD5, 'N'},  // Ň
    {0xD6, 0xD6, 0x99, 0x99, 'O'},  // Ö
    {0xD8, 0xD8, 0x9E, 0xFC, 'R'},  // Ř
    {0x8A, 0xA9, 0x9B, 0xE6, 'S'},  // Š
    {0x8D, 0xAB, 0x86, 0x9B, 'T'},  // Ť
    {0xD9, 0xD9, 0xA6, 0xDE, 'U'},  // Ů
    {0x8E, 0xAE, 0x92, 0xA6, 'Z'},  // Ž
    {0xE8, 0xE8, 0x87, 0x9F, 'c'},  // č
    {0xEF, 0xEF, 0x83, 0xD4, 'd'},  // ď
    {0xEC, 0xEC, 0x88, 0xD8, 'e'},  // ě
    {0xF2, 0xF2, 0xA4, 0xE5, 'n'},  // ň
    {0xF6, 0xF6, 0x94, 0x94, 'o'},  // ö
    {0xF8, 0xF8, 0xA9, 0xFD, 'r'},  // ř
    {0x9A, 0xB9, 0xA8, 0xE7, 's'},  // š
    {0x9D, 0xBB, 0x9F, 0x9C, 't'},  // ť
    {0xF9, 0xF9, 0x96, 0x85, 'u'},  // ů
    {0x9E, 0xBE, 0x91, 0xA7, 'z'},  // ž
    {0xBE, 0xB5, 0x8C, 0x96, 'l'},  // ľ
    {0xD4, 0xD4, 0xA7, 0xE2, 'O'},  // Ô
    {0xF4, 0xF4, 0x93, 0x93, 'o'},  // ô
    {0xC4, 0xC4, 0x8E, 0x8E, 'A'},  // Ä
    {0xE4, 0xE4, 0x84, 0x84, 'a'},  // ä
};

using Column = unsigned char Letter::*;
using ByteMap = std::array<unsigned char, 256>;

constexpr ByteMap MakeMap(Column from, Column to) {
  ByteMap map{};
  for (std::size_t b = 0; b < map.size(); ++b) map[b] = static_cast<unsigned char>(b);
  for (const Letter& letter : kLetters) map[letter.*from] = letter.*to;
  return map;
}

constexpr std::array<bool, 256> MakeMembers(Column column) {
  std::array<bool, 256> members{};
  for (const Letter& letter : kLetters) members[letter.*column] = true;
  return members;
}

constexpr ByteMap kWinToIso = MakeMap(&Letter::win, &Letter::iso);
constexpr ByteMap kIsoToWin = MakeMap(&Letter::iso, &Letter::win);
constexpr ByteMap kWinTo852 = MakeMap(&Letter::win, &Letter::cp852);
constexpr ByteMap k852ToWin = MakeMap(&Letter::cp852, &Letter::win);
constexpr ByteMap kWinToKam = MakeMap(&Letter::win, &Letter::kam);
constexpr ByteMap kWinToAscii = MakeMap(&Letter::win, &Letter::ascii);

constexpr std::array<bool, 256> kInWin = MakeMembers(&Letter::win);
constexpr std::array<bool, 256> kIn852 = MakeMembers(&Letter::cp852);
constexpr std::array<bool, 256> kInKam = MakeMembers(&Letter::kam);

bool IsAccented(unsigned char c) { return c > 128; }

bool AllAccentedIn(const std::string& text, const std::array<bool, 256>& members) {
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsAccented(c) && !members[c]) return false;
  }
  return true;
}

std::string Convert(const std::string& text, const ByteMap& map) {
  std::string result(text);
  for (char& ch : result) ch = static_cast<char>(map[static_cast<unsigned char>(ch)]);
  return result;
}

}  // namespace

bool cp_IsIBM(const std::string& text) {
  for (char ch : text) {
    if (IsAccented(static_cast<unsigned char>(ch))) return false;
  }
  return true;
}

bool cp_IsWin(const std::string& text) { return AllAccentedIn(text, kInWin); }
bool cp_Is852(const std::string& text) { return AllAccentedIn(text, kIn852); }
bool cp_IsKam(const std::string& text) { return AllAccentedIn(text, kInKam); }

int cp_GetCodePage(const std::string& text) {
  struct Candidate {
    const std::array<bool, 256>* members;
    int code;
    bool alive;
  };
  Candidate candidates[] = {
      {&kInWin, 1250, true}, {&kIn852, 852, true}, {&kInKam, cpKamenicky, true}};
  int result = cpNoAccents;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (!IsAccented(c)) continue;
    int alive = 0;
    const Candidate* last = nullptr;
    for (Candidate& candidate : candidates) {
      if (candidate.alive && !(*candidate.members)[c]) candidate.alive = false;
      if (candidate.alive) {
        ++alive;
        last = &candidate;
      }
    }
    result = cpUndecided;
    if (alive == 1) return last->code;
  }
  return result;
}

std::string WinTo_8859_2(const std::string& text) { return Convert(text, kWinToIso); }
std::string _8859_2ToWin(const std::string& text) { return Convert(text, kIsoToWin); }
std::string WinTo852(const std::string& text) { return Convert(text, kWinTo852); }
std::string cp852ToWin(const std::string& text) { return Convert(text, k852ToWin); }
std::string WinToKAM(const std::string& text) { return Convert(text, kWinToKam); }
std::string WinToIBM(const std::string& text) { return Convert(text, kWinToAscii); }

}  // namespace ulmar
