// What the run time keeps for one run only: children resolved at a node's first step of a
// run are resolved afresh in the next run, and outside a run nothing is kept. Values of
// another type than the slot's are converted as the value elements convert them.
#include <gtest/gtest.h>

#include <string>

#include "block_test_support.h"
#include "script_test_support.h"

namespace ulmar::test {
namespace {

using BlockRunCache = BlockProgramTest;

TEST_F(BlockRunCache, AProgramChangedBetweenRunsRunsAsChanged) {
  TKelProgram* p = NewProgram();
  b.Declare(p, "x", _Integer, "INTEGER");
  b.Declare(p, "y", _Integer, "INTEGER");
  auto* sum = b.Binary<TKelPlus>(b.Integer(1), b.Integer(2));
  p->AddPrgLine(b.Assign(b.Var(p, "x"), sum));
  p->Run();
  EXPECT_EQ(Global("x")->GetAsInteger(), 3);
  EXPECT_EQ(Global("y")->GetAsInteger(), 0);

  p->CleanUp();  // the next run's frame starts where this one's did
  sum->SetSecondOperator(b.Integer(40));
  p->AddPrgLine(b.Assign(b.Var(p, "y"), b.Var(p, "x")));
  p->Run();
  EXPECT_EQ(Global("x")->GetAsInteger(), 41);
  EXPECT_EQ(Global("y")->GetAsInteger(), 41);
}

TEST_F(BlockRunCache, AnOperatorOutsideARunReadsItsOperandsAfresh) {
  auto* sum = b.Binary<TKelPlus>(b.Integer(1), b.Integer(2));
  ElementPtr<TKelOperator> owned(sum);
  sum->DoIt();
  EXPECT_EQ(AsValue(sum->GetOutput())->GetAsInteger(), 3);
  sum->CleanData();
  sum->SetFirstOperator(b.String("a"));
  sum->SetSecondOperator(b.Char('b'));
  sum->DoIt();
  EXPECT_EQ(AsValue(sum->GetOutput())->GetAsString(), "ab");
  sum->CleanData();
}

struct StoreCase {
  TType slot;
  std::function<TKelOperator*(BlockBuilder&)> value;
  std::string expected;  // the slot afterwards: its text, or its number written out
};

TEST_F(BlockRunCache, StoresOfAnotherTypeConvertAsTheValueElementsDo) {
  const StoreCase cases[] = {
      {_Float, [](BlockBuilder& b) { return b.Integer(3); }, "3"},
      {_String, [](BlockBuilder& b) { return b.Char('z'); }, "z"},
      {_Integer, [](BlockBuilder& b) { return b.Constant(TByteElement::Create(200)); }, "200"},
      {_Float, [](BlockBuilder& b) { return b.Constant(TByteElement::Create(7)); }, "7"},
  };
  for (const StoreCase& row : cases) {
    TKelProgram* p = NewProgram();
    b.Declare(p, "v", row.slot);
    p->AddPrgLine(b.Assign(b.Var(p, "v"), row.value(b)));
    p->Run();
    ASSERT_EQ(p->LastError, 0) << row.expected;
    EXPECT_EQ(Global("v")->GetType(), row.slot);
    if (row.slot == _String) {
      EXPECT_EQ(Global("v")->GetAsString(), row.expected);
    } else {
      EXPECT_DOUBLE_EQ(Global("v")->GetAsFloat(), std::stod(row.expected));
    }
  }
}

// FOR b := 250 TO 260 with a BYTE counter: eleven passes, the counter takes the low 8 bits.
TEST_F(BlockRunCache, AByteCounterWrapsAndCountsEveryPass) {
  TKelProgram* p = NewProgram();
  b.Declare(p, "b", _Byte, "BYTE");
  b.Declare(p, "n", _Integer, "INTEGER");
  p->AddPrgLine(b.For(b.Var(p, "b"), b.Integer(250), b.Integer(260), true,
                      b.Assign(b.Var(p, "n"), b.Binary<TKelPlus>(b.Var(p, "n"), b.Integer(1)))));
  p->Run();
  ASSERT_EQ(p->LastError, 0);
  EXPECT_EQ(Global("n")->GetAsInteger(), 11);
  EXPECT_EQ(Global("b")->GetAsInteger(), 4);
}

}  // namespace
}  // namespace ulmar::test
