// The operator framework: parameter table, ownership and release of values, static types,
// and the two creators' protocols.
#include <gtest/gtest.h>

#include "condition/condition_test_support.h"
#include "script/condition/condition_compiler.h"
#include "script/condition/syntax_except.h"
#include "script/condition/value_operators.h"
#include "script_test_support.h"

namespace ulmar::test {
namespace {

using OperatorTree = ScriptTest;

// Writing slot 2 of an empty list makes it three long and puts the same element in slots 0 and 1.
// The slots are still separate: clearing slot 0 afterwards leaves slot 1 as it was.
TEST_F(OperatorTree, ShortListFillsGapsWithTheSameReference) {
  ElementPtr<TShortList> list(New<TShortList>());
  ElementPtr<TCondItem> e(New<TCondItem>());
  list->SetItem(2, e.get());
  ASSERT_EQ(list->Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list->GetItem(i), e.get());
  EXPECT_THROW(list->GetItem(3), EListError);
  list->SetItem(0, nullptr);
  EXPECT_EQ(list->GetItem(0), nullptr);
  EXPECT_EQ(list->GetItem(1), e.get());
}

// A syntax error passes through to the caller. The returned pointer keeps the tree alive after the
// creator is gone.
ElementPtr<TOperator> Compile(const std::string& text, TEntity* vars = nullptr) {
  ElementPtr<TExpressionCreator> creator(New<TExpressionCreator>());
  creator->Command = text;
  creator->SetVars(vars);
  creator->DoIt();
  return ElementPtr<TOperator>(static_cast<TOperator*>(creator->GetOutput()));
}

TEST_F(OperatorTree, EveryNodeSharesOneTableAndValuesAreReleased) {
  ElementPtr<TCondItem> e(New<TCondItem>());
  e->I = 3;
  ElementPtr<TOperator> root = Compile("(I + 1) * 2 > I AND NOT (I = 0)");
  TShortList* table = root->GetParamsTable();
  // This walk follows first operands down to the leaf, so the right side of the AND is checked
  // separately below. One shared table is what lets a single SetParamItem on the root reach each
  // property read.
  for (TOperator* node = root.get(); node; node = node->GetFirstOperator())
    EXPECT_EQ(node->GetParamsTable(), table);
  EXPECT_EQ(root->GetSecondOperator()->GetParamsTable(), table);
  root->SetParamItem(0, e.get());
  // Counted after the tree and its parameter are in place, so each round of DoIt and CleanData
  // must come back to exactly this number. A single value left behind per round would show at
  // once.
  const size_t live = LiveElementCount();
  for (int i = 0; i < 10000; ++i) {
    e->I = i;
    root->DoIt();
    // For I = 0 the left side holds, as 2 > 0, but NOT (I = 0) is false. From 1 on both sides are
    // true, for example 4 > 1.
    ASSERT_EQ(DescribeValue(root->GetOutput()), i == 0 ? "B:false" : "B:true");
    root->CleanData();
    ASSERT_EQ(LiveElementCount(), live);
  }
}

TEST_F(OperatorTree, FloatErrorLeavesTheTreeUsable) {
  ElementPtr<TCondItem> e(New<TCondItem>());
  // X is 0 in a new item, so the division raises its error while the outer addition is still under
  // way.
  ElementPtr<TOperator> root = Compile("1 + 1 / X");
  root->SetParamItem(0, e.get());
  const size_t live = LiveElementCount();
  EXPECT_THROW(root->DoIt(), EZeroDivide);
  // No CleanData is called after the error: the failed run itself must have released the constant
  // and any partial results. The same tree then gives 1 + 1 / 4 = 1.25.
  EXPECT_EQ(LiveElementCount(), live);
  EXPECT_EQ(root->GetOutput(), nullptr);
  e->X = 4;
  root->DoIt();
  EXPECT_EQ(DescribeValue(root->GetOutput()), "F:1.25");
  root->CleanData();
}

TEST_F(OperatorTree, VariableConstantSeesTheCurrentValueAndOutlivesTheTree) {
  ElementPtr<TEntity> vars(New<TEntity>());
  // The entity owns the variable and the test keeps a plain pointer to it, valid for as long as
  // vars lives. The text spells it "n", so the name is matched without regard to case.
  TIntegerElement* n = TIntegerElement::Create("N", 1);
  vars->AddElement(n);
  {
    ElementPtr<TOperator> root = Compile("n * 10", vars.get());
    root->DoIt();
    EXPECT_EQ(DescribeValue(root->GetOutput()), "I:10");
    root->CleanData();
    // The tree refers to the variable itself and not to a copy of its value, so 4 * 10 = 40
    // appears without compiling again.
    n->Value = 4;
    root->DoIt();
    EXPECT_EQ(DescribeValue(root->GetOutput()), "I:40");
    root->CleanData();
  }
  EXPECT_EQ(vars->Get(0), n);
  // One owner is left, the entity. The tree has given up its own hold without freeing the
  // variable.
  EXPECT_EQ(n->GetOwnersCount(), 1);
}

TEST_F(OperatorTree, StaticResultTypes) {
  struct Case {
    const char* text;
    const char* types;
  };
  const Case cases[] = {
      {"1 + 2", "I"},       {"1 + 2.5", "F"},
      {"2 * 3", "FI"},      {"'a' + 'b'", "S"},
      {"1 + 'a'", ""},      {"I", "BCYFSIPO"},
      {"I + 1", "FI"},      {"I = 1", "B"},
      {"F = F", "B"},       {"TRUE = FALSE", "B"},
      {"NOT (1 = 1)", "B"}, {"NOT 1", ""},
      {"1 < 'a'", ""},      {"'a' CONTAINSTEXT 1", "B"},
      {"CLASS(x)", "B"},    {"TOSTRING(NIL)", ""},
      {"TOSTRING(1)", "S"}, {"ROUND(1.5)", "I"},
      {"1 AND 2", ""},      {"1 = 1 AND 2", "B"},
      {"NIL", "P"},         {"7 DIV 2", "I"},
      {"SQR(2)", "F"},
  };
  // The letters stand in the order of TType from _Boolean to _Other, as the type value is used as
  // the index. A type inserted in that enumeration has to be inserted here as well.
  const char* letters = "BCYFSIPO";
  for (const Case& c : cases) {
    ElementPtr<TOperator> root = Compile(c.text);
    root->GetTypeInfo();
    std::string types;
    for (int t = _Boolean; t <= _Other; ++t)
      if (root->GetTypeItem(static_cast<TType>(t))) types += letters[t];
    // The type list exists between GetTypeInfo and ClearTypeInfo, so the items must be read before
    // this call. TypeCheck is asked afterwards and needs no list prepared by the caller.
    root->ClearTypeInfo();
    EXPECT_EQ(types, c.types) << c.text;
    EXPECT_EQ(root->TypeCheck(), !types.empty()) << c.text;
    EXPECT_FALSE(root->GetTypeItem(_Boolean)) << c.text << ": the list outlived ClearTypeInfo";
  }
}

TEST_F(OperatorTree, CondCreatorMakesANamedConditionEvenWithoutText) {
  ElementPtr<TCondItem> e(New<TCondItem>());
  e->I = 5;
  ElementPtr<TCondCreator> creator(New<TCondCreator>());
  creator->DoIt();
  ElementPtr<TCondition> empty(static_cast<TCondition*>(creator->GetOutput()));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->GetName(), "Condition");
  // With no text there is still a condition object, just without an operand, and it counts as
  // false for the element instead of raising an error.
  EXPECT_EQ(empty->GetFirstOperator(), nullptr);
  empty->SetParamItem(0, e.get());
  EXPECT_FALSE(empty->IsTrue());

