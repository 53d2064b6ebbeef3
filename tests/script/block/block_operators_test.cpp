// The expression operators over the value kinds: results, error numbers and classes, and
// the agreement of the static types with the evaluation.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>

#include "block_test_support.h"
#include "script_test_support.h"

namespace ulmar::test {
namespace {

// Builds small expression trees from one-letter operand codes and compares what they evaluate to
// with expected texts. Make looks an operator up in Operators, gives its maker fresh operands from
// Operand and returns a tree for the test to evaluate, type-check or own. The remaining tests
// build trees directly with the builder, for numbers that have no letter and for checks on types
// and element counts.
class BlockOperators : public ScriptTest {
protected:
  // Operands by letter: i 7, j -3, k 2, z 0, m the smallest integer, u -1, f 2.5, g 0.1,
  // h 0.2, t 0.3, s "ab", c 'c', b TRUE, o FALSE, p a reference to an element, n no value.
  TKelOperator* Operand(char kind) {
    // Each call builds a new operand, so a letter used twice gives two separate nodes. Both p
    // operands of "pp" still refer to the one shared element, which is why they compare equal.
    switch (kind) {
      case 'i': return b.Integer(7);
      case 'j': return b.Integer(-3);
      case 'k': return b.Integer(2);
      case 'z': return b.Integer(0);
      case 'm': return b.Integer(INT_MIN);
      case 'u': return b.Integer(-1);
      case 'f': return b.Float(2.5);
      case 'g': return b.Float(0.1);
      case 'h': return b.Float(0.2);
      case 't': return b.Float(0.3);
      case 's': return b.String("ab");
      case 'c': return b.Char('c');
      case 'b': return b.Boolean(true);
      case 'o': return b.Boolean(false);
      case 'p': return b.Constant(TPointerElement::Create(HandleOf(element.get())));
      default: return New<TKelOperator>();  // yields nothing
    }
  }

  using Maker = std::function<TKelOperator*(TKelOperator*, TKelOperator*)>;
  template <class Op>
  Maker Two() {
    return [this](TKelOperator* a, TKelOperator* c) { return b.Binary<Op>(a, c); };
  }
  template <class Op>
  Maker One() {
    // Callers may pass two operands whatever the operator, as the static type test does; a unary
    // operator has no place for the second, so it is freed here or it would leak.
    return [this](TKelOperator* a, TKelOperator* c) {
      if (c) c->Free();
      return b.Unary<Op>(a);
    };
  }

  std::map<std::string, Maker> Operators() {
    return {
        {"+", Two<TKelPlus>()},     {"-", Two<TKelMinus>()},       {"*", Two<TKelKrat>()},
        {"/", Two<TKelDeleno>()},   {"MOD", Two<TKelMod>()},       {"DIV", Two<TKelDiv>()},
        {"=", Two<TKelRovno>()},    {"<>", Two<TKelRuzne>()},      {"<", Two<TKelMensi>()},
        {">", Two<TKelVetsi>()},    {"<=", Two<TKelMensiRovno>()}, {">=", Two<TKelVetsiRovno>()},
        {"AND", Two<TKelAnd>()},    {"OR", Two<TKelOr>()},         {"NOT", One<TKelNot>()},
        {"NEG", One<TKelUnMinus>()}};
  }

  // One letter in operands leaves the second operand null, as the NOT and NEG rows need. An
  // operator name that is not in the map makes at() throw.
  TKelOperator* Make(const std::string& op, const std::string& operands) {
    return Operators().at(op)(Operand(operands[0]),
                              operands.size() > 1 ? Operand(operands[1]) : nullptr);
  }

