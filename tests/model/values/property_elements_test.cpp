// Property bags and views over an element's published properties.
#include "model/values/property_elements.h"

#include "model/core/property_text.h"
#include "model_test_support.h"
#include "platform/numbers/number_format.h"

namespace ulmar::test {
namespace {

// Shared base for the tests of bags, views and single properties.
class PropertyElements : public ModelTest {
protected:
  // Held as a member, the pin keeps '.' as decimal separator for the whole test, so that a text
  // like "0.25" reads and prints alike whatever the locale.
  DecimalSeparatorPin point{'.'};
};

TEST_F(PropertyElements, BagValuesTakeTheTypeOfTheFirstWrite) {
  enum Write { Text, Integer, Boolean };
  struct Step {
    Write write;
    std::string value;
  };
  struct Case {
    std::vector<Step> steps;
    const ClassInfo* cls;
    std::string text;
    int32_t integer;
    bool boolean;
  };
  // The first write fixes the element's class, and later writes are converted to it. An integer 5
  // given "abc" keeps 5, as that is no number, but given "12" becomes 12. A boolean false ignores
  // the integer 3. Note the letter case: a boolean element reads back as "false", while a boolean
  // written into a string element is stored as "FALSE".
  const Case cases[] = {
      {{{Integer, "5"}}, TIntegerElement::StaticClass(), "5", 5, true},
      {{{Text, "abc"}}, TStringElement::StaticClass(), "abc", 0, false},
      {{{Boolean, "1"}}, TBooleanElement::StaticClass(), "true", 0, true},
      {{{Text, "x"}, {Integer, "7"}}, TStringElement::StaticClass(), "7", 7, true},
      {{{Integer, "5"}, {Text, "abc"}}, TIntegerElement::StaticClass(), "5", 5, true},
      {{{Integer, "5"}, {Text, "12"}}, TIntegerElement::StaticClass(), "12", 12, true},
      {{{Boolean, "1"}, {Text, "FALSE"}}, TBooleanElement::StaticClass(), "false", 0, false},
      {{{Boolean, "0"}, {Integer, "3"}}, TBooleanElement::StaticClass(), "false", 0, false},
      {{{Text, "ano"}, {Boolean, "0"}}, TStringElement::StaticClass(), "FALSE", 0, false},
  };
  for (const Case& c : cases) {
    ElementPtr<TDynamicProperties> bag(New<TDynamicProperties>());
    for (const Step& s : c.steps) {
      if (s.write == Text) bag->SetPropertyStringByName("Count", s.value);
      if (s.write == Integer) bag->SetPropertyLongIntByName("Count", std::stoi(s.value));
      if (s.write == Boolean) bag->SetPropertyBooleanByName("Count", s.value == "1");
    }
    // Two writes to one name must end in a single element: the second changes the first one's
    // value and adds nothing.
    ASSERT_EQ(bag->ElementsCount(), 1);
    EXPECT_EQ(bag->Get(0)->ClassType(), c.cls) << c.text;
    EXPECT_EQ(bag->Get(0)->GetName(), "Count");
    EXPECT_EQ(bag->GetPropertyStringByName("count"), c.text);
    EXPECT_EQ(bag->GetPropertyLongIntByName("COUNT"), c.integer) << c.text;
    // Conversions differ by direction: a true boolean reads as integer 0, while a nonzero integer
    // reads as true.
    EXPECT_EQ(bag->GetPropertyBooleanByName("Count"), c.boolean) << c.text;
  }
}

TEST_F(PropertyElements, BagNamesNeverWrittenAreAbsent) {
  ElementPtr<TDynamicProperties> bag(New<TDynamicProperties>());
  bag->SetPropertyStringByName("Šířka", "4");
  // Names match regardless of case for accented letters too, not just for the ASCII ones.
  EXPECT_TRUE(bag->HasPropertyByName("ŠÍŘKA"));
  EXPECT_FALSE(bag->HasPropertyByName("Delka"));
  EXPECT_FALSE(bag->HasPropertyByName("ID"));  // the bag's own published ones do not count
  EXPECT_EQ(bag->GetPropertyStringByName("Delka"), "");
  EXPECT_EQ(bag->GetPropertyLongIntByName("Delka"), 0);
  EXPECT_FALSE(bag->GetPropertyBooleanByName("Delka"));
  // Asking for Delka gave the empty value of each type but must not have created an entry for it.
  EXPECT_EQ(bag->ElementsCount(), 1);
}

TEST_F(PropertyElements, BagCopiesAreIndependent) {
  ElementPtr<TDynamicProperties> bag(New<TDynamicProperties>());
  bag->SetPropertyLongIntByName("a", 1);
  bag->SetPropertyStringByName("b", "text");
  bag->SetPropertyBooleanByName("c", true);
  ElementPtr<TDynamicProperties> copy(bag->MakeSelfCopy());
  ASSERT_EQ(copy->ElementsCount(), 3);
  // Copying is deep: each child is a new element of the same class and name, owned by the copy.
  // Sharing them would let the write of 9 below show up in the original, which must keep 1.
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(copy->Get(i), bag->Get(i));
    EXPECT_EQ(copy->Get(i)->ClassType(), bag->Get(i)->ClassType());
    EXPECT_EQ(copy->Get(i)->GetName(), bag->Get(i)->GetName());
    EXPECT_TRUE(copy->Get(i)->IsMyOwner(copy.get()));
  }
  EXPECT_EQ(copy->GetPropertyStringByName("b"), "text");
  EXPECT_TRUE(copy->GetPropertyBooleanByName("c"));
  copy->SetPropertyLongIntByName("a", 9);
  EXPECT_EQ(bag->GetPropertyLongIntByName("a"), 1);
}

TEST_F(PropertyElements, OnlyTheBagIsRegistered) {
  // The registered name has no leading T, unlike the C++ class. The other three classes cannot be
  // made by name.
  ElementPtr<TElement> made(CreateElementByName("DynamicProperties"));
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->Is<TDynamicProperties>());
  for (const char* name : {"TProperties", "TProperty", "TInstanceProperties"})
    EXPECT_EQ(GetUlmarClass(name), nullptr) << name;
}

