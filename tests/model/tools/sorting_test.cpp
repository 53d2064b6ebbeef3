/*
 * Sorts small lists of named children and checks the order they end in, then turns to three other
 * parts of the model: an entity that keeps its children sorted by name, a group that passes
 * messages among its members, and a walk that stamps elements and lists their classes. The sorting
 * tests share one list: Fill puts keyed children into it, Sort runs a tool over it in place, and
 * Names reads the order back. The sorted entity is checked against PlacedOneByOne, which does the
 * same placement on a plain vector of names.
 */
#include "model/core/group.h"
#include "model/core/insert_position.h"
#include "model/core/sorted_entity.h"
#include "model/core/visit_stamp.h"
#include "model/tools/reset_and_list_classes.h"
#include "model/tools/sort_tools.h"
#include "platform/text/text_case.h"
#include "tool_test_support.h"

namespace ulmar::test {
namespace {

// A keyed element: Cislo and Druh as integers, Text as text.
class TKeyed : public TOwnerElement {
  ULMAR_CLASS(TKeyed, TOwnerElement)
  int32_t Cislo = 0;
  int32_t Druh = 0;
  std::string Text;
  // The names published here are what the tests hand to the sorters as text, so renaming one means
  // changing the PropertyName strings below as well.
  static void DescribeProperties(PropertyBuilder<TKeyed>& b) {
    b.Integer("Cislo", &TKeyed::Cislo, &TKeyed::Cislo);
    b.Integer("Druh", &TKeyed::Druh, &TKeyed::Druh);
    b.String("Text", &TKeyed::Text, &TKeyed::Text);
  }
};
ULMAR_DEFINE_CLASS(TKeyed, "sorting_test")

class SortingTest : public ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    list = New<TEntity>();
  }
  void TearDown() override {
    // The list goes while the base fixture is still set up; ToolTest::TearDown has to come last.
    list->Free();
    ToolTest::TearDown();
  }
  // Children named by `names`, with Cislo, Druh and Text taken from the same position.
  void Fill(const std::vector<std::string>& names, const std::vector<int32_t>& cislo,
            const std::vector<int32_t>& druh = {}, const std::vector<std::string>& text = {}) {
    for (size_t i = 0; i < names.size(); ++i) {
      auto* e = New<TKeyed>();
      e->SetName(names[i]);
      // A vector shorter than `names` leaves the later children at their defaults, so a test
      // passes {} for keys it does not sort by.
      if (i < cislo.size()) e->Cislo = cislo[i];
      if (i < druh.size()) e->Druh = druh[i];
      if (i < text.size()) e->Text = text[i];
      list->AddElement(e);
    }
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int i = 0; i < list->ElementsCount(); ++i) names.push_back(list->Get(i)->GetName());
    return names;
  }
  std::vector<std::string> Sort(TSortElements* tool, const std::string& property, bool down) {
    // Takes over the tool and frees it on return, so callers pass a fresh or released pointer and
    // must not use it afterwards. The list itself stays reordered: a second Sort starts from the
    // order the first one left.
    ElementPtr<TSortElements> owned(tool);
    tool->PropertyName = property;
    tool->Down = down;
    tool->SetInput(list);
    tool->DoIt();
    return Names();
  }
  TEntity* list = nullptr;
};

