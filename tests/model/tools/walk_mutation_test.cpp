// Walks whose work frees elements of the tree being walked.
#include "model/tools/recursor.h"
#include "tool_test_support.h"

namespace ulmar::test {
namespace {

// Frees, when it processes an element of a given name, another element of the tree.
class TFreeingRecursor : public TRecursor {
  ULMAR_CLASS(TFreeingRecursor, TRecursor)
  std::vector<std::string> Trace;
  std::string At;
  TEntity* From = nullptr;  // whose child is freed
  TElement* Victim = nullptr;

  bool QProcessBefore(TElement*) override { return true; }
  void Process(TElement* e) override {
    Trace.push_back(e->GetName() + "@" + std::to_string(Level));
    if (e->GetName() == At && From) {
      From->FreeElement(Victim);
      From = nullptr;
    }
  }
};
ULMAR_DEFINE_CLASS(TFreeingRecursor, "walk_mutation_test")

class WalkMutationTest : public ToolTest {
protected:
  // root(a(a1, a2, a3), b)
  void Build() {
    root = Item("root");
    a = Item("a");
    for (const char* name : {"a1", "a2", "a3"}) a->AddElement(Item(name));
    root->AddElement(a);
    root->AddElement(Item("b"));
  }
  std::vector<std::string> Walk(const std::string& at, TEntity* from, TElement* victim) {
    ElementPtr<TFreeingRecursor> walk(New<TFreeingRecursor>());
    walk->At = at;
    walk->From = from;
    walk->Victim = victim;
    walk->SetInput(root);
    walk->DoIt();
    EXPECT_EQ(walk->Level, 1);
    return walk->Trace;
  }
  TNameEntity* root = nullptr;
  TNameEntity* a = nullptr;
};

// The walk goes by index over each list, as far as the list now reaches; an element freed
// by the work is asked nothing more, nor walked into.
TEST_F(WalkMutationTest, ElementsFreedByTheWorkAreLeftBehind) {
  struct Case {
    const char* at;
    const char* from;  // "root" or "a"
    int victim;        // index in `from`
    std::vector<std::string> trace;
  } cases[] = {
      // a1 frees a2: a3 moves into a2's slot and is still reached
      {"a1", "a", 1, {"root@1", "a@2", "a1@3", "a3@3", "b@2"}},
      // a1 frees a3, the last child: a's list ends early
      {"a1", "a", 2, {"root@1", "a@2", "a1@3", "a2@3", "b@2"}},
      // a1 frees a, whose children are being walked; b moves into a's passed slot
      {"a1", "root", 0, {"root@1", "a@2", "a1@3"}},
      // a frees itself before its children would be walked
      {"a", "root", 0, {"root@1", "a@2"}},
  };
  for (const Case& c : cases) {
    Build();
    TEntity* from = std::string(c.from) == "root" ? static_cast<TEntity*>(root) : a;
    EXPECT_EQ(Walk(c.at, from, from->Get(c.victim)), c.trace) << c.at << " " << c.from;
    root->Free();
  }
}

}  // namespace
}  // namespace ulmar::test
