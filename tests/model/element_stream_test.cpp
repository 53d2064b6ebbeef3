// Each element's own record of the old element stream, through the in-memory filer.
#include "model/filer.h"
#include "model_test_support.h"

namespace ulmar::test {
namespace {

using ElementStream = ModelTest;

// A record is flat: class name, own ID, the IDs of the children between list marks, then the name.
// The children's own records are not nested, so whoever saves a model must number the elements and
// save each of them.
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

  TMemoryWriter writer;
  entity->Save(writer);
  // A TNameElement is no entity, so its record has no list; with no name set, its class name is
  // written in the place of the name.
  b->Save(writer);
  const std::vector<TFilerItem> expected{std::string("TNameEntity"), int32_t{2},
                                         TFilerListBegin{}, int32_t{0}, int32_t{1},
                                         TFilerListEnd{}, std::string("vrstva"),
                                         std::string("TNameElement"), int32_t{1},
                                         std::string("TNameElement")};
  EXPECT_EQ(writer.Items(), expected);
}

// Child IDs are positions in the table: the list 1, 0 puts second before first in the loaded
// entity.
TEST_F(ElementStream, LoadResolvesChildIdsThroughTheTable) {
  ElementPtr<TQuickEntity> table(New<TQuickEntity>());
  auto* first = New<TOwnerElement>();
  auto* second = New<TOwnerElement>();
  table->AddElement(first);
  table->AddElement(second);
  // The loader has read the class name already.
  TMemoryReader reader({int32_t{5}, TFilerListBegin{}, int32_t{1}, int32_t{0}, TFilerListEnd{},
                        std::string("načtená")});
  ElementPtr<TNameEntity> loaded(static_cast<TNameEntity*>(TNameEntity::StaticClass()->CreateBare()));
  loaded->Load(reader, table.get());
  EXPECT_EQ(loaded->ID, 5);
  EXPECT_EQ(loaded->GetName(), "načtená");
  ASSERT_EQ(loaded->ElementsCount(), 2);
  EXPECT_EQ(loaded->Get(0), second);
  // Being in the TQuickEntity table does not count as having an owner; the one owner is the loaded
  // entity.
  EXPECT_EQ(second->GetOwnersCount(), 1);
  table->Clear();  // the loaded entity frees them
}

TEST_F(ElementStream, ElementReferences) {
  ElementPtr<TQuickEntity> table(New<TQuickEntity>());
  ElementPtr<TElement> e(New<TElement>());
  table->AddElement(e.get());
  e->ID = 0;
  TMemoryWriter writer;
  SaveElement(e.get(), writer);
  // A null reference takes one item in the stream too, so the reader stays in step and gets null
  // back for it.
  SaveElement(nullptr, writer);
  TMemoryReader reader({writer.Items()[0], writer.Items()[1], int32_t{9}});
  EXPECT_EQ(LoadElement(reader, table.get()), e.get());
  EXPECT_EQ(LoadElement(reader, table.get()), nullptr);
  EXPECT_THROW(LoadElement(reader, table.get()), EListError) << "a number beyond the table";
  // The element is held by its own pointer, so the table lets go of it before both go out of
  // scope.
  table->Clear();
}

TEST_F(ElementStream, ReaderRefusesItemsOfAnotherType) {
  TMemoryReader reader({std::string("x")});
  EXPECT_THROW(reader.ReadInteger(), EReadError);
  // A refused read does not consume the item: "x" is still there after the failed ReadInteger. The
  // last read throws because the items have run out.
  EXPECT_EQ(reader.ReadString(), "x");
  EXPECT_THROW(reader.ReadString(), EReadError);
}

}  // namespace
}  // namespace ulmar::test
