#include "model/text/code_page.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <clocale>
#include <cstdint>
#include <functional>
#include <string>

namespace ulmar {
namespace {

// Every Czech and Slovak accented letter, and the German Ö, ö that the tables have always held.
const std::u32string kLetters = U"ÁÉÍĹÓŔÚÝáéíĺóŕúýČĎĚĽŇÖŘŠŤŮŽčďěňöřšťůžľÔôÄä";

// Kamenický is not in glibc: its bytes 80..AF, as the code page publishes them; above AF it
// is CP437.
const std::u32string kKamenicky80 = U"ČüéďäĎŤčěĚĹÍľĺÄÁÉžŽôöÓůÚýÖÜŠĽÝŘťáíóúňŇŮÔšřŕŔ¼§«»";

bool IsLetter(char32_t u) { return u != 0 && kLetters.find(u) != std::u32string::npos; }

// One byte through glibc's iconv; 0 (resp. -1) when the code page has no such character.
char32_t IconvDecode(const char* code_page, unsigned char byte) {
  iconv_t cd = iconv_open("UTF-32LE", code_page);
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << code_page;
  char in[1] = {static_cast<char>(byte)};
  unsigned char out[8] = {};
  char* in_ptr = in;
  char* out_ptr = reinterpret_cast<char*>(out);
  size_t in_left = 1, out_left = sizeof out;
  const size_t rc = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1) || out_left != 4) return 0;
  return out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
}

int IconvEncode(const char* code_page, char32_t u) {
  iconv_t cd = iconv_open(code_page, "UTF-32LE");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << code_page;
  unsigned char in[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                         static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
  char out[8] = {};
  char* in_ptr = reinterpret_cast<char*>(in);
  char* out_ptr = out;
  size_t in_left = 4, out_left = sizeof out;
  const size_t rc = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1) || out_left != sizeof out - 1) return -1;
  return static_cast<unsigned char>(out[0]);
}

char32_t KamenickyDecode(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0xAF) return kKamenicky80[byte - 0x80];
  return IconvDecode("CP437", byte);
}

int KamenickyEncode(char32_t u) {
  const size_t i = kKamenicky80.find(u);
  return i == std::u32string::npos ? -1 : static_cast<int>(0x80 + i);
}

int AsciiEncode(char32_t u) {
  // The transliteration tables are the locale's; C.UTF-8 drops accents to the base letter.
  const char* old = std::setlocale(LC_CTYPE, nullptr);
  const std::string saved = old ? old : "C";
  std::setlocale(LC_CTYPE, "C.UTF-8");
  const int byte = IconvEncode("ASCII//TRANSLIT", u);
  std::setlocale(LC_CTYPE, saved.c_str());
  return byte;
}

using Decode = std::function<char32_t(unsigned char)>;
using Encode = std::function<int(char32_t)>;

Decode Glibc(const char* code_page) {
  return [code_page](unsigned char b) { return IconvDecode(code_page, b); };
}
Encode GlibcOut(const char* code_page) {
  return [code_page](char32_t u) { return IconvEncode(code_page, u); };
}

std::string Byte(int b) { return std::string(1, static_cast<char>(b)); }

TEST(CodePage, EveryByteConvertsAsTheRealCodePagesSay) {
  struct Case {
    const char* name;
    std::string (*convert)(const std::string&);
    Decode from;
    Encode to;
  };
  const Case cases[] = {
      {"WinTo_8859_2", WinTo_8859_2, Glibc("CP1250"), GlibcOut("ISO-8859-2")},
      {"_8859_2ToWin", _8859_2ToWin, Glibc("ISO-8859-2"), GlibcOut("CP1250")},
      {"WinTo852", WinTo852, Glibc("CP1250"), GlibcOut("CP852")},
      {"cp852ToWin", cp852ToWin, Glibc("CP852"), GlibcOut("CP1250")},
      {"WinToKAM", WinToKAM, Glibc("CP1250"), KamenickyEncode},
      {"WinToIBM", WinToIBM, Glibc("CP1250"), AsciiEncode},
  };
  for (const Case& c : cases) {
    int letters = 0;
    for (int b = 0; b < 256; ++b) {
      const char32_t u = c.from(static_cast<unsigned char>(b));
      int expected = b;  // anything but a letter passes unchanged
      if (IsLetter(u)) {
        ++letters;
        expected = c.to(u);
        ASSERT_GE(expected, 0) << c.name << ": no target for U+" << std::hex << uint32_t(u);
      }
      EXPECT_EQ(c.convert(Byte(b)), Byte(expected)) << c.name << " of byte " << b;
    }
    EXPECT_EQ(letters, static_cast<int>(kLetters.size())) << c.name;
  }
}