  // The same creator is used again. The first condition stays valid because its own pointer holds
  // it.
  creator->SetPropertyStringByName("Command", "I > 4");
  creator->DoIt();
  ElementPtr<TCondition> condition(static_cast<TCondition*>(creator->GetOutput()));
  condition->SetParamItem(0, e.get());
  EXPECT_TRUE(condition->IsTrue());
  e->I = 4;
  EXPECT_FALSE(condition->IsTrue());
  condition->DoIt();
  EXPECT_EQ(DescribeValue(condition->GetOutput()), "B:false");
  condition->CleanData();

  // A text that does not compile leaves no output, and nothing behind.
  const size_t live = LiveElementCount();
  // The condition made before is still held by its local pointer, so the creator letting go of it
  // does not change the count. A difference would come from parts of the tree that failed to
  // compile.
  creator->Command = "I >";
  EXPECT_THROW(creator->DoIt(), SyntaxExcept);
  EXPECT_EQ(creator->GetOutput(), nullptr);
  EXPECT_EQ(LiveElementCount(), live);
}

TEST_F(OperatorTree, ExpressionCreatorLeavesNoOutputOnError) {
  ElementPtr<TExpressionCreator> creator(New<TExpressionCreator>());
  creator->Command = "1 + (2";
  try {
    creator->DoIt();
    FAIL() << "no error";
  } catch (const SyntaxExcept& e) {
    EXPECT_EQ(e.Message(), "Ocekavam: )");
    // The text has six characters, and the missing bracket is reported at the position just after
    // them.
    EXPECT_EQ(e.Position, 7);
  }
  EXPECT_EQ(creator->GetOutput(), nullptr);
}

TEST_F(OperatorTree, DeepNestingIsASyntaxErrorNotAStackOverflow) {
  const int depth = 1000;
  // Three ways to get a deep tree: brackets, a prefix operator, and a plain chain of additions.
  // The chain has no brackets at all, yet it must hit the limit as well, since each "+1" puts the
  // sum so far one level deeper.
  const std::string texts[] = {
      std::string(depth, '(') + "1" + std::string(depth, ')'),
      [&] {
        std::string t;
        for (int i = 0; i < depth; ++i) t += "NOT ";
        return t + "F";
      }(),
      [&] {
        std::string t = "1";
        for (int i = 0; i < depth; ++i) t += "+1";
        return t;
      }(),
  };
  for (const std::string& text : texts) {
    try {
      Compile(text);
      ADD_FAILURE() << "no error for " << text.substr(0, 20);
    } catch (const SyntaxExcept& e) {
      EXPECT_EQ(e.Message(), "Vyraz je prilis slozity");
      EXPECT_GE(e.Position, 1);
      EXPECT_LE(e.Position, static_cast<int32_t>(text.size()));
    }
  }
  // One level below the limit has to compile and also run, so the limit must stay low enough for
  // evaluation to fit on the stack too.
  const int fine = TExpressionCreator::kMaxNesting - 1;
  ElementPtr<TOperator> deep = Compile(std::string(fine, '(') + "1" + std::string(fine, ')'));
  deep->DoIt();
  EXPECT_EQ(DescribeValue(deep->GetOutput()), "I:1");
}

TEST_F(OperatorTree, OperandSetAgainIsKeptAndAReplacedOneGoes) {
  ElementPtr<TRovnoOperator> op(New<TRovnoOperator>());
  auto* first = New<TRovnoOperator>();
  auto* second = New<TRovnoOperator>();
  op->SetFirstOperator(first);
  op->SetSecondOperator(second);
  op->SetFirstOperator(first);  // letting it go first would free what is being set
  op->SetSecondOperator(second);
  ASSERT_EQ(op->GetFirstOperator(), first);
  EXPECT_EQ(op->GetSecondOperator(), second);
  // Two entries show that setting the same operand again neither listed it twice nor dropped it.
  EXPECT_EQ(op->GetTools()->ElementsCount(), 2);
  // The handle is taken while the operand is still alive, because the pointer may not be used
  // after the replacement.
  const THandle gone = first->Handle();
  // The second operand now fills both places. Nothing else owns the first one, so it is freed and
  // its handle no longer finds anything.
  op->SetFirstOperator(second);
  EXPECT_EQ(ElementByHandle(gone), nullptr);
  EXPECT_EQ(op->GetFirstOperator(), second);
}

}  // namespace
}  // namespace ulmar::test
