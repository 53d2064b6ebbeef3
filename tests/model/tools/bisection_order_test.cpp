// The order found from the keys alone against inserting the keys one by one at their
// bisected positions; and the sort tools' keyed order against their pair-by-pair order.
#include "model/tools/bisection_order.h"

#include <random>

#include "model/tools/sort_tools.h"
#include "tool_test_support.h"

namespace ulmar::test {
namespace {

int Sign(int32_t a, int32_t b) { return (a > b) - (a < b); }

// Every key inserted at the position the bisection gives, into a plain array.
std::vector<int> InsertedOrder(const std::vector<int32_t>& keys) {
  std::vector<int> list;
  for (int e = 0; e < static_cast<int>(keys.size()); ++e) {
    int found = -1;
    const int at = SortedInsertPosition(
        static_cast<int>(list.size()), [&](int j) { return Sign(keys[e], keys[list[j]]); }, found);
    list.insert(at < 0 ? list.end() : list.begin() + at, e);
  }
  return list;
}

TEST(BisectionOrder, EqualsInsertingOneByOne) {
  struct Case {
    int count;
    uint32_t range;  // keys from 0 .. range - 1
  } cases[] = {
      {0, 1},       {1, 1},          {2, 1},    {2, 2},     {7, 1},
      {100, 2},     {1000, 3},       {1000, 7}, {3000, 40}, {3000, 2},
      {4000, 1000}, {2000, 1000000}, {6000, 2}, {9000, 3}};  // runs longer than a short run
  for (const Case& c : cases) {
    std::mt19937 random(static_cast<uint32_t>(c.count) * 31 + c.range);
    std::vector<int32_t> keys(size_t(c.count));
    for (int32_t& k : keys) k = static_cast<int32_t>(random() % c.range) - int32_t(c.range / 2);
    const std::vector<int> expected = InsertedOrder(keys);
    EXPECT_EQ(BisectionOrder(keys, Sign), expected) << c.count << " " << c.range;
    EXPECT_EQ(BisectionOrder(keys), expected) << "by value: " << c.count << " " << c.range;
  }
}

// Keys spread over every bit of the number: each radix pass has work to do.
TEST(BisectionOrder, IntegersByValueAcrossTheWholeRange) {
  std::mt19937 random(11);
  std::vector<int32_t> keys = {INT32_MIN, INT32_MAX, 0, -1, 1, INT32_MIN, INT32_MAX};
  for (int i = 0; i < 3000; ++i) keys.push_back(static_cast<int32_t>(random()));
  for (int i = 0; i < 1000; ++i) keys.push_back(keys[random() % keys.size()]);
  EXPECT_EQ(BisectionOrder(keys), InsertedOrder(keys));
}

TEST(BisectionOrder, SortedAndReversedArrivals) {
  for (const bool reversed : {false, true}) {
    std::vector<int32_t> keys;
    for (int i = 0; i < 500; ++i) keys.push_back((reversed ? 500 - i : i) / 4);
    EXPECT_EQ(BisectionOrder(keys), InsertedOrder(keys)) << reversed;
  }
}

class TKeyed : public TOwnerElement {
  ULMAR_CLASS(TKeyed, TOwnerElement)
  int32_t Cislo = 0;
  int32_t Druh = 0;
  std::string Text;
  static void DescribeProperties(PropertyBuilder<TKeyed>& b) {
    b.Integer("Cislo", &TKeyed::Cislo, &TKeyed::Cislo);
    b.Integer("Druh", &TKeyed::Druh, &TKeyed::Druh);
    b.String("Text", &TKeyed::Text, &TKeyed::Text);
  }
};
ULMAR_DEFINE_CLASS(TKeyed, "bisection_order_test")

// Descendants that change nothing: as classes of their own they sort pair by pair through
// CompareElements, which is how the tools sorted before keys were read once.
class TPairwiseString : public TSortElementsByString {
  ULMAR_CLASS(TPairwiseString, TSortElementsByString)
};
class TPairwiseInteger : public TSortElementsByInteger {
  ULMAR_CLASS(TPairwiseInteger, TSortElementsByInteger)
};
class TPairwise2Integers : public TSortElementsBy2Integers {
  ULMAR_CLASS(TPairwise2Integers, TSortElementsBy2Integers)
};
class TPairwiseFloat : public TSortElementsByFloat {
  ULMAR_CLASS(TPairwiseFloat, TSortElementsByFloat)
};
// A descendant with a comparison of its own: larger numbers first.
class TLargestFirst : public TSortElementsByInteger {
  ULMAR_CLASS(TLargestFirst, TSortElementsByInteger)
  int CompareElements(TElement* a, TElement* b) override {
    return inherited::CompareElements(b, a);
  }
};
ULMAR_DEFINE_CLASS(TPairwiseString, "bisection_order_test")
ULMAR_DEFINE_CLASS(TPairwiseInteger, "bisection_order_test")
ULMAR_DEFINE_CLASS(TPairwise2Integers, "bisection_order_test")
ULMAR_DEFINE_CLASS(TPairwiseFloat, "bisection_order_test")
ULMAR_DEFINE_CLASS(TLargestFirst, "bisection_order_test")

class KeyedSortTest : public ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    list.reset(New<TEntity>());
  }
  void TearDown() override {
    list.reset();
    ToolTest::TearDown();
  }
  // Sorts the list as it stands; the children in their new order.
  std::vector<TElement*> Sorted(TSortElements* tool, const std::string& property, bool down) {
    ElementPtr<TSortElements> owned(tool);
    tool->PropertyName = property;
    tool->PropertyName1 = "Druh";
    tool->Down = down;
    tool->SetInput(list.get());
    tool->DoIt();
    std::vector<TElement*> children;
    for (int i = 0; i < list->ElementsCount(); ++i) children.push_back(list->Get(i));
    return children;
  }
  void Restore(const std::vector<TElement*>& children) {
    for (size_t i = 0; i < children.size(); ++i) list->Put(static_cast<int>(i), children[i]);
  }
  ElementPtr<TEntity> list;
};

