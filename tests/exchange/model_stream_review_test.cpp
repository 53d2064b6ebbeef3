// Ownership built by a damaged or hostile stream: never deeper than a walk can go, and never
// a cycle through a target stored by value.
#include "exchange/model_stream_format.h"
#include "exchange/model_stream_loader.h"
#include "stream_test_support.h"

namespace ulmar::test {
namespace {

using HostileOwnership = StreamTest;

// Record i owns record i-1: a chain `n` elements deep.
std::string Chain(int n) {
  StreamBuilder s;
  s.Class("TOwnerEntity", 0, {});
  s.Record(0, 0).End();
  for (int i = 1; i < n; ++i) s.Record(0, i).End({i - 1});
  return s.Bytes();
}

TEST_F(HostileOwnership, ChainDeeperThanTheLimitIsRefused) {
  const int limit = static_cast<int>(kMaxOwnershipDepth);
  {
    ElementPtr<TElement> loaded(LoadModelStream(Chain(limit), "d.ulm"));
    ASSERT_NE(loaded.get(), nullptr);
    EXPECT_EQ(static_cast<TEntity*>(loaded.get())->ElementsCount(), 1);
  }
  // Freeing or walking a chain some thousands deep runs out of stack.
  EXPECT_THROW(LoadModelStream(Chain(limit + 1), "d.ulm"), EReadError);
  EXPECT_THROW(LoadModelStream(Chain(50000), "d.ulm"), EReadError);
}

TEST_F(HostileOwnership, TargetStoredByValueCannotOwnItsHolder) {
  StreamBuilder s;
  s.Class("TStreamItem", 0, {{"Part", 7}, {"Amount", 1}});
  s.Record(0, 0);
  s.Out().WriteInteger(0);
  s.Out().WriteInteger(kElementByValue);
  s.Out().WriteListBegin();
  s.Record(0, 1).Int(1, 5).End({0});  // names its holder, still being read, as a child
  s.Out().WriteListEnd();
  s.End();
  ElementPtr<TElement> loaded(LoadModelStream(s.Bytes(), "c.ulm"));
  auto* root = dynamic_cast<TStreamItem*>(loaded.get());
  ASSERT_NE(root, nullptr);
  auto* part = dynamic_cast<TStreamItem*>(root->Part);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->Amount, 5);
  EXPECT_EQ(part->ElementsCount(), 0);
  EXPECT_EQ(root->GetOwnersCount(), 0);
}

}  // namespace
}  // namespace ulmar::test

namespace ulmar::test {
namespace {

// The old element stream: record i is a named entity with record i-1 as its child.
std::string OldChain(int n) {
  MemoryWriter bytes;
  TWriter out(bytes);
  out.WriteSignature("TPF0");
  out.WriteListBegin();
  for (int i = 0; i < n; ++i) {
    out.WriteString("TOwnerEntity");
    out.WriteInteger(i);
    out.WriteListBegin();
    if (i > 0) out.WriteInteger(i - 1);
    out.WriteListEnd();
    out.WriteString("");  // the name
  }
  out.WriteListEnd();
  return AsText(bytes.TakeBytes());
}

TEST_F(HostileOwnership, OldStreamChainDeeperThanTheLimitIsRefused) {
  const int limit = static_cast<int>(kMaxOwnershipDepth);
  {
    ElementPtr<TElement> loaded(LoadModelStream(OldChain(limit), "d.ulm"));
    ASSERT_NE(loaded.get(), nullptr);
    EXPECT_EQ(loaded->ID, limit - 1);
  }
  EXPECT_THROW(LoadModelStream(OldChain(limit + 1), "d.ulm"), EReadError);
}

}  // namespace
}  // namespace ulmar::test
