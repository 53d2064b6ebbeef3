// The table of live elements: handles, their text-form rules and weak references.
#include "model/core/element_handles.h"

#include <set>

#include "model_test_support.h"

namespace ulmar::test {
namespace {

using ElementHandles = ModelTest;

TEST_F(ElementHandles, NoneForZeroNegativeAndSmallNumbers) {
  ElementPtr<TElement> live(New<TElement>());
  // The probes stop at (1 << 24) - 1 = 16777215, the last number below the floor checked next, so
  // a small integer taken for a handle resolves to null.
  for (const THandle h : {0, -1, -live->Handle(), 1, 7, 255, 65535, (1 << 24) - 1})
    EXPECT_EQ(ElementByHandle(h), nullptr) << h;
  EXPECT_GE(live->Handle(), 1 << 24) << "handles start high";
  EXPECT_EQ(ElementByHandle(live->Handle()), live.get());
  EXPECT_EQ(HandleOf(nullptr), 0);
}

TEST_F(ElementHandles, AFreedHandleNamesNothingAndIsNotHandedOutAgain) {
  std::set<THandle> freed;
  std::vector<ElementPtr<TElement>> kept;
  // Frees and creates in turns, long enough for every slot to be used many times over.
  for (int round = 0; round < 20000; ++round) {
    ElementPtr<TElement> e(New<TElement>());
    ASSERT_EQ(freed.count(e->Handle()), 0u) << "handed out again at once";
    // Rounds 0, 3, 6 and so on keep their element, 6667 of the 20000; the others note the handle
    // while the element still lives and free it as `e` leaves scope.
    if (round % 3 == 0) {
      kept.push_back(std::move(e));
    } else {
      freed.insert(e->Handle());
    }
  }
  for (const THandle h : freed) ASSERT_EQ(ElementByHandle(h), nullptr) << h;
  for (const auto& e : kept) ASSERT_EQ(ElementByHandle(e->Handle()), e.get());
}

// A number with a live element's slot bits but another generation names nothing.
TEST_F(ElementHandles, ForgedNumbersWithALiveSlotNameNothing) {
  ElementPtr<TElement> live(New<TElement>());
  const THandle h = live->Handle();
  for (int bit = 10; bit < 31; ++bit) {
    const THandle forged = h ^ (1 << bit);
    // Flipping a bit gives zero when the handle is exactly that bit, such as 1 << 24 with bit 24;
    // zero stands for no element and is tested above.
    if (forged <= 0) continue;
    TElement* found = ElementByHandle(forged);
    // Another live element may really own the flipped number, so a hit is accepted if it answers
    // to exactly that number.
    EXPECT_TRUE(found == nullptr || found->Handle() == forged) << bit;
    EXPECT_NE(found, live.get()) << bit;
  }
}

TEST_F(ElementHandles, ManyLiveElementsEachFoundByItsOwnHandle) {
  const size_t before = LiveElementCount();
  std::vector<ElementPtr<TElement>> many;
  std::set<THandle> handles;
  for (int i = 0; i < 100000; ++i) {
    many.emplace_back(New<TElement>());
    handles.insert(many.back()->Handle());
  }
  EXPECT_EQ(handles.size(), many.size()) << "every live handle distinct";
  EXPECT_EQ(LiveElementCount(), before + many.size());
  for (const auto& e : many) ASSERT_EQ(ElementByHandle(e->Handle()), e.get());
  size_t visited = 0;
  // Counting only handles from the set leaves out elements that were alive before the test.
  ForEachLiveElement([&](TElement& e) { visited += handles.count(e.Handle()); });
  EXPECT_EQ(visited, many.size()) << "each visited once";
  many.clear();
  EXPECT_EQ(LiveElementCount(), before);
  for (const THandle h : handles) ASSERT_EQ(ElementByHandle(h), nullptr);
}

TEST_F(ElementHandles, WeakReferenceReadsNoneOnceItsTargetIsGone) {
  auto* target = New<TElement>();
  TWeakRef<TElement> ref(target);
  EXPECT_EQ(ref.Get(), target);
  target->Free();
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_FALSE(ref);
  // This element may be given the storage the target had, so a reference that went by address
  // alone could come back to life here.
  ElementPtr<TElement> next(New<TElement>());
  EXPECT_EQ(ref.Get(), nullptr) << "not the element created after";
}

}  // namespace
}  // namespace ulmar::test
