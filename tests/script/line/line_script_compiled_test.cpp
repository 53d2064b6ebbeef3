// A line is compiled once and run many times: what it names is looked up on every run, so
// each run finds what bears the name at that moment.
#include "line/line_script_test_support.h"

#include "model/core/name_element.h"

namespace ulmar::test {
namespace {

using Lines = std::vector<std::string>;

// Few children are searched one by one, many through the owner's index of names: both ways.
constexpr int kSiblings[] = {0, 20};

void AddSiblings(TTestElem* root, int count) {
  for (int i = 0; i < count; ++i) {
    auto* sibling = New<TNameElement>();
    sibling->SetName("S" + std::to_string(i));
    root->AddElement(sibling);
  }
}

TEST_F(LineScriptTest, ALoopFindsTheElementRecreatedUnderTheNameALaterLineUses) {
  for (int siblings : kSiblings) {
    SCOPED_TRACE(siblings);
    AddSiblings(R, siblings);
    TMark::Log.clear();
    const Lines result = Run({"N:INTEGER", "N = {0}", "WHILE N < 3", "CREATEELEMENT(TTestElem, X)",
                              "X.I = {N + 10}", "Mark(Tag:X.I)", "X.FREE()", "N = {N + 1}", "END"});
    EXPECT_EQ(result, Lines{"3"});  // the last statement's value; no error line
    EXPECT_EQ(TMark::Log, (Lines{"10", "11", "12"}));
    EXPECT_EQ(R->FindElementName("X"), nullptr);
    EXPECT_EQ(R->ElementsCount(), 3 + siblings);
  }
}

TEST_F(LineScriptTest, AChildRenamedInsideTheLoopIsFoundByItsNewName) {
  for (int siblings : kSiblings) {
    SCOPED_TRACE(siblings);
    R->FreeAll();
    A = Child("A");
    B = Child("B");
    C = Child("C");
    AddSiblings(R, siblings);
    const Lines result =
        Run({"N:INTEGER", "N = {0}", "FOR E IN ACTIVEELEMENT", "E.Name = 'Current'",
             "Current.S = 'pass'", "E.Name = 'Seen'", "N = {N + 1}", "END", "N"});
    EXPECT_EQ(result, Lines{std::to_string(3 + siblings)});
    EXPECT_EQ(A->S, "pass");
    EXPECT_EQ(B->S, "pass");
    EXPECT_EQ(C->S, "pass");
    EXPECT_EQ(R->FindElementName("Current"), nullptr);
    EXPECT_EQ(R->FindElementName("seen"), A);  // the first of the name
  }
}

TEST_F(LineScriptTest, ANameThatBecomesAVariableIsReadAsTheVariable) {
  R->I = 7;
  const Lines result = Run({"T:STRING", "N:INTEGER", "N = {0}", "WHILE N < 2", "T = {I}",
                            "Mark(Tag:T)", "I:INTEGER", "I = {42}", "N = {N + 1}", "END"});
  EXPECT_EQ(result, Lines{"2"});
  EXPECT_EQ(TMark::Log, (Lines{"7", "42"}));
}

// The left side of an assignment keeps what its name was found as, and looks again once a
// variable is declared, freed, re-declared or renamed.
TEST_F(LineScriptTest, AnAssignedNameFollowsTheVariablesAsTheyChange) {
  const struct {
    const char* what;
    Lines lines;
    int32_t property;  // R's I afterwards
    Lines log;
  } cases[] = {
      {"declared later",
       {"N:INTEGER", "N = {0}", "WHILE N < 3", "I = {N + 5}", "Mark(Tag:{I})", "I:INTEGER",
        "N = {N + 1}", "END"},
       5,
       {"5", "6", "7"}},
      {"freed and declared again",
       {"N:INTEGER", "N = {0}", "WHILE N < 3", "I:INTEGER", "I = {N + 5}", "Mark(Tag:{I})",
        "SELF.Vars.I.FREE()", "N = {N + 1}", "END", "I = {40}"},
       40,
       {"5", "6", "7"}},
      {"renamed",
       {"N:INTEGER", "I:INTEGER", "N = {0}", "WHILE N < 2", "I = {N + 5}", "Mark(Tag:{I})",
        "IF N = 0 THEN", "SELF.Vars.I.Name = 'J'", "END", "N = {N + 1}", "END", "Mark(Tag:{J})"},
       6,
       {"5", "6", "5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    R->I = 0;
    TMark::Log.clear();
    ElementPtr<TCommandLine> interpreter(NewInterpreter());
    interpreter->SetLines(c.lines);
    interpreter->DoIt();
    EXPECT_EQ(interpreter->GetErrorLines(), Lines{});
    EXPECT_EQ(R->I, c.property);
    EXPECT_EQ(TMark::Log, c.log);
  }
}

// The text of a float value element.
std::string FloatText(double value) {
  ElementPtr<TFloatElement> element(TFloatElement::Create(value));
  return element->GetAsString();
}

// Values computed without value elements read, convert and fail as the element values do.
TEST_F(LineScriptTest, PlainValuesMatchTheValueElements) {
  const struct {
    Lines lines;
    Lines result;
  } cases[] = {
      {{"F:FLOAT", "F = {7 / 2}", "F"}, {FloatText(3.5)}},
      {{"F:FLOAT", "F = {0.25 * 3 - 1}", "F"}, {FloatText(-0.25)}},
      {{"I:INTEGER", "I = {2147483647 + 1}", "I"}, {"-2147483648"}},
      {{"I:INTEGER", "I = {7 / 2}", "I"}, {"0"}},  // a float text is no whole number
      {{"S:STRING", "S = {3 * 4}", "S"}, {"12"}},
      {{"B:BOOLEAN", "B = {(1 < 2) AND NOT (2 < 1)}", "B"}, {"true"}},
      {{"I:INTEGER", "I = {-(7 MOD 4) + 9 DIV 2}", "I"}, {"3"}},  // MOD and DIV bind last
      {{"I:INTEGER", "I = {5 MOD 0}", "I"}, {"0"}},
      {{"F:FLOAT", "F = {1 / 0}", "F"}, {"ERROR"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines[1]);
    const Lines result = Run(c.lines);
    ASSERT_FALSE(result.empty());
    if (c.result.front() == "ERROR")
      EXPECT_NE(result.back().find("ERROR"), std::string::npos);
    else
      EXPECT_EQ(result, c.result);
  }
}

TEST_F(LineScriptTest, ALineWhoseTextChangedIsCompiledAgain) {
  ElementPtr<TCommandLine> interpreter(NewInterpreter());
  const struct {
    Lines lines;
    Lines log;
  } runs[] = {
      {{"Mark(Tag:'one')", "IF 1 = 1 THEN", "Mark(Tag:'yes')", "END"}, {"one", "yes"}},
      {{"Mark(Tag:'two')", "IF 1 = 2 THEN", "Mark(Tag:'yes')", "END"}, {"two"}},
      {{"Mark(Tag:'two')"}, {"two"}},
      {{"A.S = 'changed'", "Mark(Tag:A.S)"}, {"changed"}},
  };
  for (const auto& run : runs) {
    TMark::Log.clear();
    interpreter->SetLines(run.lines);
    interpreter->DoIt();
    EXPECT_EQ(interpreter->GetErrorLines(), Lines{});
    EXPECT_EQ(TMark::Log, run.log);
  }
}

}  // namespace
}  // namespace ulmar::test
