/*
 * Covers the statements that do not steer the flow: assignments, declarations, tool calls and the
 * commands that find, create, run and free elements. A test usually hands its script to Run, then
 * compares the returned lines with the state of R and its children A, B and C. Errors are of two
 * kinds: those with code 2 end the run here, while line errors such as codes 3 to 9 are reported
 * and the script goes on. Counts of live elements show that nothing is left behind.
 */
#include "line/line_script_test_support.h"

#include "model/values/type_elements.h"
#include "model/world/world.h"

namespace ulmar::test {
namespace {

using Lines = std::vector<std::string>;

// Searching backwards from position 0 can only match at the very start, so the rest of the text is
// not scanned.
bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

TEST_F(LineScriptTest, AssignmentsToPropertiesVariablesAndLists) {
  // ELEMENT stands for all children: on the left it sets each of them, so A loses 'first', and on
  // the right it gives one result line per child. C is assigned afterwards and keeps 'last'. B.I
  // goes from 3 to 30 and reaches R.S through the string variable T. A text opened by a double
  // quote needs no closing one.
  const Lines result =
      Run({"ACTIVEELEMENT.A.S = 'first'", "B.I = {B.I * 10}", "ACTIVEELEMENT.ELEMENT.S = \"all",
           "ACTIVEELEMENT.C.S = 'last'", "T:STRING", "T = ACTIVEELEMENT.B.I", "ACTIVEELEMENT.S = T",
           "ACTIVEELEMENT.ELEMENT.S"});
  EXPECT_EQ(A->S, "all");
  EXPECT_EQ(B->S, "all");
  EXPECT_EQ(B->I, 30);
  EXPECT_EQ(C->S, "last");
  EXPECT_EQ(R->S, "30");
  EXPECT_EQ(result, (Lines{"all", "all", "last"}));
}

// A plain value assigned to a variable skips its text, but the line's result is the same
// whichever way the value went, and a variable of another type still takes the text.
TEST_F(LineScriptTest, PlainValuesAreTheLinesResultWhereverTheyGo) {
  struct Case {
    Lines script;
    Lines result;
  };
  // A newly declared integer counts as 0, so N + 41 gives 41, and doubling it gives 82. A script
  // that ends with an assignment has the assigned value as its result.
  const Case cases[] = {
      {{"N:INTEGER", "N = {N + 41}"}, {"41"}},
      {{"N:INTEGER", "N = {N + 41}", "N = {N * 2}", "ACTIVEELEMENT.I = N"}, {"82"}},
      {{"B:BOOLEAN", "B = {1 < 2}"}, {"true"}},
      {{"T:STRING", "T = {6 * 7}", "ACTIVEELEMENT.S = T"}, {"42"}},
      {{"ACTIVEELEMENT.I = {6 * 7}"}, {"42"}},
      {{"{6 * 7}"}, {"42"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script.back());
    EXPECT_EQ(Run(c.script), c.result);
  }
  // R is not reset between the cases, so these are the values left by the last case that wrote
  // each property.
  EXPECT_EQ(R->I, 42);
  EXPECT_EQ(R->S, "42");
}

TEST_F(LineScriptTest, ElementValuesAndTheActiveElement) {
  const Lines result =
      Run({"ACTIVEELEMENT.A.Ref = ACTIVEELEMENT.C", "X:TTestElem", "X = ACTIVEELEMENT.A.Ref",
           "X.S = 'via variable'", "ACTIVEELEMENT = ACTIVEELEMENT.B", "S = 'active is B'",
           "ACTIVEELEMENT = WORLD.ObjectModel", "ACTIVEELEMENT = R", "I = {42}"});
  EXPECT_EQ(A->Ref, C);
  EXPECT_EQ(C->S, "via variable");
  EXPECT_EQ(B->S, "active is B");
  EXPECT_EQ(R->I, 42);
  EXPECT_TRUE(result.empty() || !StartsWith(result.back(), "ERROR")) << result.back();
}

TEST_F(LineScriptTest, ToolCallsWithPositionalAndNamedArguments) {
  // Probe's positions 0 and 1 are Value and Amount, and an argument may also be given by name. A
  // path in front of the tool makes its element the input; without one the active element is used.
  // Probe and TProbe name the same tool. The double-quoted p ends at the comma, without a closing
  // quote.
  const Lines result = Run({"X:TTestElem", "X = Probe('x', Amount:{3})",
                            "ACTIVEELEMENT.B.TProbe(Value:'y')", "Probe(\"p, '7')", "V:STRING",
                            "V = Echo(Value:'abc')", "ACTIVEELEMENT.S = X.NAME", "V"});
  ASSERT_EQ(TProbe::Runs.size(), 3u);
  EXPECT_EQ(TProbe::Runs[0].input, HandleOf(R));  // the active element
  EXPECT_EQ(TProbe::Runs[0].value, "x");
  EXPECT_EQ(TProbe::Runs[0].count, 3);
  EXPECT_EQ(TProbe::Runs[1].input, HandleOf(B));  // the current element
  EXPECT_EQ(TProbe::Runs[1].value, "y");
  // Amount was not given in this call and stays 0.
  EXPECT_EQ(TProbe::Runs[1].count, 0);
  EXPECT_EQ(TProbe::Runs[2].value, "p");  // positions 0 and 1
  EXPECT_EQ(TProbe::Runs[2].count, 7);
  // The tool's output outlives the tool that held it.
  EXPECT_EQ(R->S, "output of x");
  EXPECT_EQ(result, Lines{"abc"});
}

TEST_F(LineScriptTest, UnknownFunctionEndsTheRunWithCodeTwo) {
  const Lines result = Run({"ACTIVEELEMENT.S = 'before'", "Foo()", "ACTIVEELEMENT.S = 'after'"});
  ASSERT_EQ(result.size(), 1u);
  // The file name is empty because the script came from lines, and lines are counted from 1. The
  // value of the first line is not reported: when the run ends this way, the error is the only
  // result.
  EXPECT_EQ(result[0], "ERROR 2: Soubor , řádek.č.2:\r\n\"Foo()\"\r\r\nChyba: chybná funkce: Foo");
  EXPECT_EQ(R->S, "before");
}

TEST_F(LineScriptTest, CreationLookUpAndFreeing) {
  const size_t before = LiveElementCount();
  // The search by class gives the first child that fits, which is A, although B, C and D are of
  // the same class. D belongs to R once it is created, so it survives this interpreter and the
  // live count stays one higher until FREE.
  const Lines result = Run({"ACTIVEELEMENT.CREATEELEMENT(TTestElem, D)", "ACTIVEELEMENT.D.I = {7}",
                            "ACTIVEELEMENT.FINDELEMENTBYCLASS(TTestElem).S = 'k'",
                            "ACTIVEELEMENT.FINDELEMENTBYNAME(D).I"});
  EXPECT_EQ(result, Lines{"7"});
  EXPECT_EQ(A->S, "k");
  EXPECT_EQ(LiveElementCount(), before + 1);
  EXPECT_EQ(Run({"ACTIVEELEMENT.D.FREE()"}), Lines{""});
  EXPECT_EQ(LiveElementCount(), before);
  EXPECT_EQ(R->ElementsCount(), 3);
  // An element made by CREATE that nothing took goes with the interpreter.
  Run({"X:TTestElem", "X = CREATE(TTestElem, loose)", "X.I = {1}"});
  EXPECT_EQ(LiveElementCount(), before);
}

// A published property given a text its type cannot take is an error line naming the
// property and the text, and keeps its value; so is a tool's parameter, and the tool does
// not run.
TEST_F(LineScriptTest, PropertyRefusesATextItsTypeCannotTake) {
  Run({"ACTIVEELEMENT.CREATEELEMENT(TFloatElement, F)", "ACTIVEELEMENT.F.Value = '2.5'"});
  // R owns the element, so the pointer stays good through all the runs below.
  auto* f = dynamic_cast<TTypeElement*>(R->FindElementName("F"));
  ASSERT_NE(f, nullptr);
  // 3000000000 is above the largest 32-bit integer, 2147483647. The number has become text before
  // the property refuses it, so the message shows it as 3E+009.
  const struct {
    const char* line;
    const char* named;
  } refused[] = {
      {"ACTIVEELEMENT.F.Value = 'abc'", "Value nepřijme hodnotu 'abc'"},
      {"ACTIVEELEMENT.F.Value = 'NAN'", "Value nepřijme hodnotu 'NAN'"},
      {"ACTIVEELEMENT.F.Value = ''", "Value nepřijme hodnotu ''"},
      {"ACTIVEELEMENT.A.I = '1.5'", "I nepřijme hodnotu '1.5'"},
      {"ACTIVEELEMENT.A.I = 'abc'", "I nepřijme hodnotu 'abc'"},
      {"ACTIVEELEMENT.A.I = {3000000000}", "I nepřijme hodnotu '3E+009'"},
      {"ACTIVEELEMENT.Probe('x', 'abc')", "Amount nepřijme hodnotu 'abc'"},
      {"ACTIVEELEMENT.Probe(Amount: '2.5')", "Amount nepřijme hodnotu '2.5'"},
  };
  for (const auto& c : refused) {
    const Lines result = Run({c.line, "ACTIVEELEMENT.S = 'after'"});
    ASSERT_FALSE(result.empty()) << c.line;
    EXPECT_EQ(result.back().rfind("ERROR", 0), 0u) << result.back();
    EXPECT_NE(result.back().find(c.named), std::string::npos) << result.back();
    // S is still empty, so the second line did not run: a refused value ends the script.
    EXPECT_EQ(R->S, "") << c.line;
  }
  EXPECT_EQ(f->GetAsFloat(), 2.5);
  EXPECT_EQ(A->I, 1);
  EXPECT_TRUE(TProbe::Runs.empty());
  // texts the types take
  for (const std::string& line : Run({"ACTIVEELEMENT.F.Value = '1,25'", "ACTIVEELEMENT.A.I = '-7'",
                                      "ACTIVEELEMENT.Probe('x', '3')"}))
    EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
  // A decimal comma is taken like a point, so '1,25' is stored as 1.25.
  EXPECT_EQ(f->GetAsFloat(), 1.25);
  EXPECT_EQ(A->I, -7);
  // Only the accepted call ran; the two refused ones above left no entry.
  ASSERT_EQ(TProbe::Runs.size(), 1u);
  EXPECT_EQ(TProbe::Runs[0].count, 3);
}

// A command word without its parentheses is an error line, not a read of a property that
// is not there; a child or a property of that name is read as before.
TEST_F(LineScriptTest, CommandWordWithoutParenthesesIsAnError) {
  // The word is recognised in any letter case, at the end of a path, on the right side of an
  // assignment and standing alone.
  for (const char* line : {"ACTIVEELEMENT.A.FREE", "ACTIVEELEMENT.A.free", "ACTIVEELEMENT.FREEALL",
                           "X = ACTIVEELEMENT.B.DoIt", "FREE"}) {
    const Lines result = Run({"X:STRING", line});
    ASSERT_FALSE(result.empty()) << line;
    EXPECT_EQ(result.back().rfind("ERROR", 0), 0u) << result.back();
    EXPECT_NE(result.back().find("bez závorek"), std::string::npos) << result.back();
  }
  // No FREE or FREEALL took effect: all three children are still there.
  EXPECT_EQ(R->ElementsCount(), 3);
  // Here a child bears the command's name, so the word is found as a child and is no error.
  for (const std::string& line :
       Run({"ACTIVEELEMENT.CREATEELEMENT(TTestElem, Close)", "ACTIVEELEMENT.Close"}))
    EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
}

TEST_F(LineScriptTest, FreeRefusesWhatTheInterpreterStandsOn) {
  // These are the interpreter itself, the world, the active element and the interpreter's list of
  // variables. The running script still needs each of them.
  for (const char* line :
       {"SELF.FREE()", "WORLD.FREE()", "ACTIVEELEMENT.FREE()", "SELF.Vars.FREE()"}) {
    const Lines result = Run({"X:INTEGER", line});
    ASSERT_FALSE(result.empty()) << line;
    EXPECT_NE(result.back().find("nelze uvolnit"), std::string::npos) << result.back();
  }
  EXPECT_EQ(R->ElementsCount(), 3);
}

TEST_F(LineScriptTest, CreateOfAnUnknownClassEndsTheRun) {
  const Lines result = Run({"CREATE(NoSuchClass, x)"});
  ASSERT_EQ(result.size(), 1u);
  EXPECT_TRUE(StartsWith(result[0], "ERROR 2: ")) << result[0];
  EXPECT_NE(result[0].find("Ulmar nenašel třídu "), std::string::npos) << result[0];
}

TEST_F(LineScriptTest, DeclarationsAndRedeclarations) {
  // Declaring I1 again with the same type is allowed and keeps its 5. A CHAR variable takes only
  // the first letter, so 'xyz' becomes x. Type words may be written in any letter case.
  const Lines result =
      Run({"B1:BOOLEAN", "C1:CHAR", "F1:FLOAT", "I1:INTEGER", "S1:string", "E1:TTestElem",
           "I1 = {5}", "I1:INTEGER", "S1 = 'text'", "C1 = 'xyz'", "B1 = 'TRUE'",
           "E1 = ACTIVEELEMENT.C", "ACTIVEELEMENT.S = E1.NAME", "ACTIVEELEMENT.A.S = C1", "I1"});
  EXPECT_EQ(result, Lines{"5"});
  EXPECT_EQ(R->S, "C");
  EXPECT_EQ(A->S, "x");

  struct Case {
    Lines script;
    const char* message;
  } errors[] = {
      {{"N:INTEGER", "N:STRING", "ACTIVEELEMENT.S = 'after'"},
       "Chybná definice proměnné redeklarace jiného typu: STRING"},
      {{"Z:FOO", "ACTIVEELEMENT.S = 'after'"}, "Chybná definice proměnné- Neznámý typ: FOO"},
      {{"Z:", "ACTIVEELEMENT.S = 'after'"}, "Chybná definice proměnné"},
  };
  for (const Case& c : errors) {
    R->S.clear();
    const Lines lines = Run(c.script);
    ASSERT_EQ(lines.size(), 1u) << c.message;
    EXPECT_TRUE(StartsWith(lines[0], "ERROR 2: ")) << lines[0];
    // The message has to close the error line. What stands before it, the line number and the
    // source text, differs from case to case and is not compared.
    const std::string tail = std::string("Chyba: ") + c.message;
    EXPECT_EQ(lines[0].substr(lines[0].size() - tail.size()), tail);
    EXPECT_EQ(R->S, "") << "the run goes no further";
  }
}

TEST_F(LineScriptTest, LineErrorsAreReportedAndTheScriptGoesOn) {
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"ACTIVEELEMENT", "ERROR 3: Chyba .. nastavení aktivního elementu: ACTIVEELEMENT"},
      {"ACTIVEELEMENT = ACTIVEELEMENT.ELEMENT.Name",
       "ERROR 4: Chyba .. jako aktivní element nelze přiřadit seznam (klíčové slovo ELEMENT "
       "nahraďte názvem property): ACTIVEELEMENT = ACTIVEELEMENT.ELEMENT.Name"},
      {"ACTIVEELEMENT = ACTIVEELEMENT.Nobody", "ERROR 5: Chyba .. Nemohu nalézt objekt Nobody"},
      {"SELF.ActualVar.ELEMENT.S = 'x'",
       "ERROR 7: Chyba .. Základ seznamu na levé straně není entita (nebo je objekt poškozen) : "
       "SELF.ActualVar.ELEMENT.S = 'x'"},
      {"N = ACTIVEELEMENT", "ERROR 8: Proměnná na levé straně není element: N = ACTIVEELEMENT"},
      {"WORLD = 'a'",
       "ERROR 9: Chyba .. Chybný objekt nebo properta na levé straně výrazu : "
       "WORLD = 'a'"},
  };
  for (const Case& c : cases) {
    R->S.clear();
    // N is declared for every case because the one with code 8 needs a variable that cannot hold
    // an element.
    const Lines result = Run({"N:INTEGER", c.line, "ACTIVEELEMENT.S = 'ok'", "ACTIVEELEMENT.S"});
    EXPECT_EQ(R->S, "ok") << c.line;
    // The error stays in the results although later lines ran.
    EXPECT_EQ(result, (Lines{"ok", c.error})) << c.line;
  }
}

TEST_F(LineScriptTest, ListOnTheLeftNeedsAnEntityEvenWhenItHasNoChildren) {
  // A is an entity without children: nothing to set, no error.
  EXPECT_EQ(Run({"ACTIVEELEMENT.A.ELEMENT.S = 'x'"}), Lines{"x"});
}

TEST_F(LineScriptTest, SyntaxErrorsOfCommands) {
  // 13 + 1 + 17 = 31 characters stand before the opening parenthesis, so position 32 marks where
  // the arguments begin. Both errors name that place, not the spot where the text goes wrong.
  const Lines open = Run({"ACTIVEELEMENT.FINDELEMENTBYNAME(A"});
  ASSERT_EQ(open.size(), 1u);
  EXPECT_NE(open[0].find("Syntaktická chyba - na pozici 32 očekávám  \")\""), std::string::npos)
      << open[0];
  const Lines after = Run({"ACTIVEELEMENT.FINDELEMENTBYNAME(A)S"});
  ASSERT_EQ(after.size(), 1u);
  EXPECT_NE(after[0].find("Syntaktická chyba - na pozici 32 očekávám očekávám \".\" nebo nic"),
            std::string::npos)
      << after[0];
}

TEST_F(LineScriptTest, MessageBoxWithoutResultLines) {
  // This interpreter is made directly, not by NewInterpreter, so it collects no error lines. The
  // error goes to the user as a message instead, without the "ERROR 9:" in front.
  ElementPtr<TCommandLine> interpreter(New<TCommandLine>());
  interpreter->SetActiveElement(R);
  interpreter->SetLines({"WORLD = 'a'"});
  interpreter->DoIt();
  EXPECT_TRUE(interpreter->GetErrorLines().empty());
  ASSERT_EQ(user->Texts().size(), 1u);
  EXPECT_EQ(user->Texts()[0],
            "Chyba .. Chybný objekt nebo properta na levé straně výrazu : WORLD = 'a'");
}

}  // namespace
}  // namespace ulmar::test

