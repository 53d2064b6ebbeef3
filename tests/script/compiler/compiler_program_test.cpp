// Programs compiled from their text and run: routines, recursion, by-reference arguments,
// loops, CASE, TRY, element paths and tool calls; the slot layout of routines and the
// visibility of nested ones.
#include <gtest/gtest.h>

#include "compiler_test_support.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "script/compiler/program_run.h"

namespace ulmar::test {
namespace {

using CompiledPrograms = CompilerTest;

// Both functions use n after the inner call has returned, so a call that shared its slots with the
// caller would spoil the result. F(6) multiplies back up to 720. Sum(4) reads n in the same
// expression as the call and adds 0 + 1 + 2 + 3 + 4 = 10.
TEST_F(CompiledPrograms, RecursionReadsItsOwnVariableAfterTheCall) {
  ASSERT_EQ(CompileAndRun(
                ProgramText(
                    {"r : INTEGER := F(6);", "s : INTEGER := Sum(4);"},
                    {"FUNCTION F(n : INTEGER) : INTEGER;", "BEGIN", "  IF n <= 1 THEN RESULT := 1",
                     "  ELSE BEGIN RESULT := F(n - 1); RESULT := RESULT * n; END;", "END;",
                     "FUNCTION Sum(n : INTEGER) : INTEGER;", "BEGIN", "  RESULT := n;",
                     "  IF n > 0 THEN RESULT := Sum(n - 1) + n;", "END;"}),
                true),
            "");
  EXPECT_EQ(Global("r")->GetAsInteger(), 720);
  EXPECT_EQ(Global("s")->GetAsInteger(), 10);
  // An empty program has three variables of its own, and r and s make five. A larger stack would
  // mean that a call had left something behind.
  EXPECT_EQ(program->GetStack()->Size(), 5);
}

TEST_F(CompiledPrograms, SwapByReferenceAndPassingOn) {
  ASSERT_EQ(CompileAndRun(ProgramText({"x : INTEGER := 1;", "y : INTEGER := 2;", "Swap(x, y);",
                                       "f : FLOAT := 1.5;", "Twice(f);", "Twice(f);"},
                                      {"PROCEDURE Swap(VAR a, b : INTEGER);",
                                       "BEGIN t : INTEGER := a; a := b; b := t; END;",
                                       "PROCEDURE Double(VAR v : FLOAT); BEGIN v := v * 2; END;",
                                       "PROCEDURE Twice(VAR w : FLOAT); BEGIN Double(w); END;"}),
                          true),
            "");
  EXPECT_EQ(Global("x")->GetAsInteger(), 2);
  EXPECT_EQ(Global("y")->GetAsInteger(), 1);
  EXPECT_DOUBLE_EQ(Global("f")->GetAsFloat(), 6.0);
}

// The children of R are indexed from 0, so i - 1 runs over A, B and C, and it needs its round
// brackets to compile as an index. FOR 5 TO 4 does not run its body at all. WHILE takes w through
// 2 and 4 to 6, and REPEAT takes rep through 7, 4 and 1 to -2, since it tests after the body.
TEST_F(CompiledPrograms, LoopsUpDownAndEmpty) {
  ASSERT_EQ(
      CompileAndRun(
          ProgramText(
              {"i : INTEGER;", "up : STRING := '';", "down : STRING := '';", "n : INTEGER := 0;",
               "c : CHAR;", "letters : STRING := '';", "r : TTestElem := WORLD\\'Object model'\\R;",
               "FOR i := 1 TO 3 DO up := up + r[(i - 1)].Name;",
               "FOR i := 3 DOWNTO 1 DO down := down + r[(i - 1)].Name;",
               "FOR i := 5 TO 4 DO n := n + 1;", "FOR c := 'a' TO 'c' DO letters := letters + c;",
               "w : INTEGER := 0;", "WHILE w < 5 DO w := w + 2;", "rep : INTEGER := 10;",
               "REPEAT rep := rep - 3; UNTIL rep < 0;"}),
          true),
      "");
  EXPECT_EQ(Global("up")->GetAsString(), "ABC");
  EXPECT_EQ(Global("down")->GetAsString(), "CBA");
  EXPECT_EQ(Global("n")->GetAsInteger(), 0);
  EXPECT_EQ(Global("letters")->GetAsString(), "abc");
  EXPECT_EQ(Global("w")->GetAsInteger(), 6);
  EXPECT_EQ(Global("rep")->GetAsInteger(), -2);
}

// The selector may be an expression of several types, and the matching label alone decides the
// branch. The value 7 matches neither 1 nor 2 and goes to ELSE, so m is 3; 1 < 2 picks the TRUE
// label, so b is 2. The value 2.5 has an exact binary form, so comparing it for equality is
// reliable.
TEST_F(CompiledPrograms, CaseOverStringsNumbersAndElse) {
  ASSERT_EQ(CompileAndRun(
                ProgramText({"s : STRING := 'beta';", "k : INTEGER := 0;",
                             "CASE s OF 'alpha': k := 1 'beta': k := 2 ELSE k := 9;",
                             "m : INTEGER := 0;", "CASE 7 OF 1: m := 1 2: m := 2 ELSE m := 3;",
                             "b : INTEGER := 0;", "CASE 1 < 2 OF FALSE: b := 1 TRUE: b := 2 END;",
                             "f : INTEGER := 0;", "CASE 2.5 OF 2.5: f := 1 END;"}),
                true),
            "");
  EXPECT_EQ(Global("k")->GetAsInteger(), 2);
  EXPECT_EQ(Global("m")->GetAsInteger(), 3);
  EXPECT_EQ(Global("b")->GetAsInteger(), 2);
  EXPECT_EQ(Global("f")->GetAsInteger(), 1);
}

// The variable e refers to no element, so e.Name raises in each pass. By then done has been raised
// by one, and the error skips done := -1. TRY discards the error and the loop goes on, which gives
// 1000 after 1000 passes.
TEST_F(CompiledPrograms, TryAroundARunTimeErrorInALoop) {
  ASSERT_EQ(CompileAndRun(ProgramText({"i : INTEGER;", "done : INTEGER := 0;", "e : TELEMENT;",
                                       "FOR i := 1 TO 1000 DO",
                                       "  TRY done := done + 1; R.S := e.Name; done := -1; END;"}),
                          true),
            "");
  EXPECT_EQ(Global("done")->GetAsInteger(), 1000);
  // Three fixed variables plus i, done and e make six, so a thousand abandoned statements have
  // left nothing on the stack.
  EXPECT_EQ(program->GetStack()->Size(), 6);
}

// The minus covers the first term and not the whole sum: -2 + 3 is 1 rather than -5, and -2 * 3 +
// 1 is -6 + 1 = -5. DIV and MOD bind tighter than the minus between them, so e is 3 - 1 = 2. The /
// operator divides two integers as floats and gives 3.5.
TEST_F(CompiledPrograms, LeadingMinusNegatesItsFirstTerm) {
  ASSERT_EQ(CompileAndRun(ProgramText({"a : INTEGER := -2 + 3;", "b : INTEGER := -2 * 3 + 1;",
                                       "c : INTEGER := -(2 + 3);", "d : INTEGER := 1 + 2 * 3;",
                                       "e : INTEGER := 7 DIV 2 - 7 MOD 2;", "f : FLOAT := 7 / 2;",
                                       "g : BOOLEAN := NOT (1 = 2);"}),
                          true),
            "");
  EXPECT_EQ(Global("a")->GetAsInteger(), 1);
  EXPECT_EQ(Global("b")->GetAsInteger(), -5);
  EXPECT_EQ(Global("c")->GetAsInteger(), -5);
  EXPECT_EQ(Global("d")->GetAsInteger(), 7);
  EXPECT_EQ(Global("e")->GetAsInteger(), 2);
  EXPECT_DOUBLE_EQ(Global("f")->GetAsFloat(), 3.5);
  EXPECT_TRUE(Global("g")->GetAsBoolean());
}

// A path that starts with a divider begins at ACTIVEELEMENT, so \A is the child A of R. The double
// divider climbs to an owner, by name or by index, and both forms lead back to R. An index past
// the three children gives a null pointer without an error. The directive in the middle changes
// the divider for the lines after it, so r#C finds C.
TEST_F(CompiledPrograms, ElementPathsReadAndWrite) {
  ASSERT_EQ(
      CompileAndRun(
          ProgramText({"r : TTestElem := WORLD\\'Object model'\\R;", "ACTIVEELEMENT := r;",
                       "ai : INTEGER := \\A.I;", "b : INTEGER := r\\B.I;", "r\\C.S := 'set';",
                       "back : STRING := r\\A\\\\R.Name;", "first : STRING := r[0]\\\\[0].Name;",
                       "none : TELEMENT := r[7];", "prop : INTEGER := r.'I';",
                       "{$ELEMENTDIVIDER #}", "hash : INTEGER := r#C.I;"}),
          true),
      "");
  EXPECT_EQ(Global("ai")->GetAsInteger(), 1);
  EXPECT_EQ(Global("b")->GetAsInteger(), 3);
  EXPECT_EQ(C->S, "set");
  EXPECT_EQ(Global("back")->GetAsString(), "R");
  EXPECT_EQ(Global("first")->GetAsString(), "R");
  EXPECT_EQ(Global("none")->GetAsPointer(), 0);
  EXPECT_EQ(Global("prop")->GetAsInteger(), R->I);
  EXPECT_EQ(Global("hash")->GetAsInteger(), 5);
}

// Named arguments may come in any order, and positional ones are counted apart from them: in
// Probe(Amount: 5, 'mixed') the literal is the first positional argument and so goes to Value. A
// call without an element in front of it takes ACTIVEELEMENT as its input. A tool name may also be
// given as a quoted literal.
TEST_F(CompiledPrograms, ToolCallsWithNamedAndPositionalArguments) {
  // Value is the probe's first positional parameter, Amount its second
  ASSERT_EQ(CompileAndRun(
                ProgramText({"r : TTestElem := WORLD\\'Object model'\\R;",
                             "o : TTestElem := r.Probe(Amount: 2, Value: 'named');",
                             "p : TTestElem := r.Probe('first', 4);",
                             "q : TTestElem := r.Probe(Amount: 5, 'mixed');", "ACTIVEELEMENT := r;",
                             "Probe('active');", "name : STRING := r.'Probe'('literal').Name;"}),
                true),
            "");
  // Fatal on a mismatch, because the checks below index the list up to entry 3. There is one run
  // for each of the five calls.
  ASSERT_EQ(TProbe::Runs.size(), 5u);
  EXPECT_EQ(TProbe::Runs[0].value, "named");
  EXPECT_EQ(TProbe::Runs[0].count, 2);
  EXPECT_EQ(TProbe::Runs[0].input, HandleOf(R));
  EXPECT_EQ(TProbe::Runs[1].value, "first");
  EXPECT_EQ(TProbe::Runs[1].count, 4);
  EXPECT_EQ(TProbe::Runs[2].value, "mixed");
  EXPECT_EQ(TProbe::Runs[2].count, 5);
  EXPECT_EQ(TProbe::Runs[3].value, "active");
  EXPECT_EQ(TProbe::Runs[3].input, HandleOf(R));
  EXPECT_EQ(Global("name")->GetAsString(), "output of literal");
  auto* output = dynamic_cast<TTestElem*>(ElementByHandle(Global("p")->GetAsPointer()));
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(output->I, 4);
}

// MAINTOOL is the world's main tool, a technology: a tool variable takes it, and tools are
// made in it.
TEST_F(CompiledPrograms, MainToolIsATechnology) {
  ASSERT_EQ(CompileAndRun(ProgramText({"t : TTOOL := MAINTOOL;",
                                       "made : TTOOL := MAINTOOL.CreateTool('TDoIt', 'made');"}),
                          true),
            "");
  EXPECT_EQ(Global("t")->GetAsPointer(), HandleOf(main));
  TElement* made = main->GetToolByName("made");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->ClassType()->Name(), "TDoIt");
  EXPECT_EQ(Global("made")->GetAsPointer(), HandleOf(made));
}

// A selector without a condition fails after it made its output: the output goes too.
TEST_F(CompiledPrograms, AFailedToolLeavesNoOutputBehind) {
  // Counted before compiling, so that the program's own elements are not part of the base.
  const size_t live = LiveElementCount();
  ASSERT_EQ(Compile(ProgramText({"e : TELEMENT := WORLD\\'Object model'\\R.AllSelector();"})),
            "ok");
  // Run is called directly here, and its error comes out as an exception.
  EXPECT_ANY_THROW(program->Run());
  // The program has to be freed before the count, or its own elements would look like a leak.
  program.reset();
  EXPECT_EQ(LiveElementCount(), live);
}

TEST_F(CompiledPrograms, CompilingMakesNoTool) {
  // The inner scope below ends before the second count, so both the compiler and the program it
  // made are gone by then. TakeOutput hands the program to the local owner, which frees it.
  const size_t live = LiveElementCount();
  {
    TProgramCompiler compiler;
    compiler.SetSource(ProgramText({"x := R.Probe('a', 1);"}));
    compiler.DoIt();
    EXPECT_TRUE(TProbe::Runs.empty());
    ElementPtr<TKelProgram> taken = compiler.TakeOutput();
  }
  EXPECT_EQ(LiveElementCount(), live);
}

// By-reference parameters take the first slots in the order of the heading, then comes RESULT for
// a function, then the parameters passed by value. So P(a; VAR b; c; VAR d) is laid out as B, D,
// A, C.
TEST_F(CompiledPrograms, SlotLayoutOfRoutines) {
  struct Case {
    const char* header;
    std::vector<std::string> names;  // by slot
    // The number of VAR parameters, which the routine keeps in Calls.
    int byReference;
  };
  const Case cases[] = {
      {"PROCEDURE P(VAR a : INTEGER; b, c : FLOAT);", {"A", "B", "C"}, 1},
      {"FUNCTION F(x : INTEGER) : BOOLEAN;", {"RESULT", "X"}, 0},
      {"FUNCTION F(VAR y : STRING; x : INTEGER) : BOOLEAN;", {"Y", "RESULT", "X"}, 1},
      {"PROCEDURE P(a : INTEGER; VAR b : CHAR; c : TTestElem; VAR d : STRING);",
       {"B", "D", "A", "C"},
       2},
      {"PROCEDURE P();", {}, 0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Compile(ProgramText({}, {c.header, "BEGIN END;"}), true), "ok") << c.header;
    auto* routine = dynamic_cast<TKelProc*>(program->GetSubProcs()->Get(0));
    ASSERT_NE(routine, nullptr);
    EXPECT_EQ(routine->Calls, c.byReference) << c.header;
    std::vector<std::string> names;
    for (int slot = 0; slot < routine->VarCount(); ++slot) {
      // A static_cast checks nothing, so reading the name relies on the program having been
      // compiled with the debug switch.
      std::string name = static_cast<TDBVarInfo*>(routine->GetVarInfo(slot))->VarName;
      // The recorded name can end in a plus sign, as A+ does for VAR a at the end of this test. It
      // is cut off here so that the table can list plain names.
      if (!name.empty() && name.back() == '+') name.pop_back();
      names.push_back(name);
    }
    EXPECT_EQ(names, c.names) << c.header;
  }
  ASSERT_EQ(Compile(ProgramText({}, {"PROCEDURE P(VAR a : INTEGER; e : TTestElem);", "BEGIN END;"}),
                    true),
            "ok");
  auto* routine = static_cast<TKelProc*>(program->GetSubProcs()->Get(0));
  EXPECT_EQ(static_cast<TDBVarInfo*>(routine->GetVarInfo(0))->VarName, "A+");
  // A parameter of an element class has the pointer type in its slot, and its class name is kept
  // beside it.
  EXPECT_EQ(routine->GetVarType(1), _Pointer);
  EXPECT_EQ(routine->GetVarTypeName(1), "TTestElem");
}

// Outer gets x by value, so 5 is the start of its own copy. Inner multiplies that copy by 10
// through its VAR parameter, and Outer writes the resulting 50 to R.
TEST_F(CompiledPrograms, NestedRoutinesAndScopes) {
  ASSERT_EQ(
      CompileAndRun(ProgramText({"x : INTEGER := 1;", "Outer(5);", "y : INTEGER := x;"},
                                {"PROCEDURE Outer(x : INTEGER);",
                                 "  PROCEDURE Inner(VAR v : INTEGER); BEGIN v := v * 10; END;",
                                 "BEGIN Inner(x); WORLD\\'Object model'\\R.I := x; END;"}),
                    true),
      "");
  EXPECT_EQ(R->I, 50);  // inside Outer x is its parameter
  // The program's own x is still 1 after the call. This has to be checked before the next
  // compilation, which replaces the program.
  EXPECT_EQ(Global("y")->GetAsInteger(), 1);
  // a block's variable hides the outer one up to its END
  ASSERT_EQ(
      CompileAndRun(ProgramText({"a : INTEGER := 1;", "b : INTEGER := 0;",
                                 "BEGIN a : INTEGER := 2; b := a; END;", "c : INTEGER := a;"}),
                    true),
      "");
  EXPECT_EQ(Global("b")->GetAsInteger(), 2);
  EXPECT_EQ(Global("c")->GetAsInteger(), 1);
}

// The name keeps the case it was written in. An empty body has no program lines but still holds
// the three fixed variables. The second source shows that a whole program may stand on one line
// with keywords in any case.
TEST_F(CompiledPrograms, AnEmptyProgramAndItsName) {
  ASSERT_EQ(Compile({"PROGRAM lower;", "BEGIN END."}), "ok");
  EXPECT_EQ(program->GetName(), "lower");
  EXPECT_EQ(program->GetPrgLineList()->ElementsCount(), 0);
  EXPECT_EQ(program->VarCount(), 3);
  EXPECT_EQ(Compile({"program T; begin x := 1; End."}), "ok");
  EXPECT_EQ(program->GetPrgLineList()->ElementsCount(), 1);
}

TEST_F(CompiledPrograms, DebugCompilationRecordsSourceLines) {
  ASSERT_EQ(Compile({"PROGRAM T;",      // 0
                     "PROCEDURE P;",    // 1
                     "BEGIN",           // 2
                     "  x := 1;",       // 3
                     "END;",            // 4
                     "BEGIN",           // 5
                     "  IF TRUE THEN",  // 6
                     "    y := 2",      // 7
                     "  ELSE",          // 8
                     "    BEGIN",       // 9
                     "      z := 3;",   // 10
                     "    END;",        // 11
                     "END."},
                    true),
            "ok");
  auto* debug = dynamic_cast<TDBKelProgram*>(program.get());
  ASSERT_NE(debug, nullptr);
  EXPECT_EQ(debug->GetSourceLine(), 5);
  auto* routine = static_cast<TKelProc*>(program->GetSubProcs()->Get(0));
  EXPECT_EQ(routine->GetSourceLine(), 2);
  EXPECT_EQ(routine->GetPrgLine(0)->GetSourceLine(), 3);
  auto* line = dynamic_cast<TIfLine*>(program->GetPrgLine(0));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetSourceLine(), 6);
  EXPECT_EQ(line->GetThenBlock()->GetSourceLine(), 7);
  auto* otherwise = dynamic_cast<TKelBlock*>(line->GetElseBlock());
  ASSERT_NE(otherwise, nullptr);
  EXPECT_EQ(otherwise->GetSourceLine(), 9);
  EXPECT_EQ(otherwise->GetPrgLine(0)->GetSourceLine(), 10);
  // without the switch the plain classes are made
  ASSERT_EQ(Compile({"PROGRAM T;", "BEGIN x := 1; END."}), "ok");
  EXPECT_EQ(dynamic_cast<TDBKelProgram*>(program.get()), nullptr);
}

