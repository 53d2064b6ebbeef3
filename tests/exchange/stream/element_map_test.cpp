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

}  // namespace
}  // namespace ulmar::test