// A view bound to one test item with known values. The view does not own the item, so the fixture
// holds both.
class InstanceView : public PropertyElements {
protected:
  void SetUp() override {
    PropertyElements::SetUp();
    item.reset(New<TTestItem>());
    item->Name = "kamen";
    item->Count = 3;
    item->Flag = true;
    item->Shade = TShade::shDark;
    view.reset(New<TInstanceProperties>());
    view->SetInstance(item.get());
  }
  void TearDown() override {
    // The view goes before the element it looks at, and both before the base TearDown; left to the
    // fixture's destructor, they would be freed only after it.
    view.reset();
    item.reset();
    PropertyElements::TearDown();
  }
  ElementPtr<TTestItem> item;
  ElementPtr<TInstanceProperties> view;
};

TEST_F(InstanceView, ReadsAndWritesTheElementsPropertiesByName) {
  // The view has a name of its own, yet the property "Name" below gives the element's "kamen": the
  // element's properties come before the view's. Names the element lacks, like PropCount and
  // InstClassName, are answered by the view.
  EXPECT_EQ(view->GetName(), "TTestItem_Instance");
  EXPECT_EQ(view->GetPropertyStringByName("PropCount"), std::to_string(GetPropCount(item.get())));
  EXPECT_EQ(view->GetPropertyStringByName("InstClassName"), "TTestItem");
  EXPECT_EQ(view->GetPropertyStringByName("Name"), "kamen");
  EXPECT_EQ(view->GetPropertyStringByName("ID"), "-1");
  EXPECT_EQ(view->GetPropertyStringByName("count"), "3");
  EXPECT_EQ(view->GetPropertyStringByName("NoSuchProperty"), "");
  // Reading a property by name also selects it. The failed look-up of NoSuchProperty did not move
  // the selection, so it is still on Count.
  EXPECT_EQ(view->GetPropertyStringByName("PropName"), "Count");  // the last selected

  view->SetPropertyStringByName("Shade", "shNone");
  EXPECT_EQ(item->Shade, TShade::shNone);
  view->SetPropertyStringByName("Name", "skala");
  EXPECT_EQ(item->Name, "skala");
  // An unknown name is ignored on writing, just as it reads as "".
  view->SetPropertyStringByName("NoSuchProperty", "1");
  view->SetPropertyStringByName("PropCount", "1");  // the view's, read-only
  EXPECT_EQ(view->PropCount, GetPropCount(item.get()));
  EXPECT_EQ(view->ElementsCount(), 0);  // no list entries appear by the way
}