// Texts equal without regard to case or with either decimal separator, runs of equal numbers.
TEST_F(KeyedSortTest, KeyedOrderEqualsThePairwiseOrder) {
  const char* texts[] = {"a",   "A",   "á",   "b",   "ch", "CH", "h", "i",
                         "Čáp", "čáp", "2,5", "2.5", "10", "9",  "",  "x1"};
  std::mt19937 random(7);
  std::vector<TElement*> arrival;
  for (int i = 0; i < 3000; ++i) {
    auto* e = New<TKeyed>();
    e->Cislo = static_cast<int32_t>(random() % 20) - 10;
    e->Druh = static_cast<int32_t>(random() % 3);
    e->Text = texts[random() % std::size(texts)];
    list->AddElement(e);
    arrival.push_back(e);
  }
  struct Case {
    TSortElements* (*keyed)();
    TSortElements* (*pairwise)();
    const char* property;
  } cases[] = {
      {[]() -> TSortElements* { return New<TSortElementsByInteger>(); },
       []() -> TSortElements* { return New<TPairwiseInteger>(); }, "Cislo"},
      {[]() -> TSortElements* { return New<TSortElementsBy2Integers>(); },
       []() -> TSortElements* { return New<TPairwise2Integers>(); }, "Cislo"},
      {[]() -> TSortElements* { return New<TSortElementsByString>(); },
       []() -> TSortElements* { return New<TPairwiseString>(); }, "Text"},
      {[]() -> TSortElements* { return New<TSortElementsByFloat>(); },
       []() -> TSortElements* { return New<TPairwiseFloat>(); }, "Text"},
  };
  for (const Case& c : cases)
    for (const bool down : {false, true}) {
      Restore(arrival);
      const std::vector<TElement*> expected = Sorted(c.pairwise(), c.property, down);
      Restore(arrival);
      TSortElements* keyed = c.keyed();
      const std::string name = keyed->ClassName();
      EXPECT_EQ(Sorted(keyed, c.property, down), expected) << name << " " << down;
    }
}

TEST_F(KeyedSortTest, ADescendantsOwnComparisonIsUsed) {
  for (const int32_t key : {2, 9, 4}) {
    auto* e = New<TKeyed>();
    e->Cislo = key;
    list->AddElement(e);
  }
  std::vector<int32_t> keys;
  for (TElement* e : Sorted(New<TLargestFirst>(), "Cislo", false))
    keys.push_back(static_cast<TKeyed*>(e)->Cislo);
  EXPECT_EQ(keys, (std::vector<int32_t>{9, 4, 2}));
}

}  // namespace
}  // namespace ulmar::test
