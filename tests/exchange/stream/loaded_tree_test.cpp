// A loaded tree is the saved tree: lists of references keep what they list, children that a
// setter or a constructor makes are not doubled, references that need the children are set
// after them, and floats keep their full precision.
#include <string>
#include <vector>

#include "../stream_test_support.h"
#include "exchange/stream/model_stream_loader.h"
#include "exchange/stream/model_stream_saver.h"
#include "exchange/stream/old_element_stream.h"
#include "exchange/table/dataset_element.h"
#include "model/compare/compare_rules.h"
#include "model/core/class_registry.h"
#include "model/files/file_elements.h"
#include "model/register/inheritance_model.h"
#include "model/tools/technology.h"
#include "render/devices/tile_device.h"

namespace ulmar::test {
namespace {

using LoadedTree = StreamTest;

std::string Bytes(TElement* root) { return AsText(ModelStreamBytes(root, "t.ulm")); }

ElementPtr<TElement> Load(const std::string& bytes) {
  return ElementPtr<TElement>(LoadModelStream(bytes, "t.ulm"));
}

std::vector<std::string> ChildNames(TEntity* entity) {
  std::vector<std::string> names;
  for (int i = 0; i < entity->ElementsCount(); ++i) names.push_back(entity->Get(i)->GetName());
  return names;
}

template <class T>
T* As(TElement* element) {
  return dynamic_cast<T*>(element);
}

std::string OldStreamBytes(TElement* root) {
  MemoryWriter bytes;
  SaveOldElementStream(root, bytes);
  return AsText(bytes.TakeBytes());
}

// In both streams.
TEST_F(LoadedTree, ReferenceListKeepsWhatOnlyItLists) {
  ElementPtr<TOwnerEntity> root(New<TOwnerEntity>());
  auto* list = New<TQuickEntity>();
  root->AddElement(list);
  for (const char* name : {"x", "y"}) {
    auto* item = New<TNameEntity>();
    item->SetName(name);
    list->AddElement(item);  // listed, not owned
  }
  for (auto bytesOf : {&Bytes, &OldStreamBytes}) {
    const std::string saved = bytesOf(root.get());
    ElementPtr<TElement> loaded = Load(saved);
    auto* loadedList = As<TQuickEntity>(As<TEntity>(loaded.get())->Get(0));
    ASSERT_NE(loadedList, nullptr);
    EXPECT_EQ(ChildNames(loadedList), (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(bytesOf(loaded.get()) == saved);
  }
}

// A failed load frees also what a list of references holds, and nothing twice.
TEST_F(LoadedTree, FailedLoadFreesWhatAReferenceListHolds) {
  ElementPtr<TOwnerEntity> root(New<TOwnerEntity>());
  auto* list = New<TQuickEntity>();
  root->AddElement(list);
  list->AddElement(New<TStreamItem>());
  const std::string saved = Bytes(root.get());
  const size_t before = Created();
  // Cut before the root's record ends.
  EXPECT_ANY_THROW(Load(saved.substr(0, saved.size() - 3)));
  EXPECT_EQ(Created(), before);
}

TEST_F(LoadedTree, ElseToolLoadsOnceAndTheTreeKeepsItsSize) {
  ElementPtr<TSelectTechnology> tech(New<TSelectTechnology>());
  auto* first = New<TTool>();
  first->SetName("first");
  tech->AddTool(first);
  auto* otherwise = New<TTool>();
  otherwise->SetName("otherwise");
  tech->SetElseTool(otherwise);
  const std::vector<std::string> names = ChildNames(tech.get());
  ASSERT_EQ(names.size(), 2u);

  std::string bytes = Bytes(tech.get());
  for (int cycle = 0; cycle < 3; ++cycle) {
    ElementPtr<TElement> loaded = Load(bytes);
    auto* copy = As<TSelectTechnology>(loaded.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ChildNames(copy), names) << cycle;
    ASSERT_NE(copy->GetElseTool(), nullptr);
    EXPECT_EQ(copy->GetElseTool()->GetName(), "otherwise");
    EXPECT_GE(copy->IndexOf(copy->GetElseTool()), 0);
    const std::string again = Bytes(copy);
    EXPECT_TRUE(again == bytes) << cycle;
    bytes = again;
  }
}

TEST_F(LoadedTree, ActiveToolAndTheToolListComeBack) {
  ElementPtr<TSeqTechnology> tech(New<TSeqTechnology>());
  for (const char* name : {"a", "b", "c"}) {
    auto* tool = New<TTool>();
    tool->SetName(name);
    tech->AddTool(tool);
  }
  tech->SetActiveToolIndex(1);
  const std::string bytes = Bytes(tech.get());
  ElementPtr<TElement> loaded = Load(bytes);
  auto* copy = As<TSeqTechnology>(loaded.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetTools()->ElementsCount(), 3);
  EXPECT_EQ(copy->ElementsCount(), tech->ElementsCount());  // no second list
  EXPECT_EQ(copy->GetActiveToolIndex(), 1);
  ASSERT_NE(copy->GetActiveTool(), nullptr);
  EXPECT_EQ(copy->GetActiveTool()->GetName(), "b");
  EXPECT_FALSE(HasText("TTools - Unknown class !"));
  EXPECT_TRUE(Bytes(copy) == bytes);
}

// The drives that a new computer element lists give way to the saved ones.
TEST_F(LoadedTree, ChildrenAConstructorMadeGiveWayToTheSavedOnes) {
  ElementPtr<TLocalComputerElement> computer(New<TLocalComputerElement>());
  ASSERT_GE(computer->ElementsCount(), 1);
  computer->Get(0)->SetName("saved drive");
  auto* extra = New<TLogicalDriveElement>();
  extra->SetName("extra");
  computer->AddElement(extra);
  const std::vector<std::string> names = ChildNames(computer.get());
  const std::string bytes = Bytes(computer.get());
  ElementPtr<TElement> loaded = Load(bytes);
  auto* copy = As<TLocalComputerElement>(loaded.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(ChildNames(copy), names);
  EXPECT_TRUE(Bytes(copy) == bytes);
}

// A setter that adds its target as a child, and a child list that names it again: one child.
TEST_F(LoadedTree, ChildAlreadyInPlaceIsNotAddedAgain) {
  ElementPtr<TSelectTechnology> tech(New<TSelectTechnology>());
  auto* otherwise = New<TTool>();
  tech->SetElseTool(otherwise);
  auto* plain = New<TOwnerEntity>();
  tech->AddElement(plain);
  tech->ExchangeElementsIndex(0, 1);  // the else tool last
  const std::string bytes = Bytes(tech.get());
  ElementPtr<TElement> loaded = Load(bytes);
  auto* copy = As<TSelectTechnology>(loaded.get());
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->ElementsCount(), 2);
  EXPECT_EQ(copy->Get(1), copy->GetElseTool());
  EXPECT_EQ(copy->GetElseTool()->GetOwnersCount(), 1);
  EXPECT_TRUE(Bytes(copy) == bytes);
}

TEST_F(LoadedTree, ExtendedFloatsKeepTheirFullPrecision) {
  ElementPtr<TPreciseItem> item(New<TPreciseItem>());
  item->Precise = 1.0L / 3;
  item->Plain = 1.0 / 3;
  ASSERT_NE(item->Precise, static_cast<long double>(item->Plain));
  const std::string bytes = Bytes(item.get());
  ElementPtr<TElement> loaded = Load(bytes);
  auto* copy = As<TPreciseItem>(loaded.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Precise, item->Precise);
  EXPECT_EQ(copy->Plain, item->Plain);
  EXPECT_TRUE(Bytes(copy) == bytes);
}

// The old stream writes only what its loader makes back: helper parts of unregistered classes
// are left out, and a child list written with an unnumbered child (-1) by earlier saves
// still loads.
TEST_F(LoadedTree, TheOldStreamLeavesOutWhatItsLoaderRefuses) {
  ElementPtr<TOwnerEntity> root(New<TOwnerEntity>());
  for (const ClassInfo* helper :
       {TCompareClassModel::StaticClass(), TDBFieldsCollection::StaticClass(),
        TTileDevice::StaticClass(), TModelItems::StaticClass()}) {
    ASSERT_EQ(GetUlmarClass(helper->Name()), nullptr) << helper->Name() << " is registered";
    root->AddElement(helper->Create());
  }
  auto* kept = New<TNameEntity>();
  kept->SetName("kept");
  root->AddElement(kept);
  auto* inner = New<TNameEntity>();
  inner->SetName("inner");
  static_cast<TEntity*>(root->Get(0))->AddElement(inner);  // held only by a helper
  const std::string saved = OldStreamBytes(root.get());
  ElementPtr<TElement> loaded = Load(saved);
  ASSERT_NE(loaded.get(), nullptr);
  EXPECT_TRUE(user->Texts().empty());
  EXPECT_EQ(ChildNames(As<TEntity>(loaded.get())), std::vector<std::string>{"kept"});
  EXPECT_TRUE(OldStreamBytes(loaded.get()) == saved);

  // A child numbered -1, as a space saved before its matrix existed was written.
  MemoryWriter bytes;
  TWriter out(bytes);
  out.WriteSignature("TPF0");
  out.WriteListBegin();
  out.WriteString("TNameEntity");
  out.WriteInteger(0);
  out.WriteListBegin();
  out.WriteInteger(-1);
  out.WriteListEnd();
  out.WriteString("old");
  out.WriteListEnd();
  ElementPtr<TElement> old = Load(AsText(bytes.TakeBytes()));
  ASSERT_NE(old.get(), nullptr);
  EXPECT_EQ(old->GetName(), "old");
  EXPECT_EQ(As<TEntity>(old.get())->ElementsCount(), 0);
}

}  // namespace
}  // namespace ulmar::test

namespace ulmar::test {
namespace {

// A reference ahead to the record that lists the referring one as its child: the two own
// each other (or, of classes this program does not know, refer to each other). Whatever the
// stream, a load gives back its tree and nothing beside it, and a failed one nothing at all.
TEST_F(LoadedTree, ElementsOwningEachOtherGoWithTheTree) {
  const struct {
    const char* what;
    const char* holder;
    const char* list;
    bool rootInCircle;
    bool cut;
  } cases[] = {
      {"the root apart", "TTransformation", "TTransformationTable", false, false},
      {"the root in the circle", "TTransformation", "TTransformationTable", true, false},
      {"a failed load", "TTransformation", "TTransformationTable", false, true},
      {"unknown classes", "TNeznamyNastroj", "TNeznamaTabulka", false, false},
      {"unknown classes, a failed load", "TNeznamyNastroj", "TNeznamaTabulka", false, true},
  };
  for (const auto& c : cases) {
    const size_t before = Created();
    StreamBuilder s;
    s.Class(c.holder, 0, {{"TransformationTable", tkClass}});
    s.Class(c.list, 1, {});
    s.Class("TOwnerEntity", 2, {});
    s.Record(0, 0).Int(0, 1).End();
    s.Record(1, 1).End({0});
    if (!c.rootInCircle) s.Record(2, 2).End();
    const std::string bytes = s.Bytes();
    if (c.cut) {
      EXPECT_ANY_THROW(Load(bytes.substr(0, bytes.size() - 2))) << c.what;
    } else {
      ElementPtr<TElement> root(Load(bytes));
      EXPECT_TRUE(root) << c.what;
    }
    EXPECT_EQ(Created(), before) << c.what;
  }
}

}  // namespace
}  // namespace ulmar::test
