// The owner protocol: who detaches, who destroys, and that nothing is left dangling.
#include <functional>
#include <utility>
#include <vector>

#include "model_test_support.h"

namespace ulmar::test {

// An owner that lets its children be freed by their other owners.
class TConsentingOwner : public TOwnerEntity {
  // Where the plain TOwnerEntity refuses when another owner frees a shared child, this one agrees
  // for whatever element it is asked about, so it keeps nothing alive.
  ULMAR_CLASS(TConsentingOwner, TOwnerEntity)
  bool CanFreeElement(TElement*) override { return true; }
};
ULMAR_DEFINE_CLASS(TConsentingOwner, "ownership_test")

// An entity that shows whether its list of children has taken room of its own.
class TListProbe : public TEntity {
  ULMAR_CLASS(TListProbe, TEntity)
  bool HasRoom() const { return HasList(); }
};
ULMAR_DEFINE_CLASS(TListProbe, "ownership_test")

namespace {

using Ownership = ModelTest;

// The freeing owner is not asked whether it may free: the others are. So an owner that
// consents lets the other destroy the child, and one that does not keeps it alive.
TEST_F(Ownership, AnOwnerThatConsentsLetsTheOtherFreeTheChild) {
  ElementPtr<TOwnerEntity> a(New<TOwnerEntity>());
  ElementPtr<TConsentingOwner> consenting(New<TConsentingOwner>());
  auto* child = New<TOwnerEntity>();
  a->AddElement(child);
  consenting->AddElement(child);
  // The number is taken while the child is alive. Once the pointer may dangle, looking the number
  // up tells whether the element still exists without touching its memory.
  const THandle handle = child->Handle();
  // Here the consenting owner is the one that frees, so its own consent counts for nothing: it
  // drops its entry, and a, asked as the remaining owner, refuses.
  consenting->FreeElement(child);
  ASSERT_EQ(ElementByHandle(handle), child) << "the plain owner refuses";
  consenting->AddElement(child);
  // Back in both lists, the child is now freed from the other side. The owner asked is the
  // consenting one, so the kind of call that merely detached before destroys the child here.
  a->FreeElement(child);
  EXPECT_EQ(ElementByHandle(handle), nullptr);
  EXPECT_EQ(consenting->ElementsCount(), 0) << "destruction left every owner";
  // Held twice by the freer: its other entry keeps the child.
  auto* twice = New<TOwnerEntity>();
  a->AddElement(twice);
  a->AddElement(twice);
  consenting->AddElement(twice);
  // Three entries hold the element: two in a, one in consenting. This call takes one entry of a,
  // and the other entry of a still keeps the element. The next call removes that one too, which
  // leaves consenting alone to be asked, and the element is destroyed.
  a->FreeElement(twice);
  ASSERT_EQ(a->ElementsCount(), 1);
  a->FreeElement(twice);
  EXPECT_EQ(consenting->ElementsCount(), 0);
}

TEST_F(Ownership, SharedChildIsDetachedByFirstOwnerAndDestroyedByLast) {
  ElementPtr<TOwnerEntity> a(New<TOwnerEntity>()), b(New<TOwnerEntity>());
  auto* child = New<TOwnerElement>();
  a->AddElement(child);
  b->AddElement(child);
  ASSERT_EQ(child->GetOwnersCount(), 2);
  const THandle handle = child->Handle();

  // Neither owner is of the consenting kind, so the first call takes the count of owners from 2 to
  // 1 and the element stays. With b as the last owner there is nobody left to refuse, and its call
  // destroys.
  a->FreeElement(child);
  ASSERT_EQ(ElementByHandle(handle), child) << "two owners: only detached";
  EXPECT_EQ(a->ElementsCount(), 0);
  EXPECT_EQ(child->GetOwnersCount(), 1);
  EXPECT_FALSE(child->IsMyOwner(a.get()));

  b->FreeElement(child);
  EXPECT_EQ(ElementByHandle(handle), nullptr);
  EXPECT_EQ(b->ElementsCount(), 0);
}

TEST_F(Ownership, PlainChildOfOneContainerIsDestroyedAtOnce) {
  ElementPtr<TEntity> box(New<TEntity>());
  auto* child = New<TElement>();
  box->AddElement(child);
  const THandle handle = child->Handle();
  box->FreeElement(child);
  EXPECT_EQ(ElementByHandle(handle), nullptr);
}

TEST_F(Ownership, PlainChildInTwoContainersIsDestroyedOnlyByTheLast) {
  ElementPtr<TEntity> a(New<TEntity>()), b(New<TEntity>());
  auto* child = New<TNameElement>();
  a->AddElement(child);
  b->AddElement(child);
  const THandle handle = child->Handle();
  // b still lists the child, so a must let go of it without destroying it; otherwise b would hold
  // a pointer to freed memory.
  a->FreeElement(child);
  ASSERT_EQ(ElementByHandle(handle), child);
  EXPECT_EQ(b->Get(0), child);
  b.reset();  // its FreeAll destroys the child; ASan sees any access to a freed one
  EXPECT_EQ(ElementByHandle(handle), nullptr);
}

TEST_F(Ownership, FreeElementOfANonChildDoesNothing) {
  ElementPtr<TEntity> box(New<TEntity>());
  box->AddElement(New<TElement>());
  ElementPtr<TOwnerElement> stranger(New<TOwnerElement>());
  box->FreeElement(stranger.get());
  EXPECT_NE(ElementByHandle(stranger->Handle()), nullptr);
  EXPECT_EQ(box->ElementsCount(), 1);
}

TEST_F(Ownership, DestroyedOwnerKeeperLeavesEveryContainer) {
  ElementPtr<TEntity> a(New<TEntity>());
  ElementPtr<TOwnerEntity> b(New<TOwnerEntity>());
  auto* child = New<TOwnerEntity>();
  a->AddElement(child);
  b->AddElement(child);
  b->AddElement(child);  // twice in one list: twice in the owner list
  ASSERT_EQ(child->GetOwnersCount(), 3);
  // Freed directly rather than through an owner, so nobody is asked. The element has to leave a
  // once and b twice; an entry left behind would be a dangling pointer in that list.
  child->Free();
  EXPECT_EQ(a->ElementsCount(), 0);
  EXPECT_EQ(b->ElementsCount(), 0);
}

TEST_F(Ownership, ElementAddedTwiceToOneOwnerSurvivesTheFirstFree) {
  ElementPtr<TOwnerEntity> box(New<TOwnerEntity>());
  auto* child = New<TOwnerElement>();
  box->AddElement(child);
  box->AddElement(child);
  box->FreeElement(child);
  ASSERT_EQ(box->ElementsCount(), 1);
  EXPECT_EQ(child->GetOwnersCount(), 1);
  box->FreeElement(child);
  EXPECT_EQ(box->ElementsCount(), 0);
}

TEST_F(Ownership, FreeAllDestroysOwnChildrenAndDetachesShared) {
  ElementPtr<TEntity> keeper(New<TEntity>());
  auto* shared = New<TOwnerElement>();
  auto* plainShared = New<TElement>();
  keeper->AddElement(shared);
  keeper->AddElement(plainShared);
  {
    ElementPtr<TEntity> box(New<TEntity>());
    box->AddElement(shared);
    box->AddElement(plainShared);
    box->AddElement(New<TOwnerElement>());
    box->AddElement(New<TElement>());
    // Keeper, shared, plainShared, box and the two unnamed children make six. FreeAll destroys
    // just the unnamed pair, which box alone holds, and that leaves four.
    ASSERT_EQ(Created(), 6u);
    box->FreeAll();
    EXPECT_EQ(box->ElementsCount(), 0);
    EXPECT_EQ(Created(), 4u) << "the two children of box alone are gone";
  }
  EXPECT_EQ(shared->GetOwnersCount(), 1);
  EXPECT_EQ(keeper->IndexOf(plainShared), 1);
}

TEST_F(Ownership, FreeAllProcessesMessagesOnceAboveTwoHundredChildren) {
  struct Case {
    int children;
    int pumps;
  };
  // The two cases sit on either side of the limit: 200 children are freed without a pump, 201 give
  // exactly one pump for the whole call.
  for (Case c : {Case{200, 0}, Case{201, 1}}) {
    int pumps = 0;
    SetProcessMessagesHook([&] { ++pumps; });
    ElementPtr<TEntity> box(New<TEntity>());
    for (int i = 0; i < c.children; ++i) box->AddElement(New<TElement>());
    box->FreeAll();
    EXPECT_EQ(pumps, c.pumps) << c.children << " children";
    pumps = 0;
    for (int i = 0; i < c.children; ++i) box->AddElement(New<TElement>());
    box->HardFreeAll();
    EXPECT_EQ(pumps, c.pumps) << c.children << " children, HardFreeAll";
  }
}

TEST_F(Ownership, EntityFreedByAMessageHandlerDuringFreeAllIsNotTouchedAgain) {
  // A raw pointer, because the handler frees the entity in the middle of FreeAll and an ElementPtr
  // would free it once more at the end. The 201 children are needed to get past the limit at which
  // messages are processed.
  TEntity* box = New<TEntity>();
  for (int i = 0; i < 201; ++i) box->AddElement(New<TElement>());
  SetProcessMessagesHook([&] {
    SetProcessMessagesHook(nullptr);
    box->Free();  // frees the children as well, through a nested FreeAll
  });
  box->FreeAll();
}

TEST_F(Ownership, ErrorPartWayThroughFreeAllIsReportedAndTheListEndsEmpty) {
  ElementPtr<TEntity> box(New<TEntity>());
  auto* first = New<TOwnerElement>();
  auto* faulty = New<TFaultyItem>();
  auto* last = New<TOwnerElement>();
  box->AddElement(first);
  // The faulty element stands between two others, so the test sees that the loop goes on to the
  // children after the error.
  box->AddElement(faulty);
  box->AddElement(last);
  faulty->Armed = true;
  box->FreeAll();
  EXPECT_EQ(box->ElementsCount(), 0);
  ASSERT_EQ(user->Texts().size(), 1u);
  EXPECT_EQ(user->Texts()[0], "TEntity TEntity.FreeAll\r\nporucha");
  EXPECT_EQ(Created(), 2u) << "first and last destroyed, the faulty one let go";
  faulty->Free();  // no longer anybody's child
}

TEST_F(Ownership, HardFreeAllDestroysSharedOwnerKeepersEverywhere) {
  ElementPtr<TOwnerEntity> other(New<TOwnerEntity>());
  auto* shared = New<TOwnerElement>();
  other->AddElement(shared);
  ElementPtr<TEntity> box(New<TEntity>());
  box->AddElement(shared);
  // Other is a plain owner, which would refuse an ordinary FreeElement, yet HardFreeAll destroys
  // the shared child all the same. The list of other must lose its entry as well; the two elements
  // still counted are other and box.
  box->HardFreeAll();
  EXPECT_EQ(other->ElementsCount(), 0);
  EXPECT_EQ(Created(), 2u);
}

TEST_F(Ownership, FastFreeAllFreesTheWholeTree) {
  ElementPtr<TEntity> root(New<TEntity>());
  auto* branch = New<TOwnerEntity>();
  auto* leaf = New<TOwnerElement>();
  root->AddElement(branch);
  branch->AddElement(leaf);
  branch->AddElement(New<TElement>());
  root->AddElement(leaf);  // reached twice
  // Leaf hangs under both branch and root, so a walk of the tree meets it twice but may destroy it
  // just once. Afterwards root alone is counted.
  root->FastFreeAll();
  EXPECT_EQ(root->ElementsCount(), 0);
  EXPECT_EQ(Created(), 1u);
}

TEST_F(Ownership, ClearLetsGoWithoutFreeing) {
  ElementPtr<TQuickEntity> quick(New<TQuickEntity>());
  ElementPtr<TEntity> box(New<TEntity>());
  auto* child = New<TOwnerElement>();
  box->AddElement(child);
  quick->AddElement(child);
  EXPECT_EQ(child->GetOwnersCount(), 1) << "a quick entity is no owner";
  ElementPtr<TUlmarInstance> view(New<TUlmarInstance>());
  view->SetInstance(quick.get());
  ASSERT_TRUE(view->SetPropertyValue(view->PropertyIndex("clearit"), int32_t{1}));
  EXPECT_EQ(quick->ElementsCount(), 0);
  // Neither emptying the quick entity nor destroying it may free the child, which box still holds.
  quick.reset();
  EXPECT_EQ(box->Get(0), child);
}

TEST_F(Ownership, InsertElementBeyondAMissingListDoesNothing) {
  ElementPtr<TEntity> box(New<TEntity>());
  ElementPtr<TOwnerElement> e(New<TOwnerElement>());
  // Nothing has asked this box for its children yet, so it has no list, and an index past the
  // start is passed over in silence. Once index 0 has been filled the list exists, and index 5
  // against one child raises EListError instead.
  box->InsertElement(3, e.get());
  EXPECT_EQ(box->IndexOf(e.get()), -1);
  EXPECT_EQ(e->GetOwnersCount(), 0);
  box->InsertElement(0, e.get());
  EXPECT_EQ(box->IndexOf(e.get()), 0);
  EXPECT_TRUE(e->IsMyOwner(box.get()));
  ElementPtr<TElement> other(New<TElement>());
  EXPECT_THROW(box->InsertElement(5, other.get()), EListError);
  EXPECT_EQ(box->ElementsCount(), 1);
  box->RemoveElement(e.get());
  EXPECT_EQ(e->GetOwnersCount(), 0);
}

TEST_F(Ownership, GetOnAnEntityWithoutListGivesNoneThenRangeErrors) {
  ElementPtr<TEntity> box(New<TEntity>());
  // The same call twice, with different results: the first finds no list, gives null and leaves an
  // empty list behind; the second measures 7 against that empty list and raises.
  EXPECT_EQ(box->Get(7), nullptr);
  EXPECT_THROW(box->Get(7), EListError);
}

// The streams' reading of the list as it is held answers as Get does, in range and out.
TEST_F(Ownership, ListedChildAnswersAsGet) {
  ElementPtr<TEntity> box(New<TEntity>());
  EXPECT_EQ(box->ListedChild(0), nullptr);
  EXPECT_THROW(box->ListedChild(0), EListError);
  auto* first = New<TElement>();
  auto* second = New<TElement>();
  box->AddElement(first);
  box->AddElement(second);
  EXPECT_EQ(box->ListedChild(0), first);
  EXPECT_EQ(box->ListedChild(1), second);
  EXPECT_THROW(box->ListedChild(2), EListError);
  EXPECT_THROW(box->ListedChild(-1), EListError);
}

// Asking an entity without children makes its list in name only: nothing is taken for it,
// yet the list is there for what comes after, as a list that was made.
TEST_F(Ownership, AskingForChildrenMakesAListInNameOnly) {
  // Each entry is one way of asking a fresh entity about its children, with the answer it must
  // give. The last index of an empty list is 0 - 1, hence -1.
  const std::vector<std::pair<const char*, std::function<void(TEntity&)>>> asks = {
      {"ElementsCount", [](TEntity& e) { EXPECT_EQ(e.ElementsCount(), 0); }},
      {"GetLastIndex", [](TEntity& e) { EXPECT_EQ(e.GetLastIndex(), -1); }},
      {"Get", [](TEntity& e) { EXPECT_EQ(e.Get(3), nullptr); }},
  };
  for (const auto& [name, ask] : asks) {
    SCOPED_TRACE(name);
    ElementPtr<TListProbe> box(New<TListProbe>());
    ask(*box);
    EXPECT_FALSE(box->HasRoom());
    EXPECT_THROW(box->Get(0), EListError);
    // Raising is the proof that a list exists: an entity that was not asked lets the same call
    // pass, as shown after the loop.
    EXPECT_THROW(box->ExchangeElementsIndex(0, 1), EListError);
    EXPECT_FALSE(box->HasRoom());
    ElementPtr<TElement> child(New<TElement>());
    EXPECT_THROW(box->InsertElement(1, child.get()), EListError);
    EXPECT_FALSE(box->HasRoom());
    // The call to release hands the child over to the box. The failed insertion above used get,
    // which left the child with its ElementPtr when the exception came.
    box->InsertElement(0, child.release());
    EXPECT_TRUE(box->HasRoom());
    EXPECT_EQ(box->ElementsCount(), 1);
  }
  // Never asked: no list, so nothing raises and nothing is inserted beyond the end.
  ElementPtr<TListProbe> box(New<TListProbe>());
  EXPECT_NO_THROW(box->ExchangeElementsIndex(0, 1));
  ElementPtr<TElement> child(New<TElement>());
  EXPECT_NO_THROW(box->InsertElement(1, child.get()));
  EXPECT_FALSE(box->HasRoom());
  // A reference list the same.
  ElementPtr<TQuickEntity> quick(New<TQuickEntity>());
  EXPECT_NO_THROW(quick->InsertElement(1, child.get()));
  EXPECT_EQ(quick->ElementsCount(), 0);
  EXPECT_THROW(quick->InsertElement(1, child.get()), EListError);
}

TEST_F(Ownership, PutOwnerZeroAppends) {
  ElementPtr<TOwnerEntity> a(New<TOwnerEntity>()), b(New<TOwnerEntity>()), c(New<TOwnerEntity>());
  ElementPtr<TOwnerElement> e(New<TOwnerElement>());
  e->AddOwner(a.get());
  e->AddOwner(b.get());
  // Index 0 does not overwrite the first owner: with a and b at 0 and 1, c lands at 2. Index 1 is
  // taken as a position, and c is then found there.
  e->PutOwner(0, c.get());
  EXPECT_EQ(e->GetOwnerEntity(2), c.get());
  e->PutOwner(1, c.get());
  EXPECT_EQ(e->GetOwnerEntity(1), c.get());
  EXPECT_EQ(e->GetOwnerEntity(4), nullptr);
  while (e->GetOwnersCount() > 0) e->RemoveOwner(e->GetOwnerEntity(0));
}

// The field setter pattern: what the field and the child list hold afterwards.
TEST_F(Ownership, ExchangeFieldElement) {
  ElementPtr<TEntity> box(New<TEntity>());
  TElement* field = nullptr;
  auto* first = New<TOwnerElement>();
  box->ExchangeFieldElement(field, first);
  EXPECT_EQ(field, first);
  EXPECT_EQ(box->ElementsCount(), 1);

  // Setting the held element again must change nothing. Freeing the old value first would destroy
  // the very element about to be stored, and adding it would list it twice.
  box->ExchangeFieldElement(field, first);  // the element it already holds
  EXPECT_EQ(field, first);
  EXPECT_EQ(box->ElementsCount(), 1);
  EXPECT_EQ(first->GetOwnersCount(), 1);

  auto* second = New<TOwnerElement>();
  box->ExchangeFieldElement(field, second);
  EXPECT_EQ(field, second);
  EXPECT_EQ(box->ElementsCount(), 1);
  EXPECT_EQ(Created(), 2u) << "the first was freed";

  TElement* empty = nullptr;
  box->ExchangeFieldElement(empty, second);  // already a child: nothing added
  EXPECT_EQ(box->ElementsCount(), 1);

  box->ExchangeFieldElement(field, nullptr);
  EXPECT_EQ(field, nullptr);
  EXPECT_EQ(box->ElementsCount(), 0);
}

TEST_F(Ownership, WriteOnlyCommandsAddAndFreeByHandle) {
  ElementPtr<TEntity> box(New<TEntity>());
  ElementPtr<TUlmarInstance> view(New<TUlmarInstance>());
  view->SetInstance(box.get());
  auto* child = New<TElement>();
  const THandle handle = child->Handle();
  // Both commands take a handle number, not a pointer: NextElement adds the element it names,
  // ElementToFree frees it.
  ASSERT_TRUE(view->SetPropertyValue(view->PropertyIndex("NextElement"), handle));
  EXPECT_EQ(box->Get(0), child);
  ASSERT_TRUE(view->SetPropertyValue(view->PropertyIndex("ElementToFree"), handle));
  EXPECT_EQ(ElementByHandle(handle), nullptr);
  // the number of a freed element names nothing any more
  EXPECT_FALSE(view->SetPropertyValue(view->PropertyIndex("NextElement"), handle));
  EXPECT_EQ(box->ElementsCount(), 0);
}

}  // namespace
}  // namespace ulmar::test
