// The class registry: order, lookups, creation by name, property descriptors and copies.
#include "model/core/class_registry.h"

#include "model/core/aliases.h"
#include "model_test_support.h"

namespace ulmar::test {
namespace {

using ClassRegistry = ModelTest;

// Makes a class description good enough for registry tests: a child of TElement with a name. The
// name is all that these tests look at.
ClassInfo FakeClass(const char* name) {
  return ClassInfo(name, TElement::StaticClass(), "fake", 0, nullptr, nullptr, nullptr);
}

// Reads the entries by index, so the result shows the order in which the registry keeps them.
std::vector<std::string> EntryNames(TUlmarClasses& registry) {
  std::vector<std::string> names;
  for (int i = 0; i < registry.ElementsCount(); ++i) names.push_back(registry.Get(i)->GetName());
  return names;
}

TEST_F(ClassRegistry, EntriesSortByNameAndNumberByRegistration) {
  struct Case {
    std::vector<const char*> order;
    std::vector<std::string> sorted;
  };
  // The last case needs Czech collation: č follows c, and ch is a letter of its own after h, so
  // "Tch" stands between "Th" and "Ti".
  const Case cases[] = {
      {{"TB", "TC", "TA"}, {"TA", "TB", "TC"}},              // before every entry: at 0
      {{"TA", "TB", "TC", "TD"}, {"TA", "TB", "TC", "TD"}},  // after every entry: appended
      {{"TD", "TA", "TC", "TB", "TE"}, {"TA", "TB", "TC", "TD", "TE"}},
      {{"Tč", "Th", "Tch", "Tc", "Ti"}, {"Tc", "Tč", "Th", "Tch", "Ti"}},  // Czech order
  };
  for (const Case& c : cases) {
    // The registry is given the address of each description. A deque does not move its elements
    // when it grows at the end, as a vector may, and being declared first it outlives the
    // registry.
    std::deque<ClassInfo> classes;
    ElementPtr<TUlmarClasses> registry(New<TUlmarClasses>());
    for (const char* name : c.order) registry->AddClass(&classes.emplace_back(FakeClass(name)));
    EXPECT_EQ(EntryNames(*registry), c.sorted);
    // The ID follows the order of registration, not the sorted place: in the first case TB has ID
    // 0 although it stands at index 1.
    for (size_t i = 0; i < c.order.size(); ++i)
      EXPECT_EQ(registry->GetUlmarClassByName(c.order[i])->ID, static_cast<int32_t>(i));
  }
}

TEST_F(ClassRegistry, LookupsIgnoreLetterCase) {
  EXPECT_EQ(GetUlmarClass("tentity"), TEntity::StaticClass());
  EXPECT_EQ(GetUlmarClass("TOWNERENTITY"), TOwnerEntity::StaticClass());
  // A lookup does not add the leading T, unlike creation by name further below.
  EXPECT_EQ(GetUlmarClass("Entity"), nullptr);
  EXPECT_EQ(FindUlmarClass("TEnvelopeEntity"), TEnvelopeEntity::StaticClass());
  // The registry remembers the entry found last, here the one from the line above.
  EXPECT_EQ(UlmarClasses->LastEntry()->ElementClass, TEnvelopeEntity::StaticClass());
  try {
    FindUlmarClass("TNic");
    // Reached only when nothing was thrown. For an unknown name FindUlmarClass throws, where
    // GetUlmarClass gives null.
    FAIL();
  } catch (const EClassNotFound& e) {
    EXPECT_EQ(e.Message(), "Ulmar nenašel třídu TNic");
  }
}

TEST_F(ClassRegistry, CoreClassesRegisterInTheirOrder) {
  const char* order[] = {"TElement",      "TNameElement", "TOwnerElement",   "TEntity",
                         "TNameEntity",   "TOwnerEntity", "TEnvelopeEntity", "TQuickEntity",
                         "TUlmarMessage", "TUlmarClass",  "TUlmarClasses",   "TUlmarClassProperty"};
  // The position in the list is the expected sequence number, so a class registered earlier or
  // later than now fails here.
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(UlmarClasses->GetUlmarClassByName(order[i])->Sequence(), i) << order[i];
  // The alias classes exist but are deliberately expected to be absent from the registry.
  EXPECT_EQ(GetUlmarClass("TAliases"), nullptr);
  EXPECT_EQ(GetUlmarClass("TAliasElement"), nullptr);
}

TEST_F(ClassRegistry, CreateElementByNameWithAndWithoutThePrefix) {
  struct Case {
    const char* name;
    const ClassInfo* cls;
  };
  for (Case c :
       {Case{"Entity", TEntity::StaticClass()}, Case{"tnameentity", TNameEntity::StaticClass()},
        Case{"quickentity", TQuickEntity::StaticClass()}}) {
    ElementPtr<TElement> e(CreateElementByName(c.name));
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(e->ClassType(), c.cls);
    // A newly made element has not been given a number yet, which shows as -1.
    EXPECT_EQ(e->ID, -1);
  }
  // Nothing was reported so far, so the single record below can only come from the unknown name.
  EXPECT_TRUE(user->Texts().empty());
  EXPECT_EQ(CreateElementByName("Xyz"), nullptr);
  ASSERT_EQ(user->Records().size(), 1u);
  // The text names the class with the T already added: "Xyz" was looked up as "TXyz".
  EXPECT_EQ(user->Records()[0].text, "Neregistrovaný element: TXyz");
  EXPECT_EQ(user->Records()[0].kind, MessageKind::Error);
  EXPECT_EQ(user->Records()[0].buttons, MessageButtons::Ok);
}

TEST_F(ClassRegistry, EntityCreatesChildrenOfRegisteredClassesOnly) {
  ElementPtr<TEntity> box(New<TEntity>());
  TElement* child = box->CreateElement("TOwnerEntity", "dítě");
  ASSERT_NE(child, nullptr);
  // Child names are found whatever their letter case, and that includes the accented letters.
  EXPECT_EQ(box->FindElementName("DÍTĚ"), child);
  // An unknown class gives null without telling the user, whereas CreateElementByName shows an
  // error.
  EXPECT_EQ(box->CreateElement("TNic", "x"), nullptr);
  EXPECT_TRUE(user->Texts().empty());
}

TEST_F(ClassRegistry, DuplicateNameIsReportedAndTheFirstRegisteredKeepsIt) {
  // However the bisection meets a run of equal names, the first registered class answers.
  for (int extra = 1; extra <= 4; ++extra) {
    std::deque<ClassInfo> classes;
    ElementPtr<TUlmarClasses> registry(New<TUlmarClasses>());
    // The protocol lives longer than one round, so it is emptied here to let the count below match
    // this round alone.
    protocol.clear();
    for (const char* name : {"TA", "TM", "TZ"})
      registry->AddClass(&classes.emplace_back(FakeClass(name)));
    // Taken before the duplicates are added, as the entry that has to keep answering.
    const ClassInfo* first = registry->GetClass("TM");
    // The duplicates differ in letter case only, which is enough for the names to count as equal.
    for (int i = 0; i < extra; ++i) registry->AddClass(&classes.emplace_back(FakeClass("tm")));
    EXPECT_EQ(registry->GetClass("TM"), first) << extra;
    EXPECT_EQ(registry->GetClass("tm"), first) << extra;
    ASSERT_EQ(protocol.size(), static_cast<size_t>(extra));
    EXPECT_EQ(protocol[0], "tm - class already registered !");
    EXPECT_EQ(registry->ElementsCount(), 3 + extra) << "duplicates are still kept";
  }
}

TEST_F(ClassRegistry, PropertyListsPutBasesFirst) {
  // The order is part of what callers rely on: properties are addressed by index, and a later test
  // here takes index 1 for Name.
  const auto& props = TTestItem::StaticClass()->Properties();
  std::vector<std::string> names;
  for (const PropInfo* p : props) names.push_back(p->Name);
  const std::vector<std::string> expected{"ID",    "Name",  "OwnersCount", "Size",   "WholeSize",
                                          "Count", "Ratio", "Label",       "Target", "Flag",
                                          "Shade", "Small", "Hidden",      "Note"};
  EXPECT_EQ(names, expected);
  const auto& entity = TQuickEntity::StaticClass()->Properties();
  ASSERT_EQ(entity.size(), 14u);
  EXPECT_EQ(entity[5]->Name, "NextElement");
  EXPECT_EQ(entity[13]->Name, "ClearIt");
  // ClearIt can be written but not read, so it is marked as a command.
  EXPECT_TRUE(entity[13]->Command);
  EXPECT_FALSE(entity[13]->HasGetter());
}

TEST_F(ClassRegistry, DescriptorsReportKindsAndAccess) {
  ElementPtr<TUlmarClass> entry(New<TUlmarClass>());
  entry->SetElementClass(TTestItem::StaticClass());
  // Fills the entry with one child per property, which is why PropCount and the number of children
  // are both 14.
  entry->ShowProperties();
  ASSERT_EQ(entry->PropCount, 14);
  ASSERT_EQ(entry->ElementsCount(), 14);
  struct Case {
    const char* name;
    TTypeKind kind;
    const char* typeName;
    bool readOnly;
  };
  for (Case c :
       {Case{"id", tkInteger, "Integer", false}, Case{"Name", tkLString, "string", false},
        Case{"OwnersCount", tkInteger, "Integer", true}, Case{"Ratio", tkFloat, "Double", false},
        Case{"Target", tkClass, "TEntity", false}, Case{"Flag", tkEnumeration, "Boolean", false},
        Case{"Shade", tkEnumeration, "TShade", false},
        Case{"Small", tkInteger, "SmallInt", false}}) {
    // The index is looked up without regard to letter case, as "id" shows, and an unknown name
    // gives -1.
    const int i = entry->PropertyIndex(c.name);
    ASSERT_GE(i, 0) << c.name;
    EXPECT_EQ(entry->GetPropertyTypeKind(i), c.kind) << c.name;
    EXPECT_EQ(entry->GetPropInfo(i)->TypeName, c.typeName) << c.name;
    EXPECT_EQ(entry->GetPropertyIsReadOnly(i), c.readOnly) << c.name;
    // Child i describes the same property as index i, so the two ways of asking must agree.
    EXPECT_EQ(static_cast<TUlmarClassProperty*>(entry->Get(i))->GetTypeKind(), c.kind);
  }
  EXPECT_EQ(entry->PropertyIndex("nothing"), -1);
  EXPECT_EQ(entry->GetPropertyClass(entry->PropertyIndex("Target")), TEntity::StaticClass());
  // Hidden is never stored, which is also why the copy test below finds it at its default.
  EXPECT_FALSE(entry->GetPropertyStored(entry->PropertyIndex("Hidden")));
  EXPECT_TRUE(entry->GetPropertyStored(entry->PropertyIndex("Note"))) << "a condition counts";
  EXPECT_EQ(entry->GetElementClassName(), "TTestItem");
  EXPECT_EQ(entry->GetAncestorClassName(), "TOwnerElement");
  entry->SelfCHeck();
  EXPECT_TRUE(protocol.empty());
}

TEST_F(ClassRegistry, StoredWithoutClassOrInstance) {
  ElementPtr<TUlmarClass> entry(New<TUlmarClass>());
  // With no class set, any index is outside the list. The entry must still answer, with these
  // defaults, instead of reading a property.
  EXPECT_TRUE(entry->GetPropertyStored(0));
  EXPECT_TRUE(entry->GetPropertyIsReadOrWriteOnly(0));
  EXPECT_EQ(entry->GetElementClassName(), "");
  ElementPtr<TUlmarInstance> instance(New<TUlmarInstance>());
  // An instance view without an instance answers the opposite of the class entry above.
  EXPECT_FALSE(instance->GetPropertyStored(0));
}

TEST_F(ClassRegistry, LostPropertyTakesTheRecordedKind) {
  ElementPtr<TUlmarClassProperty> p(New<TUlmarClassProperty>());
  EXPECT_EQ(p->GetTypeKind(), tkUnknown);
  p->SetPropInfo(TElement::StaticClass()->Properties()[1]);
  EXPECT_EQ(p->GetName(), "Name");
  EXPECT_EQ(p->GetTypeKind(), tkLString);
  // The recorded kind has no effect until the property is marked as lost. From then on it wins
  // over the kind in the descriptor, here float over string.
  p->SetLostTypeKind(tkFloat);
  p->SetLostProperty(true);
  EXPECT_EQ(p->GetTypeKind(), tkFloat);
}

TEST_F(ClassRegistry, CopyTakesStoredPropertiesAndSharesReferences) {
  ElementPtr<TEntity> shared(New<TEntity>());
  ElementPtr<TTestItem> source(New<TTestItem>());
  source->SetName("zdroj");
  source->Count = -7;
  source->Ratio = 2.5;
  source->Label = "štítek";
  // The target is a reference, so the copy must point to the same entity and not to a copy of it.
  source->Target = shared.get();
  source->Flag = true;
  source->Shade = TShade::shNone;
  source->Small = -300;
  source->Hidden = 99;
  source->Note = "poznámka";
  ElementPtr<TOwnerEntity> owner(New<TOwnerEntity>());
  // Gives the source an owner, so that the check for no owners on the copy means something.
  owner->AddElement(source.get());

  ElementPtr<TTestItem> copy(static_cast<TTestItem*>(CreateElementCopy(source.get())));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->ClassType(), TTestItem::StaticClass());
  EXPECT_EQ(copy->GetName(), "zdroj");
  EXPECT_EQ(copy->Count, -7);
  EXPECT_EQ(copy->Ratio, 2.5);
  EXPECT_EQ(copy->Label, "štítek");
  EXPECT_EQ(copy->Target, shared.get());
  EXPECT_TRUE(copy->Flag);
  EXPECT_EQ(copy->Shade, TShade::shNone);
  EXPECT_EQ(copy->Small, -300);
  EXPECT_EQ(copy->Hidden, 0) << "never stored";
  EXPECT_EQ(copy->Note, "poznámka");
  EXPECT_EQ(copy->ID, -1);
  EXPECT_EQ(copy->GetOwnersCount(), 0);
  // Takes the source out of its owner again, so that it is held by its own pointer alone for the
  // rest of the test.
  owner->RemoveElement(source.get());

