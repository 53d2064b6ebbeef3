/*
 * Runs the tools that start scripts or show a message and checks what they leave behind. The tests
 * write scripts into the temporary root directory, make a tool by class name with positional
 * parameters, give it an Input where it needs one, and call DoIt. The evidence is then read from
 * the mark log, the children's properties or the user's message records. The scripts have to be on
 * disk before DoIt, because the files are read during the run.
 */
#include "script/tools/runner_tools.h"
#include "model/text/string_settings.h"
#include "model/values/type_elements.h"
#include "tools/tool_test_support.h"

namespace ulmar::test {
namespace {

using Lines = std::vector<std::string>;

class RunnerToolTest : public ToolTest {};

TEST_F(RunnerToolTest, ScriptToolRunsTheFileBelowTheRootDirectory) {
  Write("scripts\\mark.kel", "Mark(Tag:'ran')\r\n");
  ElementPtr<TTool> tool = Make("TScriptTool", {"scripts\\mark.kel"});
  tool->DoIt();
  EXPECT_EQ(TMark::Log, Lines{"ran"});
  ElementPtr<TTool> none = Make("ScriptTool");
  none->DoIt();
  EXPECT_EQ(TMark::Log, Lines{"ran"}) << "an empty Script runs nothing";
  EXPECT_TRUE(user->Records().empty());
}

TEST_F(RunnerToolTest, ForEachDoScriptRunsTheScriptForEveryChild) {
  // A counts the runs through its variable; every child marks itself.
  Write("each\\child.kel", "ACTIVEELEMENT.S = 'seen'\r\nA.I = {A.I + 1}\r\n");
  // The third position hands the script an element by handle. The script uses it as its variable
  // A, while ACTIVEELEMENT is the child being visited.
  ElementPtr<TTool> tool = Make("TForEachDoScript", {"each", "child.kel", Ref(A)});
  tool->SetInput(R);
  tool->DoIt();
  EXPECT_EQ(A->S, "seen");
  EXPECT_EQ(B->S, "seen");
  EXPECT_EQ(C->S, "seen");
  // A starts with I = 1 and gains one for each of the three children, which gives 4.
  EXPECT_EQ(A->I, 1 + 3) << "the variable keeps its element from one child to the next";
  EXPECT_EQ(tool->GetInput(), C) << "the last child";
  EXPECT_EQ(R->S, "") << "not the entity itself";
}

TEST_F(RunnerToolTest, ForEachDoScriptSkipsChildrenThatAnEarlierRunFreed) {
  // The run on A frees B; the run on C still comes.
  Write("free.kel", "IF I = 1 THEN\r\nR.B.FREE()\r\nEND\r\nMark(Tag:{NAME})\r\n");
  // The children run in the order A, B, C. Only A has I = 1, so its run frees B, and the loop must
  // then reach C without touching the freed element.
  ElementPtr<TTool> tool = Make("TForEachDoScript", {"", "free.kel", Ref(R)});
  tool->SetInput(R);
  tool->DoIt();
  EXPECT_EQ(Tree(), "A C");
  EXPECT_EQ(TMark::Log, (Lines{"A", "C"}));
}

TEST_F(RunnerToolTest, ForEachDoScriptReadsTheFileForEveryChild) {
  // The run on A writes the script that B and C run.
  Write("next.kel", "Mark(Tag:'second')\r\n");
  // The copy replaces again.kel while its own run on A is under way. A therefore logs "first", and
  // B and C log "second", which a script text kept from one child to the next would not give.
  Write("again.kel", "Mark(Tag:'first')\r\nCopyFile({'next.kel'}, {'again.kel'})\r\n");
  ElementPtr<TTool> tool = Make("TForEachDoScript", {"", "again.kel"});
  tool->SetInput(R);
  tool->DoIt();
  EXPECT_EQ(TMark::Log, (Lines{"first", "second", "second"}));
}

TEST_F(RunnerToolTest, ForEachDoScriptWithoutChildrenOrEntityRunsNothing) {
  Write("mark.kel", "Mark(Tag:'ran')\r\n");
  ElementPtr<TTool> tool = Make("TForEachDoScript", {"", "mark.kel"});
  tool->SetInput(A);  // an entity without children
  tool->DoIt();
  auto value = MakeElement<TIntegerElement>();
  tool->SetInput(value.get());
  tool->DoIt();
  EXPECT_TRUE(TMark::Log.empty());
}

TEST_F(RunnerToolTest, ShowMessageShowsTheTextInABox) {
  ElementPtr<TTool> tool = Make("TShowMessage", {"Hotovo."});
  tool->DoIt();
  ASSERT_EQ(user->Records().size(), 1u);
  EXPECT_EQ(user->Records()[0].text, "Hotovo.");
}

}  // namespace
}  // namespace ulmar::test
