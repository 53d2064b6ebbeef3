// Hand-built programs: recursion, by-reference parameters, loops, CASE, TRY, element paths,
// tool calls, and every run-time error that a program can reach.
#include <gtest/gtest.h>

#include "block_test_support.h"
#include "model/world/world.h"
#include "script_test_support.h"

namespace ulmar::test {
namespace {

using BlockPrograms = BlockProgramTest;

const BlockParam kInt{"", _Integer, "INTEGER"};
BlockParam IntParam(const char* name, bool byRef = false) {
  return {name, _Integer, "INTEGER", byRef};
}

// FUNCTION F(n : INTEGER) : INTEGER;
// BEGIN IF n <= 1 THEN RESULT := 1 ELSE RESULT := F(n - 1) * n; END;
// BEGIN WORLD\..\R\A.I := F(5); END.
TEST_F(BlockPrograms, RecursionReadsItsOwnVariableAfterTheCall) {
  TKelProgram* p = NewProgram();
  TKelProc* f = b.Routine(p, "F", {IntParam("n")}, kInt);
  const int n = b.SlotOf(f, "n");
  ASSERT_EQ(n, 1);
  auto call = [&] { return b.Call(f, {{n, b.Binary<TKelMinus>(b.Var(f, "n"), b.Integer(1))}}); };
  f->AddPrgLine(b.If(b.Binary<TKelMensiRovno>(b.Var(f, "n"), b.Integer(1)),
                     b.Assign(b.Var(f, "RESULT"), b.Integer(1)),
                     b.Assign(b.Var(f, "RESULT"), b.Binary<TKelKrat>(call(), b.Var(f, "n")))));
  p->AddPrgLine(b.Assign(b.Prop(PathToR(p, {"A"}), "I"), b.Call(f, {{n, b.Integer(5)}})));
  p->Run();
  EXPECT_EQ(A->I, 120);
  EXPECT_EQ(StackCount(), 3);  // only the program's own slots remain
  EXPECT_TRUE(user->Texts().empty());
}

// FUNCTION Fib(n : INTEGER) : INTEGER;
// BEGIN IF n < 2 THEN RESULT := n ELSE RESULT := Fib(n - 1) + Fib(n - 2); END;
// The second call runs the very + that waits with the first call's value.
TEST_F(BlockPrograms, AnOperatorRunAgainByItsOwnOperandKeepsItsPendingValue) {
  TKelProgram* p = NewProgram();
  TKelProc* fib = b.Routine(p, "Fib", {IntParam("n")}, kInt);
  const int n = b.SlotOf(fib, "n");
  auto call = [&](int less) {
    return b.Call(fib, {{n, b.Binary<TKelMinus>(b.Var(fib, "n"), b.Integer(less))}});
  };
  fib->AddPrgLine(b.If(b.Binary<TKelMensi>(b.Var(fib, "n"), b.Integer(2)),
                       b.Assign(b.Var(fib, "RESULT"), b.Var(fib, "n")),
                       b.Assign(b.Var(fib, "RESULT"), b.Binary<TKelPlus>(call(1), call(2)))));
  b.Declare(p, "r", _Integer, "INTEGER");
  b.Declare(p, "odd", _Boolean, "BOOLEAN");
  p->AddPrgLine(b.Assign(b.Var(p, "r"), b.Call(fib, {{n, b.Integer(15)}})));
  // a comparison of two calls waits the same way
  p->AddPrgLine(b.Assign(b.Var(p, "odd"), b.Binary<TKelRovno>(b.Call(fib, {{n, b.Integer(5)}}),
                                                              b.Call(fib, {{n, b.Integer(5)}}))));
  p->Run();
  EXPECT_EQ(program->LastError, 0);
  EXPECT_EQ(Global("r")->GetAsInteger(), 610);
  EXPECT_TRUE(Global("odd")->GetAsBoolean());
  EXPECT_TRUE(user->Texts().empty());
}

// FUNCTION Ack(m, n : INTEGER) : INTEGER;
// BEGIN IF m = 0 THEN RESULT := n + 1
//   ELSE IF n = 0 THEN RESULT := Ack(m - 1, 1)
//   ELSE RESULT := Ack(m - 1, Ack(m, n - 1)); END;
TEST_F(BlockPrograms, AckermannOfTwoAndThree) {
  TKelProgram* p = NewProgram();
  TKelProc* ack = b.Routine(p, "Ack", {IntParam("m"), IntParam("n")}, kInt);
  const int m = b.SlotOf(ack, "m"), n = b.SlotOf(ack, "n");
  auto var = [&](const char* name) { return b.Var(ack, name); };
  auto less = [&](const char* name) { return b.Binary<TKelMinus>(var(name), b.Integer(1)); };
  ack->AddPrgLine(b.If(
      b.Binary<TKelRovno>(var("m"), b.Integer(0)),
      b.Assign(var("RESULT"), b.Binary<TKelPlus>(var("n"), b.Integer(1))),
      b.If(b.Binary<TKelRovno>(var("n"), b.Integer(0)),
           b.Assign(var("RESULT"), b.Call(ack, {{m, less("m")}, {n, b.Integer(1)}})),
           b.Assign(
               var("RESULT"),
               b.Call(ack, {{m, less("m")}, {n, b.Call(ack, {{m, var("m")}, {n, less("n")}})}})))));
  b.Declare(p, "r", _Integer, "INTEGER");
  p->AddPrgLine(b.Assign(b.Var(p, "r"), b.Call(ack, {{m, b.Integer(2)}, {n, b.Integer(3)}})));
  p->Run();
  EXPECT_EQ(Global("r")->GetAsInteger(), 9);
  EXPECT_EQ(StackCount(), 4);
}

// PROCEDURE Swap(VAR a, b : INTEGER); BEGIN t : INTEGER := a; a := b; b := t; END;
// x := 1; y := 2; Swap(x, y); and a FLOAT by reference.
TEST_F(BlockPrograms, SwapByReference) {
  TKelProgram* p = NewProgram();
  TKelProc* swap = b.Routine(p, "Swap", {IntParam("a", true), IntParam("b", true)});
  EXPECT_EQ(swap->Calls, 2);
  b.Declare(swap, "t", _Integer, "INTEGER");
  swap->AddPrgLine(b.Assign(b.Var(swap, "t"), b.Var(swap, "a")));
  swap->AddPrgLine(b.Assign(b.Var(swap, "a"), b.Var(swap, "b")));
  swap->AddPrgLine(b.Assign(b.Var(swap, "b"), b.Var(swap, "t")));
  TKelProc* twice = b.Routine(p, "Twice", {{"v", _Float, "FLOAT", true}});
  twice->AddPrgLine(
      b.Assign(b.Var(twice, "v"), b.Binary<TKelKrat>(b.Var(twice, "v"), b.Integer(2))));
  b.Declare(p, "x", _Integer, "INTEGER");
  b.Declare(p, "y", _Integer, "INTEGER");
  b.Declare(p, "z", _Float, "FLOAT");
  p->AddPrgLine(b.Assign(b.Var(p, "x"), b.Integer(1)));
  p->AddPrgLine(b.Assign(b.Var(p, "y"), b.Integer(2)));
  p->AddPrgLine(b.Assign(b.Var(p, "z"), b.Float(1.25)));
  p->AddPrgLine(
      b.Expr(b.Call(swap, {{0, b.ByReference(b.Var(p, "x"))}, {1, b.ByReference(b.Var(p, "y"))}})));
  p->AddPrgLine(b.Expr(b.Call(twice, {{0, b.ByReference(b.Var(p, "z"))}})));
  p->Run();
  EXPECT_EQ(Global("x")->GetAsInteger(), 2);
  EXPECT_EQ(Global("y")->GetAsInteger(), 1);
  EXPECT_EQ(Global("z")->GetAsFloat(), 2.5);
  EXPECT_EQ(StackCount(), 6);
}

// A recursive procedure that passes its own by-reference parameter on: Down(VAR k) counts
// k down to 0 through itself.
TEST_F(BlockPrograms, ByReferenceParameterPassedOnInRecursion) {
  TKelProgram* p = NewProgram();
  TKelProc* down = b.Routine(p, "Down", {IntParam("k", true)});
  down->AddPrgLine(b.If(b.Binary<TKelVetsi>(b.Var(down, "k"), b.Integer(0)), [&] {
    TKelBlock* body = b.Block(down);
    body->AddPrgLine(
        b.Assign(b.Var(down, "k"), b.Binary<TKelMinus>(b.Var(down, "k"), b.Integer(1))));
    body->AddPrgLine(b.Expr(b.Call(down, {{0, b.ByReference(b.Var(down, "k"))}})));
    return body;
  }()));
  b.Declare(p, "c", _Integer, "INTEGER");
  p->AddPrgLine(b.Assign(b.Var(p, "c"), b.Integer(5)));
  p->AddPrgLine(b.Expr(b.Call(down, {{0, b.ByReference(b.Var(p, "c"))}})));
  p->Run();
  EXPECT_EQ(Global("c")->GetAsInteger(), 0);
  EXPECT_TRUE(user->Texts().empty());
}

// FOR i := s TO e DO n := n + 1 (and DOWNTO); the body changes i and the bound.
TEST_F(BlockPrograms, ForPassesAreFixedAtEntry) {
  struct Row {
    int start, end;
    bool up;
    int passes;
  };
  const Row rows[] = {
      {1, 3, true, 3}, {5, 1, true, 0}, {1, 1, false, 1}, {3, 1, false, 3}, {1, 5, false, 0}};
  for (const Row& row : rows) {
    TKelProgram* p = NewProgram();
    b.Declare(p, "i", _Integer, "INTEGER");
    b.Declare(p, "e", _Integer, "INTEGER");
    b.Declare(p, "n", _Integer, "INTEGER");
    TKelBlock* body = b.Block(p);
    body->AddPrgLine(b.Assign(b.Var(p, "n"), b.Binary<TKelPlus>(b.Var(p, "n"), b.Integer(1))));
    body->AddPrgLine(b.Assign(b.Var(p, "i"), b.Integer(100)));
    body->AddPrgLine(b.Assign(b.Var(p, "e"), b.Integer(-100)));
    p->AddPrgLine(b.Assign(b.Var(p, "e"), b.Integer(row.end)));
    p->AddPrgLine(b.For(b.Var(p, "i"), b.Integer(row.start), b.Var(p, "e"), row.up, body));
    p->Run();
    EXPECT_EQ(Global("n")->GetAsInteger(), row.passes) << row.start << " " << row.end;
  }
}

// FOR c := 'a' TO 'e' DO s := s + c;
TEST_F(BlockPrograms, ForOverCharsCountsCodes) {
  TKelProgram* p = NewProgram();
  b.Declare(p, "c", _Char, "CHAR");
  b.Declare(p, "s", _String, "STRING");
  p->AddPrgLine(b.For(b.Var(p, "c"), b.Char('a'), b.Char('e'), true,
                      b.Assign(b.Var(p, "s"), b.Binary<TKelPlus>(b.Var(p, "s"), b.Var(p, "c")))));
  p->Run();
  EXPECT_EQ(Global("s")->GetAsString(), "abcde");
}

// CASE over texts, whole numbers, floats and truth values; no match across kinds.
TEST_F(BlockPrograms, CaseMatchesTheFirstEqualLabelOfItsKind) {
  struct Row {
    std::function<TKelOperator*(BlockBuilder&)> selector;
    int expected;
  };
  const Row rows[] = {
      {[](BlockBuilder& b) { return b.String("abc"); }, 2},
      {[](BlockBuilder& b) { return b.String("q"); }, 9},
      {[](BlockBuilder& b) { return b.Char('x'); }, 1},
      {[](BlockBuilder& b) { return b.Integer(7); }, 3},
      {[](BlockBuilder& b) { return b.Float(7.0); }, 3},
      {[](BlockBuilder& b) { return b.Float(2.5); }, 4},
      {[](BlockBuilder& b) { return b.Boolean(false); }, 5},
      {[](BlockBuilder& b) { return b.Integer(8); }, 9},  // never matches '8'
  };
  for (const Row& row : rows) {
    TKelProgram* p = NewProgram();
    b.Declare(p, "t", _Integer, "INTEGER");
    auto set = [&](int v) { return b.Assign(b.Var(p, "t"), b.Integer(v)); };
    p->AddPrgLine(b.Case(row.selector(b),
                         {{TStringElement::Create("x"), set(1)},
                          {TStringElement::Create("abc"), set(2)},
                          {TStringElement::Create("abc"), set(7)},
                          {TIntegerElement::Create(7), set(3)},
                          {TFloatElement::Create(2.5), set(4)},
                          {TBooleanElement::Create(false), set(5)},
                          {TStringElement::Create("8"), set(6)}},
                         set(9)));
    p->Run();
    EXPECT_EQ(Global("t")->GetAsInteger(), row.expected);
  }
}

// WHILE i < 10000 DO BEGIN i := i + 1; TRY BEGIN k : INTEGER; k := 'x' + 1 ... END
// A run-time error inside a TRY inside a loop: the loop goes on and the stack stays.
TEST_F(BlockPrograms, TryInALoopDiscardsRunTimeErrorsAndKeepsTheStack) {
  TKelProgram* p = NewProgram();
  b.Declare(p, "i", _Integer, "INTEGER");
  b.Declare(p, "after", _Integer, "INTEGER");
  TKelBlock* loop = b.Block(p);
  loop->AddPrgLine(b.Assign(b.Var(p, "i"), b.Binary<TKelPlus>(b.Var(p, "i"), b.Integer(1))));
  TProtectBlock* guard = b.Try(loop);
  TKelBlock* inner = b.Block(guard);
  b.Declare(inner, "k", _Integer, "INTEGER");
  inner->AddPrgLine(b.Assign(b.Var(inner, "k"), b.String("text")));  // error 3
  inner->AddPrgLine(b.Assign(b.Var(p, "after"), b.Integer(1)));      // skipped
  guard->AddPrgLine(inner);
  loop->AddPrgLine(guard);
  p->AddPrgLine(b.While(b.Binary<TKelMensi>(b.Var(p, "i"), b.Integer(10000)), loop));
  loop->VarCount();  // the lists that a first pass would make
  guard->VarCount();
  const size_t live = LiveElementCount();
  p->Run();
  // the slots are no elements: 10,000 passes leave none behind
  EXPECT_EQ(LiveElementCount(), live);
  EXPECT_EQ(Global("i")->GetAsInteger(), 10000);
  EXPECT_EQ(Global("after")->GetAsInteger(), 0);
  EXPECT_EQ(StackCount(), 5);
  EXPECT_TRUE(user->Texts().empty());
}

// TRY i := 1 + 'x'; END: an operator's mismatch is no run-time error and leaves Run.
TEST_F(BlockPrograms, TryDoesNotCatchOperatorErrors) {
  TKelProgram* p = NewProgram();
  b.Declare(p, "i", _Integer, "INTEGER");
  TProtectBlock* guard = b.Try(p);
  guard->AddPrgLine(b.Assign(b.Var(p, "i"), b.Binary<TKelPlus>(b.Integer(1), b.String("x"))));
  p->AddPrgLine(guard);
  bool ended = false;
  p->SetOnEnd([&] { ended = true; });
  try {
    p->Run();
    FAIL() << "the operator's error was discarded";
  } catch (const TRunTimeError&) {
    FAIL() << "a run-time error";
  } catch (const TLangError& error) {
    EXPECT_EQ(error.Code, 3);
  }
  EXPECT_FALSE(ended);
  EXPECT_EQ(StackCount(), 4);
}

// x := WORLD\..\R\B; x\\R, x\\[0], R[0], R[3], R[-1], R\A\\R.
TEST_F(BlockPrograms, ElementPathsByNameAndNumber) {
  TKelProgram* p = NewProgram();
  for (const char* name : {"x", "owner", "first", "beyond", "negative", "back", "missing"})
    b.Declare(p, name, _Pointer, "TELEMENT");
  b.Declare(p, "n", _String, "STRING");
  auto set = [&](const char* name, TKelOperator* value) {
    p->AddPrgLine(b.Assign(b.Var(p, name), value));
  };
  set("x", PathToR(p, {"B"}));
  set("owner", b.Owner(b.Var(p, "x"), "R"));
  set("first", b.ChildAt(PathToR(p), b.Integer(0)));
  set("beyond", b.ChildAt(PathToR(p), b.Integer(3)));
  set("negative", b.ChildAt(PathToR(p), b.Integer(-1)));
  set("back", b.OwnerAt(PathToR(p, {"A"}), b.Integer(0)));
  set("missing", PathToR(p, {"Z"}));
  set("n", b.Prop(b.OwnerAt(b.Var(p, "x"), b.Integer(0)), "Name"));
  p->AddPrgLine(b.Assign(b.Prop(b.Var(p, "x"), "S"), b.String("p")));
  p->Run();
  EXPECT_EQ(Global("x")->GetAsPointer(), HandleOf(B));
  EXPECT_EQ(Global("owner")->GetAsPointer(), HandleOf(R));
  EXPECT_EQ(Global("first")->GetAsPointer(), HandleOf(A));
  EXPECT_EQ(Global("beyond")->GetAsPointer(), 0);
  EXPECT_EQ(Global("negative")->GetAsPointer(), 0);
  EXPECT_EQ(Global("back")->GetAsPointer(), HandleOf(R));
  EXPECT_EQ(Global("missing")->GetAsPointer(), 0);
  EXPECT_EQ(Global("n")->GetAsString(), "R");
  EXPECT_EQ(B->S, "p");
  EXPECT_TRUE(user->Texts().empty());
}

// WORLD\..\R.Probe(Value : 'v', Amount : 2) and R.Probe('w', 4): the output survives.
TEST_F(BlockPrograms, ToolCallsWithNamedAndPositionalArguments) {
  TKelProgram* p = NewProgram();
  b.Declare(p, "o1", _Pointer, "TELEMENT");
  b.Declare(p, "o2", _Pointer, "TELEMENT");
  b.Declare(p, "o3", _Pointer, "TELEMENT");
  TToolOperator* named = b.Tool(TProbe::StaticClass(), PathToR(p));
  ASSERT_TRUE(b.Argument(named, "amount", b.Integer(2)));
  ASSERT_TRUE(b.Argument(named, "Value", b.String("v")));
  EXPECT_FALSE(b.Argument(named, "NoSuch", b.Integer(1)));
  TToolOperator* positional = b.Tool(TProbe::StaticClass(), PathToR(p));
  ASSERT_TRUE(b.Argument(positional, b.Char('w')));
  ASSERT_TRUE(b.Argument(positional, b.Integer(4)));
  TToolOperator* bare = b.Tool(TProbe::StaticClass(), nullptr);
  p->AddPrgLine(b.Assign(b.Var(p, "o1"), named));
  p->AddPrgLine(b.Assign(b.Var(p, "o2"), positional));
  p->AddPrgLine(b.Assign(b.Var(p, "o3"), bare));
  p->AddPrgLine(b.Assign(b.Prop(b.Var(p, "o2"), "S"), b.String("kept")));
  p->Run();
  ASSERT_EQ(TProbe::Runs.size(), 3u);
  EXPECT_EQ(TProbe::Runs[0].input, HandleOf(R));
  EXPECT_EQ(TProbe::Runs[0].value, "v");
  EXPECT_EQ(TProbe::Runs[0].count, 2);
  EXPECT_EQ(TProbe::Runs[1].value, "w");
  EXPECT_EQ(TProbe::Runs[1].count, 4);
  EXPECT_EQ(TProbe::Runs[2].input, 0);
  auto* output = dynamic_cast<TTestElem*>(ElementByHandle(Global("o2")->GetAsPointer()));
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(output->GetName(), "output of w");
  EXPECT_EQ(output->S, "kept");
  EXPECT_TRUE(user->Texts().empty());
}

// Each run-time error a program can reach goes to HandleError with its Czech text; the
// statements after it do not run and the end event is called.
TEST_F(BlockPrograms, RunTimeErrorsReachHandleErrorWithTheirTexts) {
  struct Row {
    int code;
    std::function<TKelLine*(TKelProgram*)> line;
  };
  ElementPtr<TCondItem> item(New<TCondItem>());
  auto item_ref = [&] { return b.Constant(TPointerElement::Create(HandleOf(item.get()))); };
  const Row rows[] = {
      // 1: an assignment of no value (a procedure call)
      {1,
       [&](TKelProgram* p) {
         TKelProc* proc = b.Routine(p, "P", {});
         return b.Assign(b.Var(p, "i"), b.Call(proc, {}));
       }},
      // 2: a property of no element, an IF of no value, a FLOAT FOR variable
      {2, [&](TKelProgram*) { return b.Assign(b.Prop(b.Nil(), "I"), b.Integer(1)); }},
      {2, [&](TKelProgram* p) { return b.If(b.Call(b.Routine(p, "P", {}), {}), nullptr); }},
      {2,
       [&](TKelProgram* p) {
         return b.For(b.Var(p, "f"), b.Integer(1), b.Integer(2), true, nullptr);
       }},
      // 2: a FOR bound, a CASE selector, an argument that give no value
      {2,
       [&](TKelProgram* p) {
         return b.For(b.Var(p, "i"), b.Call(b.Routine(p, "P", {}), {}), b.Integer(2), true,
                      nullptr);
       }},
      {2, [&](TKelProgram* p) { return b.Case(b.Call(b.Routine(p, "P", {}), {}), {}); }},
      {2,
       [&](TKelProgram* p) {
         TKelProc* q = b.Routine(p, "Q", {IntParam("a")});
         return b.Expr(b.Call(q, {{0, b.Call(b.Routine(p, "P", {}), {})}}));
       }},
      // 3: a text into an integer, a value of the wrong kind into a property (a zero divisor
      // is the operator's error, which passes HandleError by)
      {3, [&](TKelProgram* p) { return b.Assign(b.Var(p, "i"), b.String("x")); }},
      {3, [&](TKelProgram* p) { return b.Assign(b.Prop(PathToR(p), "I"), b.String("x")); }},
      // 3: an element of another class into a class-typed variable
      {3, [&](TKelProgram* p) { return b.Assign(b.Var(p, "tool"), PathToR(p)); }},
      // 4: a property of a reference that names no live element
      {4,
       [&](TKelProgram*) {
         return b.Assign(b.Prop(b.Constant(TPointerElement::Create(0x7ffffff0)), "I"),
                         b.Integer(1));
       }},
      // 5: a property the element does not publish
      {5, [&](TKelProgram* p) { return b.Assign(b.Var(p, "i"), b.Prop(PathToR(p), "NoSuch")); }},
      // 8: a tool input that is no element reference
      {8, [&](TKelProgram*) { return b.Expr(b.Tool(TProbe::StaticClass(), b.Integer(1))); }},
      // 9: a tool call without a tool class
      {9, [&](TKelProgram*) { return b.Expr(New<TToolOperator>()); }},
      // 10: a condition that is no truth value
      {10, [&](TKelProgram*) { return b.While(b.Integer(1), nullptr); }},
      // 12: a CASE label without a branch
      {12,
       [&](TKelProgram*) {
         return b.Case(b.Integer(1), {{TIntegerElement::Create(1), nullptr}});
       }},
      // 13: a CASE over a reference
      {13, [&](TKelProgram* p) { return b.Case(b.Var(p, "WORLD"), {}); }},
      // 14: a path step from something that is no entity
      {14,
       [&](TKelProgram* p) {
         TKelConst* info = b.Constant(TPointerElement::Create(HandleOf(p->GetVarInfo(0))));
         return b.Assign(b.Var(p, "e"), b.Child(info, "x"));
       }},
      // 15: an enumeration that is no truth value, and a set
      {15, [&](TKelProgram* p) { return b.Assign(b.Var(p, "i"), b.Prop(item_ref(), "E")); }},
      {15, [&](TKelProgram*) { return b.Assign(b.Prop(item_ref(), "Bits"), b.Integer(1)); }},
  };
  for (const Row& row : rows) {
    TKelProgram* p = NewProgram();
    b.Declare(p, "i", _Integer, "INTEGER");
    b.Declare(p, "f", _Float, "FLOAT");
    b.Declare(p, "e", _Pointer, "TELEMENT");
    b.Declare(p, "tool", _Pointer, "TTOOL");
    b.Declare(p, "after", _Integer, "INTEGER");
    p->AddPrgLine(row.line(p));
    p->AddPrgLine(b.Assign(b.Var(p, "after"), b.Integer(1)));
    bool ended = false;
    p->SetOnEnd([&] { ended = true; });
    user->Clear();
    p->Run();
    ASSERT_EQ(user->Texts().size(), 1u) << row.code;
    EXPECT_EQ(user->Texts()[0], KelErrorMessage(25 + row.code)) << row.code;
    EXPECT_EQ(Global("after")->GetAsInteger(), 0) << row.code;
    EXPECT_TRUE(ended);
    EXPECT_EQ(StackCount(), 8) << row.code;
  }
}

TEST_F(BlockPrograms, TheProgramWideVariables) {
  TKelProgram* p = NewProgram();
  p->Run();
  EXPECT_EQ(Global("WORLD")->GetAsPointer(), HandleOf(World));
  EXPECT_EQ(Global("MAINTOOL")->GetAsPointer(), HandleOf(World->GetMainTool()));
  EXPECT_EQ(Global("ACTIVEELEMENT")->GetAsPointer(), HandleOf(World));
  EXPECT_FALSE(p->GetRunning());
  p->Pause();
  p->Continue();
  p->Terminate();
  p->CleanUp();
  EXPECT_EQ(StackCount(), 0);
}

// A function's result is a copy of the last value given to RESULT.
TEST_F(BlockPrograms, FunctionResultIsTheLastAssignedValue) {
  TKelProgram* p = NewProgram();
  TKelProc* f = b.Routine(p, "F", {}, BlockParam{"", _String, "STRING"});
  f->AddPrgLine(b.Assign(b.Var(f, "RESULT"), b.String("first")));
  f->AddPrgLine(b.Assign(b.Var(f, "RESULT"), b.Binary<TKelPlus>(b.Var(f, "RESULT"), b.Char('!'))));
  b.Declare(p, "s", _String, "STRING");
  p->AddPrgLine(b.Assign(b.Var(p, "s"), b.Binary<TKelPlus>(b.Call(f, {}), b.Call(f, {}))));
  p->Run();
  EXPECT_EQ(Global("s")->GetAsString(), "first!first!");
}

}  // namespace
}  // namespace ulmar::test