TEST_F(InstanceView, SelectsByNameOrIndex) {
  // Before anything is selected the index is -1, the kind is unknown and the value is empty.
  EXPECT_EQ(view->GetPropIndex(), -1);
  EXPECT_EQ(view->GetPropKind(), tkUnknown);
  EXPECT_EQ(view->IGetPropString(), "");
  view->SetPropName("FLAG");
  const int flag = GetPropIndex(item.get(), "Flag");
  EXPECT_EQ(view->GetPropIndex(), flag);
  EXPECT_EQ(view->GetPropName(), "Flag");
  // A boolean counts as an enumeration, with its value written as "True".
  EXPECT_EQ(view->GetPropKind(), tkEnumeration);
  EXPECT_EQ(view->IGetPropString(), "True");
  // A name that is not found, the empty one included, leaves the selection where it was.
  for (const char* name : {"Nothing", ""}) {
    view->SetPropName(name);
    EXPECT_EQ(view->GetPropIndex(), flag) << name;
  }
  // Valid indexes run from 0 to PropCount - 1; those just outside on either side are ignored like
  // unknown names.
  for (int32_t index : {-1, view->PropCount, 1000}) {
    view->ISetPropIndex(index);
    EXPECT_EQ(view->GetPropIndex(), flag) << index;
  }
  view->SetPropertyStringByName("PropIndex", std::to_string(GetPropIndex(item.get(), "Label")));
  // PropString stands for whichever property is selected, so PropIndex must be written first; here
  // the text lands in the element's Label.
  view->SetPropertyStringByName("PropString", "nový");
  EXPECT_EQ(item->Label, "nový");
  EXPECT_EQ(view->GetPropertyStringByName("PropKind"), "tkLString");
  EXPECT_EQ(view->GetIndexForName("label"), GetPropIndex(item.get(), "Label"));
}

TEST_F(InstanceView, IsListListsEveryPropertyInOrder) {
  // An entry put in by hand must disappear when the list is filled, or the indexes would no longer
  // match the element's.
  view->AddName("stale");
  view->SetPropertyStringByName("IsList", "True");
  ASSERT_EQ(view->ElementsCount(), GetPropCount(item.get()));
  for (int i = 0; i < view->ElementsCount(); ++i) {
    EXPECT_EQ(view->GetNameAtIndex(i), GetPropName(item.get(), i));
    // Reading WholeSize stamps the element's ID on the way.
    if (view->GetNameAtIndex(i) != "ID") {
      EXPECT_EQ(view->GetString(i), GetPropString(item.get(), i)) << i;
    }
  }
  EXPECT_EQ(view->GetStringByName("Count"), "3");
  EXPECT_EQ(view->GetStringByName("Shade"), "shDark");
  EXPECT_EQ(view->GetStringByName("Name"), "kamen");
  // Filling the list steps through the properties by selecting them, which leaves the last one
  // selected.
  EXPECT_EQ(view->GetPropIndex(), view->PropCount - 1);
  view->SetList(false);
  EXPECT_EQ(view->ElementsCount(), 0);
}

