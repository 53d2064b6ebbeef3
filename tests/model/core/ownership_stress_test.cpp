// The owner protocol under awkward shapes: cycles, self-containment, shared children of
// nested containers, envelopes, frees from inside handlers and messages about freed
// elements. AddressSanitizer and the live-element count catch what goes wrong.
#include "message_test_support.h"
#include "model/core/aliases.h"
#include "model/register/inheritance_model.h"
#include "platform/numbers/float_text.h"

namespace ulmar::test {
namespace {

using OwnershipStress = ModelTest;

// Counts the searches that a child's destruction makes in its owner's list.
class TCountingEntity : public TEntity {
  ULMAR_CLASS(TCountingEntity, TEntity)
  int Removals = 0;
  // Counts and then does the real removal, so the box otherwise behaves as a TEntity.
  void RemoveElement(TElement* element) override {
    ++Removals;
    inherited::RemoveElement(element);
  }
};

// Frees a sibling from its timer handler, in the middle of its container's walk.
class TSiblingKiller : public TOwnerElement {
  ULMAR_CLASS(TSiblingKiller, TOwnerElement)
  TEntity* Box = nullptr;
  TElement* Victim = nullptr;
  void OnTimer() override {
    // Victim is cleared after the call, so a later tick does not try to free it again.
    if (Victim) Box->FreeElement(Victim);
    Victim = nullptr;
  }
};

}  // namespace

ULMAR_DEFINE_CLASS(TCountingEntity, "ownership_stress_test")
ULMAR_DEFINE_CLASS(TSiblingKiller, "ownership_stress_test")

namespace {

TEST_F(OwnershipStress, FastFreeAllDoesNotSearchTheListForEachDestroyedOwnerKeeper) {
  // Each destroyed child leaving an owner that still lists it would search the remaining
  // list: quadratic on a large container.
  ElementPtr<TCountingEntity> box(New<TCountingEntity>());
  // With the one added below, 51 children know their owner. If they left the box one by one
  // through RemoveElement, Removals would be 51 and not 0.
  for (int i = 0; i < 50; ++i) box->AddElement(New<TOwnerEntity>());
  box->AddElement(New<TOwnerElement>());
  box->FastFreeAll();
  EXPECT_EQ(box->ElementsCount(), 0);
  EXPECT_EQ(box->Removals, 0);
  // Created() counts the elements still alive, here only the box.
  EXPECT_EQ(Created(), 1u);
}

TEST_F(OwnershipStress, FastFreeAllStillDetachesFromOtherContainers) {
  ElementPtr<TOwnerEntity> other(New<TOwnerEntity>());
  ElementPtr<TEntity> box(New<TEntity>());
  auto* shared = New<TOwnerEntity>();
  // The shared child gets a child of its own, so the final count also covers the subtree: four
  // elements before, only other and box after.
  shared->AddElement(New<TOwnerElement>());
  box->AddElement(shared);
  other->AddElement(shared);
  box->FastFreeAll();
  EXPECT_EQ(other->ElementsCount(), 0);
  EXPECT_EQ(Created(), 2u);
}

TEST_F(OwnershipStress, OwnerEntitiesHoldingEachOtherAreFreedOnce) {
  // a receives its child before b does, so the cycle is freed once from either side. The first to
  // go frees the other as its child, which in turn must not free the first again.
  for (bool freeFirst : {true, false}) {
    auto* a = New<TOwnerEntity>();
    auto* b = New<TOwnerEntity>();
    a->AddElement(b);
    b->AddElement(a);
    (freeFirst ? a : b)->Free();
    EXPECT_EQ(Created(), 0u) << "the cycle goes as a whole";
  }
}

TEST_F(OwnershipStress, EntityHoldingItselfIsFreedOnce) {
  auto* self = New<TOwnerEntity>();
  // The entity is now its own child and its own owner, so freeing its children meets the entity
  // itself while it is being destroyed.
  self->AddElement(self);
  self->AddElement(New<TOwnerElement>());
  self->Free();
  EXPECT_EQ(Created(), 0u);
}

TEST_F(OwnershipStress, SharedChildOfNestedContainersOutlivesTheFirstAndGoesWithTheLast) {
  struct Case {
    bool ownerKeeping;
    bool innerFirst;  // the nested container stands before the shared child
  };
  // ownerKeeping decides whether the shared child knows its containers or is plain. innerFirst
  // decides whether it stands behind or before the nested container in root's list.
  for (Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    auto* root = New<TEntity>();
    auto* inner = New<TEntity>();
    TElement* shared =
        c.ownerKeeping ? static_cast<TElement*>(New<TOwnerElement>()) : New<TNameElement>();
    if (c.innerFirst) root->AddElement(inner);
    root->AddElement(shared);
    if (!c.innerFirst) root->AddElement(inner);
    inner->AddElement(shared);
    EXPECT_EQ(root->GetWholeCount(), 3);
    // Only root is freed by hand. The other two must go with it, and the shared child, though
    // listed in two places, just once.
    root->Free();
    EXPECT_EQ(Created(), 0u) << c.ownerKeeping << c.innerFirst;
  }
}

TEST_F(OwnershipStress, HardFreeAllLeavesAPlainChildToTheOtherContainer) {
  ElementPtr<TEntity> a(New<TEntity>()), b(New<TEntity>());
  auto* plain = New<TNameElement>();
  a->AddElement(plain);
  b->AddElement(plain);
  // The plain child survives because b still lists it, and reading its name below shows that it is
  // alive. FastFreeAll then frees it from b, which leaves the two containers.
  a->HardFreeAll();
  ASSERT_EQ(b->Get(0), plain);
  EXPECT_EQ(plain->GetName(), "TNameElement");
  b->FastFreeAll();
  EXPECT_EQ(Created(), 2u);
}

TEST_F(OwnershipStress, EnvelopeOfATreeIsFreedWithoutTouchingTheOriginal) {
  ElementPtr<TEntity> tree(New<TEntity>());
  auto* keeper = New<TOwnerEntity>();
  keeper->AddElement(New<TNameElement>());
  tree->AddElement(keeper);
  tree->AddElement(New<TNameEntity>());
  // Four elements: tree, keeper, its child and the TNameEntity. The envelope makes six, because
  // keeper needs no wrapper while the TNameEntity gets one.
  const size_t before = Created();
  TElement* envelope = tree->CreateEnvelope();
  EXPECT_EQ(Created(), before + 2) << "the envelope and the wrapped plain child";
  envelope->Free();
  EXPECT_EQ(Created(), before);
  EXPECT_EQ(keeper->GetOwnersCount(), 1);
  EXPECT_EQ(keeper->ElementsCount(), 1);
}

TEST_F(OwnershipStress, ChildFreeingASiblingDuringTheTimerWalk) {
  ElementPtr<TEntity> box(New<TEntity>());
  auto* killer = New<TSiblingKiller>();
  killer->Box = box.get();
  auto* victim = New<TOwnerElement>();
  // Added before victim, so victim is still ahead in the list when it is freed, and the walk has
  // to cope with two children becoming one.
  box->AddElement(killer);
  box->AddElement(victim);
  killer->Victim = victim;
  box->OnTimer();
  EXPECT_EQ(box->ElementsCount(), 1);
}

TEST_F(OwnershipStress, AliasedElementFreedElsewhereReadsNone) {
  ElementPtr<TEntity> tool(New<TEntity>());
  ElementPtr<TOwnerEntity> model(New<TOwnerEntity>());
  auto* input = New<TOwnerElement>();
  model->AddElement(input);
  // SetElement makes the element a child of tool besides giving it an alias, so it now has two
  // containers. Aliases are looked up without regard to letter case.
  tool->SetElement("Input", input);
  ASSERT_EQ(tool->GetElement("input"), input);
  model->FreeElement(input);  // detached only: the tool holds it too
  ASSERT_EQ(tool->GetElement("Input"), input);
  // tool is the last container, so the element is freed here. Its alias stays behind and must read
  // null, not a stale pointer.
  tool->FreeElement(input);
  EXPECT_EQ(tool->GetElement("Input"), nullptr);
  tool->SetElement("Input", New<TOwnerElement>());
  tool->SetElement("Input", New<TOwnerElement>());  // the first one is let go
  EXPECT_EQ(tool->ElementsCount(), 2) << "the aliases and the one element";
}

TEST_F(OwnershipStress, InheritanceRecordRefusesARecordAboveItAsNextItem) {
  ElementPtr<TInheritanceModelEntity> root(New<TInheritanceModelEntity>());
  // Setting NewClassName adds a record for the class and makes it the actual item. TOwnerEntity
  // descends from TEntity, so its record lands under that one: root, entity, owner.
  root->SetPropertyStringByName("NewClassName", "TEntity");
  TInheritanceModel* entity = root->GetActualItem();
  root->SetPropertyStringByName("NewClassName", "TOwnerEntity");
  TInheritanceModel* owner = root->GetActualItem();
  ASSERT_EQ(entity->GetItem(0), owner);
  for (TInheritanceModel* above : {static_cast<TInheritanceModel*>(root.get()), entity}) {
    // The property takes a handle as decimal text. Both records stand above owner, and accepting
    // either as its item would close a loop.
    owner->SetPropertyStringByName("NextItem", IntToStr(above->Handle()));
    EXPECT_TRUE(owner->GetNoItems()) << above->GetName();
  }
  // A record is refused as its own item too, so entity keeps only owner.
  entity->SetNextItem(entity);
  EXPECT_EQ(entity->GetItemsCount(), 1);
  // Neither class searched for has a record, so the search ends at the nearest recorded ancestor:
  // TEntity for TQuickEntity, TOwnerEntity for TUlmarClasses.
  root->SetPropertyStringByName("FindClassName", "TQuickEntity");
  EXPECT_EQ(root->GetActualItem(), entity);
  root->SetPropertyStringByName("FindClassName", "TUlmarClasses");
  EXPECT_EQ(root->GetActualItem(), owner);
}

using MessageStress = MessageTest;

TEST_F(MessageStress, HandlerFreeingItsReceiverAndTheDataOfLaterMessages) {
  // data and victim are held by raw pointers because the handler frees them.
  auto* data = New<TOwnerEntity>();
  TRecorder* victim = Recorder("victim");
  ElementPtr<TRecorder> killer(Recorder("killer"));
  killer->Action = [&](TUlmarMessage*&) {
    if (TElement* d = ElementByHandle(data->Handle())) d->Free();
    if (TElement* v = ElementByHandle(victim->Handle())) v->Free();
  };
  const THandle victimHandle = victim->Handle();
  // The first message runs the handler, which frees data and victim. The second then names a dead
  // receiver and the third dead data, so both leave the queue without being logged.
  killer->PostMsg(tm_Review, killer.get(), nullptr, false);
  killer->PostMsg(tm_Review, victim, nullptr, false);
  killer->PostMsg(tm_Review, killer.get(), data, true);
  app->ProcessMessages();
  ASSERT_EQ(log.size(), 1u) << "the later messages name freed elements";
  EXPECT_EQ(ElementByHandle(victimHandle), nullptr);
  EXPECT_EQ(app->PendingMessages(), 0u);
}

TEST_F(MessageStress, MessageThroughAnEnvelopeWhoseOwnerIsGone) {
  auto* owner = Recorder("owner", {tm_Review});
  ElementPtr<TEnvelopeEntity> envelope(New<TEnvelopeEntity>());
  envelope->AddOwner(owner);
  envelope->PostMsg(tm_Review, envelope.get(), nullptr, false);
  envelope->PostMsg(tm_Review, envelope.get(), nullptr, false);
  // Handles a single message, so the second one is still waiting when owner is freed below. The
  // envelope then has nobody to pass it to, and the log stays at one entry.
  app->ProcessMessage();
  ASSERT_EQ(log.size(), 1u);
  owner->Free();
  app->ProcessMessages();
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(envelope->FindClassInOwners(TRecorder::StaticClass()), nullptr);
}

TEST_F(MessageStress, KillDataOfDataHeldElsewhereDetachesIt) {
  ElementPtr<TOwnerEntity> keeper(New<TOwnerEntity>());
  auto* ownerData = New<TOwnerEntity>();
  auto* plainData = New<TNameElement>();
  keeper->AddElement(ownerData);
  keeper->AddElement(plainData);
  ElementPtr<TRecorder> r(Recorder("r"));
  // The last argument asks for the data to be freed with the message. That works for ownerData,
  // which leaves keeper on the way, while plainData stays alive in keeper.
  r->PostMsg(tm_Review, r.get(), ownerData, true);
  r->PostMsg(tm_Review, r.get(), plainData, true);
  app->ProcessMessages();
  EXPECT_EQ(log.size(), 2u);
  ASSERT_EQ(keeper->ElementsCount(), 1) << "the owner keeper left its container when freed";
  EXPECT_EQ(keeper->Get(0), plainData) << "a plain element is left to its container";
}

TEST_F(MessageStress, ScriptCannotFreeTheProcessWideRegistry) {
  TWorld* world = CreateWorld();
  TUlmarClasses* registry = UlmarClasses;
  // The element to free is named by its handle as decimal text. The registry must survive this,
  // since creating elements by class name depends on it, as the call further down checks.
  world->SetPropertyStringByName("ElementToFree", IntToStr(registry->Handle()));
  ASSERT_EQ(ElementByHandle(registry->Handle()), registry) << "only let go";
  EXPECT_EQ(UlmarClasses, registry);
  EXPECT_EQ(world->IndexOf(registry), -1);
  ElementPtr<TElement> made(CreateElementByName("Entity"));
  EXPECT_NE(made, nullptr);
  // The registry has to outlive the world as well.
  FreeWorld();
  EXPECT_EQ(UlmarClasses, registry);
}

TEST_F(MessageStress, AnotherRegistryIsFreedLikeAnyEntity) {
  ElementPtr<TEntity> box(New<TEntity>());
  // What is spared is the one object in UlmarClasses, not its class: this second registry, with a
  // class entered in it, is freed by its only container.
  auto* own = New<TUlmarClasses>();
  own->AddClass(TEntity::StaticClass());
  box->AddElement(own);
  box->FreeElement(own);
  EXPECT_EQ(box->ElementsCount(), 0);
  EXPECT_EQ(Created(), 1u);
}

}  // namespace
}  // namespace ulmar::test
