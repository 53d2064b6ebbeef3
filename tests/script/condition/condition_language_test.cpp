// The condition language end to end: texts compiled and evaluated on a fixture element.
#include <gtest/gtest.h>

#include "condition/condition_test_support.h"
#include "model/core/element.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/numbers/float_text.h"
#include "script/condition/condition_compiler.h"
#include "script/condition/syntax_except.h"
#include "script_test_support.h"

namespace ulmar::test {
namespace {

// Evaluates texts on `item`, whose published properties have known values. Its Ref leads to
// `other` and its child Kid is found by name, so paths such as REF.I (42) and KID.I (3) can be
// told apart from I (7). `vars` supplies the variables N and V.
class ConditionLanguage : public ScriptTest {
protected:
  void SetUp() override {
    ScriptTest::SetUp();
    item = New<TCondItem>();
    item->Name = "Item";
    item->I = 7;
    item->B = 200;
    item->C = 'q';
    item->F = true;
    item->X = 2.5;
    item->S = "Pes";
    item->Bits = 5;
    item->Big = 10;
    other = New<TCondItem>();
    other->Name = "Other";
    other->I = 42;
    item->Ref = other;
    auto* kid = New<TCondSubItem>();
    kid->Name = "Kid";
    kid->I = 3;
    item->AddElement(kid);
    vars = New<TEntity>();
    vars->AddElement(TIntegerElement::Create("N", 5));
    // V holds a handle to `other` and not a plain value, which lets V.I follow it to 42.
    vars->AddElement(TPointerElement::Create("V", HandleOf(other)));
  }
  // Kid is not freed on its own, because AddElement has put it under `item`.
  void TearDown() override {
    item->Free();
    other->Free();
    vars->Free();
    ScriptTest::TearDown();
  }

