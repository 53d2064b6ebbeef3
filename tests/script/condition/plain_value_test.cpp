// Trees of integers, floats and truth values are evaluated as plain values: each gives the
// value, the no-value and the float error that the element way (DoIt) gives, and a tree
// that needs the element way says so.
#include <gtest/gtest.h>

#include <charconv>

#include "condition/condition_test_support.h"
#include "model/core/owner_entity.h"
#include "platform/numbers/float_text.h"
#include "script/condition/condition_compiler.h"
#include "script_test_support.h"

namespace ulmar::test {
namespace {

using PlainValues = ScriptTest;

// Uses the same text forms as DescribeValue, so that both ways of evaluating can be compared as
// strings. Integers and truth values share the Whole field, and Type decides how it is read.
std::string Describe(const TPlainValue& value) {
  switch (value.Type) {
    case _Integer: return "I:" + IntToStr(value.Whole);
    case _Boolean: return value.Whole ? "B:true" : "B:false";
    case _Float: {
      char buf[64];
      auto end = std::to_chars(buf, buf + sizeof buf, value.Real).ptr;
      return "F:" + std::string(buf, end);
    }
    default: return "?";
  }
}

// The plain value of the text in the outcome form of EvaluateText; "" when the tree needs
// the element way.
std::string PlainText(const std::string& text, TEntity* vars) {
  ElementPtr<TExpressionCreator> creator(New<TExpressionCreator>());
  creator->Command = text;
  creator->SetVars(vars);
  try {
    creator->DoIt();
  } catch (const Exception& error) {
    return "E:" + error.Message();
  }
  ElementPtr<TOperator> root(static_cast<TOperator*>(creator->GetOutput()));
  TPlainValue value;
  try {
    // False means that the tree needs the element way, which is different from a failed
    // calculation: float errors still arrive as exceptions and become "X:" outcomes.
    if (!root->PlainValue(value)) return "";
  } catch (const EZeroDivide&) {
    return "X:EZeroDivide";
  } catch (const EInvalidOp&) {
    return "X:EInvalidOp";
  } catch (const EOverflow&) {
    return "X:EOverflow";
  }
  return Describe(value);
}

TEST_F(PlainValues, GiveWhatTheValueElementsGive) {
  ElementPtr<TOwnerEntity> vars(New<TOwnerEntity>());
  vars->AddElement(TIntegerElement::Create("N", 7));
  vars->AddElement(TFloatElement::Create("F", 2.5));
  vars->AddElement(TFloatElement::Create("G", 1e308));
  vars->AddElement(TBooleanElement::Create("T", true));
  vars->AddElement(TByteElement::Create("Y", 200));
  vars->AddElement(TStringElement::Create("S", "abc"));
  // The table says just whether a plain answer is given, not what it is. An error counts as an
  // answer, so 1 / 0 is plain, while 7 DIV 0 and 7 MOD 0 are left to the element way. Bytes,
  // strings, unknown names and function calls are left to it too, and so are T + 1 and an ordering
  // of truth values.
  const struct {
    const char* text;
    bool plain;  // answered without the element way
  } cases[] = {
      {"1 + 2", true},
      {"2147483647 + 1", true},
      {"-2147483647 - 2", true},
      {"N * 1000000000", true},
      {"N * 3 - 1", true},
      {"7 / 2", true},
      {"1 / 0", true},
      {"0 / 0", true},
      {"G * 10", true},
      {"7 DIV 2", true},
      {"-7 MOD 3", true},
      {"-(7 MOD 4) + 9 DIV 2", true},
      {"F + N", true},
      {"F < N", true},
      {"N = 7", true},
      {"N = 7.00000000000001", true},
      {"N <> 7.00000000000001", true},
      {"N >= 7", true},
      {"N <= 6.5", true},
      {"-N", true},
      {"+F", true},
      {"T AND (N > 3)", true},
      {"NOT T OR (F > 2)", true},
      {"T OR (1 / 0 > 1)", true},
      {"(N > 8) AND (1 / 0 > 1)", true},
      {"T = (N > 1)", true},
      {"T <> (N > 1)", true},
      {"7 MOD 0", false},
      {"7 DIV 0", false},
      {"T + 1", false},
      {"T < (N > 1)", false},
      {"Y + 1", false},
      {"S + 'd'", false},
      {"N < S", false},
      {"N + Missing", false},
      {"ROUND(F) + 1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string plain = PlainText(c.text, vars.get());
    // A text that fails to compile would otherwise pass as a plain answer, since its outcome is
    // not empty.
    ASSERT_NE(plain.substr(0, 2), "E:");
    EXPECT_EQ(!plain.empty(), c.plain);
    if (!plain.empty()) {
      // The expected outcome comes from running the same text the element way, so no results are
      // written down here. That covers the delicate cases as well: integer sums beyond 2147483647,
      // comparisons of nearly equal numbers, and whether the right side of AND or OR is evaluated
      // when it holds a division by zero.
      EXPECT_EQ(plain, EvaluateText(c.text, nullptr, vars.get()));
    }
  }
}

TEST_F(PlainValues, ReadTheVariablesAsTheyAreNow) {
  ElementPtr<TOwnerEntity> vars(New<TOwnerEntity>());
  auto* n = TIntegerElement::Create("N", 1);
  vars->AddElement(n);
  ElementPtr<TExpressionCreator> creator(New<TExpressionCreator>());
  creator->Command = "N * 2 < 9";
  creator->SetVars(vars.get());
  creator->DoIt();
  ElementPtr<TOperator> root(static_cast<TOperator*>(creator->GetOutput()));
  // One compiled tree is asked eight times, with no CleanData in between. The answer turns at 5: 4
  // * 2 = 8 is below 9 and 5 * 2 = 10 is not.
  for (int32_t i = 0; i < 8; ++i) {
    n->Value = i;
    TPlainValue value;
    ASSERT_TRUE(root->PlainValue(value));
    EXPECT_EQ(Describe(value), i * 2 < 9 ? "B:true" : "B:false");
  }
}

}  // namespace
}  // namespace ulmar::test
