/*
 * Drives TCtiRadekClass, a cursor over one line of text, with short literal lines and checks the
 * value, the 1-based position and the error flag after a call. Reads and moves share that
 * position, so a test can chain calls and show where the last one stopped. The flag outlasts later
 * reads; these tests get rid of it with NovyString or a new reader. Table tests build a reader for
 * each row, so a failed row cannot disturb the next.
 */
#include "model/text/line_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ulmar {
namespace {

TEST(LineReader, CharactersToTheEndOfTheLine) {
  TCtiRadekClass reader("abc");
  EXPECT_EQ(reader.Position(), 1);
  EXPECT_EQ(reader.DejChar(), 'a');
  EXPECT_EQ(reader.DejChar(), 'b');
  EXPECT_FALSE(reader.KonecRadku());
  EXPECT_EQ(reader.DejChar(), 'c');
  // Using up the last character is no error: the position is now past the text, and it takes one
  // more DejChar to set the flag.
  EXPECT_TRUE(reader.KonecRadku());
  EXPECT_FALSE(reader.DosloKChybe());
  EXPECT_EQ(reader.AktualniZnak(), '\0');
  EXPECT_EQ(reader.DejChar(), '\0');
  EXPECT_TRUE(reader.DosloKChybe());
  EXPECT_TRUE(reader.KonecRadku());
}

TEST(LineReader, ErrorIsStickyUntilANewLine) {
  TCtiRadekClass reader("ab 12 'q'");
  reader.StepVl();  // at position 1
  // A step left from position 1 is refused: the flag is set and the position stays where it was.
  EXPECT_TRUE(reader.DosloKChybe());
  EXPECT_EQ(reader.Position(), 1);
  // Reads give nothing and stay; moves still move.
  EXPECT_EQ(reader.DejChar(), '\0');
  EXPECT_EQ(reader.DejString(2), "");
  EXPECT_EQ(reader.DejInteger(), 0);
  EXPECT_EQ(reader.DejReal(), 0.0);
  EXPECT_EQ(reader.DejStringMeziApostrofy(), "");
  EXPECT_FALSE(reader.DejBoolean());
  EXPECT_EQ(reader.Position(), 1);
  // The blank is the third character, so the move lands on 4 even though the flag is set.
  reader.JdiZaZnak(' ');
  EXPECT_EQ(reader.Position(), 4);
  // Going back to the start resets the position but not the flag.
  reader.ZnovuOdZacatkuRadku();
  EXPECT_EQ(reader.Position(), 1);
  EXPECT_TRUE(reader.DosloKChybe());

  reader.NovyString("xy");
  EXPECT_FALSE(reader.DosloKChybe());
  EXPECT_EQ(reader.DejChar(), 'x');
}

TEST(LineReader, CharacterStepsStopAtPosition254) {
  std::string line;
  for (int i = 0; i < 300; ++i) line += static_cast<char>('a' + i % 26);
  TCtiRadekClass reader(line);
  // 253 reads from position 1 end on 254. The next one still returns the character there but
  // cannot advance, so a good value comes back together with the flag.
  for (int i = 0; i < 253; ++i) reader.DejChar();
  EXPECT_EQ(reader.Position(), 254);
  EXPECT_FALSE(reader.DosloKChybe());
  EXPECT_EQ(reader.DejChar(), line[253]);
  EXPECT_TRUE(reader.DosloKChybe());
  EXPECT_EQ(reader.Position(), 254);

  reader.NovyString(line);
  reader.JdiNa(253);
  reader.StepVp();
  EXPECT_EQ(reader.Position(), 254);
  reader.StepVp();
  EXPECT_TRUE(reader.DosloKChybe());
  EXPECT_EQ(reader.Position(), 254);

  // Other reads are not limited.
  reader.NovyString(line);
  // Taking 280 characters from position 1 leads to 281 and leaves 300 - 280 = 20. None of them is
  // '#', so the next call returns the whole rest without an error.
  EXPECT_EQ(reader.DejString(280).size(), 280u);
  EXPECT_EQ(reader.Position(), 281);
  EXPECT_EQ(reader.DejStringPoZnak('#').size(), 20u);
  EXPECT_FALSE(reader.DosloKChybe());
}

TEST(LineReader, JdiNaAndStepsWithinTheLine) {
  TCtiRadekClass reader("hello");
  reader.JdiNa(5);
  EXPECT_EQ(reader.AktualniZnak(), 'o');
  reader.StepVl();
  EXPECT_EQ(reader.AktualniZnak(), 'l');
  reader.JdiNa(255);  // beyond the line: nothing to read, nothing read outside it
  EXPECT_TRUE(reader.KonecRadku());
  EXPECT_EQ(reader.AktualniZnak(), '\0');
  // Past the end DejString gives an empty text and leaves the flag clear, while DejChar at the
  // same place sets it.
  EXPECT_EQ(reader.DejString(3), "");
  EXPECT_FALSE(reader.DosloKChybe());
  EXPECT_EQ(reader.DejChar(), '\0');
  EXPECT_TRUE(reader.DosloKChybe());

  reader.NovyString("hello");
  reader.JdiNa(0);  // outside the range the readers take: still nothing read outside the line
  EXPECT_EQ(reader.AktualniZnak(), '\0');
  EXPECT_FALSE(reader.KonecRadku());
  // The two characters are counted from position 0 and only position 1 holds one, so the text is
  // "h" and the position becomes 2, where 'e' follows.
  EXPECT_EQ(reader.DejString(2), "h");
  EXPECT_EQ(reader.DejChar(), 'e');
}

TEST(LineReader, MovingWithoutReading) {
  const TsetOfChar digits = CharRange('0', '9');
  struct Case {
    const char* line;
    // The lambdas capture nothing, so they convert to this plain function pointer; that is why the
    // digit set comes in as an argument.
    void (*move)(TCtiRadekClass&, const TsetOfChar&);
    int32_t position;
  };
  // A search that finds nothing ends just past the line and is no error: "abcd" has no digit and
  // ends on 4 + 1 = 5. Position 3 is the 'v' in "k=v" but the end of the line in "kv".
  const Case cases[] = {
      {"   x", [](TCtiRadekClass& r, const TsetOfChar&) { r.PreskocMezery(); }, 4},
      {"    ", [](TCtiRadekClass& r, const TsetOfChar&) { r.PreskocMezery(); }, 5},
      {"123ab", [](TCtiRadekClass& r, const TsetOfChar& s) { r.PreskocMnozinu(s); }, 4},
      {"ab12", [](TCtiRadekClass& r, const TsetOfChar& s) { r.JdiNaMnozinu(s); }, 3},
      {"abcd", [](TCtiRadekClass& r, const TsetOfChar& s) { r.JdiNaMnozinu(s); }, 5},
      {"k=v", [](TCtiRadekClass& r, const TsetOfChar&) { r.JdiZaZnak('='); }, 3},
      {"kv", [](TCtiRadekClass& r, const TsetOfChar&) { r.JdiZaZnak('='); }, 3},
  };
  for (const Case& c : cases) {
    TCtiRadekClass reader(c.line);
    c.move(reader, digits);
    EXPECT_EQ(reader.Position(), c.position) << c.line;
    EXPECT_FALSE(reader.DosloKChybe()) << c.line;
  }
}

TEST(LineReader, Substrings) {
  TCtiRadekClass reader("name;value rest");
  EXPECT_EQ(reader.DejStringPoZnak(';'), "name");
  EXPECT_EQ(reader.AktualniZnak(), ';');
  // The separator was not consumed by the read; without this step the next text would begin with
  // ';'.
  reader.StepVp();
  EXPECT_EQ(reader.DejStringPoMnozinu(CharSet(" \t")), "value");
  EXPECT_EQ(reader.AktualniZnak(), ' ');
  // This call gives an empty text and does not move the position, so the read after it still
  // starts with the blank.
  EXPECT_EQ(reader.DejStringPos(1, 4), "");
  EXPECT_EQ(reader.AktualniZnak(), ' ');
  EXPECT_EQ(reader.DejStringPoZnak(';'), " rest");
  EXPECT_TRUE(reader.KonecRadku());

  reader.NovyString("abcdef");
  EXPECT_EQ(reader.DejString(4), "abcd");
  EXPECT_EQ(reader.DejString(4), "ef");  // fewer at the end, the position still moves by 4
  EXPECT_EQ(reader.Position(), 9);
  EXPECT_FALSE(reader.DosloKChybe());
}

TEST(LineReader, QuotedStrings) {
  TCtiRadekClass reader("'it''s' x");
  reader.JdiNa(2);
  // Started behind the opening apostrophe, the read turns the pair at 4 and 5 into one character
  // and stops on the closing apostrophe at 7. DejStringMeziApostrofy, below, finds the opening
  // apostrophe itself and also passes the closing one.
  EXPECT_EQ(reader.DejStringPoApostrof(), "it's");
  EXPECT_EQ(reader.Position(), 7);
  EXPECT_EQ(reader.AktualniZnak(), '\'');

  reader.NovyString("name = 'Nový ''dům''' # rest");
  EXPECT_EQ(reader.DejStringMeziApostrofy(), "Nový 'dům'");
  EXPECT_EQ(reader.AktualniZnak(), ' ');

  reader.NovyString("x='unterminated");
  // Without a closing apostrophe the text runs to the end of the line, and the flag does not
  // reveal it.
  EXPECT_EQ(reader.DejStringMeziApostrofy(), "unterminated");
  EXPECT_TRUE(reader.KonecRadku());
  EXPECT_FALSE(reader.DosloKChybe());

  reader.NovyString("''''");  // a quoted single apostrophe
  EXPECT_EQ(reader.DejStringMeziApostrofy(), "'");
  EXPECT_TRUE(reader.KonecRadku());
}

TEST(LineReader, Parameters) {
  struct Case {
    const char* line;
    const char* text;
    bool quoted;
    int32_t position;
  };
  // A quoted parameter ends behind its closing apostrophe (5 in the first row, so the position is
  // 6); an unquoted one ends on the blank or past the line. A leading blank therefore gives an
  // empty text, no movement and no error.
  const Case cases[] = {
      {"'a b' c", "a b", true, 6}, {"ab cd", "ab", false, 3}, {"'it''s'", "it's", true, 8},
      {"last", "last", false, 5},  {" x", "", false, 1},  // leading spaces are not skipped
  };
  for (const Case& c : cases) {
    TCtiRadekClass reader(c.line);
    // Starting from the opposite value proves that the call sets the argument in each row.
    bool quoted = !c.quoted;
    EXPECT_EQ(reader.DejParametrStr(quoted), c.text) << c.line;
    EXPECT_EQ(quoted, c.quoted) << c.line;
    EXPECT_EQ(reader.Position(), c.position) << c.line;
    EXPECT_FALSE(reader.DosloKChybe()) << c.line;
  }
  TCtiRadekClass reader("a");
  // Position 2 is past the only character. Here, unlike at a leading blank, the empty result comes
  // with the flag, and the argument is still set to false.
  reader.JdiNa(2);
  bool quoted = true;
  EXPECT_EQ(reader.DejParametrStr(quoted), "");
  EXPECT_FALSE(quoted);
  EXPECT_TRUE(reader.DosloKChybe());
}

TEST(LineReader, WholeNumbers) {
  struct Case {
    const char* line;
    int32_t value;
    bool error;
    char next;  // the character after the run
  };
  // The read skips to the first sign or digit, then takes signs followed by digits. A later sign
  // ends the run, so "5-3" gives 5, but "+-5" is one bad run. A bad or too large number is still
  // consumed: "2147483648," fails and leaves the reader on the comma. The lowest value is written
  // as a difference because 2147483648 does not fit a 32-bit int.
  const Case cases[] = {
      {"x= -12;", -12, false, ';'},
      {"abc", 0, true, '\0'},
      {"", 0, true, '\0'},
      {"  +7 ", 7, false, ' '},
      {"5-3", 5, false, '-'},
      {"--5", 0, true, '\0'},
      {"+-5;", 0, true, ';'},
      {"- 5", 0, true, ' '},
      {"007x", 7, false, 'x'},
      {"2147483647", 2147483647, false, '\0'},
      {"-2147483648", -2147483647 - 1, false, '\0'},
      {"2147483648,", 0, true, ','},
      {"-99999999999999999999999", 0, true, '\0'},
      {"1.5", 1, false, '.'},
  };
  for (const Case& c : cases) {
    TCtiRadekClass reader(c.line);
    EXPECT_EQ(reader.DejInteger(), c.value) << c.line;
    EXPECT_EQ(reader.DosloKChybe(), c.error) << c.line;
    EXPECT_EQ(reader.AktualniZnak(), c.next) << c.line;
  }
  TCtiRadekClass reader("10 20;-30");
  EXPECT_EQ(reader.DejLongInt(), 10);
  EXPECT_EQ(reader.DejLongInt(), 20);
  EXPECT_EQ(reader.DejLongInt(), -30);
  EXPECT_FALSE(reader.DosloKChybe());
}

TEST(LineReader, DecimalNumbers) {
  struct Case {
    const char* line;
    long double value;
    bool error;
    char next;
  };
  // Signs and points belong to the run wherever they stand, so "5-3" is one invalid number here
  // although DejInteger reads 5 from it. A comma is no decimal separator and ends the run.
  const Case cases[] = {
      {"1,5", 1, false, ','},    {"x = -12.25;", -12.25L, false, ';'},
      {".5", 0.5L, false, '\0'}, {"-.5", -0.5L, false, '\0'},
      {"5.", 5, false, '\0'},    {"+3", 3, false, '\0'},
      {"1.2.3", 0, true, '\0'},  {"+", 0, true, '\0'},
      {"5-3 ", 0, true, ' '},    {"1e5", 1, false, 'e'},  // no exponent
      {"abc", 0, true, '\0'},
  };
  for (const Case& c : cases) {
    TCtiRadekClass extended(c.line);
    EXPECT_EQ(extended.DejExtended(), c.value) << c.line;
    EXPECT_EQ(extended.DosloKChybe(), c.error) << c.line;
    EXPECT_EQ(extended.AktualniZnak(), c.next) << c.line;
    TCtiRadekClass real(c.line);
    // The rows use values such as 12.25 that need few binary digits, so rounding to the shorter
    // format changes nothing and exact comparison is valid.
    EXPECT_EQ(real.DejReal(), static_cast<double>(c.value)) << c.line;  // 6-byte exact
    EXPECT_EQ(real.DosloKChybe(), c.error) << c.line;
  }
  TCtiRadekClass reader("1,5");
  EXPECT_EQ(reader.DejReal(), 1.0);
  EXPECT_EQ(reader.DejReal(), 5.0);
  EXPECT_FALSE(reader.DosloKChybe());
}

TEST(LineReader, RealIsRoundedToTheSixByteReal) {
  // Expected values worked out with exact fractions: 40 significant bits, ties to even.
  const double ulp1 = std::ldexp(1.0, -39);  // spacing in [1, 2)
  // This is 2^127 - 2^87, the largest value below 2^127 with 40 significant bits.
  const double largest = std::ldexp(2.0 - ulp1, 126);
  const std::string zeros38(38, '0');
  struct Case {
    std::string line;
    double value;
    bool error;
  };
  // The two ends of the range behave differently: a value that rounds up to 2^127 gives 0 with the
  // flag, while one too small gives 0 without it. The midpoint between the largest value and 2^127
  // ends in ...464, and the row that overflows lies one above it.
  const Case cases[] = {
      {"0.1", 0.10000000000002274, false},
      {"-0.1", -0.10000000000002274, false},
      {"1.2345678901234567", 1.2345678901237989, false},
      {"1.0000000000009094947017729282379150390625", 1.0, false},  // 1 + ulp/2: tie, to even
      {"1.0000000000027284841053187847137451171875", 1.0 + 2 * ulp1, false},  // 1 + 3 ulp/2
      {"1.000000000000909495", 1.0 + ulp1, false},  // above the tie even in extended
      {"170141183460314489226776631181521715200", largest, false},
      {"170141183460391860479231967448702910465", 0.0, true},  // rounds to 2^127
      {"1" + std::string(40, '0'), 0.0, true},
      {"0." + zeros38 +
           "293873587705571876992184134305561419454666389193021880377187926569604"
           "314863681793212890625",
       std::ldexp(1.0, -128), false},  // the smallest 6-byte real
      {"0." + zeros38 +
           "146936793852785938496092067152780709727333194596510940188593963284802"
           "1574318408966064453125",
       0.0, false},  // half of it: no denormals
  };
  for (const Case& c : cases) {
    TCtiRadekClass reader(c.line);
    EXPECT_EQ(reader.DejReal(), c.value) << c.line;
    EXPECT_EQ(reader.DosloKChybe(), c.error) << c.line;
    EXPECT_TRUE(reader.KonecRadku()) << c.line;
  }
}

TEST(LineReader, ExtendedKeepsFullPrecision) {
  TCtiRadekClass reader("0.1 0.1");
  EXPECT_EQ(reader.DejExtended(), 0.1L);
  // The same digits read through DejReal keep 40 bits, about 0.10000000000002274, which differs
  // from the double 0.1.
  EXPECT_NE(reader.DejReal(), 0.1);
  reader.NovyString("1" + std::string(40, '0'));
  EXPECT_EQ(reader.DejExtended(), 1e40L);
  EXPECT_FALSE(reader.DosloKChybe());
  reader.NovyString("1" + std::string(5000, '0'));  // beyond extended as well
  EXPECT_EQ(reader.DejExtended(), 0.0L);
  EXPECT_TRUE(reader.DosloKChybe());
}

TEST(LineReader, FourCharacterCode) {
  struct Case {
    const char* line;
    double value;
    bool error;
    int32_t position;
  };
  const Case cases[] = {
      {"????", 0.0, false, 5},   {"~~~~", 1677721.5, false, 5},
      {"???@x", 0.1, false, 5},  {"?@??", 409.6, false, 5},  // 64 * 64 / 10
      {"?~ ~", 0.0, true, 1},    {"???", 0.0, true, 1},
      {"??\x3E?", 0.0, true, 1},  // > is just below the range
      {"??\x7F?", 0.0, true, 1},
  };
  for (const Case& c : cases) {
    TCtiRadekClass reader(c.line);
    EXPECT_DOUBLE_EQ(reader.DejDekodovanyReal(), c.value) << c.line;
    EXPECT_EQ(reader.DosloKChybe(), c.error) << c.line;
    EXPECT_EQ(reader.Position(), c.position) << c.line;
  }
  TCtiRadekClass reader("x@???~~~~");
  reader.StepVp();
  // '@' is the digit 1 in the highest place, so this is 64^3 / 10. The read moves by exactly four
  // characters, which lets the next code follow without a separator.
  EXPECT_DOUBLE_EQ(reader.DejDekodovanyReal(), 26214.4);
  EXPECT_DOUBLE_EQ(reader.DejDekodovanyReal(), 1677721.5);
  EXPECT_TRUE(reader.KonecRadku());
}

TEST(LineReader, YesNoLetters) {
  struct Case {
    const char* line;
    bool value;
    bool error;
  };
  // Characters that mean neither yes nor no are skipped, as in "xx T". The flag is set when the
  // line runs out, so a false result needs the flag to tell "0" from " xyz".
  const Case cases[] = {
      {" ano", true, false}, {" xyz", false, true}, {"1", true, false},   {"0", false, false},
      {"true", true, false}, {"f", false, false},   {"ne", false, false}, {"Ano", true, false},
      {"", false, true},     {"xx T", true, false},
  };
  for (const Case& c : cases) {
    TCtiRadekClass reader(c.line);
    EXPECT_EQ(reader.DejBoolean(), c.value) << c.line;
    EXPECT_EQ(reader.DosloKChybe(), c.error) << c.line;
  }
  TCtiRadekClass reader("A N");
  EXPECT_TRUE(reader.DejBoolean());
  EXPECT_FALSE(reader.DejBoolean());
  EXPECT_FALSE(reader.DosloKChybe());
}

}  // namespace
}  // namespace ulmar
