// Each element's own record of the old element stream, written and read as component-stream
// items.
#include <functional>

#include "model_test_support.h"
#include "platform/streams/component_stream.h"

namespace ulmar::test {
namespace {

using ElementStream = ModelTest;

// The bytes that the given writes produce.
Bytes ItemBytes(const std::function<void(TWriter&)>& write) {
  // Saved and expected bytes both pass through this writer, so the tests compare records without
  // spelling out the encoding.
  MemoryWriter out;
  TWriter writer(out);
  write(writer);
  return out.TakeBytes();
}

TEST_F(ElementStream, RecordsHoldClassNameIdChildIdsAndName) {
  ElementPtr<TNameEntity> entity(New<TNameEntity>());
  entity->SetName("vrstva");
  entity->ID = 2;
  auto* a = New<TElement>();
  a->ID = 0;
  auto* b = New<TNameElement>();
  b->ID = 1;
  entity->AddElement(a);
  entity->AddElement(b);

  const Bytes saved = ItemBytes([&](TWriter& writer) {
    entity->Save(writer);
    b->Save(writer);
  });
  // 0 and 1 are the children's IDs in the order they were added. The second record has no child
  // list, and its name repeats the class name because b was never named.
  const Bytes expected = ItemBytes([](TWriter& w) {
    w.WriteString("TNameEntity");
    w.WriteInteger(2);
    w.WriteListBegin();
    w.WriteInteger(0);
    w.WriteInteger(1);
    w.WriteListEnd();
    w.WriteString("vrstva");
    w.WriteString("TNameElement");
    w.WriteInteger(1);
    w.WriteString("TNameElement");
  });
  EXPECT_EQ(saved, expected);
}

TEST_F(ElementStream, LoadResolvesChildIdsThroughTheTable) {
  ElementPtr<TQuickEntity> table(New<TQuickEntity>());
  auto* first = New<TOwnerElement>();
  auto* second = New<TOwnerElement>();
  table->AddElement(first);
  table->AddElement(second);
  // The loader has read the class name already.
  MemoryReader in(ItemBytes([](TWriter& w) {
    // The table's children get no IDs here, so the numbers pick them by position: 1 gives second
    // and 0 gives first, and the loaded entity lists them in that swapped order.
    w.WriteInteger(5);
    w.WriteListBegin();
    w.WriteInteger(1);
    w.WriteInteger(0);
    w.WriteListEnd();
    w.WriteString("načtená");
  }));
  TReader reader(in);
  ElementPtr<TNameEntity> loaded(
      static_cast<TNameEntity*>(TNameEntity::StaticClass()->CreateBare()));
  loaded->Load(reader, table.get());
  EXPECT_EQ(loaded->ID, 5);
  EXPECT_EQ(loaded->GetName(), "načtená");
  ASSERT_EQ(loaded->ElementsCount(), 2);
  EXPECT_EQ(loaded->Get(0), second);
  // The table and the loaded entity both list this element, yet only one owner is counted.
  EXPECT_EQ(second->GetOwnersCount(), 1);
  table->Clear();  // the loaded entity frees them
}

TEST_F(ElementStream, ElementReferences) {
  ElementPtr<TQuickEntity> table(New<TQuickEntity>());
  ElementPtr<TElement> e(New<TElement>());
  table->AddElement(e.get());
  e->ID = 0;
  MemoryReader in(ItemBytes([&](TWriter& w) {
    SaveElement(e.get(), w);
    SaveElement(nullptr, w);
    // The table holds one element, so 9 points past its end. The reads below must follow the order
    // of these writes.
    w.WriteInteger(9);
  }));
  TReader reader(in);
  EXPECT_EQ(LoadElement(reader, table.get()), e.get());
  EXPECT_EQ(LoadElement(reader, table.get()), nullptr);
  EXPECT_THROW(LoadElement(reader, table.get()), EListError) << "a number beyond the table";
  // e is declared after table and is destroyed before it, so the table has to drop its pointer
  // first.
  table->Clear();
}

TEST_F(ElementStream, ARecordOfTheWrongItemTypeIsRefused) {
  ElementPtr<TNameEntity> loaded(
      static_cast<TNameEntity*>(TNameEntity::StaticClass()->CreateBare()));
  MemoryReader in(ItemBytes([](TWriter& w) { w.WriteString("x"); }));  // no ID first
  TReader reader(in);
  // Load wants the ID first and throws on the string, before the null table would be needed to
  // look up a child.
  EXPECT_THROW(loaded->Load(reader, nullptr), EReadError);
}

}  // namespace
}  // namespace ulmar::test