namespace ulmar::test {
namespace {

TEST_F(LineScriptTest, FailingExpressionEndsTheRunAndLeavesNothingBehind) {
  const std::vector<std::string> result =
      Run({"ACTIVEELEMENT.I = {1 / 0}", "ACTIVEELEMENT.S = 'after'"});
  // The division fails on the first line, so the second one never runs and the error is the only
  // result.
  ASSERT_EQ(result.size(), 1u);
  EXPECT_EQ(result[0].rfind("ERROR 2: ", 0), 0u) << result[0];
  EXPECT_EQ(R->S, "");
}

TEST_F(LineScriptTest, PublishedStateOfTheInterpreter) {
  ElementPtr<TCommandLine> interpreter(NewInterpreter());
  // Each assignment to NextLine appends a line instead of replacing the last one, which is how six
  // of them build the whole script.
  interpreter->SetPropertyStringByName("NextLine", "FOR E IN ACTIVEELEMENT");
  interpreter->SetPropertyStringByName("NextLine", "IF E.I = 3 THEN");
  interpreter->SetPropertyStringByName("NextLine", "ACTIVEELEMENT.S = SELF.LastFlowInfo.FlowType");
  interpreter->SetPropertyStringByName("NextLine", "E.S = SELF.LastFlowInfo.Status");
  interpreter->SetPropertyStringByName("NextLine", "END");
  interpreter->SetPropertyStringByName("NextLine", "END");
  EXPECT_EQ(interpreter->GetLines().size(), 6u);
  interpreter->DoIt();
  // LastFlowInfo is the innermost open block: inside the IF it describes the IF, not the FOR
  // around it.
  EXPECT_EQ(R->S, "fi_IF");
  EXPECT_EQ(B->S, "fi_IF_RUN");
  EXPECT_EQ(A->S, "");
  // All blocks are closed after the run, so there is no last one and the property reads as 0. A
  // property that holds an element reads as the number of its handle.
  EXPECT_EQ(interpreter->GetPropertyStringByName("LastFlowInfo"), "0");
  EXPECT_EQ(interpreter->GetPropertyStringByName("ByDDE"), "True");
  EXPECT_EQ(interpreter->GetPropertyStringByName("Vars"),
            std::to_string(HandleOf(interpreter->GetVars())));
  EXPECT_EQ(interpreter->GetVars()->GetName(), "VAR:");
  EXPECT_EQ(interpreter->GetFlowInfos()->GetName(), "Flow_Infos");
  // FOR declared E by itself, and the variable is still there after the loop.
  EXPECT_EQ(interpreter->GetVars()->FindElementName("E")->ClassName(), "TElementVar");
}

}  // namespace
}  // namespace ulmar::test

