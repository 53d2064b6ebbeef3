#include "model/tools/recursor.h"
#include "tool_test_support.h"

namespace ulmar::test {
namespace {

// Traces every question and every Process call with the element's name and the level.
class TTraceRecursor : public TRecursor {
  ULMAR_CLASS(TTraceRecursor, TRecursor)
  std::vector<std::string> Trace;
  bool Before = false;
  bool After = false;
  std::string BreakAt;  // requests a break when processing this element

  void PrepareOutPut() override { Trace.push_back("prepare"); }
  bool QProcessBefore(TElement*) override { return Before; }
  bool QProcessAfter(TElement*) override { return After; }
  void Process(TElement* e) override {
    Trace.push_back(e->GetName() + "@" + std::to_string(Level));
    if (e->GetName() == BreakAt) SetBreak(true);
  }
};
ULMAR_DEFINE_CLASS(TTraceRecursor, "recursor_test")

class RecursorTest : public ToolTest {
protected:
  // root(a(a1, a2), b): a1 and a2 are no entities
  void SetUp() override {
    ToolTest::SetUp();
    root = Item("root");
    TNameEntity* a = Item("a");
    a->AddElement(Leaf("a1"));
    a->AddElement(Leaf("a2"));
    root->AddElement(a);
    root->AddElement(Item("b"));
  }
  void TearDown() override {
    root->Free();
    ToolTest::TearDown();
  }
  static TElement* Leaf(const std::string& name) {
    auto* leaf = New<TOwnerElement>();
    leaf->SetName(name);
    return leaf;
  }
  std::vector<std::string> Walk(bool before, bool after, bool notInside = false) {
    ElementPtr<TTraceRecursor> walk(New<TTraceRecursor>());
    walk->Before = before;
    walk->After = after;
    walk->NotInside = notInside;
    walk->SetInput(root);
    walk->DoIt();
    EXPECT_EQ(walk->Level, 1);
    EXPECT_FALSE(walk->GetFocused());
    return walk->Trace;
  }
  TNameEntity* root = nullptr;
};

TEST_F(RecursorTest, CallOrderFollowsTheQuestions) {
  struct Case {
    bool before, after, notInside;
    std::vector<std::string> trace;
  } cases[] = {
      {true, false, false, {"prepare", "root@1", "a@2", "a1@3", "a2@3", "b@2"}},
      {false, true, false, {"prepare", "a1@3", "a2@3", "a@2", "b@2", "root@1"}},
      {true,
       true,
       false,
       {"prepare", "root@1", "a@2", "a1@3", "a1@3", "a2@3", "a2@3", "a@2", "b@2", "b@2", "root@1"}},
      {false, false, false, {"prepare"}},
      {true, true, true, {"prepare", "root@1", "root@1"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Walk(c.before, c.after, c.notInside), c.trace) << c.before << c.after << c.notInside;
}

TEST_F(RecursorTest, AnInputThatIsNoEntityIsVisitedOnceAtLevelOne) {
  ElementPtr<TNameElement> leaf(New<TNameElement>());
  leaf->SetName("leaf");
  ElementPtr<TTraceRecursor> walk(New<TTraceRecursor>());
  walk->Before = true;
  walk->SetInput(leaf.get());
  walk->DoIt();
  EXPECT_EQ(walk->Trace, (std::vector<std::string>{"prepare", "leaf@1"}));
}

TEST_F(RecursorTest, WithoutInputNothingIsCalled) {
  ElementPtr<TTraceRecursor> walk(New<TTraceRecursor>());
  walk->Level = 9;
  walk->DoIt();
  EXPECT_TRUE(walk->Trace.empty());
  EXPECT_EQ(walk->Level, 1);
}

TEST_F(RecursorTest, EmptyEntriesAreSkippedAndSharedElementsVisitedUnderEachOwner) {
  auto* a = static_cast<TEntity*>(root->Get(0));
  TElement* b = root->Get(1);
  a->AddElement(b);  // b is now under root and under a
  root->AddElement(Item("c"));
  TElement* c = root->Get(2);
  root->Put(2, nullptr);  // an empty entry
  EXPECT_EQ(Walk(true, false),
            (std::vector<std::string>{"prepare", "root@1", "a@2", "a1@3", "a2@3", "b@3", "b@2"}));
  root->Put(2, c);
}

TEST_F(RecursorTest, AnOwnershipCycleEndsTheDescent) {
  auto* a = static_cast<TEntity*>(root->Get(0));
  a->AddElement(root);  // root -> a -> root
  EXPECT_EQ(Walk(true, false),
            (std::vector<std::string>{"prepare", "root@1", "a@2", "a1@3", "a2@3", "b@2"}));
  a->RemoveElement(root);
}

TEST_F(RecursorTest, ABreakEndsTheWalkAtTheNextElement) {
  ElementPtr<TTraceRecursor> walk(New<TTraceRecursor>());
  walk->Before = true;
  walk->BreakAt = "a1";
  walk->SetInput(root);
  walk->DoIt();
  EXPECT_EQ(walk->Trace, (std::vector<std::string>{"prepare", "root@1", "a@2", "a1@3"}));
  EXPECT_EQ(walk->Level, 1);
}

// Far deeper than the call stack could hold, and in time linear in the depth.
TEST_F(RecursorTest, ADeepTreeIsWalkedWholeAtEveryLevel) {
  constexpr int kDepth = 300000;
  TNameEntity* at = static_cast<TNameEntity*>(root->Get(1));
  for (int i = 0; i < kDepth; ++i) {
    TNameEntity* next = Item("d");
    at->AddElement(next);
    at = next;
  }
  at->AddElement(Leaf("bottom"));
  ElementPtr<TTraceRecursor> walk(New<TTraceRecursor>());
  walk->Before = walk->After = true;
  walk->SetInput(root);
  walk->DoIt();
  // root, a, a1, a2, b, the chain and the bottom leaf, each before and after.
  ASSERT_EQ(walk->Trace.size(), 2 * (kDepth + 6) + 1);
  // prepare, root, a, a1 twice, a2 twice, a, b, and then the chain.
  EXPECT_EQ(walk->Trace[9], "d@3");
  EXPECT_EQ(walk->Trace[kDepth + 9], "bottom@" + std::to_string(kDepth + 3));
  EXPECT_EQ(walk->Trace[kDepth + 10], "bottom@" + std::to_string(kDepth + 3));
  EXPECT_EQ(walk->Trace[kDepth + 11], "d@" + std::to_string(kDepth + 2));
  EXPECT_EQ(walk->Trace.back(), "root@1");
  EXPECT_EQ(walk->Level, 1);
}

TEST_F(RecursorTest, WithToolsTheGoInsideToolDecidesTheDescent) {
  // The walk goes into elements that are no entities without asking the tool.
  ElementPtr<TRecursorWithTools> walk(New<TRecursorWithTools>());
  ElementPtr<TStepTool> before(Step("before"));
  ElementPtr<TStepTool> after(Step("after"));
  ElementPtr<TStepTool> inside(Step("inside"));
  walk->SetBeforeTool(before.get());
  walk->SetAfterTool(after.get());
  walk->SetQGoInsideTool(inside.get());
  inside->Result = root;  // leaves an output every time ...
  walk->SetInput(root);
  walk->DoIt();
  EXPECT_EQ(steps, (std::vector<std::string>{"before(root)", "inside(root)", "before(a)",
                                             "inside(a)", "before(a1)", "after(a1)", "before(a2)",
                                             "after(a2)", "after(a)", "before(b)", "inside(b)",
                                             "after(b)", "after(root)"}));
  steps.clear();
  inside->Result = nullptr;  // ... or never: nothing below the input is visited
  walk->DoIt();
  EXPECT_EQ(steps, (std::vector<std::string>{"before(root)", "inside(root)", "after(root)"}));
}

}  // namespace
}  // namespace ulmar::test