TEST(CodePage, ColumnMembershipFollowsTheRealCodePages) {
  struct Case {
    const char* name;
    bool (*is)(const std::string&);
    Decode decode;
  };
  const Case cases[] = {
      {"cp_IsWin", cp_IsWin, Glibc("CP1250")},
      {"cp_Is852", cp_Is852, Glibc("CP852")},
      {"cp_IsKam", cp_IsKam, KamenickyDecode},
  };
  for (const Case& c : cases) {
    for (int b = 0; b < 256; ++b) {
      const bool expected = b <= 128 || IsLetter(c.decode(static_cast<unsigned char>(b)));
      EXPECT_EQ(c.is(Byte(b)), expected) << c.name << " of byte " << b;
    }
  }
}

TEST(CodePage, KamenickyTableAgreesWithWindowsLetters) {
  // Every letter reaches its own Kamenický byte.
  for (char32_t u : kLetters) {
    const int win = IconvEncode("CP1250", u);
    ASSERT_GE(win, 0);
    EXPECT_EQ(WinToKAM(Byte(win)), Byte(KamenickyEncode(u))) << std::hex << uint32_t(u);
  }
  EXPECT_EQ(WinToKAM("Žluťoučký kůň"), "\x92lu\x9Fou\x87k\x98 k\x96\xA4");
}

TEST(CodePage, TextsKeepTheirLengthAndOtherCharacters) {
  EXPECT_EQ(WinToIBM("Žluťoučký kůň"), "Zlutoucky kun");
  EXPECT_EQ(WinToIBM("€ 10,- Ö"), "€ 10,- O");
  EXPECT_EQ(WinTo852(""), "");
  const std::string with_nul("a\0č", 3);
  EXPECT_EQ(WinTo852(with_nul), std::string("a\0\x9F", 3));
}

TEST(CodePage, RoundTripsGiveBackTheText) {
  const std::string texts[] = {
      "Příliš žluťoučký kůň úpěl ďábelské ódy",
      "PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY",
      "Ľúbostná báseň: kôň, ďateľ, päť, mäso; Ĺ ĺ Ŕ ŕ Ä Ô",
      "Öl und öde, Ö oder Ô",
  };
  for (const std::string& text : texts) {
    EXPECT_EQ(cp852ToWin(WinTo852(text)), text);
    EXPECT_EQ(_8859_2ToWin(WinTo_8859_2(text)), text);
  }
}

TEST(CodePage, LettersThatLookAlikeStayApart) {
  // Ö and Ô are different letters in every code page.
  EXPECT_EQ(WinTo852("Ö"), "\x99");
  EXPECT_EQ(WinTo852("Ô"), "\xE2");
  EXPECT_EQ(cp852ToWin("\xE2"), "Ô");
  EXPECT_EQ(WinToKAM("ÖÔôÄä"), "\x99\xA7\x93\x8E\x84");
  EXPECT_EQ(WinToKAM("Ĺ"), "\x8A");
  // ISO 8859-2 has Ľ, ľ where Windows-1250 has other characters.
  EXPECT_EQ(WinTo_8859_2("ľ"), "\xB5");
  EXPECT_EQ(_8859_2ToWin("\xB5"), "ľ");
  EXPECT_EQ(WinTo_8859_2("ž"), "\xBE");
  EXPECT_EQ(_8859_2ToWin("\xBE"), "ž");
}

TEST(CodePage, IbmMeansNothingAbove128) {
  EXPECT_TRUE(cp_IsIBM(""));
  EXPECT_TRUE(cp_IsIBM("plain text ~\x7F"));
  EXPECT_TRUE(cp_IsIBM("\x80"));
  EXPECT_FALSE(cp_IsIBM("ab\x81"));
  EXPECT_FALSE(cp_IsIBM("č"));
}

TEST(CodePage, GuessesTheCodePageFromItsFirstTellingLetters) {
  struct Case {
    std::string text;
    int code_page;
  };
  const Case cases[] = {
      {"", cpNoAccents},
      {"abc", cpNoAccents},
      {"\x80 only", cpNoAccents},            // 128 does not count as accented
      {"\xA0", cpUndecided},                 // á in both CP852 and Kamenický
      {"\xE1", 1250},                        // á in Windows-1250 only
      {"\x9A", 1250},                        // š
      {"\xAC", 852},                         // Č
      {"Příliš", 1250},                      // ř decides at once
      {WinTo852("čeština"), 852},            // č fits CP852 and Kamenický, š only CP852
      {WinToKAM("Žluťoučký"), cpKamenicky},  // Ž, ť fit CP852 too, č does not
      {"\x81", cpUndecided},                 // ü: a letter of none of the tables
      {"\xA0\x81\xE1", cpUndecided},         // every candidate dropped
  };
  for (const Case& c : cases) EXPECT_EQ(cp_GetCodePage(c.text), c.code_page) << c.text;
}

}  // namespace
}  // namespace ulmar