namespace ulmar::test {
namespace {

TEST_F(LineScriptTest, DoItCreateToolAndFreeAll) {
  // CREATETOOL adds a step to the sequence, and the script reaches it as T.TTools.first. P runs on
  // its own first, so it is entry 0. The sequence runs second and passes its Input, R, on to the
  // step.
  const std::vector<std::string> result =
      Run({"T:TSeqTechnology", "T = CREATE(TSeqTechnology, seq)", "T.CREATETOOL(Probe, first)",
           "P:TProbe", "P = CREATE(Probe, single)", "P.Value = 'direct'", "P.DOIT()",
           "T.TTools.first.Value = 'in sequence'", "T.Input = ACTIVEELEMENT", "T.DOIT()",
           "ACTIVEELEMENT.FREEALL()", "ACTIVEELEMENT.DOIT()"});
  ASSERT_EQ(TProbe::Runs.size(), 2u);
  EXPECT_EQ(TProbe::Runs[0].value, "direct");
  EXPECT_EQ(TProbe::Runs[1].value, "in sequence");
  EXPECT_EQ(TProbe::Runs[1].input, HandleOf(R));
  EXPECT_EQ(R->ElementsCount(), 0);
  ASSERT_FALSE(result.empty());
  // R is an entity but no tool, so DOIT is refused. The position counts as in the syntax errors:
  // 18 characters stand before the parenthesis, which gives 19.
  EXPECT_NE(result.back().find("Objekt na pozici 19 není Tool"), std::string::npos)
      << result.back();
  // Neither the running interpreter nor a plain text property can be emptied.
  for (const char* line : {"SELF.FREEALL()", "ACTIVEELEMENT.S.FREEALL()"}) {
    const std::vector<std::string> refused = Run({line});
    ASSERT_EQ(refused.size(), 1u) << line;
    EXPECT_EQ(refused[0].rfind("ERROR 2: ", 0), 0u) << refused[0];
  }
}

}  // namespace
}  // namespace ulmar::test