// Without TRY the error ends the run: its text comes back from CompileAndRun, and the assignment
// after it is not carried out.
TEST_F(CompiledPrograms, RunTimeErrorsGoToTheBoxWithTheirTexts) {
  EXPECT_EQ(CompileAndRun(ProgramText({"e : TELEMENT;", "x := e.Name;", "R.S := 'never';"})),
            "Nevyjádřitelná proměnná");
  EXPECT_NE(R->S, "never");
  EXPECT_EQ(program->LastError, 2);
}

// A zero divisor is a fault of the operator (DIV, MOD) or of the platform ("/"): TRY does
// not discard it, and the run ends with its text.
TEST_F(CompiledPrograms, ADivisionByZeroEscapesTry) {
  // The divisor is a variable, so the zero is met while the program runs. DIV and MOD report the
  // operator's error text, while / reports the platform's.
  const std::pair<const char*, const char*> cases[] = {
      {"x := 5 DIV z;", "Typová neshoda"},
      {"x := 5 MOD z;", "Typová neshoda"},
      {"f : FLOAT := 5 / z;", "Floating point division by zero"},
  };
  for (const auto& [division, text] : cases) {
    // Emptied for each row, so that text left by an earlier one cannot decide the check below.
    R->S.clear();
    std::vector<std::string> reports;
    const int status =
        RunProgramText(ProgramText({"z : INTEGER := 0;", std::string("TRY ") + division + " END;",
                                    "R.S := 'carried on';"}),
                       [&](const std::string& line) { reports.push_back(line); });
    EXPECT_EQ(status, 1) << division;
    EXPECT_EQ(R->S, "") << division;
    // Fatal on a mismatch, because the next check reads the entry before the last. The error's own
    // text comes first and the closing error line after it.
    ASSERT_GE(reports.size(), 2u) << division;
    EXPECT_EQ(reports[reports.size() - 2], text) << division;
    EXPECT_EQ(reports.back(), "    [Error]...!") << division;
  }
}

