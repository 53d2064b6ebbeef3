// Deep trees save and load whole, in both streams; ownership built by a damaged or hostile
// stream is never a cycle through a target stored by value.
#include "../stream_test_support.h"
#include "exchange/stream/model_stream_format.h"
#include "exchange/stream/model_stream_loader.h"
#include "exchange/stream/model_stream_saver.h"
#include "exchange/stream/old_element_stream.h"

namespace ulmar::test {
namespace {

using HostileOwnership = StreamTest;
using DeepTree = StreamTest;

constexpr int kDeep = 100000;

// root [e1 [e2 [ ... ]]], `levels` elements in all.
ElementPtr<TOwnerEntity> Chain(int levels) {
  ElementPtr<TOwnerEntity> root(New<TOwnerEntity>());
  TOwnerEntity* bottom = root.get();
  for (int i = 1; i < levels; ++i) {
    auto* next = New<TOwnerEntity>();
    next->SetName("e" + std::to_string(i));
    bottom->AddElement(next);
    bottom = next;
  }
  return root;
}

// Levels below and including `top`, as long as each has one child.
int Levels(TElement* top) {
  int levels = 0;
  for (TElement* e = top; e; ++levels) {
    auto* entity = dynamic_cast<TEntity*>(e);
    e = entity && entity->ElementsCount() == 1 ? entity->Get(0) : nullptr;
  }
  return levels;
}

std::string OldStreamBytes(TElement* root) {
  MemoryWriter bytes;
  SaveOldElementStream(root, bytes);
  return AsText(bytes.TakeBytes());
}

TEST_F(DeepTree, HundredThousandLevelsSaveAndLoadInBothStreams) {
  ElementPtr<TOwnerEntity> root = Chain(kDeep);
  const std::string model = AsText(ModelStreamBytes(root.get(), "d.ulm"));
  const std::string old = OldStreamBytes(root.get());
  for (const std::string* bytes : {&model, &old}) {
    ElementPtr<TElement> loaded(LoadModelStream(*bytes, "d.ulm"));
    ASSERT_NE(loaded.get(), nullptr);
    EXPECT_EQ(Levels(loaded.get()), kDeep);
    EXPECT_EQ(loaded->GetName(), root->GetName());
    const std::string again = bytes == &model ? AsText(ModelStreamBytes(loaded.get(), "d.ulm"))
                                              : OldStreamBytes(loaded.get());
    EXPECT_TRUE(again == *bytes) << "a deep tree saved again differs";
  }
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
