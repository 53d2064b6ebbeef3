#include "model/tools/sort_tools.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "model/core/entity.h"
#include "model/core/insert_position.h"
#include "model/text/number_text.h"
#include "model/tools/bisection_order.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TSortElements, "sort")
ULMAR_DEFINE_CLASS(TSortElementsByString, "sort")
ULMAR_DEFINE_CLASS(TSortElementsByInteger, "sort")
ULMAR_DEFINE_CLASS(TSortElementsBy2Integers, "sort")
ULMAR_DEFINE_CLASS(TSortElementsByFloat, "sort")

namespace {

// An empty child entry reads as empty text and 0.
std::string Text(TElement* e, const std::string& name) {
  return e ? e->GetPropertyStringByName(name) : std::string();
}
int32_t Integer(TElement* e, const std::string& name) {
  return e ? e->GetPropertyLongIntByName(name) : 0;
}
template <class V>
int Sign(V a, V b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Each child's key, read once.
template <class Read>
auto Keys(const std::vector<TElement*>& children, Read read) {
  std::vector<decltype(read(nullptr))> keys;
  keys.reserve(children.size());
  for (TElement* e : children) keys.push_back(read(e));
  return keys;
}

}  // namespace

void TSortElements::DescribeProperties(PropertyBuilder<TSortElements>& b) {
  b.String("PropertyName", &TSortElements::PropertyName, &TSortElements::PropertyName);
  b.String("PropertyName1", &TSortElements::PropertyName1, &TSortElements::PropertyName1);
  b.Boolean("Down", &TSortElements::Down, &TSortElements::Down);
}

std::string TSortElements::PositionalName(int n) {
  switch (n) {
    case 0: return "PropertyName";
    case 1: return "Down";
    default: return {};
  }
}

std::string TSortElementsBy2Integers::PositionalName(int n) {
  switch (n) {
    case 0: return "PropertyName";
    case 1: return "PropertyName1";
    case 2: return "Down";
    default: return {};
  }
}

int TSortElements::CompareElements(TElement*, TElement*) { return 1; }
int TSortElements::DownPropertyNumber() { return 1; }
int TSortElementsBy2Integers::DownPropertyNumber() { return 2; }

int TSortElementsByString::CompareElements(TElement* a, TElement* b) {
  return AnsiCompareText(Text(a, PropertyName), Text(b, PropertyName));
}

int TSortElementsByInteger::CompareElements(TElement* a, TElement* b) {
  return Sign(Integer(a, PropertyName), Integer(b, PropertyName));
}

int TSortElementsBy2Integers::CompareElements(TElement* a, TElement* b) {
  const int first = Sign(Integer(a, PropertyName), Integer(b, PropertyName));
  return first != 0 ? first : Sign(Integer(a, PropertyName1), Integer(b, PropertyName1));
}

int TSortElementsByFloat::CompareElements(TElement* a, TElement* b) {
  return Sign(StrToExtended(Text(a, PropertyName)), StrToExtended(Text(b, PropertyName)));
}

bool TSortElements::OrderByKeys(const std::vector<TElement*>&, std::vector<int>&) { return false; }

// Each class below sorts by its keys only as itself: a descendant may compare otherwise.

bool TSortElementsByString::OrderByKeys(const std::vector<TElement*>& children,
                                        std::vector<int>& order) {
  if (ClassType() != StaticClass()) return false;
  order = BisectionOrder(Keys(children, [&](TElement* e) { return Text(e, PropertyName); }),
                         AnsiCompareText);
  return true;
}

bool TSortElementsByInteger::OrderByKeys(const std::vector<TElement*>& children,
                                         std::vector<int>& order) {
  if (ClassType() != StaticClass()) return false;
  order = BisectionOrder(Keys(children, [&](TElement* e) { return Integer(e, PropertyName); }));
  return true;
}

bool TSortElementsBy2Integers::OrderByKeys(const std::vector<TElement*>& children,
                                           std::vector<int>& order) {
  if (ClassType() != StaticClass()) return false;
  auto keys = Keys(children, [&](TElement* e) {
    return std::pair(Integer(e, PropertyName), Integer(e, PropertyName1));
  });
  order = BisectionOrder(std::move(keys), [](const auto& a, const auto& b) { return Sign(a, b); });
  return true;
}

bool TSortElementsByFloat::OrderByKeys(const std::vector<TElement*>& children,
                                       std::vector<int>& order) {
  if (ClassType() != StaticClass()) return false;
  auto keys = Keys(children, [&](TElement* e) { return StrToExtended(Text(e, PropertyName)); });
  order = BisectionOrder(std::move(keys), [](long double a, long double b) { return Sign(a, b); });
  return true;
}

void TSortElements::DoIt() {
  inherited::DoIt();
  auto* entity = dynamic_cast<TEntity*>(GetInput());
  if (!entity || entity->NoElements()) return;
  const int count = entity->ElementsCount();
  std::vector<TElement*> children(size_t(count), nullptr);
  for (int i = 0; i < count; ++i) children[size_t(i)] = entity->Get(i);
  std::vector<TElement*> sorted;
  std::vector<int> order;
  if (OrderByKeys(children, order)) {
    sorted.reserve(order.size());
    for (const int i : order) sorted.push_back(children[size_t(i)]);
  } else {
    work_.Clear();
    for (TElement* element : children) {
      int found = -1;
      const int position = SortedInsertPosition(
          work_.Size(), [&](int j) { return CompareElements(element, work_.At(j)); }, found);
      work_.Insert(position < 0 ? work_.Size() : position, element);
    }
    sorted = work_.Elements();
    work_.Clear();
  }
  // The same children in other slots: nothing to tell the owners. A child already in its
  // slot is left there (writing it again changes nothing).
  if (Down) std::reverse(sorted.begin(), sorted.end());
  if (sorted == children) return;
  bool listed = true;  // an entity whose Get answers other than its list writes slot by slot
  for (int i = 0; i < count && listed; ++i) listed = entity->ListedChild(i) == children[size_t(i)];
  if (listed) {
    entity->ReorderChildren(std::move(sorted));
    return;
  }
  for (int i = 0; i < count; ++i)
    if (sorted[size_t(i)] != children[size_t(i)]) entity->Put(i, sorted[size_t(i)]);
}

}  // namespace ulmar
