// Lookups by name and class, upward searches, sorted insertion, aliases and envelopes.
#include "model/core/aliases.h"
#include "model_test_support.h"

namespace ulmar::test {
namespace {

using Search = ModelTest;

// The two searches compare names by different rules. FindElementName folds accented capitals too,
// so "černá řeka" finds "ČERNÁ ŘEKA", but an accent still counts and "cerna reka" finds nothing.
// FindOwnerName wants the exact spelling.
TEST_F(Search, FindElementNameIgnoresLetterCaseFindOwnerNameDoesNot) {
  ElementPtr<TOwnerEntity> box(New<TOwnerEntity>());
  box->SetName("Žluťoučký KŮŇ");
  auto* child = New<TOwnerElement>();
  child->SetName("ČERNÁ ŘEKA");
  box->AddElement(child);
  EXPECT_EQ(box->FindElementName("černá řeka"), child);
  EXPECT_EQ(box->FindElementName("cerna reka"), nullptr);
  EXPECT_EQ(child->FindOwnerName("Žluťoučký KŮŇ"), box.get());
  EXPECT_EQ(child->FindOwnerName("žluťoučký kůň"), nullptr);
}

TEST_F(Search, NamesDefaultToTheClassName) {
  ElementPtr<TNameEntity> entity(New<TNameEntity>());
  EXPECT_EQ(entity->GetName(), "TNameEntity");
  // StoreName stays false while GetName falls back to the class name, so a default name is not
  // taken for one that was set.
  EXPECT_FALSE(entity->StoreName());
  entity->SetName("x");
  EXPECT_TRUE(entity->StoreName());
  ElementPtr<TElement> plain(New<TElement>());
  // A plain TElement accepts SetName without an error, yet keeps answering with its class name.
  plain->SetName("ignored");
  EXPECT_EQ(plain->GetName(), "TElement");
}

TEST_F(Search, OwnerSearchesLookThroughEnvelopes) {
  ElementPtr<TOwnerEntity> top(New<TOwnerEntity>());
  top->SetName("top");
  auto* envelope = New<TEnvelopeEntity>();
  top->AddElement(envelope);
  EXPECT_EQ(envelope->GetOwner(), top.get());
  // The envelope is linked to top through GetOwner alone and is not counted among its owners.
  // Upward searches therefore have to follow that link as well as the list of owners.
  EXPECT_EQ(envelope->GetOwnersCount(), 0);
  auto* inner = New<TOwnerEntity>();
  envelope->AddElement(inner);

  EXPECT_EQ(inner->FindOwnerClass(TOwnerEntity::StaticClass()), top.get());
  EXPECT_EQ(inner->FindOwnerName("top"), top.get());
  // No TUlmarClasses lies above, so the climb runs past top and ends in null.
  EXPECT_EQ(inner->FindClassInOwners(TUlmarClasses::StaticClass()), nullptr);
  EXPECT_EQ(inner->FindClassInOwners(TEnvelopeEntity::StaticClass()), envelope);
  auto* leaf = New<TOwnerElement>();
  inner->AddElement(leaf);
  EXPECT_EQ(leaf->FindClassInOwners(TOwnerEntity::StaticClass()), inner);
  // inner is the nearest TOwnerEntity above leaf and its owner is the envelope, so both conditions
  // hold for the same element.
  EXPECT_EQ(leaf->FindClassWithOwnerInOwners(TOwnerEntity::StaticClass(), envelope), inner);
  EXPECT_EQ(leaf->FindFirstClassWithOwnerInOwners(TOwnerEntity::StaticClass(), top.get()), nullptr)
      << "the first element of the class ends the search";
}

// leaf gets its owners in the order left, right. The class search finds nothing above left and
// goes on through right up to registryLike, while the search for TOwnerEntity stops at left, the
// first owner.
TEST_F(Search, FindClassInOwnersIsDepthFirstInOwnerOrder) {
  ElementPtr<TOwnerEntity> left(New<TOwnerEntity>()), right(New<TOwnerEntity>());
  ElementPtr<TUlmarClasses> registryLike(New<TUlmarClasses>());
  right->AddElement(New<TOwnerElement>());
  auto* leaf = New<TOwnerElement>();
  left->AddElement(leaf);
  registryLike->AddElement(right.get());
  right->AddElement(leaf);
  EXPECT_EQ(leaf->FindClassInOwners(TUlmarClasses::StaticClass()), registryLike.get());
  EXPECT_EQ(leaf->FindClassInOwners(TOwnerEntity::StaticClass()), left.get());
  // right is also held by its own pointer, so it leaves registryLike before the pointers go out of
  // scope.
  registryLike->RemoveElement(right.get());
}

TEST_F(Search, NameSortedInsertionKeepsArrivalOrderOfEqualNames) {
  ElementPtr<TOwnerEntity> box(New<TOwnerEntity>());
  const char* names[] = {"b", "a", "c", "b", "a", "B"};
  std::vector<TElement*> made;
  for (const char* name : names) {
    auto* e = New<TOwnerEntity>();
    e->SetName(name);
    // An equal name goes in behind those already present: the "a" made as number 1 stays ahead of
    // number 4, and "b" number 0 ahead of number 3.
    box->InsertNameSortedEntity(e);
    made.push_back(e);
  }
  // Byte order: "B" before the small letters.
  std::vector<TElement*> expected{made[5], made[1], made[4], made[0], made[3], made[2]};
  for (int i = 0; i < box->ElementsCount(); ++i) EXPECT_EQ(box->Get(i), expected[i]) << i;
}

TEST_F(Search, CreateSubEntityFindsOrCreatesSorted) {
  ElementPtr<TOwnerEntity> box(New<TOwnerEntity>());
  TElement* m = box->CreateSubEntity(TOwnerEntity::StaticClass(), "m");
  // An empty name is replaced by "no name", which sorts after "m", so m keeps position 0.
  TElement* unnamed = box->CreateSubEntity(TOwnerEntity::StaticClass(), "");
  EXPECT_EQ(unnamed->GetName(), "no name");
  // The lookup ignores letter case, so "M" returns the existing m and the count stays at 2.
  EXPECT_EQ(box->CreateSubEntity(TOwnerEntity::StaticClass(), "M"), m);
  EXPECT_EQ(box->Get(0), m);
  EXPECT_EQ(box->ElementsCount(), 2);
}

TEST_F(Search, NamedChildrenThroughAliases) {
  ElementPtr<TOwnerEntity> tool(New<TOwnerEntity>());
  auto* input = New<TOwnerEntity>();
  input->SetName("real name");
  tool->SetElement("Input", input);
  EXPECT_EQ(tool->GetElement("INPUT"), input);
  EXPECT_EQ(tool->GetElement("real name"), input) << "falls back to the child's own name";
  tool->SetElement("Input", input);  // the same again changes nothing
  EXPECT_EQ(tool->GetElement("Input"), input);

  auto* other = New<TOwnerEntity>();
  // The handle is taken while input is alive. The next SetElement frees input, and after that its
  // pointer must not be used; the handle can still be asked and gives null.
  const THandle first = input->Handle();
  tool->SetElement("input", other);
  EXPECT_EQ(ElementByHandle(first), nullptr) << "the element aliased before is let go";
  EXPECT_EQ(tool->GetElement("Input"), other);
  // One TAliases child carries the mapping, however often SetElement is called for the name.
  EXPECT_EQ(tool->GetClassCount(TAliases::StaticClass()), 1);
}

// CreateEnvelope treats the two children differently. The TOwnerElement is put into the envelope
// itself and so gains a second owner, while the TNameEntity cannot be shared and gets an envelope
// of its own, with the prefix before its name.
TEST_F(Search, EnvelopeOfATreeSharesOwnerKeepersAndWrapsTheRest) {
  ElementPtr<TNameEntity> root(New<TNameEntity>());
  root->SetName("kořen");
  auto* keeper = New<TOwnerElement>();
  auto* plain = New<TNameEntity>();
  plain->SetName("list");
  root->AddElement(keeper);
  root->AddElement(plain);
  ElementPtr<TEntity> envelope(static_cast<TEntity*>(root->CreateEnvelope()));
  EXPECT_EQ(envelope->ID, 0);
  EXPECT_EQ(envelope->GetName(), "Obálka: kořen");
  // The envelope takes the class of the element it was made from.
  EXPECT_EQ(envelope->ClassType(), TNameEntity::StaticClass());
  ASSERT_EQ(envelope->ElementsCount(), 2);
  EXPECT_EQ(envelope->Get(0), keeper);
  EXPECT_EQ(keeper->GetOwnersCount(), 2);
  EXPECT_NE(envelope->Get(1), plain);
  EXPECT_EQ(envelope->Get(1)->GetName(), "Obálka: list");
}

}  // namespace
}  // namespace ulmar::test

namespace ulmar::test {
namespace {

TEST_F(Search, WeakReferencesReadNoneOnceTheTargetIsGone) {
  ElementPtr<TEnvelopeEntity> envelope(New<TEnvelopeEntity>());
  TEntity* owner = New<TEntity>();
  envelope->SetOwner(owner);
  TWeakRef<TElement> weak(owner);
  EXPECT_EQ(weak.Get(), owner);
  owner->Free();
  EXPECT_EQ(weak.Get(), nullptr);
  EXPECT_EQ(envelope->GetOwner(), nullptr);
  // The upward search meets an owner link that has gone empty and ends with null instead of
  // following a freed element.
  EXPECT_EQ(envelope->FindClassInOwners(TOwnerEntity::StaticClass()), nullptr);
  EXPECT_EQ(ElementByHandle(0), nullptr);
}

}  // namespace
}  // namespace ulmar::test