TEST_F(SortingTest, IntegersSortUpAndDown) {
  Fill({"three", "one", "two"}, {3, 1, 2});
  EXPECT_EQ(Sort(New<TSortElementsByInteger>(), "Cislo", false),
            (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(Sort(New<TSortElementsByInteger>(), "Cislo", true),
            (std::vector<std::string>{"three", "two", "one"}));
}

TEST_F(SortingTest, ExtremeIntegersKeepTheirOrder) {
  // The keys span the whole int32_t range, so a comparison by subtraction would fail here:
  // INT32_MAX - INT32_MIN is 4294967295, which wraps to -1 in 32 bits and would put max before
  // min.
  Fill({"max", "zero", "min"}, {INT32_MAX, 0, INT32_MIN});
  EXPECT_EQ(Sort(New<TSortElementsByInteger>(), "Cislo", false),
            (std::vector<std::string>{"min", "zero", "max"}));
}

// Equal keys: an element equal to the one the bisection meets goes right after it.
TEST_F(SortingTest, EqualKeysFollowTheBisection) {
  // Equal keys do not keep their arrival order: 2a, 2b, 2c, 2d arrive in that order and leave as
  // 2a, 2c, 2d, 2b. Sorting down gives the exact mirror of sorting up for the same input, ties
  // included.
  struct Case {
    std::vector<std::string> names;
    std::vector<int32_t> keys;
    bool down;
    std::vector<std::string> sorted;
  } cases[] = {
      {{"1x", "3y", "2a", "2b", "2c", "2d"},
       {1, 3, 2, 2, 2, 2},
       false,
       {"1x", "2a", "2c", "2d", "2b", "3y"}},
      {{"1x", "3y", "2a", "2b", "2c", "2d"},
       {1, 3, 2, 2, 2, 2},
       true,
       {"3y", "2b", "2d", "2c", "2a", "1x"}},
      {{"5a", "5b", "9c", "5d"}, {5, 5, 9, 5}, false, {"5a", "5d", "5b", "9c"}},
      {{"a", "b", "c"}, {4, 4, 4}, false, {"a", "b", "c"}},
      {{"a", "b", "c"}, {4, 4, 4}, true, {"c", "b", "a"}},
  };
  for (const Case& c : cases) {
    // The fixture's list serves all the cases, so the children of the previous one must go first.
    list->FreeAll();
    Fill(c.names, c.keys);
    EXPECT_EQ(Sort(New<TSortElementsByInteger>(), "Cislo", c.down), c.sorted) << c.names[0];
  }
}

TEST_F(SortingTest, TwoIntegersBreakTiesWithTheSecond) {
  // c comes first by its Cislo of 0, although its Druh of 5 is the largest. The tie between b and
  // a at Cislo 1 is settled by Druh, 2 against 1, so a precedes b.
  Fill({"b", "a", "c"}, {1, 1, 0}, {2, 1, 5});
  ElementPtr<TSortElementsBy2Integers> tool(New<TSortElementsBy2Integers>());
  tool->PropertyName1 = "Druh";
  // The pointer is released because Sort wraps the tool in its own ElementPtr; keeping it here too
  // would free it twice.
  EXPECT_EQ(Sort(tool.release(), "Cislo", false), (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(SortingTest, FloatsReadEitherSeparator) {
  // Compared as text, "10" would come first because '1' is less than '2'; as numbers the order is
  // 2.5, 2.5, 9, 10.
  Fill({"ten", "comma", "nine", "dot"}, {}, {}, {"10", "2,5", "9", "2.5"});
  EXPECT_EQ(Sort(New<TSortElementsByFloat>(), "Text", false),
            (std::vector<std::string>{"comma", "dot", "nine", "ten"}));
}

TEST_F(SortingTest, StringsIgnoreLetterCase) {
  Fill({"b", "A", "c"}, {});
  EXPECT_EQ(Sort(New<TSortElementsByString>(), "Name", false),
            (std::vector<std::string>{"A", "b", "c"}));
}

TEST_F(SortingTest, SortingLeavesOwnershipAlone) {
  Fill({"b", "a"}, {2, 1});
  // The pointer is taken while the child is still at index 1; the sort moves it to index 0. It
  // must remain the same element with one owner, not one added a second time or handed to another
  // entity.
  TElement* a = list->Get(1);
  Sort(New<TSortElementsByInteger>(), "Cislo", false);
  EXPECT_EQ(a->GetOwnersCount(), 1);
  EXPECT_EQ(a->GetOwnerEntity(0), list);
}

TEST_F(SortingTest, NothingHappensWithoutChildrenOrEntity) {
  // A TKeyed is an element but no entity, so it has no children to sort; the empty list is the
  // other case with nothing to do.
  ElementPtr<TKeyed> lone(New<TKeyed>());
  ElementPtr<TSortElementsByInteger> tool(New<TSortElementsByInteger>());
  tool->SetInput(lone.get());
  tool->DoIt();
  tool->SetInput(list);
  tool->DoIt();
  EXPECT_TRUE(list->NoElements());
}

TEST_F(SortingTest, PositionalParametersComeFromTheClass) {
  struct Case {
    const ClassInfo* cls;
    std::vector<std::string> names;
  } cases[] = {
      {TSortElementsByInteger::StaticClass(), {"PropertyName", "Down", ""}},
      {TSortElementsByString::StaticClass(), {"PropertyName", "Down", ""}},
      {TSortElementsBy2Integers::StaticClass(), {"PropertyName", "PropertyName1", "Down"}},
  };
  for (const Case& c : cases)
    for (int n = 0; n < 3; ++n)
      EXPECT_EQ(ClassNumberToPropertyName(c.cls, n), c.names[n]) << c.cls->Name() << n;
  ElementPtr<TSortElementsBy2Integers> tool(New<TSortElementsBy2Integers>());
  // The number of Down depends on the class: it is 1 with a single key and 2 here, where
  // PropertyName1 takes position 1. Code that needs Down by number should ask DownPropertyNumber.
  EXPECT_EQ(tool->NumberToPropertyName(tool->DownPropertyNumber()), "Down");
}

TEST_F(SortingTest, SortedEntityKeepsNamesInOrderAndNumbersArrivals) {
  ElementPtr<TSortedEntity> sorted(New<TSortedEntity>());
  // Arriving as b, a, c, the children are numbered 0, 1, 2; read in name order a, b, c, their IDs
  // are therefore 1, 0, 2.
  for (const char* name : {"b", "a", "c"}) {
    auto* e = New<TKeyed>();
    e->SetName(name);
    sorted->AddElement(e);
  }
  std::vector<std::string> names;
  std::vector<int32_t> ids;
  for (int i = 0; i < sorted->ElementsCount(); ++i) {
    names.push_back(sorted->Get(i)->GetName());
    ids.push_back(sorted->Get(i)->ID);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 0, 2}));
  EXPECT_EQ(sorted->FindElementName("B"), sorted->Get(1));
  EXPECT_EQ(sorted->FindElementName("bb"), nullptr);
  int position = 0;
  // FindIndex returns -1 for an absent name and reports through `position` where it would go: "bb"
  // belongs between b at 1 and c at 2, so 2. A name past the end, like "z", gives -1 and not 3.
  EXPECT_EQ(sorted->FindIndex("bb", position), -1);
  EXPECT_EQ(position, 2);
  EXPECT_EQ(sorted->FindIndex("z", position), -1);
  EXPECT_EQ(position, -1);
  // A null child is ignored and uses up no arrival number.
  sorted->AddElement(nullptr);
  EXPECT_EQ(sorted->ArrivalCount(), 3);
}

// The names in the order that placing each at its insert position on arrival gives.
std::vector<std::string> PlacedOneByOne(const std::vector<std::string>& arrivals) {
  std::vector<std::string> placed;
  for (const std::string& name : arrivals) {
    int found = -1;
    const int at = SortedInsertPosition(
        static_cast<int>(placed.size()), [&](int i) { return AnsiCompareText(name, placed[i]); },
        found);
    // A negative position means "append", the same convention as in FindIndex; it must be tested
    // before it is added to begin().
    placed.insert(at < 0 ? placed.end() : placed.begin() + at, name);
  }
  return placed;
}

TEST_F(SortingTest, SortedEntityPlacesManyAddsAsOneByOne) {
  // Many adds at once are placed by a merge, a few or equal names one by one; a read between
  // the adds places what waits. Each ends as placing every child on arrival would.
  struct Case {
    const char* what;
    int count;
    int distinctNames;  // names repeat beyond this many
    int readEvery;      // a look-up after so many adds; 0 for none
  };
  const Case cases[] = {
      {"many distinct", 500, 500, 0}, {"a few", 10, 10, 0},
      {"equal names", 300, 40, 0},    {"reads between", 400, 400, 97},
      {"read after each", 80, 80, 1}, {"letter case only", 200, 100, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arrivals;
    for (int i = 0; i < c.count; ++i) {
      // 7919 is a prime that divides none of the counts, so the first remainder visits each number
      // below `count` once, in mixed order; the second makes names repeat. With 500 distinct
      // names, i = 1 gives k = 419, then 419 * 37 % 1009 = 368, so "n368". As 1009 is prime and
      // larger than k, different k give different names.
      const int k = (i * 7919) % c.count % c.distinctNames;
      std::string name = "n" + std::to_string(k * 37 % 1009);
      // A comparison by bytes would put the 'N' names before all the 'n' ones; the expected order
      // mixes them, since AnsiCompareText ignores case.
      if (std::string(c.what) == "letter case only" && i % 2) name[0] = 'N';
      arrivals.push_back(name);
    }
    ElementPtr<TSortedEntity> sorted(New<TSortedEntity>());
    for (int i = 0; i < c.count; ++i) {
      auto* e = New<TKeyed>();
      e->SetName(arrivals[i]);
      // Cislo remembers the arrival number, so that the ID can be checked below wherever the child
      // ends up.
      e->Cislo = i;
      sorted->AddElement(e);
      // The result is dropped: the look-up is there only to read the list between adds. With 97 it
      // runs after i = 0, 97, 194, 291 and 388.
      if (c.readEvery && i % c.readEvery == 0) sorted->FindElementName(arrivals[0]);
    }
    ASSERT_EQ(sorted->ElementsCount(), c.count) << c.what;
    std::vector<std::string> names;
    std::vector<int32_t> ids;
    for (int i = 0; i < sorted->ElementsCount(); ++i) {
      names.push_back(sorted->Get(i)->GetName());
      auto* keyed = static_cast<TKeyed*>(sorted->Get(i));
      EXPECT_EQ(keyed->ID, keyed->Cislo) << c.what;
      ids.push_back(keyed->ID);
    }
    EXPECT_EQ(names, PlacedOneByOne(arrivals)) << c.what;
    for (const std::string& name : {arrivals.front(), arrivals.back()})
      EXPECT_NE(sorted->FindElementName(name), nullptr) << c.what << " " << name;
  }
}

TEST_F(SortingTest, SortedEntityChildWaitingForItsPlaceIsOwnedAndFreed) {
  // A child added among others is the entity's at once: it counts, knows its owner and goes
  // with the entity, also when the entity is freed before anything read the list.
  ElementPtr<TSortedEntity> sorted(New<TSortedEntity>());
  std::vector<TWeakRef<TElement>> children;
  for (int i = 100; i > 0; --i) {
    auto* e = New<TKeyed>();
    // Adding 1000 keeps the numbers at four digits, so text order equals number order. The
    // children arrive from k1100 down to k1001, the reverse of their sorted order.
    e->SetName("k" + std::to_string(1000 + i));
    sorted->AddElement(e);
    children.emplace_back(e);
    EXPECT_TRUE(e->IsMyOwner(sorted.get()));
  }
  EXPECT_EQ(sorted->ElementsCount(), 100);
  EXPECT_EQ(sorted->Get(0)->GetName(), "k1001");
  // This second batch is not read before the entity is freed, unlike the first, whose places were
  // asked for by Get above.
  for (int i = 200; i > 100; --i) {
    auto* e = New<TKeyed>();
    e->SetName("k" + std::to_string(1000 + i));
    sorted->AddElement(e);
    children.emplace_back(e);
  }
  sorted.reset();
  for (const TWeakRef<TElement>& child : children) EXPECT_EQ(child.Get(), nullptr);
}

class GroupTest : public ToolTest {};

TEST_F(GroupTest, AMessageFromOneMemberReachesTheOthersOnly) {
  CreateWorld();
  TGroup* group = New<TGroup>();
  World->GetObjectModel()->AddElement(group);
  TRecorder* r1 = Recorder("r1");
  TRecorder* r2 = Recorder("r2");
  TRecorder* r3 = Recorder("r3");
  for (TRecorder* r : {r1, r2, r3}) group->AddElement(r);
  // PostMsg only queues the message; ProcessMessages delivers it. The group passes it on in member
  // order and leaves out the sender, r2.
  r2->PostMsg(tm_Review, group, nullptr, false);
  app->ProcessMessages();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].receiver, "r1");
  EXPECT_EQ(log[1].receiver, "r3");

  log.clear();
  r1->Handles = {tm_Review};
  r3->PostMsg(tm_Review, group, nullptr, false);
  app->ProcessMessages();
  ASSERT_EQ(log.size(), 1u) << "r1 handled it: r2 is not asked";
  EXPECT_EQ(log[0].receiver, "r1");
}

class ResetAndListClassesTest : public ToolTest {};

TEST_F(ResetAndListClassesTest, StampsEveryElementOnceAndListsItsClasses) {
  // The tree has an element with two owners and a cycle, so a walk that did not notice visited
  // elements would stamp one twice or never end.
  ElementPtr<TNameEntity> root(Item("root"));
  auto* shared = New<TKeyed>();
  TNameEntity* a = Item("a");
  auto* owner = New<TOwnerEntity>();
  a->AddElement(shared);
  a->AddElement(owner);
  owner->AddElement(shared);
  owner->AddElement(a);  // a cycle: a -> owner -> a
  root->AddElement(a);
  shared->ID = 7;  // left by an earlier save

  ElementPtr<TResetAndListClasses> walk(New<TResetAndListClasses>());
  walk->SetInput(root.get());
  const int32_t before = BaseID;
  walk->DoIt();
  EXPECT_NE(BaseID, before);
  for (TElement* e : std::vector<TElement*>{root.get(), a, shared, owner})
    EXPECT_EQ(e->ID, BaseID) << e->GetName();

  TUlmarClasses* classes = walk->GetClasses();
  ASSERT_NE(classes, nullptr);
  // The handle is kept because the second run frees this list: the pointer would then dangle,
  // while a handle can still be looked up.
  const THandle first = classes->Handle();
  EXPECT_EQ(walk->GetOutput(), classes);
  // Four elements but three classes, as root and a are both TNameEntity. The IDs follow the first
  // meeting: root, then a's children shared and owner.
  ASSERT_EQ(classes->ElementsCount(), 3);
  struct Expected {
    const char* name;
    int32_t id;
  } expected[] = {{"TNameEntity", 0}, {"TKeyed", 1}, {"TOwnerEntity", 2}};
  for (const Expected& e : expected) {
    TUlmarClass* entry = classes->GetUlmarClassByName(e.name);
    ASSERT_NE(entry, nullptr) << e.name;
    EXPECT_EQ(entry->ID, e.id) << e.name;
  }
  walk->DoIt();  // a second run lists afresh
  EXPECT_EQ(walk->GetClasses()->ElementsCount(), 3);
  EXPECT_NE(walk->GetClasses()->Handle(), first);
  EXPECT_EQ(ElementByHandle(first), nullptr);
  // Undoes the cycle before root is freed; otherwise a would still be held by owner, which a
  // itself holds.
  owner->RemoveElement(a);
}

}  // namespace
}  // namespace ulmar::test
