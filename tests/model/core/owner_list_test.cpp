// The owner list that both owner-keeping classes share: the same protocol for each.
#include "model_test_support.h"

namespace ulmar::test {
namespace {

// The tests run once for TOwnerElement and once for TOwnerEntity. The base depends on T, so they
// reach its members through this->.
template <class T>
class OwnerList : public ModelTest {
protected:
  void TearDown() override {
    // Cleared here and not left to the destructor, so that the boxes are gone before
    // ModelTest::TearDown runs.
    boxes_.clear();
    ModelTest::TearDown();
  }
  // The returned pointer stays owned by boxes_ and is good until TearDown, which comes after the
  // locals of the test body are destroyed.
  TNameEntity* Box(const std::string& name) {
    auto* box = New<TNameEntity>();
    box->SetName(name);
    boxes_.emplace_back(box);
    return box;
  }
  std::vector<std::string> Owners(TElement& element) {
    std::vector<std::string> names;
    for (int i = 0; i < element.GetOwnersCount(); ++i)
      names.push_back(element.GetOwnerEntity(i)->GetName());
    return names;
  }

private:
  std::vector<ElementPtr<TNameEntity>> boxes_;
};

using OwnerKeepers = ::testing::Types<TOwnerElement, TOwnerEntity>;
TYPED_TEST_SUITE(OwnerList, OwnerKeepers);

TYPED_TEST(OwnerList, KeepsDuplicatesAndRemovesTheFirstOccurrence) {
  ElementPtr<TypeParam> e(New<TypeParam>());
  TNameEntity* a = this->Box("a");
  TNameEntity* b = this->Box("b");
  EXPECT_TRUE(e->NoOwners());
  EXPECT_FALSE(e->IsMyOwner(a));
  // AddOwner appends without looking for an equal entry, so a stands in the list twice and takes
  // two removals to disappear.
  e->AddOwner(a);
  e->AddOwner(b);
  e->AddOwner(a);
  EXPECT_EQ(this->Owners(*e), (std::vector<std::string>{"a", "b", "a"}));
  e->RemoveOwner(a);
  EXPECT_EQ(this->Owners(*e), (std::vector<std::string>{"b", "a"}));
  EXPECT_TRUE(e->IsMyOwner(a));
  e->RemoveOwner(a);
  EXPECT_FALSE(e->IsMyOwner(a));
  // Only b is left, so index 1 is already past the end. Indexes out of range give null.
  EXPECT_EQ(e->GetOwnerEntity(-1), nullptr);
  EXPECT_EQ(e->GetOwnerEntity(1), nullptr);
  e->RemoveOwner(b);
  EXPECT_TRUE(e->NoOwners());
}

TYPED_TEST(OwnerList, PutOwnerAppendsAtZeroAndInsertsElsewhere) {
  ElementPtr<TypeParam> e(New<TypeParam>());
  e->PutOwner(0, this->Box("a"));  // makes the list
  // Position 0 appends, so b goes behind a. Position 1 is a true insert: c lands in front of b,
  // and the result is a, c, b.
  e->PutOwner(0, this->Box("b"));
  e->PutOwner(1, this->Box("c"));
  EXPECT_EQ(this->Owners(*e), (std::vector<std::string>{"a", "c", "b"}));
  while (!e->NoOwners()) e->RemoveOwner(e->GetOwnerEntity(0));
}

TYPED_TEST(OwnerList, ASingleOwnerAndTheListMadeForASecond) {
  ElementPtr<TypeParam> e(New<TypeParam>());
  TNameEntity* a = this->Box("a");
  TNameEntity* b = this->Box("b");
  e->AddOwner(a);
  EXPECT_EQ(this->Owners(*e), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(e->IsMyOwner(a));
  EXPECT_FALSE(e->IsMyOwner(b));
  EXPECT_FALSE(e->IsMyOwner(nullptr));
  EXPECT_EQ(e->GetOwnerEntity(1), nullptr);
  EXPECT_EQ(e->FindOwnerName("a"), a);
  e->RemoveOwner(b);
  EXPECT_EQ(e->GetOwnersCount(), 1) << "another's removal leaves the owner";
  // The index equals the count of 1, which puts b just past the sole owner.
  e->PutOwner(1, b);
  EXPECT_EQ(this->Owners(*e), (std::vector<std::string>{"a", "b"})) << "inserted after it";
  e->RemoveOwner(a);
  e->RemoveOwner(b);
  EXPECT_TRUE(e->NoOwners());
  // Having lost both owners, the element takes a new one as if it were fresh. The second removal
  // of b below finds nothing and changes nothing.
  e->AddOwner(b);
  EXPECT_EQ(this->Owners(*e), (std::vector<std::string>{"b"}));
  e->RemoveOwner(b);
  e->RemoveOwner(b);
  EXPECT_TRUE(e->NoOwners());
}

TYPED_TEST(OwnerList, FindsTheFirstOwnerByClassAndByExactName) {
  ElementPtr<TypeParam> e(New<TypeParam>());
  // Declared after e and so destroyed before it. The loop at the end takes it out of the owners
  // while both are alive.
  ElementPtr<TOwnerEntity> keeper(New<TOwnerEntity>());
  keeper->SetName("Keeper");
  e->AddOwner(this->Box("first"));
  e->AddOwner(keeper.get());
  EXPECT_EQ(e->FindOwnerClass(TOwnerEntity::StaticClass()), keeper.get());
  EXPECT_EQ(e->FindOwnerClass(TNameEntity::StaticClass())->GetName(), "first");
  EXPECT_EQ(e->FindOwnerName("Keeper"), keeper.get());
  // Owner names are compared with regard to letter case, unlike child names in FindNamedChild.
  EXPECT_EQ(e->FindOwnerName("keeper"), nullptr);
  EXPECT_EQ(e->FindOwnerClass(TQuickEntity::StaticClass()), nullptr);
  while (!e->NoOwners()) e->RemoveOwner(e->GetOwnerEntity(0));
}

TYPED_TEST(OwnerList, DestroyedElementLeavesEveryEntryOfEveryOwner) {
  TNameEntity* a = this->Box("a");
  TNameEntity* b = this->Box("b");
  auto* e = New<TypeParam>();
  a->AddElement(e);
  b->AddElement(e);
  a->AddElement(e);
  e->AddOwner(this->Box("empty"));  // an owner that does not list it
  // Two entries for a, one for b and one for "empty". Free has to take the element out of a twice,
  // since an entry left behind would point to freed memory.
  ASSERT_EQ(e->GetOwnersCount(), 4);
  e->Free();
  EXPECT_EQ(a->ElementsCount(), 0);
  EXPECT_EQ(b->ElementsCount(), 0);
}

using OwnerLookup = ModelTest;

// Only the owner entity sees through an envelope to the envelope's own owner.
TEST_F(OwnerLookup, OwnerEntityLooksThroughEnvelopesOwnerElementDoesNot) {
  ElementPtr<TNameEntity> outer(New<TNameEntity>());
  outer->SetName("outer");
  ElementPtr<TEnvelopeEntity> envelope(New<TEnvelopeEntity>());
  envelope->SetOwner(outer.get());
  ElementPtr<TOwnerEntity> entity(New<TOwnerEntity>());
  ElementPtr<TOwnerElement> element(New<TOwnerElement>());
  // Both get the same envelope as owner. The entity searches past it to outer, so it finds outer
  // by name but not the envelope by class. The element stops at the envelope and gives the
  // opposite answers.
  entity->AddOwner(envelope.get());
  element->AddOwner(envelope.get());
  EXPECT_EQ(entity->FindOwnerName("outer"), outer.get());
  EXPECT_EQ(element->FindOwnerName("outer"), nullptr);
  EXPECT_EQ(element->FindOwnerClass(TEnvelopeEntity::StaticClass()), envelope.get());
  EXPECT_EQ(entity->FindOwnerClass(TEnvelopeEntity::StaticClass()), nullptr);
  entity->RemoveOwner(envelope.get());
  element->RemoveOwner(envelope.get());
}

}  // namespace
}  // namespace ulmar::test