  TCondItem* item = nullptr;
  TCondItem* other = nullptr;
  TEntity* vars = nullptr;
};

// In an outcome the letter before the colon gives the type of the value, and "none" means there is
// no value. X names the exception raised. E carries the message and a position counted from 1,
// which may lie just past the end: "x AND" has five characters and fails at 6.
struct Case {
  const char* text;
  const char* outcome;
};

// The edge cases of the language as one table: a text evaluated on the item with the
// variables gives a typed value, no value, a float fault, or a syntax error at a position.
TEST_F(ConditionLanguage, EdgeCasesOnTheFixture) {
  const Case cases[] = {
      // literals
      {"12", "I:12"},
      {"12.0", "I:12"},
      {"12.5", "F:12.5"},
      {"4294967297", "F:4294967297"},
      {"3000000000", "F:3e+09"},
      {"-3000000000", "F:-3e+09"},
      {"-2147483649", "F:-2147483649"},
      {"4300000000.0", "F:4.3e+09"},
      {"9007199254740992", "F:9007199254740992"},
      {"9007199254740993", "E:Chybna hodnota@1"},
      {"99999999999999999999", "E:Chybna hodnota@1"},
      {"1E12", "F:1e+12"},
      {"1e3", "I:1000"},
      {"2.5E-3", "F:0.0025"},
      {"1.5e+2", "I:150"},
      {"1E400", "E:Chybna hodnota@1"},
      {"- 1E400", "E:Chybna hodnota@3"},
      {"1E", "E:Chyba v sytaxi@2"},
      {"1E+", "E:Ocekavam vyraz@4"},
      {"2E-1 - 1E-1", "F:0.1"},
      {"3-1E+1", "I:-7"},
      {"X1E-3", "none"},
      {"- 5", "I:-5"},
      {"-2147483648", "I:-2147483648"},
      {"'Pes'", "S:Pes"},
      {"NIL", "P:nil"},
      // arithmetic
      {"2 + 3", "I:5"},
      {"2 + 3.5", "F:5.5"},
      {"'ab' + 'cd'", "S:abcd"},
      {"'a' + 1", "none"},
      {"2147483647 + 1", "I:-2147483648"},
      {"65536 * 65536", "F:4294967296"},
      {"46340 * 46340", "I:2147395600"},
      {"7 / 2", "F:3.5"},
      {"7 DIV 2", "I:3"},
      {"-7 MOD 2", "I:-1"},
      {"7 MOD 0", "none"},
      {"7 DIV 0", "none"},
      {"a - b - c", "none"},
      {"10 - 4 - 3", "I:3"},
      {"2 + 3 * 4", "I:14"},
      {"(2 + 3) * 4", "I:20"},
      {"(-2147483648) DIV (-1)", "I:-2147483648"},
      {"(-2147483648) MOD (-1)", "I:0"},
      {"-I * 2", "I:-14"},
      {"+I", "I:7"},
      {"-X", "F:-2.5"},
      {"-'a' + 1", "E:Vyraz nema smysl@2"},
      // float faults raise
      {"7 / 0", "X:EZeroDivide"},
      {"0 / 0", "X:EInvalidOp"},
      {"EXP(1000)", "X:EOverflow"},
      {"SQR(EXP(700))", "X:EOverflow"},
      {"SQR(1.0E200)", "X:EOverflow"},
      // comparisons
      {"1 = 1.00000000000001", "B:true"},
      {"1 <> 1.00000000000001", "B:true"},
      {"1 = 1.0000000001", "B:false"},
      {"'abc' < 'abd'", "B:true"},
      {"'B' < 'a'", "B:true"},
      {"'ABC' = 'abc'", "B:false"},
      {"'ab' < 'abc'", "B:true"},
      {"1 < 2 < 3", "none"},
      {"F = F", "B:true"},
      {"F < F", "none"},
      {"NIL = NIL", "B:true"},
      {"REF = REF", "B:true"},
      {"REF <> NIL", "B:true"},
      {"1 = '1'", "none"},
      {"B > 199.5", "B:true"},
      // logic
      {"1 = 1 AND 2 = 2", "B:true"},
      {"1 = 1 AND 2", "none"},
      {"1 AND 1 = 1", "none"},
      {"0 = 1 AND I", "B:false"},
      {"1 = 1 OR I", "B:true"},
      {"NOT (1 = 2)", "B:true"},
      {"NOT 1", "none"},
      {"NOT (PLOCHA > 0)", "none"},
      {"NOT F = F", "B:false"},
      // functions and conversions
      {"ROUND(2.5)", "I:2"},
      {"ROUND(3.5)", "I:4"},
      {"ROUND(-2.5)", "I:-2"},
      {"TRUNC(-2.7)", "I:-2"},
      {"ROUND(B)", "Y:200"},
      {"ABS(-5)", "I:5"},
      {"ABS(-X)", "F:2.5"},
      {"ABS(-2147483648)", "I:-2147483648"},
      {"LN(0)", "none"},
      {"SQRT(-1)", "none"},
      {"SQRT(9)", "F:3"},
      {"SQR(3)", "F:9"},
      {"FRAC(-2.5)", "F:-0.5"},
      {"COS(0)", "F:1"},
      {"ODD(3)", "B:true"},
      {"ODD(2.0)", "B:false"},
      {"ODD(2.5)", "none"},
      {"TOSTRING(NIL)", "S:"},
      {"TOSTRING(12)", "S:12"},
      {"TOSTRING(PLOCHA)", "S:"},
      {"TOINTEGER('12')", "I:12"},
      {"TOINTEGER('x')", "I:0"},
      {"TOINTEGER(2.9)", "I:2"},
      {"TOBOOLEAN(0)", "B:false"},
      {"TOBOOLEAN('a')", "none"},
      {"TOFLOAT(3)", "F:3"},
      {"'ab' + TOCHAR(TOBYTE(65))", "S:abA"},
      {"TOCHAR(65)", "none"},
      // text tests
      {"'ABC' CONTAINSTEXT 'b'", "B:true"},
      {"S STARTSTEXT 'p'", "B:true"},
      {"S ENDSTEXT 'ES'", "B:true"},
      {"S ENDSTEXT 'xPes'", "B:false"},
      {"'Šíp' CONTAINSTEXT 'ŠÍ'", "B:true"},
      {"C CONTAINSTEXT 'q'", "B:true"},
      {"TOCHAR(B) CONTAINSTEXT 'q'", "none"},
      // published properties by declared type, text properties, paths
      {"I", "I:7"},
      {"i", "I:7"},
      {"B", "Y:200"},
      {"C", "S:q"},
      {"F", "B:true"},
      {"E", "none"},
      {"X", "F:2.5"},
      {"S", "S:Pes"},
      {"REF", "P:Other"},
      {"BITS", "none"},
      {"BIG", "none"},
      {"NAME", "S:Item"},
      {"PLOCHA", "none"},
      {"PLOCHA > 0", "none"},
      {"TRUE", "none"},
      {"FINDTOLEVEL", "none"},
      {"REF.I", "I:42"},
      {"REF.NAME", "S:Other"},
      {"KID.I", "I:3"},
      {"kid.ref.i", "none"},
      {"NOBODY.I", "none"},
      {"I.I", "none"},
      {"WORLD", "none"},
      // variables
      {"N", "I:5"},
      {"n + 1", "I:6"},
      {"V", "P:Other"},
      {"V.I", "I:42"},
      {"V.NAME", "S:Other"},
      // class tests
      {"CLASS(TCondItem)", "B:true"},
      {"CLASS(tconditem)", "B:true"},
      {"CLASS(TElement)", "B:false"},
      {"ANCESTOR(telement)", "B:true"},
      {"ANCESTOR(TOwnerEntity)", "B:true"},
      {"ANCESTOR(TCondSubItem)", "B:false"},
      {"CLASS( TCondItem)", "B:false"},
      {"REF IS 'TCondItem'", "B:true"},
      {"REF IS TCondItem", "none"},
      {"REF IS 'telement'", "B:true"},
      {"REF IS 'TCondSubItem'", "B:false"},
      {"I IS 'TElement'", "none"},
      {"NIL IS 'TElement'", "none"},
      {"EXISTSPROP(i)", "B:true"},
      {"EXISTSPROP(Plocha)", "B:false"},
      {"EXISTSPROP()", "B:false"},
      {"I > 2 AND CLASS(TCondItem)", "B:true"},
      // syntax errors
      {"x AND", "E:Ocekavam vyraz@6"},
      {"AND x", "E:Ocekavam vyraz@1"},
      {"a AND ", "E:Ocekavam vyraz@6"},
      {"", "no tree"},
      {"   ", "E:Ocekavam vyraz@1"},
      {"'abc' x", "E:Chyba v syntaxi@6"},
      {"12 x", "E:Chyba v sytaxi@3"},
      {"1.2.3", "E:Chybna hodnota@1"},
      {"ROUND (x)", "E:Ocekavam: (@6"},
      {"ROUND(x", "E:Ocekavam: )@8"},
      {"ROUND", "E:Ocekavam: (@6"},
      {"(a", "E:Ocekavam: )@3"},
      {"(a) b", "E:Chyba v syntaxi@4"},
      {"NIL x", "E:Chyba v syntaxi@4"},
      {"- 'a'", "E:Vyraz nema smysl@3"},
      {"-", "E:Ocekavam vyraz@2"},
      {"+ ", "E:Ocekavam vyraz@3"},
      {"NOT", "E:Ocekavam vyraz@4"},
      {"a # b", "E:Chyba v syntaxi@2"},
      {"# b", "E:Nesmyslny znak@1"},
      {"x = (1 +)", "E:Ocekavam vyraz@9"},
      {"CLASS('TElement')", "E:Chyba v syntaxi@8"},
      {"NOT -1", "E:Ocekavam vyraz@4"},
      {"a\tb", "E:Chyba v syntaxi@2"},
      {"\ta", "E:Nesmyslny znak@1"},
      {"ěa", "E:Nesmyslny znak@1"},
      {"1 + ROUND(2 * )", "E:Ocekavam vyraz@14"},
      {"I = (1 + (2 * 'a' x))", "E:Chyba v syntaxi@18"},
  };
  // The rows share one item and one set of variables, so evaluating a text must leave both
  // unchanged for the next row.
  for (const Case& c : cases) EXPECT_EQ(EvaluateText(c.text, item, vars), c.outcome) << c.text;
}

// A whole literal beyond 32 bits is read as a 64-bit integer into a float, exactly; one that
// a float cannot hold exactly, or that 64 bits cannot hold, is refused, not cut.
TEST_F(ConditionLanguage, WholeLiteralsBeyond32BitsAreExactFloatsOrRefused) {
  // The first two rows are the edge of 32 bits: 2147483648 is one too large for an integer, but
  // with the minus it just fits. A refused literal is reported at its first digit, so the sign
  // moves the position to 2 and "TOSTRING(" moves it to 10. A zero fraction does not help:
  // 9007199254740993.000 is refused like the whole number.
  const Case cases[] = {
      {"2147483648", "F:2147483648"},
      {"-2147483648", "I:-2147483648"},
      {"TOSTRING(4294967296)", "S:4.294967296E+009"},
      {"-9007199254740992", "F:-9007199254740992"},
      {"9007199254740993", "E:Chybna hodnota@1"},  // 2^53 + 1, which a double rounds to 2^53
      {"TOSTRING(9007199254740993)", "E:Chybna hodnota@10"},
      {"-9007199254740993", "E:Chybna hodnota@2"},
      {"18446744073709551617", "E:Chybna hodnota@1"},  // 2^64 + 1
      {"9007199254740993.000", "E:Chybna hodnota@1"},
      {"123456789012345678901234567890", "E:Chybna hodnota@1"},
  };
  for (const Case& c : cases) EXPECT_EQ(EvaluateText(c.text, item, vars), c.outcome) << c.text;
  // These 402 digits are beyond the range of a double as well, and must end in the same error and
  // not in an overflow.
  EXPECT_EQ(EvaluateText("1" + std::string(400, '0') + "1", item, vars), "E:Chybna hodnota@1");
}

TEST_F(ConditionLanguage, PrecedenceAndAssociativity) {
  // The dumped trees show the grouping. AND and OR share one level and group from the left, so a
  // OR b AND c is (a OR b) AND c. MOD binds weaker than + and *, so a + b MOD c is (a + b) MOD c.
  // NOT takes only the operand next to it: NOT a = b is (NOT a) = b. An underscore ends a name
  // before AND, so x_AND_y splits while BRAND stays whole, but IS_b is not read as IS. N is
  // replaced by its value while compiling.
  const Case cases[] = {
      {"a OR b AND c", "TAndOperator(TOrOperator(A,B),C)"},
      {"a - b + c", "TPlusOperator(TMinusOperator(A,B),C)"},
      {"a + b MOD c", "TModOperator(TPlusOperator(A,B),C)"},
      {"a MOD b * c", "TModOperator(A,TKratOperator(B,C))"},
      {"NOT a = b", "TRovnoOperator(TNotOperator(A),B)"},
      {"-a * b", "TKratOperator(TUnMinusOperator(A),B)"},
      {"a > b > c", "TVetsiOperator(TVetsiOperator(A,B),C)"},
      {"a<=b", "TMensiRovnoOperator(A,B)"},
      {"a<>b", "TRuzneOperator(A,B)"},
      {"a>=b", "TVetsiRovnoOperator(A,B)"},
      {"x_AND_y", "TAndOperator(X_,_Y)"},
      {"BRAND", "BRAND"},
      {"ANDY", "ANDY"},
      {"ORDER", "ORDER"},
      {"a Is b", "TIsOperator(A,B)"},
      {"IS2", "IS2"},
      {"a IS_b", "E:Chyba v syntaxi@2"},
      {"s containstext 'x'", "TSubstrOperator0(S,S:x)"},
      {"s StartsText 'x'", "TSubstrOperator1(S,S:x)"},
      {"s ENDSTEXT 'x'", "TSubstrOperator2(S,S:x)"},
      {"'a AND b'", "S:a AND b"},
      {"(a AND b) = c", "TRovnoOperator(TAndOperator(A,B),C)"},
      {"+x", "X"},
      {"-x", "TUnMinusOperator(X)"},
      {"CLASS(TElement)", "TClassIsOperator(S:TElement)"},
      {"NOT NOT a", "TNotOperator(TNotOperator(A))"},
      {"a * -b", "TKratOperator(A,TUnMinusOperator(B))"},
      {"n.x", "N.X"},
      {"N", "I:5"},
  };
  // No element is passed: only the tree is built, and names that are not variables stay as names
  // in it.
  for (const Case& c : cases) EXPECT_EQ(CompileAndDump(c.text, vars), c.outcome) << c.text;
}

// Numbers in text properties, and references held as text.
TEST_F(ConditionLanguage, TextPropertiesReadAsNumbersOrTexts) {
  // Text that reads as a number becomes one, with either a comma or a point before the decimals.
  // 12.0 gives an integer as a literal would, other text stays text, and an empty property has no
  // value.
  const Case cases[] = {
      {"12", "I:12"},   {"12.0", "I:12"}, {"12,5", "F:12.5"}, {"12.5", "F:12.5"},
      {"abc", "S:abc"}, {"", "none"},     {"-3", "I:-3"},
  };
  for (const Case& c : cases) {
    // The same property is overwritten for each row, so the type of PLOCHA follows its current
    // text and not its declaration.
    item->Plocha = c.text;
    EXPECT_EQ(EvaluateText("PLOCHA", item), c.outcome) << c.text;
  }
  // The handle of `other` is stored as decimal digits. Taken alone this text is a number, but as
  // the start of a path it leads to the element, so PLOCHA.I reads 42.
  item->Plocha = IntToStr(HandleOf(other));
  EXPECT_EQ(EvaluateText("PLOCHA.I", item), "I:42");
  item->Plocha = "2000000000";  // names no live element
  EXPECT_EQ(EvaluateText("PLOCHA.I", item), "none");
}

TEST_F(ConditionLanguage, WorldStartsAPathOnlyAsTheFirstSegment) {
  // WORLD needs a living world. The table of edge cases runs without one and gets no value for it.
  CreateWorld();
  Application().SetTitle("Ulmar");
  EXPECT_EQ(EvaluateText("WORLD.APPLICTITLE", item), "S:Ulmar");
  EXPECT_EQ(EvaluateText("world.name", item), "S:TWorld");
  // After REF the word is looked up as an ordinary name on `other`, which has no such member, so
  // the path gives no value.
  EXPECT_EQ(EvaluateText("REF.WORLD.APPLICTITLE", item), "none");
  // Even a path that starts at the world raises when there is no element in slot 0.
  EXPECT_EQ(EvaluateText("WORLD.APPLICTITLE", nullptr), "X:EListError");
  // The world is freed here because TearDown of this fixture releases only its own elements.
  FreeWorld();
}

// Without an element in slot 0 the operands that decide nothing are never read.
TEST_F(ConditionLanguage, ShortCircuitAndMissingElement) {
  const Case cases[] = {
      {"0 = 1 AND I > 0", "B:false"}, {"1 = 1 OR I > 0", "B:true"},
      {"(1 < 2 < 3) = I", "none"},    {"'a' CONTAINSTEXT I", "X:EListError"},
      {"1 CONTAINSTEXT I", "none"},   {"NIL IS I", "none"},
      {"I > 0", "X:EListError"},      {"1 = 1 AND I > 0", "X:EListError"},
  };
  for (const Case& c : cases) EXPECT_EQ(EvaluateText(c.text, nullptr), c.outcome) << c.text;
}

}  // namespace
}  // namespace ulmar::test

