#pragma once
// The fixture of the forest and cadastre tests and a builder of square areas.
#include <gtest/gtest.h>

#include "domain/domain_classes.h"
#include "geometry/geometry_classes.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/element_handles.h"
#include "model/core/world_hooks.h"
#include "model/package.h"
#include "platform/user_service.h"

namespace ulmar::test {

// Every test ends with exactly the elements it began with.
class DomainTest : public ::testing::Test {
protected:
  void SetUp() override {
    LoadPackage({RegisterGeometryClasses, RegisterDomainClasses});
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

// A clockwise square area with its lower left corner at (x, y), with a fixed area and index.
inline TAreaElement* Square(double x, double y, double side, double fixedArea = 0,
                            uint8_t fixedIndex = 0) {
  auto* area = New<TAreaElement>();
  area->AddXY(x, y);
  area->AddXY(x, y + side);
  area->AddXY(x + side, y + side);
  area->AddXY(x + side, y);
  area->AddXY(x, y);
  area->RecalculateRect();
  area->FixedArea = fixedArea;
  area->FixedAreaIndex = fixedIndex;
  return area;
}

}  // namespace ulmar::test
