#include "exchange/stream/element_map.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/core/name_element.h"
#include "model/package.h"

namespace ulmar::test {
namespace {

TEST(ElementMap, KeepsAValueForEachElementThroughGrowth) {
  LoadPackage();
  std::vector<ElementPtr<TNameElement>> elements;
  for (int i = 0; i < 5000; ++i) elements.emplace_back(New<TNameElement>());
  TElementMap<int> map;
  EXPECT_EQ(map.Find(elements[0].get()), nullptr);  // an empty map
  // Every other element, so that the rest are neighbours that have no value.
  for (size_t i = 0; i < elements.size(); i += 2) map[elements[i].get()] = static_cast<int>(i);
  for (size_t i = 0; i < elements.size(); ++i) {
    const int* value = map.Find(elements[i].get());
    if (i % 2 == 0) {
      ASSERT_NE(value, nullptr) << i;
      EXPECT_EQ(*value, static_cast<int>(i));
    } else {
      EXPECT_EQ(value, nullptr) << i;
    }
  }
  EXPECT_EQ(map[elements[1].get()], 0);  // added with the default value
  ++map[elements[1].get()];
  EXPECT_EQ(*map.Find(elements[1].get()), 1);
  map.Clear();
  EXPECT_EQ(map.Find(elements[2].get()), nullptr);
}

// Two trees made far apart in time, as a loaded model beside one made long before: each
// keeps its values, and a value stays where it is while others are added.
TEST(ElementMap, KeepsValuesOfElementsMadeFarApart) {
  LoadPackage();
  std::vector<ElementPtr<TNameElement>> early, late;
  for (int i = 0; i < 3000; ++i) early.emplace_back(New<TNameElement>());
  for (int i = 0; i < 20000; ++i) ElementPtr<TNameElement> passing(New<TNameElement>());
  for (int i = 0; i < 3000; ++i) late.emplace_back(New<TNameElement>());
  TElementMap<int> map;
  int& first = map[late[0].get()];
  first = -7;
  for (int i = 0; i < 3000; ++i) {
    map[early[i].get()] = i;
    if (i > 0) map[late[i].get()] = 10000 + i;
  }
  EXPECT_EQ(first, -7);
  EXPECT_EQ(&first, map.Find(late[0].get()));
  for (int i = 1; i < 3000; ++i) {
    ASSERT_EQ(*map.Find(early[i].get()), i);
    ASSERT_EQ(*map.Find(late[i].get()), 10000 + i);
  }
}

}  // namespace
}  // namespace ulmar::test