// A program that would free itself, its object model or the world is refused when it tries,
// and ends there with the error.
TEST_F(CompiledPrograms, FreeingWhatTheRunStandsOnIsRefused) {
  // Each statement aims at something the run needs: the program itself, the object model or the
  // world, either directly or by freeing all that an owner holds.
  for (const char* statement :
       {"WORLD\\'Object model'\\'PROGRAM'.Free();", "WORLD.Free();",
        "WORLD\\'Object model'.Free();", "WORLD\\'Object model'.FreeAll();", "WORLD.FreeAll();"}) {
    R->S.clear();
    std::vector<std::string> reports;
    const int status = RunProgramText(ProgramText({statement, "R.S := 'carried on';"}),
                                      [&](const std::string& line) { reports.push_back(line); });
    EXPECT_EQ(status, 1) << statement;
    // The world and R must still be there before R is read; otherwise the next checks would follow
    // dangling pointers, so these two are fatal.
    ASSERT_NE(World, nullptr) << statement;
    ASSERT_NE(World->GetObjectModel()->FindElementName("R"), nullptr) << statement;
    EXPECT_EQ(R->S, "") << statement;
    ASSERT_GE(reports.size(), 2u) << statement;
    EXPECT_NE(reports[reports.size() - 2].find("nelze uvolnit"), std::string::npos)
        << statement << ": " << reports[reports.size() - 2];
  }
  // what the run does not stand on is freed
  EXPECT_EQ(RunProgramText(ProgramText({"WORLD\\'Object model'\\R\\A.Free();"}),
                           [](const std::string&) {}),
            0);
  EXPECT_EQ(R->FindElementName("A"), nullptr);
}