  BlockBuilder b;
  // Kept as a member so that the handle inside every p operand names a live element throughout the
  // test.
  ElementPtr<TCondItem> element{New<TCondItem>()};
};

struct Case {
  const char* op;
  const char* operands;
  // The text Evaluate returns: a kind letter with the value ("I:4"), E with the error number
  // ("E3"), "ZeroDivide" or "none".
  const char* expected;
};

TEST_F(BlockOperators, ResultsAndErrorsOverTheValueKinds) {
  // Some rows look alike but differ on purpose. Dividing by z is ZeroDivide for / but E3 for MOD
  // and DIV. "mu" is INT_MIN with -1, whose quotient does not fit an int and is undefined in plain
  // C++; here DIV must give INT_MIN and MOD 0. TRUE OR 7 is TRUE because the first operand
  // decides, while TRUE AND 7 has to look at the 7 and gives E3.
  const Case cases[] = {
      {"+", "ij", "I:4"},        {"+", "if", "F:9.5"},
      {"+", "sc", "S:abc"},      {"+", "cc", "S:cc"},
      {"+", "is", "E3"},         {"+", "bb", "E3"},
      {"+", "pp", "E3"},         {"+", "ni", "E12"},
      {"+", "in", "E12"},        {"-", "if", "F:4.5"},
      {"-", "ss", "E3"},         {"-", "cc", "E3"},
      {"*", "ij", "I:-21"},      {"*", "fi", "F:17.5"},
      {"*", "si", "E3"},         {"*", "bp", "E3"},
      {"/", "ik", "F:3.5"},      {"/", "iz", "ZeroDivide"},
      {"/", "fz", "ZeroDivide"}, {"/", "si", "E3"},
      {"MOD", "ij", "I:1"},      {"MOD", "iz", "E3"},
      {"MOD", "fi", "E3"},       {"MOD", "mu", "I:0"},
      {"DIV", "ik", "I:3"},      {"DIV", "mu", "I:-2147483648"},
      {"DIV", "iz", "E3"},       {"DIV", "is", "E3"},
      {"=", "if", "B:false"},    {"=", "bb", "B:true"},
      {"<>", "bo", "B:true"},    {"<>", "bb", "B:false"},
      {"<", "bo", "E3"},         {">=", "bb", "E3"},
      {"<", "cc", "B:false"},    {"<=", "cc", "B:true"},
      {"<", "ss", "B:false"},    {"=", "pp", "B:true"},
      {"<>", "pp", "B:false"},   {"=", "is", "E3"},
      {"=", "cs", "E3"},         {"<", "sc", "E3"},
      {">", "ij", "B:true"},     {"=", "ni", "E12"},
      {"AND", "bo", "B:false"},  {"AND", "bi", "E3"},
      {"AND", "ib", "none"},     {"AND", "nb", "E12"},
      {"AND", "bn", "E12"},      {"OR", "ob", "B:true"},
      {"OR", "bi", "B:true"},    {"OR", "oi", "E3"},
      {"NOT", "b", "B:false"},   {"NOT", "i", "E3"},
      {"NOT", "n", "E12"},       {"NEG", "i", "I:-7"},
      {"NEG", "f", "F:-2.5"},    {"NEG", "m", "I:-2147483648"},
      {"NEG", "s", "E3"},        {"NEG", "c", "E3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Evaluate(Make(c.op, c.operands)), c.expected) << c.op << " " << c.operands;
}

TEST_F(BlockOperators, EdgeCasesOfNumbers) {
  EXPECT_EQ(Evaluate(b.Binary<TKelKrat>(b.Integer(2147483647), b.Integer(1))), "I:2147483647");
  // 65536 * 65536 is 4294967296, too large for an int, so the product becomes a float; the product
  // one line up just fits and stays an integer.
  EXPECT_EQ(Evaluate(b.Binary<TKelKrat>(b.Integer(65536), b.Integer(65536))), "F:4294967296");
  EXPECT_EQ(Evaluate(b.Binary<TKelMod>(b.Integer(7), b.Integer(-3))), "I:1");
  // The quotient -3.5 is cut towards zero, giving -3 and not -4.
  EXPECT_EQ(Evaluate(b.Binary<TKelDiv>(b.Integer(-7), b.Integer(2))), "I:-3");
  // Unlike a product, an integer sum that overflows stays an integer and wraps round to the
  // smallest one.
  EXPECT_EQ(Evaluate(b.Binary<TKelPlus>(b.Integer(INT_MAX), b.Integer(1))), "I:-2147483648");
  EXPECT_EQ(Evaluate(b.Binary<TKelRovno>(b.Integer(3), b.Float(3.0))), "B:true");
  // 0.1 + 0.2 = 0.3 within the tolerance, and <> is its negation.
  auto sum = [this] { return b.Binary<TKelPlus>(b.Float(0.1), b.Float(0.2)); };
  EXPECT_EQ(Evaluate(b.Binary<TKelRovno>(sum(), b.Float(0.3))), "B:true");
  EXPECT_EQ(Evaluate(b.Binary<TKelRuzne>(sum(), b.Float(0.3))), "B:false");
  // The guard against too wide a tolerance: 0.1 and 0.3 must still differ.
  EXPECT_EQ(Evaluate(b.Binary<TKelRuzne>(b.Float(0.1), b.Float(0.3))), "B:true");
}

TEST_F(BlockOperators, ShortCutSkipsTheSecondOperand) {
  // FALSE AND (1 / 0 > 0): the division never runs.
  auto division = [this] {
    // A lambda, because each expectation needs a division tree of its own.
    return b.Binary<TKelVetsi>(b.Binary<TKelDeleno>(b.Integer(1), b.Integer(0)), b.Integer(0));
  };
  EXPECT_EQ(Evaluate(b.Binary<TKelAnd>(b.Boolean(false), division())), "B:false");
  EXPECT_EQ(Evaluate(b.Binary<TKelOr>(b.Boolean(true), division())), "B:true");
  // Shows that the division does raise its error once it is reached, so the two results above come
  // from skipping it.
  EXPECT_EQ(Evaluate(b.Binary<TKelAnd>(b.Boolean(true), division())), "ZeroDivide");
}

TEST_F(BlockOperators, StaticTypesAgreeWithTheEvaluation) {
  // The loops also reach the closing '\0' of this array, for which Operand gives the operand
  // without a value. z is left out: 7 DIV 0 gives E3 because of the value, which operand types
  // alone cannot tell from 7 DIV 7.
  const char kinds[] = "ifscbp";
  for (const auto& [name, make] : Operators()) {
    for (char x : kinds) {
      for (char y : kinds) {
        ElementPtr<TKelOperator> op(make(Operand(x), Operand(y)));
        // Has to come before the evaluation, since release() below leaves op null.
        const bool possible = op->TypeCheck();
        std::string outcome = Evaluate(op.release());
        // A type set that allows a result never meets a mismatch, and every mismatch was
        // foreseen by an empty set.
        if (possible) {
          EXPECT_NE(outcome, "E3") << name << " " << x << y;
        }
        if (outcome == "E3") {
          EXPECT_FALSE(possible) << name << " " << x << y;
        }
      }
    }
  }
}

TEST_F(BlockOperators, TypeSetsOfTheRules) {
  // Takes ownership of the tree. The mask is read before ClearTypeInfo, which must leave no type
  // list behind.
  auto types = [](TKelOperator* op) {
    ElementPtr<TKelOperator> owned(op);
    op->GetTypeInfo();
    const unsigned mask = op->TypeMask();
    op->ClearTypeInfo();
    EXPECT_EQ(op->GetTypeList(), nullptr);
    return mask;
  };
  // An empty mask means that no result type is possible, the static counterpart of E3.
  EXPECT_EQ(types(Make("+", "is")), 0u);
  EXPECT_EQ(types(Make("+", "ss")), TypeBit(_String));
  // Two types, because a product of integers turns into a float when it does not fit an int.
  EXPECT_EQ(types(Make("*", "ii")), TypeBit(_Integer) | TypeBit(_Float));
  EXPECT_EQ(types(Make("/", "ii")), TypeBit(_Float));
  EXPECT_EQ(types(Make("=", "bb")), TypeBit(_Boolean));
  EXPECT_EQ(types(Make("<>", "bb")), TypeBit(_Boolean));
  EXPECT_EQ(types(Make("<", "bb")), 0u);
  EXPECT_EQ(types(Make("AND", "bi")), 0u);
  EXPECT_EQ(types(b.Integer(1)), TypeBit(_Integer));
  EXPECT_EQ(types(Make("-", "sc")), 0u);
}

TEST_F(BlockOperators, AssignmentCompatibility) {
  // The first argument is the type assigned to, the second the type of the value: an integer may
  // go into a float, but not the other way round.
  EXPECT_TRUE(AssignmentCompatible(_Float, _Integer));
  EXPECT_TRUE(AssignmentCompatible(_Float, _Byte));
  EXPECT_TRUE(AssignmentCompatible(_String, _Char));
  EXPECT_TRUE(AssignmentCompatible(_Integer, _Byte));
  EXPECT_TRUE(AssignmentCompatible(_Other, _Pointer));
  EXPECT_TRUE(AssignmentCompatible(_Pointer, _Pointer));
  EXPECT_FALSE(AssignmentCompatible(_Integer, _Float));
  EXPECT_FALSE(AssignmentCompatible(_Char, _String));
  EXPECT_FALSE(AssignmentCompatible(_Integer, _String));
}

TEST_F(BlockOperators, AConstantGivesACopyAndValuesAreReleased) {
  ElementPtr<TKelOperator> tree(
      b.Binary<TKelPlus>(b.Integer(1), b.Binary<TKelKrat>(b.Integer(2), b.Integer(3))));
  // Counted after the tree is built, so its own nodes are included and only what a pass leaves
  // behind can change the number.
  const size_t live = LiveElementCount();
  for (int i = 0; i < 1000; ++i) {
    tree->DoIt();
    ASSERT_EQ(AsValue(tree->GetOutput())->GetAsInteger(), 7);
    // Releases the output of this pass, 1 + 2 * 3 = 7, along with the operands' values; the count
    // must be back at its start after each pass, not just at the end.
    tree->CleanData();
    ASSERT_EQ(LiveElementCount(), live);
  }
  auto* constant = static_cast<TKelConst*>(b.Integer(5));
  ElementPtr<TKelConst> owned(constant);
  constant->DoIt();
  // The output must be a different object from the stored constant, so that CleanData can release
  // it and the constant can be evaluated again.
  EXPECT_NE(constant->GetOutput(), constant->GetConst());
  constant->CleanData();
}

}  // namespace
}  // namespace ulmar::test
