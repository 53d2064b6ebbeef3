/*
 * Checks the text, number, geometry, code-page and path tools through the text of their Result
 * property. Most tests are tables: a row names a tool, its positional parameters and the expected
 * text, and a shared loop makes a new tool for the row, runs it and compares. Separate tests give
 * a tool an element as Input, because the element's value then takes the place of the parameter
 * and some tools write their result back into it. The decimal separator is pinned for the whole
 * fixture, since the expected numbers are compared as text.
 */
#include "model/text/string_settings.h"
#include "model/values/type_elements.h"
#include "platform/numbers/number_format.h"
#include "tools/tool_test_support.h"

namespace ulmar::test {
namespace {

class TextToolTest : public ToolTest {
public:
  // The Result of the tool run with the positional parameters and no Input.
  std::string Result(const std::string& tool_name, const std::vector<std::string>& positions) {
    // A new tool is made for each call, so no Result is carried over from an earlier row. That is
    // why the rows that leave Result unchanged expect an empty text.
    ElementPtr<TTool> tool = Make(tool_name, positions);
    if (!tool) return "<no tool>";
    tool->DoIt();
    return tool->GetPropertyStringByName("Result");
  }

protected:
  // Pins the point for the expected output. Parameters may still use a comma, as the row that
  // rounds "2,5" shows.
  DecimalSeparatorPin dot{'.'};
};

// One table row: the tool's class name, its positional parameters in order and the exact text
// expected in Result.
struct ResultCase {
  const char* tool;
  std::vector<std::string> positions;
  std::string result;
};

void ExpectResults(TextToolTest& test, const std::vector<ResultCase>& cases) {
  for (const ResultCase& c : cases) {
    std::string trace = c.tool;
    for (const std::string& p : c.positions) trace += " [" + p + "]";
    // A failure is reported in the shared loop, so the trace is what tells the rows apart, for
    // example "TStringCopy [abcdef] [2] [3]".
    SCOPED_TRACE(trace);
    EXPECT_EQ(test.Result(c.tool, c.positions), c.result);
  }
}

TEST_F(TextToolTest, TextTools) {
  // TStringCopy counts from 1: start 2 and length 3 of "abcdef" give "bcd", and a length past the
  // end is cut, so start 5 and length 30 give "ef". TStringReplace ignores case, accented letters
  // included, and does not search its own output again: in "aaa" the first "aa" becomes "a", the
  // last "a" is kept, and the result is "aa".
  ExpectResults(*this, {
                           {"TCat", {"a", "b", "c"}, "abc"},
                           {"TStringToInteger", {"abc12d34"}, "12"},
                           {"TStringToInteger", {"abc"}, "0"},
                           {"TStringToInteger", {"007x"}, "007"},
                           {"TStringToDelimiter", {" key = value ", "", "1"}, "value"},
                           {"TStringToDelimiter", {" key = value ", "", "0"}, "key"},
                           {"TStringToDelimiter", {"a;b=c", ";x", "1"}, "b=c"},
                           {"TStringToDelimiter", {"a=b", "", "2"}, ""},  // Result unchanged
                           {"TStringCopy", {"abcdef", "2", "3"}, "bcd"},
                           {"TStringCopy", {"abcdef", "5", "30"}, "ef"},
                           {"TStringCopy", {"abcdef", "7", "1"}, ""},
                           {"TStringCopy", {"abcdef", "0", "3"}, ""},  // Result unchanged
                           {"TUpperCase", {"žluťoučký kůň"}, "ŽLUŤOUČKÝ KŮŇ"},
                           {"TStringReplace", {"Aha aha", "a", "x"}, "xhx xhx"},
                           {"TStringReplace", {"Čaj a čaj", "ČAJ", "tea"}, "tea a tea"},
                           {"TStringReplace", {"aaa", "aa", "a"}, "aa"},
                           {"TStringReplace", {"text", "", "x"}, "text"},  // no endless loop
                           {"TStringReplace", {"", "a", "x"}, ""},
                       });
}

TEST_F(TextToolTest, CatAndStringToIntegerOnAStringElement) {
  ElementPtr<TStringElement> text(New<TStringElement>());
  text->Value = "x";
  ElementPtr<TTool> cat = Make("TCat");
  // Each assignment to NextString adds another part instead of replacing the one before, so "a"
  // and "b" are both joined.
  cat->SetPropertyStringByName("NextString", "a");
  cat->SetPropertyStringByName("NextString", "b");
  // With a string element as Input the parts are appended to the element's own text, and the
  // joined "xab" lands both in the element and in Result.
  cat->SetInput(text.get());
  cat->DoIt();
  EXPECT_EQ(text->Value, "xab");
  EXPECT_EQ(cat->GetPropertyStringByName("Result"), "xab");

  text->Value = "č. 42/7";
  // The parameter "99" is there to be ignored once an Input is set. From "č. 42/7" the tool takes
  // the first run of digits and stops at the slash, which gives "42".
  ElementPtr<TTool> number = Make("TStringToInteger", {"99"});
  number->SetInput(text.get());
  number->DoIt();
  EXPECT_EQ(number->GetPropertyStringByName("Result"), "42") << "the element's text counts";
}

TEST_F(TextToolTest, RoundingAndAngles) {
  // The second parameter of TRoundTo is a power of ten: -2 rounds to hundredths and 1 to tens,
  // with halves going away from zero, so 2.5 gives 3 and -2.5 gives -3. TAngle22PI shifts by whole
  // turns: -7 + 4pi = 5.566. T_Angle takes two points and returns values from -pi/2 to 3pi/2: the
  // step (1,-1) gives -pi/4 and (-1,-1) gives 5pi/4. A vertical step down gives 3pi/2, and two
  // equal points give pi/2.
  ExpectResults(*this, {
                           {"TRoundTo", {"2.345", "-2"}, "2.35"},
                           {"TRoundTo", {"-2.345", "-2"}, "-2.35"},
                           {"TRoundTo", {"1234", "1"}, "1230"},
                           {"TRoundTo", {"1235", "1"}, "1240"},
                           {"TRoundTo", {"2,5", "0"}, "3"},
                           {"TRoundTo", {"-2.5", "0"}, "-3"},
                           {"TRoundTo", {"0.1", "-5"}, "0.1"},
                           {"TRoundTo", {"1e300", "-400"}, "1E300"},  // nothing left to round
                           {"TAngle22PI", {"6.283185307179586"}, "6.28318530717959"},  // 2pi stays
                           {"TAngle22PI", {"-6.283185307179586"}, "0"},
                           {"TAngle22PI", {"-0.5"}, "5.78318530717959"},
                           {"TAngle22PI", {"7"}, "0.716814692820414"},
                           {"TAngle22PI", {"-7"}, "5.56637061435917"},
                           {"TAngle22PI", {"1"}, "1"},
                           {"TDistance", {"1", "1", "4", "5"}, "5"},
                           {"TDistance", {"-1", "0", "-1", "0"}, "0"},
                           {"T_Angle", {"0", "0", "1", "1"}, "0.785398163397448"},
                           {"T_Angle", {"0", "0", "-1", "1"}, "2.35619449019234"},
                           {"T_Angle", {"0", "0", "-1", "-1"}, "3.92699081698724"},
                           {"T_Angle", {"0", "0", "1", "-1"}, "-0.785398163397448"},  // not reduced
                           {"T_Angle", {"2", "2", "2", "1"}, "4.71238898038469"},
                           {"T_Angle", {"2", "2", "2", "3"}, "1.5707963267949"},
                           {"T_Angle", {"2", "2", "2", "2"}, "1.5707963267949"},
                           {"T_Angle", {"0", "0", "-1", "0"}, "3.14159265358979"},
                       });
}

TEST_F(TextToolTest, RoundToAndAngleOnAFloatElement) {
  ElementPtr<TFloatElement> value(New<TFloatElement>());
  value->Value = 2.345;
  ElementPtr<TTool> round = Make("TRoundTo");
  round->SetInput(value.get());
  round->SetPropertyNumber(0, "-1");  // with a float Input the first position is aDigit
  round->DoIt();
  // The digit -1 keeps one decimal, so 2.345 becomes 2.3, and the rounded value is stored in the
  // element as well as in Result.
  EXPECT_DOUBLE_EQ(value->Value, 2.3);
  EXPECT_EQ(round->GetPropertyStringByName("Result"), "2.3");

  value->Value = -0.5;
  // The parameter 3 must not be used, because the element's -0.5 is the angle to shift. One full
  // turn is added to it and the sum is written back.
  ElementPtr<TTool> angle = Make("TAngle22PI", {"3"});
  angle->SetInput(value.get());
  angle->DoIt();
  EXPECT_DOUBLE_EQ(value->Value, 6.283185307179586 - 0.5);
}

// "Žšťž čřůá" in each code page, from the code-page tables of the host's Python.
const std::string kWin = "\x8E\x9A\x9D\x9E \xE8\xF8\xF9\xE1";
const std::string k852 = "\xA6\xE7\x9C\xA7 \x9F\xFD\x85\xA0";
const std::string kIso = "\xAE\xB9\xBB\xBE \xE8\xF8\xF9\xE1";
const std::string kUtf = "\xC5\xBD\xC5\xA1\xC5\xA5\xC5\xBE \xC4\x8D\xC5\x99\xC5\xAF\xC3\xA1";
// The same sample with the diacritics dropped, which is what a conversion to "ansi" or "ibm" is
// expected to leave.
const std::string kAscii = "Zstz crua";

TEST_F(TextToolTest, CodePageMatrix) {
  struct Page {
    const char* name;
    const std::string* text;  // the sample as this page writes it
    bool source;              // converts to the other pages
  };
  const std::string kam = "kamenický text";  // never converted
  // The flag marks the pages that can be converted from. The last three serve as targets at most,
  // so text said to come from them is returned as it is.
  const Page pages[] = {{"win1250", &kWin, true}, {"852", &k852, true}, {"utf-8", &kUtf, true},
                        {"8859-2", &kIso, false}, {"kam", &kam, false}, {"ansi", &kAscii, false}};
  for (const Page& from : pages) {
    for (const Page& to : pages) {
      SCOPED_TRACE(std::string(from.name) + " -> " + to.name);
      // Comparing addresses recognises a page paired with itself. Three sources with four usable
      // targets each make 12 of the 36 pairs convert; in the others the bytes must come back
      // unchanged.
      const bool converts = from.source && to.name != std::string("kam") && &from != &to;
      EXPECT_EQ(Result("TConvertCodePage", {*from.text, from.name, to.name}),
                converts ? *to.text : *from.text);
    }
  }
}

TEST_F(TextToolTest, CodePageNames) {
  // A short prefix is enough to name a page, as "win", "utf" and "885" show, but the case has to
  // match and two letters are too few. If either name is not recognised, the text is returned byte
  // for byte instead of being emptied.
  ExpectResults(*this, {
                           {"TConvertCodePage", {kWin, "WIN1250", "utf8"}, kWin},  // exact prefixes
                           {"TConvertCodePage", {kWin, "win", "utf"}, kUtf},
                           {"TConvertCodePage", {kWin, "1250", "lat2"}, k852},
                           {"TConvertCodePage", {kWin, "win", "ibm"}, kAscii},
                           {"TConvertCodePage", {kWin, "wi", "utf"}, kWin},  // too short
                           {"TConvertCodePage", {kWin, "win", "win"}, kWin},
                           {"TConvertCodePage", {kWin, "win", "xyz"}, kWin},
                           {"TConvertCodePage", {kWin, "", "utf"}, kWin},
                           {"TConvertCodePage", {k852, "lat", "885"}, kIso},
                           {"TConvertCodePage", {kUtf, "utf", "885"}, kIso},
                       });
}

TEST_F(TextToolTest, Paths) {
  // The fixture's root directory ends with a backslash, so a file name can be appended to it
  // directly.
  const std::string root = RootDirectory;
  // An empty directory parameter stands for the root directory. The relative path is found without
  // regard to case, but the directory has to match as a whole name: "C:\Database" is not below
  // "c:\data", so that path stays absolute.
  ExpectResults(
      *this,
      {
          {"TGetAbsoluteFilePath", {"a.kel", "C:\\data"}, "C:\\data\\a.kel"},
          {"TGetAbsoluteFilePath", {"D:\\x.kel", "C:\\data"}, "D:\\x.kel"},
          {"TGetAbsoluteFilePath", {"a.kel", ""}, root + "a.kel"},
          {"TGetRelativeFilePath", {"C:\\Data\\Maps\\a.kel", "c:\\data"}, "Maps\\a.kel"},
          {"TGetRelativeFilePath", {"C:\\Data\\Maps\\a.kel", "c:\\data\\"}, "Maps\\a.kel"},
          {"TGetRelativeFilePath", {"C:\\Database\\a.kel", "c:\\data"}, "C:\\Database\\a.kel"},
          {"TGetRelativeFilePath", {"Maps\\a.kel", "c:\\data"}, "Maps\\a.kel"},
          {"TGetRelativeFilePath", {root + "b\\c.kel", ""}, "b\\c.kel"},
      });
}

}  // namespace
}  // namespace ulmar::test
