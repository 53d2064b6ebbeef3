// Visit stamps and the whole-tree walks built on them.
#include "model/core/visit_stamp.h"

#include <set>

#include "model_test_support.h"

namespace ulmar::test {
namespace {

using VisitStamp = ModelTest;

TEST_F(VisitStamp, NewStampsStayInRangeAvoidTheMarkersAndNeverRepeatThePrevious) {
  // A fixed seed makes the draws the same in each run, so the count of distinct stamps below
  // cannot vary.
  SeedBaseIDGenerator(7);
  std::set<int32_t> seen;
  for (int i = 0; i < 5000; ++i) {
    const int32_t previous = BaseID;
    ResetBaseID();
    ASSERT_NE(BaseID, previous);
    ASSERT_GE(BaseID, -31999);
    ASSERT_LE(BaseID, -3) << "never 0, -1 or -2";
    seen.insert(BaseID);
  }
  // The range -31999 to -3 holds 31997 values. 5000 even draws from it repeat now and then and
  // give about 4630 different ones, so 4000 leaves room but still catches a generator stuck in a
  // small part of the range.
  EXPECT_GT(seen.size(), 4000u) << "drawn across the range";
}

TEST_F(VisitStamp, NewStampIsNoneThatALiveElementStillHolds) {
  // Live elements hold every stamp but -5000 and the current one.
  ResetBaseID();
  const int32_t current = BaseID;
  std::vector<ElementPtr<TElement>> holders;
  for (int32_t r = 3; r <= 31999; ++r) {
    if (-r == -5000 || -r == current) continue;
    holders.emplace_back(New<TElement>());
    // Assigning an ID in the stamp range is enough to make the element a holder of that stamp.
    holders.back()->ID = -r;
  }
  // With one free value left among 31997, the draw must still end and must find it.
  ResetBaseID();
  EXPECT_EQ(BaseID, -5000);
}

// All stamps but the current one are held at first. Each step then frees a single stamp, by a new
// ID or by the end of its holder, and the next draw has to return exactly that one.
TEST_F(VisitStamp, AStampIsFreeAgainOnceItsHolderTakesAnotherIDOrGoes) {
  ResetBaseID();
  const int32_t current = BaseID;
  std::vector<ElementPtr<TElement>> holders;
  TElement* of5000 = nullptr;
  for (int32_t r = 3; r <= 31999; ++r) {
    if (-r == current) continue;
    holders.emplace_back(New<TElement>());
    holders.back()->ID = -r;
    if (r == 5000) of5000 = holders.back().get();
  }
  of5000->ID = 7;  // a saver's number: no stamp
  ResetBaseID();
  EXPECT_EQ(BaseID, -5000);
  // -5000 is the current stamp now; giving it back to its element closes the gap opened above.
  of5000->ID = -5000;
  holders.emplace_back(New<TElement>());
  holders.back()->ID = current;  // no longer the current stamp: held, so not drawn
  for (auto& holder : holders)
    if (holder->ID == -6000) holder.reset();
  ResetBaseID();
  EXPECT_EQ(BaseID, -6000);
}

// root: a, b; b: a, c
struct SharedTree {
  ElementPtr<TEntity> root{New<TEntity>()};
  TOwnerElement* a = New<TOwnerElement>();
  TOwnerEntity* b = New<TOwnerEntity>();
  TElement* c = New<TElement>();
  SharedTree() {
    root->AddElement(a);
    root->AddElement(b);
    b->AddElement(a);
    b->AddElement(c);
  }
};

TEST_F(VisitStamp, TheResetOfOneElementLeavesItsChildrenToTheCaller) {
  SharedTree t;
  t.root->ResetID();
  const int32_t before = BaseID;
  // A new stamp is drawn first, since ResetIDsOfOne writes the current BaseID and could not be
  // told from the earlier reset otherwise.
  ResetBaseID();
  ResetIDsOfOne(t.b);
  EXPECT_EQ(t.b->ID, BaseID);
  EXPECT_EQ(t.a->ID, before);
  EXPECT_EQ(t.c->ID, before);
  EXPECT_EQ(t.root->ID, before);
  for (TElement* e : {static_cast<TElement*>(t.root.get()), static_cast<TElement*>(t.a),
                      static_cast<TElement*>(t.c)})
    ResetIDsOfOne(e);
  EXPECT_EQ(t.a->ID, BaseID);
  EXPECT_EQ(t.c->ID, BaseID);
  EXPECT_EQ(t.root->ID, BaseID);
}

TEST_F(VisitStamp, WholeCountCountsEveryEntryWholeSizeEachElementOnce) {
  SharedTree t;
  // The entries are a and b in root, then a and c in b: a counts twice and root itself does not
  // count.
  EXPECT_EQ(t.root->GetWholeCount(), 4);
  const int32_t expected = t.root->GetInstanceSize() + t.a->GetInstanceSize() +
                           t.b->GetInstanceSize() + t.c->GetInstanceSize();
  EXPECT_EQ(t.root->GetWholeSize(), expected);
  for (TElement* e : {static_cast<TElement*>(t.root.get()), static_cast<TElement*>(t.a),
                      static_cast<TElement*>(t.b), t.c})
    EXPECT_EQ(e->ID, BaseID);
}

TEST_F(VisitStamp, ResetIDStampsASubtreeThatAnEarlierWalkLeftStamped) {
  SharedTree t;
  t.root->ResetID();
  const int32_t first = BaseID;
  t.c->ID = 17;  // a saver's number
  // ResetID draws a new stamp before it walks. Under the old one, a and b would already look
  // visited and c, below b, would keep its 17.
  t.root->ResetID();
  EXPECT_NE(BaseID, first);
  EXPECT_EQ(t.c->ID, BaseID);
  EXPECT_EQ(t.a->ID, BaseID);
}

// "abcd" adds 4 + 1 = 5. The class name that stands in for a missing name adds nothing to the bare
// size.
TEST_F(VisitStamp, NameAddsItsLengthAndOneToTheInstanceSize) {
  ElementPtr<TNameElement> e(New<TNameElement>());
  const int32_t bare = e->GetInstanceSize();
  e->SetName("abcd");
  EXPECT_EQ(e->GetInstanceSize(), bare + 5);
}

}  // namespace
}  // namespace ulmar::test
