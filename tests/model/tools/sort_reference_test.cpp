// The sort tools on long lists with many equal keys, against a plain-array model of the
// insert-position bisection: the order of equal keys is the bisection's, however long the
// list.
#include <random>

#include "model/tools/sort_tools.h"
#include "tool_test_support.h"

namespace ulmar::test {
namespace {

class TNumbered : public TOwnerElement {
  ULMAR_CLASS(TNumbered, TOwnerElement)
  int32_t Cislo = 0;
  static void DescribeProperties(PropertyBuilder<TNumbered>& b) {
    b.Integer("Cislo", &TNumbered::Cislo, &TNumbered::Cislo);
  }
};
ULMAR_DEFINE_CLASS(TNumbered, "sort_reference_test")

// The bisection as the steps say, over an array of keys (index = arrival).
std::vector<int> ReferenceOrder(const std::vector<int32_t>& keys) {
  std::vector<int> list;
  auto cmp = [&](int e, int j) { return keys[e] < keys[list[j]] ? -1 : keys[e] > keys[list[j]]; };
  for (int e = 0; e < static_cast<int>(keys.size()); ++e) {
    const int n = static_cast<int>(list.size());
    int at = n;
    if (n > 0 && cmp(e, n - 1) < 0) {
      if (n == 1 || cmp(e, 0) < 0) {
        at = 0;
      } else if (cmp(e, 0) == 0) {
        at = 1;
      } else {
        int lo = 0, hi = n - 1;
        at = -1;
        while (hi - lo >= 2 && at < 0) {
          const int mid = lo + (hi - lo) / 2;
          const int c = cmp(e, mid);
          if (c == 0)
            at = mid + 1;
          else if (c > 0)
            lo = mid;
          else
            hi = mid;
        }
        if (at < 0) at = hi;
      }
    }
    list.insert(list.begin() + at, e);
  }
  return list;
}

class SortReferenceTest : public ToolTest {};

TEST_F(SortReferenceTest, LongListsWithEqualKeysFollowTheBisection) {
  for (int32_t range : {3, 50, 100000}) {
    std::mt19937 random(static_cast<uint32_t>(range));
    std::vector<int32_t> keys(5000);
    for (int32_t& k : keys) k = static_cast<int32_t>(random() % range);
    ElementPtr<TEntity> list(New<TEntity>());
    std::vector<TElement*> arrivals;
    for (int32_t k : keys) {
      auto* e = New<TNumbered>();
      e->Cislo = k;
      list->AddElement(e);
      arrivals.push_back(e);
    }
    for (bool down : {false, true}) {
      ElementPtr<TSortElementsByInteger> tool(New<TSortElementsByInteger>());
      tool->PropertyName = "Cislo";
      tool->Down = down;
      // sorting what an earlier run left: the reference starts from the same arrival order
      std::vector<int32_t> now;
      std::vector<TElement*> before;
      for (int i = 0; i < list->ElementsCount(); ++i) {
        before.push_back(list->Get(i));
        now.push_back(static_cast<TNumbered*>(list->Get(i))->Cislo);
      }
      tool->SetInput(list.get());
      tool->DoIt();
      std::vector<int> order = ReferenceOrder(now);
      if (down) std::reverse(order.begin(), order.end());
      ASSERT_EQ(list->ElementsCount(), static_cast<int>(order.size()));
      for (size_t i = 0; i < order.size(); ++i)
        ASSERT_EQ(list->Get(static_cast<int>(i)), before[order[i]])
            << range << " " << down << " " << i;
    }
  }
}

}  // namespace
}  // namespace ulmar::test