TEST_F(InstanceView, TheActualPropertyDescribesTheSelection) {
  view->SetPropName("Hidden");
  TProperty* p = view->GetActualProperty();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(view->GetPropertyStringByName("ActualProperty"), std::to_string(p->Handle()));
  EXPECT_EQ(p->GetName(), "Hidden");
  EXPECT_FALSE(p->GetIsStored());
  view->SetPropName("Count");
  // Fetched again after the selection changed, since the earlier pointer described Hidden and may
  // no longer be valid.
  p = view->GetActualProperty();
  EXPECT_TRUE(p->GetIsStored());
  EXPECT_EQ(p->GetPropertyStringByName("PropLongInt"), "3");
  EXPECT_EQ(p->GetPropertyStringByName("TypeKind"), "tkInteger");
  // Writing through the property object changes the element itself, not a copy of the value.
  p->SetPropertyStringByName("PropString", "11");
  EXPECT_EQ(item->Count, 11);
  view->SetPropName("Flag");
  EXPECT_EQ(view->GetActualProperty()->GetPropLongInt(), 1);
  view->SetPropName("Label");
  EXPECT_EQ(view->GetActualProperty()->GetPropLongInt(), 0);  // not an ordinal
}

TEST_F(InstanceView, ChangingOrLosingTheElement) {
  view->SetPropName("Count");
  ElementPtr<TEntity> other(New<TEntity>());
  // Counted after `other` exists and Count is selected, so the difference below comes from the
  // change of element alone.
  const size_t before = LiveElementCount();
  view->SetInstance(other.get());
  EXPECT_EQ(LiveElementCount(), before - 1);  // the old selection is freed
  // The selection does not carry over to the new element, even though that has a Count as well.
  EXPECT_EQ(view->GetPropIndex(), -1);
  EXPECT_EQ(view->GetName(), "TEntity_Instance");
  EXPECT_EQ(view->PropCount, GetPropCount(other.get()));
  view->SetPropName("Count");
  EXPECT_EQ(view->IGetPropString(), "0");

  other.reset();  // the view never owned it
  // When the element dies the view notices and falls back to neutral answers: an unknown class, an
  // empty value and, below, an empty list.
  EXPECT_EQ(view->GetInstClassName(), "Unknown class");
  EXPECT_EQ(view->IGetPropString(), "");
  EXPECT_EQ(view->GetPropertyStringByName("Count"), "0");  // now the view's own
  view->SetList(true);
  EXPECT_EQ(view->ElementsCount(), 0);

  view->SetInstance(nullptr);
  EXPECT_EQ(view->PropCount, 0);
  // With no element there is nothing to index, so even ID is not found; reading it by name still
  // works, because the view answers for itself.
  EXPECT_EQ(view->GetIndexForName("ID"), -1);
  EXPECT_EQ(view->GetPropertyStringByName("ID"), "-1");  // the view's own
}

TEST_F(PropertyElements, APropertyOnItsOwn) {
  ElementPtr<TTestItem> item(New<TTestItem>());
  ElementPtr<TProperty> p(New<TProperty>());
  EXPECT_EQ(p->GetTypeKind(), tkUnknown);
  EXPECT_EQ(p->GetPropLongInt(), 0);
  EXPECT_FALSE(p->GetIsStored());
  // The element is set before the index, which has a meaning only within that element's
  // properties. Both go in as text, the element as its handle.
  p->SetPropertyStringByName("Instance", std::to_string(item->Handle()));
  p->SetPropertyStringByName("PropIndex", std::to_string(GetPropIndex(item.get(), "Ratio")));
  EXPECT_EQ(p->GetName(), "Ratio");
  p->SetPropString("0.25");
  // An exact comparison is fine here, as 0.25 is a power of two and has no rounding in binary.
  EXPECT_EQ(item->Ratio, 0.25);
  EXPECT_EQ(p->GetPropString(), "0.25");
  EXPECT_EQ(p->GetTypeKind(), tkFloat);
  // Unlike the view, which keeps its old selection, a property on its own accepts an index out of
  // range and then describes nothing.
  p->SetPropIndex(5000);
  EXPECT_EQ(p->GetTypeKind(), tkUnknown);
  EXPECT_EQ(p->GetPropString(), "");
}

}  // namespace
}  // namespace ulmar::test