  // Note is stored only while Flag is true, so with Flag off its text must not reach the second
  // copy.
  source->Flag = false;
  ElementPtr<TTestItem> second(static_cast<TTestItem*>(CreateElementCopy(source.get())));
  EXPECT_EQ(second->Note, "") << "its stored condition no longer holds";

  ElementPtr<TOwnerEntity> parent(New<TOwnerEntity>());
  parent->SetName("rodič");
  parent->AddElement(New<TElement>());
  ElementPtr<TElement> parentCopy(CreateElementCopy(parent.get()));
  EXPECT_EQ(parentCopy->GetName(), "rodič");
  EXPECT_TRUE(parentCopy->NoElements()) << "children are not copied";
}

TEST_F(ClassRegistry, ElementValuesComeOnlyFromLiveElementsOfTheDeclaredClass) {
  ElementPtr<TTestItem> item(New<TTestItem>());
  ElementPtr<TUlmarInstance> view(New<TUlmarInstance>());
  view->SetInstance(item.get());
  const int target = view->PropertyIndex("Target");
  ElementPtr<TEntity> entity(New<TEntity>());
  ElementPtr<TElement> plain(New<TElement>());
  TElement* gone = New<TEntity>();
  // The handle has to be read before the element is freed; afterwards only the number remains.
  const THandle dead = gone->Handle();
  gone->Free();

  struct Case {
    int32_t handle;
    bool accepted;
    TEntity* result;
  };
  // The rows depend on their order, since they all write to the same item. The first sets the
  // entity, the three refused ones must leave it in place, and 0 then clears it.
  const Case cases[] = {
      {entity->Handle(), true, entity.get()},
      {plain->Handle(), false, entity.get()},  // not a TEntity
      {dead, false, entity.get()},             // names nothing any more
      {12345, false, entity.get()},            // never named anything
      {0, true, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(view->SetPropertyValue(target, c.handle), c.accepted) << c.handle;
    EXPECT_EQ(item->Target, c.result) << c.handle;
  }
  PropValue value;
  item->Target = entity.get();
  ASSERT_TRUE(view->GetPropertyValue(target, value));
  // Reading gives the handle and not a pointer, the same form that writing takes.
  EXPECT_EQ(std::get<int32_t>(value), entity->Handle());
  // The text holds a number, but an element property takes only an integer and does not convert
  // it.
  EXPECT_FALSE(view->SetPropertyValue(target, std::string("1"))) << "the wrong value form";
}

}  // namespace
}  // namespace ulmar::test

namespace ulmar::test {
namespace {

// Each counter shows how often its folder function was called, which is the only trace such a call
// leaves here.
int first_folder_calls = 0, second_folder_calls = 0;
void FirstFolder() { ++first_folder_calls; }
void SecondFolder() { ++second_folder_calls; }

// A test program loads the package from several fixtures, each naming the folders it needs:
// a later call registers the folders no call named before, and each folder once.
TEST(Package, EachFolderRegistersOnceAndALaterCallAddsNewFolders) {
  LoadPackage({FirstFolder});
  LoadPackage({FirstFolder, SecondFolder});
  // The same two folders in the other order, so neither position nor company may cause another
  // call.
  LoadPackage({SecondFolder, FirstFolder});
  EXPECT_TRUE(PackageLoaded());
  // FirstFolder was named in three calls and SecondFolder in two, yet each ran once.
  EXPECT_EQ(first_folder_calls, 1);
  EXPECT_EQ(second_folder_calls, 1);
}

}  // namespace
}  // namespace ulmar::test