namespace ulmar::test {
namespace {

// Long chains: each left operand is read from the scan of the text it begins.
TEST_F(ConditionLanguage, LongChainsKeepPrecedenceAndOrder) {
  // The text and its expected total grow side by side. Every third term is subtracted and every
  // fifth is a group: i = 5 adds (5-1)*2 = 8 and i = 15 subtracts (15-1)*2 = 28. The total after
  // 300 terms is 29660.
  std::string sum = "0";
  int64_t total = 0;
  for (int i = 1; i <= 300; ++i) {
    const bool minus = i % 3 == 0;
    const bool group = i % 5 == 0;
    sum += minus ? " - " : " + ";
    sum += group ? "(" + std::to_string(i) + "-1)*2" : std::to_string(i) + "*2";
    total += (minus ? -1 : 1) * (group ? i - 1 : i) * 2;
  }
  std::string logic = "1=1";
  bool truth = true;
  for (int i = 0; i < 200; ++i) {
    const bool both = i % 4 != 1;
    const bool holds = i % 7 != 3;
    logic += both ? " AND " : " OR ";
    logic += holds ? "2<3" : "2>=3";
    // The expected value is folded strictly from the left, because AND and OR have equal rank. The
    // last link, i = 199, is AND 2>=3, so the whole chain is false. If AND bound tighter, links 5
    // to 8 would be a true group of their own and the result would be true.
    truth = both ? truth && holds : truth || holds;
  }
  // In the second text MOD applies to the whole sum, since + and - bind tighter: 29660 MOD 1000 =
  // 660. The quoted '1+1' in front must be compared as text and not be split at its plus sign.
  const struct {
    std::string text;
    std::string value;
  } cases[] = {
      {sum, "I:" + std::to_string(total)},
      {"'1+1' = '1+1' AND " + sum + " MOD 1000 = " + std::to_string(total % 1000), "B:true"},
      {logic, truth ? "B:true" : "B:false"},
  };
  // The texts hold only literals, so they can be evaluated without an element.
  for (const auto& c : cases) EXPECT_EQ(EvaluateText(c.text, nullptr), c.value) << c.text;
}

}  // namespace
}  // namespace ulmar::test
