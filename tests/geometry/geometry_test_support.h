#pragma once
// The fixture of the geometry-element tests and small builders of shapes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "geometry/geometry_classes.h"
#include "geometry/plane/double_coord.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/element_handles.h"
#include "model/core/world_hooks.h"
#include "model/package.h"
#include "platform/user_service.h"

namespace ulmar::test {

// Every test ends with exactly the elements it began with, and sees the boxes it caused.
class GeometryTest : public ::testing::Test {
protected:
  void SetUp() override {
    LoadPackage({RegisterGeometryClasses});
    live_at_start_ = LiveElementCount();
  }
  void TearDown() override {
    SetProcessMessagesHook(nullptr);
    SetProtocolHook(nullptr);
    EXPECT_EQ(LiveElementCount(), live_at_start_) << "elements leaked or freed twice";
  }

  ScopedHeadlessUser user;

private:
  size_t live_at_start_ = 0;
};

// A shape of class T with the vertices given, its rectangle recalculated.
template <class T>
T* MakePoly(const std::vector<TDoubleCoord>& vertices) {
  T* poly = New<T>();
  for (const TDoubleCoord& v : vertices) poly->AddXY(v.X, v.Y);
  poly->RecalculateRect();
  return poly;
}

}  // namespace ulmar::test