namespace ulmar::test {
namespace {

// A script run by another one must not free an interpreter that is still running, nor the
// entity that holds it.
TEST_F(LineScriptTest, FreeRefusesAnInterpreterThatIsRunning) {
  // X lies under R, and its only line runs Y, which lies beside R. Whatever Y does therefore
  // happens while X is still running. ByDDE lets Y keep its errors as lines, where the test can
  // read them.
  Run({"ACTIVEELEMENT.CREATEELEMENT(TCommandLine, X)",
       "WORLD.ObjectModel.CREATEELEMENT(TCommandLine, Y)", "WORLD.ObjectModel.Y.ByDDE = 'TRUE'",
       "ACTIVEELEMENT.X.Line = {'WORLD.ObjectModel.Y.DOIT()'}"});
  auto* x = dynamic_cast<TCommandLine*>(R->FindElementName("X"));
  auto* y = dynamic_cast<TCommandLine*>(World->GetObjectModel()->FindElementName("Y"));
  ASSERT_NE(x, nullptr);
  ASSERT_NE(y, nullptr);
  // The three lines aim at X itself, at its owner R, and at all of R's children, X among them.
  for (const char* line : {"WORLD.ObjectModel.R.X.FREE()", "WORLD.ObjectModel.R.FREE()",
                           "WORLD.ObjectModel.R.FREEALL()"}) {
    y->SetLine(line);
    x->DoIt();
    ASSERT_EQ(y->GetErrorLines().size(), 1u) << line;
    EXPECT_NE(y->GetErrorLines()[0].find("nelze uvolnit"), std::string::npos)
        << y->GetErrorLines()[0];
    // This has to stop the test at once, because the next pass calls DoIt through the same
    // pointer.
    ASSERT_EQ(R->FindElementName("X"), x) << line;
  }
  // Each run took itself off the list when it ended, refused command or not.
  EXPECT_TRUE(RunningInterpreters().empty());
  // Y is a child of the object model, not of R, so the test frees it itself.
  y->Free();
}

}  // namespace
}  // namespace ulmar::test

namespace ulmar::test {
namespace {

// The output of a probe sequence is held by its step, not by the sequence itself.
TEST_F(LineScriptTest, OutputHeldInsideTheToolOutlivesTheTool) {
  // Counted before the interpreter exists, so the same number must come back once it and all it
  // held are gone.
  const size_t before = LiveElementCount();
  ElementPtr<TCommandLine> interpreter(NewInterpreter());
  interpreter->SetLines({"O:TElement", "O = ProbeSequence()", "O.NAME"});
  interpreter->DoIt();
  // The name is "output of " followed by the probe's Value, which is empty here because none was
  // given.
  EXPECT_EQ(interpreter->GetResultLines(), std::vector<std::string>{"output of "});
  // The variable O still holds the output until now, so the count can only be compared after the
  // interpreter is released.
  interpreter.reset();
  EXPECT_EQ(LiveElementCount(), before) << "an output that nothing took goes with the interpreter";
}

}  // namespace
}  // namespace ulmar::test
