#include "platform/text/utf8.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace ulmar {
namespace {

std::string Iconv(const char* to, const char* from, const std::string& in) {
  iconv_t cd = iconv_open(to, from);
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string out(in.size() * 4 + 4, '\0');
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  char* dst = out.data();
  size_t dst_left = out.size();
  const size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return "<fails>";
  out.resize(out.size() - dst_left);
  return out;
}

std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// glibc's CP1250 is the oracle for every byte the code page defines.
TEST(Utf8, EveryDefinedByteAgreesWithIconv) {
  for (int b = 1; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    const std::string expected = Iconv("UTF-8", "CP1250", one);
    if (expected == "<fails>") continue;  // 0x81 0x83 0x88 0x90 0x98
    EXPECT_EQ(AnsiToUtf8(one), expected) << "byte " << b;
    EXPECT_EQ(Utf8ToAnsi(expected), one) << "byte " << b;
  }
}

TEST(Utf8, UndefinedBytesSurviveTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
  EXPECT_EQ(AnsiToUnicode('\x81'), U'\u0081');
}

TEST(Utf8, UnmappableAndMalformedInputBecomesQuestionMarks) {
  struct Case {
    std::string utf8;
    std::string ansi;
    bool lost = true;
  };
  const Case cases[] = {
      {U8(u8"Žluťoučký"), "Žluťoučký", false},
      {"\xE2\x82\xAC", "\x80", false},  // euro sign
      {"?", "?", false},                // a question mark of the text is no loss
      {"\xC3\xA5", "?"},                // å is not in the code page
      {"\xF0\x9F\x98\x80x", "?x"},      // outside the BMP
      {"a\x80"
       "b",
       "a?b"},        // stray continuation byte
      {"\xC3", "?"},  // truncated sequence
      {"\xC3"
       "A",
       "?A"},                 // the byte that did not fit is kept
      {"\xC0\x81", "?"},      // overlong
      {"\xED\xA0\x80", "?"},  // surrogate
  };
  for (const Case& c : cases) {
    bool lost = false;
    EXPECT_EQ(Utf8ToAnsi(c.utf8, &lost), c.ansi) << c.utf8;
    EXPECT_EQ(lost, c.lost) << c.utf8;
  }
}

}  // namespace
}  // namespace ulmar
