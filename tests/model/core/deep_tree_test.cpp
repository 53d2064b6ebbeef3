// Freeing trees: the order in which a tree's elements hear of it, and trees far deeper than
// the stack would allow a recursive walk (AddressSanitizer's smaller frames included).
#include "message_test_support.h"

namespace ulmar::test {
namespace {

// Logs its destruction, and each owner it leaves, into a shared list.
class TFreeProbe : public TOwnerEntity {
  ULMAR_CLASS(TFreeProbe, TOwnerEntity)
  std::vector<std::string>* Log = nullptr;
  TElement* Victim = nullptr;  // freed by its destruction
  void BeforeDestruction() override {
    Log->push_back(GetName());
    if (Victim) Victim->Free();
    inherited::BeforeDestruction();
  }
  void RemoveOwner(TEntity* entity) override {
    Log->push_back(GetName() + " leaves " + entity->GetName());
    inherited::RemoveOwner(entity);
  }
  ~TFreeProbe() override { Log->push_back("~" + GetName()); }
};

}  // namespace

ULMAR_DEFINE_CLASS(TFreeProbe, "deep_tree_test")

namespace {

constexpr int kDepth = 100000;

class DeepTree : public MessageTest {
protected:
  TFreeProbe* Probe(const std::string& name) {
    auto* probe = New<TFreeProbe>();
    probe->SetName(name);
    probe->Log = &freed;
    return probe;
  }
  // A chain of `depth` entities, each the only child of the one before, alternating
  // owner keepers and plain entities, with an owner-keeping element at the bottom.
  static TEntity* Chain(int depth, THandle* bottom) {
    TEntity* top = New<TOwnerEntity>();
    TEntity* last = top;
    for (int i = 1; i < depth; ++i) {
      TEntity* next = i % 2 ? static_cast<TEntity*>(New<TNameEntity>()) : New<TOwnerEntity>();
      last->AddElement(next);
      last = next;
    }
    auto* leaf = New<TOwnerElement>();
    last->AddElement(leaf);
    *bottom = leaf->Handle();
    return top;
  }

  std::vector<std::string> freed;
};

TEST_F(DeepTree, TreeHearsOfItsFreeingInTheOrderOfARecursiveWalk) {
  // R holds A and B, both hold S; a container holds R.
  ElementPtr<TEntity> box(New<TNameEntity>());
  box->SetName("box");
  TFreeProbe* r = Probe("R");
  TFreeProbe* a = Probe("A");
  TFreeProbe* b = Probe("B");
  TFreeProbe* s = Probe("S");
  box->AddElement(r);
  r->AddElement(a);
  r->AddElement(b);
  a->AddElement(Probe("A1"));
  a->AddElement(s);
  b->AddElement(s);

  r->Free();
  EXPECT_EQ(freed, (std::vector<std::string>{
                       "R", "R leaves box",                         // its own work, its owners
                       "B leaves R", "B", "S leaves B", "~B",       // last child first; S stays
                       "A leaves R", "A", "S leaves A", "S", "~S",  // S goes with A
                       "A1 leaves A", "A1", "~A1", "~A", "~R"}));   // deleted after children
  EXPECT_TRUE(box->NoElements());
}

TEST_F(DeepTree, TreeFreedInsideADestructionIsGoneBeforeItGoesOn) {
  TFreeProbe* r = Probe("R");
  TFreeProbe* b = Probe("B");
  TFreeProbe* v = Probe("V");
  r->AddElement(Probe("A"));
  r->AddElement(b);
  v->AddElement(Probe("V1"));
  b->Victim = v;
  r->Free();
  EXPECT_EQ(freed, (std::vector<std::string>{"R", "B leaves R", "B", "V", "V1 leaves V", "V1",
                                             "~V1", "~V", "~B", "A leaves R", "A", "~A", "~R"}));
}

TEST_F(DeepTree, DeepChainIsFreedByItsRoot) {
  THandle bottom = 0;
  TEntity* root = Chain(kDepth, &bottom);
  EXPECT_GT(Created(), static_cast<size_t>(kDepth));
  root->Free();
  EXPECT_EQ(ElementByHandle(bottom), nullptr);
  EXPECT_EQ(Created(), 0u);
}

TEST_F(DeepTree, DeepChainIsFreedByItsContainer) {
  ElementPtr<TEntity> box(New<TNameEntity>());
  THandle bottom = 0;
  TEntity* root = Chain(kDepth, &bottom);
  box->AddElement(root);
  box->FreeElement(root);
  EXPECT_EQ(ElementByHandle(bottom), nullptr);
  EXPECT_TRUE(box->NoElements());
}

TEST_F(DeepTree, DeepChainIsFreedWithoutOwnerChecks) {
  ElementPtr<TEntity> box(New<TNameEntity>());
  THandle bottom = 0;
  box->AddElement(Chain(kDepth, &bottom));
  box->FastFreeAll();
  EXPECT_EQ(ElementByHandle(bottom), nullptr);
  EXPECT_TRUE(box->NoElements());
}

TEST_F(DeepTree, DeepChainInTheObjectModelGoesWithTheWorld) {
  TWorld* world = CreateWorld();
  THandle bottom = 0;
  world->GetObjectModel()->AddElement(Chain(kDepth, &bottom));
  FreeWorld();
  EXPECT_EQ(ElementByHandle(bottom), nullptr);
}

}  // namespace
}  // namespace ulmar::test
