/*
 * Exercises TInheritanceModelEntity, a tree of records that follows the class hierarchy but holds
 * only the classes recorded in it. SetNewClassName adds a record and SetFindClassName looks one
 * up; both leave the result as the actual item and the outcome in Error. Later calls work on that
 * state, and even GetActualClassName sets Error when there is no actual item, so the order of
 * calls and checks matters. Shape turns a whole tree into text for comparison.
 */
#include "model/register/inheritance_model.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model_test_support.h"

namespace ulmar::test {
namespace {

// The tree below a record as text, each record's items in name order (the order of items is
// the order of insertion; the shape is what matters).
std::string Shape(TInheritanceModel* record) {
  std::vector<std::string> items;
  // Each child is complete text before the sort, so siblings compare equal whichever was added
  // first.
  for (int i = 0; i < record->GetItemsCount(); ++i) items.push_back(Shape(record->GetItem(i)));
  std::sort(items.begin(), items.end());
  // The root has no class and shows as *. A record without items gets no braces, so TEntity under
  // TElement under the root reads "*{TElement{TEntity}}".
  std::string text = record->EClass ? record->EClass->Name() : std::string("*");
  if (items.empty()) return text;
  text += "{";
  for (size_t i = 0; i < items.size(); ++i) text += (i ? "," : "") + items[i];
  return text + "}";
}

// Finds a property by its exact name, case included, and gives null when the class has none.
const PropInfo* Prop(TElement& element, const std::string& name) {
  for (const PropInfo* p : element.ClassType()->Properties())
    if (p->Name == name) return p;
  return nullptr;
}

// The roots are ElementPtr locals, so they and their records must be gone when ModelTest::TearDown
// compares the element count.
class InheritanceModelTest : public ModelTest {};

struct ShapeCase {
  std::vector<std::string> added;
  std::string shape;
};

TEST_F(InheritanceModelTest, TreeShapeDoesNotDependOnInsertionOrder) {
  // A base class added late must take over records already there: after TEntity and TNameElement,
  // adding TElement moves both below it. In the last case no common ancestor is recorded, so both
  // records stay directly under the root.
  const std::vector<ShapeCase> cases = {
      {{"TElement", "TEntity", "TNameElement"}, "*{TElement{TEntity,TNameElement}}"},
      {{"TEntity", "TNameElement", "TElement"}, "*{TElement{TEntity,TNameElement}}"},
      {{"TElement", "TOwnerEntity", "TNameElement", "TEntity"},
       "*{TElement{TEntity{TOwnerEntity},TNameElement}}"},
      {{"TUlmarClass", "TOwnerEntity", "TNameElement", "TElement", "TEntity"},
       "*{TElement{TEntity{TOwnerEntity{TUlmarClass}},TNameElement}}"},
      {{"TUlmarClass", "TNameElement"}, "*{TNameElement,TUlmarClass}"},
  };
  for (const ShapeCase& c : cases) {
    ElementPtr<TInheritanceModelEntity> root = MakeElement<TInheritanceModelEntity>();
    for (const std::string& name : c.added) {
      root->SetNewClassName(name);
      ASSERT_EQ(root->Error, 0) << name;
      EXPECT_EQ(root->GetActualClassName(), name);
    }
    EXPECT_EQ(Shape(root.get()), c.shape) << ::testing::PrintToString(c.added);
  }
}

TEST_F(InheritanceModelTest, FindsTheMostSpecificRecord) {
  ElementPtr<TInheritanceModelEntity> root = MakeElement<TInheritanceModelEntity>();
  for (const char* name : {"TElement", "TEntity", "TUlmarClass"}) root->SetNewClassName(name);
  struct Case {
    const char* asked;
    const char* found;
  };
  // The nearest recorded ancestor answers, or the class itself. TOwnerEntity gives TEntity,
  // although TUlmarClass below it is recorded too. TUlmarClasses also gives TEntity, since it
  // resembles TUlmarClass only in name.
  for (const Case& c :
       {Case{"TElement", "TElement"}, Case{"TNameElement", "TElement"}, Case{"TEntity", "TEntity"},
        Case{"TOwnerEntity", "TEntity"}, Case{"TUlmarClasses", "TEntity"},
        Case{"TUlmarClass", "TUlmarClass"}, Case{"TQuickEntity", "TEntity"}}) {
    root->SetFindClassName(c.asked);
    EXPECT_EQ(root->Error, 0) << c.asked;
    ASSERT_NE(root->GetActualItem(), nullptr) << c.asked;
    EXPECT_EQ(root->GetActualClassName(), c.found) << c.asked;
    EXPECT_EQ(root->GetItemForClassName(c.asked), root->GetActualItem());
  }
}

TEST_F(InheritanceModelTest, ErrorCodes) {
  ElementPtr<TInheritanceModelEntity> root = MakeElement<TInheritanceModelEntity>();
  root->SetNewClassName("TEntity");

  // Code 2 stands for a name that is no known class, code 1 for a known class that no record
  // covers. Both leave no actual item.
  root->SetFindClassName("TNoSuchClass");
  EXPECT_EQ(root->Error, 2);
  EXPECT_TRUE(root->GetIsError());
  EXPECT_EQ(root->GetActualItem(), nullptr);

  root->SetFindClassName("TNameElement");  // only TEntity is recorded
  EXPECT_EQ(root->Error, 1);
  EXPECT_EQ(root->GetActualItem(), nullptr);

  root->SetNewClassName("TNoSuchClass");
  EXPECT_EQ(root->Error, 2);

  // The empty name is no error and clears the actual item. It is the read of the class name that
  // then sets Error to 3, so these checks must stay in this order.
  root->SetNewClassName("");
  EXPECT_EQ(root->Error, 0);
  EXPECT_EQ(root->GetActualClassName(), "NIL");
  EXPECT_EQ(root->Error, 3);

  // Error was 3 before this call, so the unchanged shape is what proves that nothing was created.
  root->SetActualClassName("TElement");  // no actual item: nothing created
  EXPECT_EQ(root->Error, 3);
  EXPECT_EQ(Shape(root.get()), "*{TEntity}");
}

TEST_F(InheritanceModelTest, DeleteAndReplaceTheActualItem) {
  ElementPtr<TInheritanceModelEntity> root = MakeElement<TInheritanceModelEntity>();
  root->SetNewClassName("TElement");
  root->SetNewClassName("TEntity");
  // Counted after both records exist, so the delete below must free exactly one element.
  const size_t live = LiveElementCount();

  // The record added last is the actual item, so TEntity goes and TElement stays.
  root->SetDeleteAI(1);
  EXPECT_EQ(root->Error, 3);
  EXPECT_EQ(root->GetActualClassName(), "NIL");
  EXPECT_EQ(Shape(root.get()), "*{TElement}");
  EXPECT_EQ(LiveElementCount(), live - 1);

  root->SetDeleteAI(1);  // nothing left to delete
  EXPECT_EQ(root->Error, 0);

  // The delete left no actual item, so one must be found before its class can be changed. The tree
  // then holds TNameElement in place of TElement, not both.
  root->SetFindClassName("TElement");
  root->SetActualClassName("TNameElement");
  EXPECT_EQ(root->Error, 0);
  EXPECT_EQ(root->GetActualClassName(), "TNameElement");
  EXPECT_EQ(Shape(root.get()), "*{TNameElement}");
}

TEST_F(InheritanceModelTest, RecordsAreNamedAfterTheirClassAndListedUnderItems) {
  ElementPtr<TInheritanceModelEntity> root = MakeElement<TInheritanceModelEntity>();
  root->SetNewClassName("TEntity");
  TInheritanceModel* record = root->GetActualItem();
  EXPECT_EQ(record->GetName(), "TEntity");
  // Records do not hang directly on the root: this container lies between and is the record's
  // first owner. A second request must return the same one.
  TModelItems* items = root->GetItems();
  EXPECT_EQ(items->GetName(), "ITEMS");
  EXPECT_EQ(items, root->GetItems());
  EXPECT_EQ(record->GetOwnerEntity(0), items);
  EXPECT_TRUE(record->GetNoItems());

  // An unknown name clears the class the record had; it does not leave TEntity in place.
  record->SetClassName("TNoSuchClass");
  EXPECT_EQ(record->EClass, nullptr);
  EXPECT_EQ(record->GetElementClassName(), "");
  EXPECT_TRUE(record->ItsMyClass(TElement::StaticClass()));  // applies to every class
}

TEST_F(InheritanceModelTest, CommandsThroughPublishedProperties) {
  ElementPtr<TInheritanceModelEntity> root = MakeElement<TInheritanceModelEntity>();
  // Setting this property performs the add, so it is a command and has nothing to read back.
  const PropInfo* add = Prop(*root, "NewClassName");
  ASSERT_NE(add, nullptr);
  EXPECT_TRUE(add->Command);
  EXPECT_FALSE(add->HasGetter());
  ASSERT_TRUE(add->Set(*root, std::string("TEntity")));
  EXPECT_EQ(std::get<std::string>(Prop(*root, "ActualClassName")->Get(*root)), "TEntity");
  // An element property is read as the element's integer handle, not as a pointer.
  EXPECT_EQ(std::get<int32_t>(Prop(*root, "ActualItem")->Get(*root)),
            HandleOf(root->GetActualItem()));

  // A class that is no inheritance model does not become the item class.
  Prop(*root, "ItemClassName")->Set(*root, std::string("TEntity"));
  EXPECT_EQ(root->GetItemClassName(), "TInheritanceModel");
}

}  // namespace
}  // namespace ulmar::test
