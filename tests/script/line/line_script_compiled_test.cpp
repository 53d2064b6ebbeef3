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