// The second run is started from a message handler while the outer program is still compiling. It
// must be refused with status 1 and its own report, and the outer run must finish as if nothing
// had happened.
TEST_F(CompiledPrograms, ASecondRunWhileCompilingIsRefused) {
  std::vector<std::string> reports;
  int nested = -1;
  // Lets the handler start just one nested run, however many messages arrive.
  bool asked = false;
  Application().SetOnMessage([&](TAppMessage&, bool& handled) {
    handled = true;
    if (asked) return;
    asked = true;
    nested = RunProgramText(ProgramText({"x := 1;"}),
                            [&](const std::string& line) { reports.push_back(line); });
  });
  // Posted before the outer run starts, so the message waits in the queue until the compilation
  // lets messages through.
  Application().PostMessage(0x8000, 0, 0);
  std::vector<std::string> outer;
  const int status = RunProgramText(ProgramText({"WORLD\\'Object model'\\R.I := 42;"}),
                                    [&](const std::string& line) { outer.push_back(line); });
  // The handler holds references to locals of this test, so it is removed before they go out of
  // scope.
  Application().SetOnMessage(nullptr);
  EXPECT_TRUE(asked);
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(reports, (std::vector<std::string>{
                         "Compiling...", "    [Error]...A program is being compiled already"}));
  EXPECT_EQ(status, 0);
  // The nested attempt adds no line to the outer report.
  EXPECT_EQ(outer, (std::vector<std::string>{"Compiling...", "    [OK]...", "Running...",
                                             "    [OK]...Done"}));
  EXPECT_EQ(R->I, 42);
  // After a finished run the program can still be found in the object model under the name
  // PROGRAM.
  EXPECT_NE(World->GetObjectModel()->FindElementName("PROGRAM"), nullptr);
}

}  // namespace
}  // namespace ulmar::test
