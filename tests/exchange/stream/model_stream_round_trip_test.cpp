// A mixed tree saved, loaded and saved again.
#include "../stream_test_support.h"
#include "exchange/stream/model_stream_loader.h"
#include "exchange/stream/model_stream_saver.h"
#include "model/core/model_loading.h"

namespace ulmar::test {
namespace {

using RoundTrip = StreamTest;

// The cast to TEntity is unchecked, so e must be an entity. A child of another class comes back as
// null.
TStreamItem* Child(TElement* e, int i) {
  return dynamic_cast<TStreamItem*>(static_cast<TEntity*>(e)->Get(i));
}

// Compares plain values only. Links, Part and children are pointers that differ between two trees,
// so the test checks those by identity. Ratio is compared exactly, with no tolerance, so a double
// has to survive the stream without rounding.
void ExpectSameValues(const TStreamItem& a, const TStreamItem& b) {
  EXPECT_EQ(a.GetName(), b.GetName());
  EXPECT_EQ(a.Amount, b.Amount);
  EXPECT_EQ(a.Small, b.Small);
  EXPECT_EQ(a.Start, b.Start);
  EXPECT_EQ(a.Ratio, b.Ratio);
  EXPECT_EQ(a.Text, b.Text);
  EXPECT_EQ(a.Code, b.Code);
  EXPECT_EQ(a.Letter, b.Letter);
  EXPECT_EQ(a.Tint, b.Tint);
  EXPECT_EQ(a.Marks, b.Marks);
  EXPECT_EQ(a.Flag, b.Flag);
}

// root [a [shared], b [shared]]; a.Link -> b (a later record), b.Link -> a, shared.Link ->
// root (its owner's owner), a.Part stored by value with a child of its own.
struct MixedTree {
  ElementPtr<TStreamItem> root{New<TStreamItem>()};
  TStreamItem* a = New<TStreamItem>();
  TStreamItem* b = New<TStreamItem>();
  TStreamItem* shared = New<TStreamItem>();
  MixedTree() {
    root->SetName("Kořen");
    a->SetName("Žluťoučký kůň");
    // Too low for 16 bits (the minimum is -32768), while the 300 in Small is too big for one byte,
    // so the integers need different widths.
    a->Amount = -70000;
    a->Small = 300;
    a->Ratio = 0.1;
    // 400 characters exceed the 255 that a one-byte length can hold, so the string takes the long
    // form.
    a->Text = std::string(400, 'ř');
    a->Code = "čšž";
    a->Letter = 'x';
    a->Tint = TTint::tnBlue;
    a->Marks = 0b101;
    a->Flag = true;
    b->SetName("b");
    // Outside the range of a float, so narrowing on the way would show.
    b->Ratio = -1e300;
    shared->SetName("společný");
    shared->Amount = 1;
    // Must not be 0: an empty value is left out of the stream, and loading would then never set
    // the property.
    a->Probe = 1;
    auto* part = New<TStreamItem>();
    part->Amount = 11;
    auto* partChild = New<TStreamItem>();
    partChild->SetLink(part);  // its owner, written after it inside the by-value list
    part->AddElement(partChild);
    a->SetPart(part);
    root->AddElement(a);
    root->AddElement(b);
    a->AddElement(shared);
    b->AddElement(shared);
    // Children are written before their owners: shared, a, b, root. So a's link points forward to
    // b, b's points back to a, and shared's points forward past both owners to the root.
    a->SetLink(b);
    b->SetLink(a);
    shared->SetLink(root.get());
  }
};

TEST_F(RoundTrip, MixedTreeLoadsEqualAndSavesToTheSameBytes) {
  MixedTree tree;
  const std::string first = AsText(ModelStreamBytes(tree.root.get(), "m.ulm"));
  ElementPtr<TElement> loaded(LoadModelStream(first, "m.ulm"));
  auto* root = dynamic_cast<TStreamItem*>(loaded.get());
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->ElementsCount(), 2);
  TStreamItem* a = Child(root, 0);
  TStreamItem* b = Child(root, 1);
  ASSERT_TRUE(a && b);
  ExpectSameValues(*tree.a, *a);
  ExpectSameValues(*tree.b, *b);
  ASSERT_EQ(a->ElementsCount(), 1);
  ASSERT_EQ(b->ElementsCount(), 1);
  // Compares pointers, since two separate copies with equal values would pass every value check.
  EXPECT_EQ(a->Get(0), b->Get(0)) << "one shared element";
  TStreamItem* shared = Child(a, 0);
  ExpectSameValues(*tree.shared, *shared);
  EXPECT_EQ(shared->GetOwnersCount(), 2);
  EXPECT_EQ(a->GetLink(), b) << "a reference to a later record";
  EXPECT_EQ(b->GetLink(), a);
  EXPECT_EQ(shared->GetLink(), root) << "a reference to the owner";
  auto* part = dynamic_cast<TStreamItem*>(a->Part);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->Amount, 11);
  ASSERT_EQ(part->ElementsCount(), 1);
  EXPECT_EQ(Child(part, 0)->GetLink(), part);
  EXPECT_EQ(root->GetName(), "Kořen");
  EXPECT_TRUE(a->ProbeSetWhileLoading) << "properties are set in the loading state";
  EXPECT_FALSE(ModelLoading());
  // The message is evaluated only when the check fails, so front() is not called on an empty
  // protocol.
  EXPECT_TRUE(protocol.empty()) << protocol.front();

  EXPECT_EQ(AsText(ModelStreamBytes(root, "m.ulm")), first);
  // The first save left its numbers in the elements of this tree; they must not change how
  // references are written now.
  EXPECT_EQ(AsText(ModelStreamBytes(tree.root.get(), "m.ulm")), first) << "a second save";
}

TEST_F(RoundTrip, RootWithAPartByValueIsStillTheOutput) {
  ElementPtr<TStreamItem> root(New<TStreamItem>());
  root->Amount = 3;
  root->SetPart(New<TStreamItem>());
  ElementPtr<TElement> loaded(LoadModelStream(AsText(ModelStreamBytes(root.get(), "r")), "r"));
  auto* item = dynamic_cast<TStreamItem*>(loaded.get());
  ASSERT_NE(item, nullptr);
  // Only the root was given 3, so this tells it from the part, whose record is nested inside the
  // root's.
  EXPECT_EQ(item->Amount, 3);
  ASSERT_NE(item->Part, nullptr);
  EXPECT_NE(item->Part, item);
}

}  // namespace
}  // namespace ulmar::test
