// The extent of a model's shapes, as `ulmar render` shows a model by default.
#include "cartography/rasters/model_extent.h"

#include "cartography_test_support.h"
#include "geometry/shapes/geometry.h"

namespace ulmar::test {
namespace {

using ModelExtent = CoordsTest;

TPointElement* At(double x, double y) {
  auto* p = New<TPointElement>();
  p->SetMinX(x);
  p->SetMinY(y);
  return p;
}

// Shapes at every depth count, however deep, and an ownership cycle ends.
TEST_F(ModelExtent, EveryShapeOfATreeOfAnyDepth) {
  ElementPtr<TEntity> model(New<TEntity>());
  model->AddElement(At(0, 0));
  model->AddElement(At(10, 5));
  TEntity* at = model.get();
  for (int i = 0; i < 200000; ++i) {
    auto* next = New<TEntity>();
    at->AddElement(next);
    at = next;
  }
  at->AddElement(At(-3, 2));
  at->AddElement(At(4, 40));
  at->AddElement(model.get());  // back to the top
  TDoubleRect r;
  bool any = false;
  GrowByShapes(model.get(), r, any);
  at->RemoveElement(model.get());
  ASSERT_TRUE(any);
  EXPECT_EQ(r.MinX, -3);
  EXPECT_EQ(r.MinY, 0);
  EXPECT_EQ(r.MaxX, 10);
  EXPECT_EQ(r.MaxY, 40);
  // Nothing drawable: no extent.
  ElementPtr<TEntity> empty(New<TEntity>());
  any = false;
  GrowByShapes(empty.get(), r, any);
  EXPECT_FALSE(any);
}

}  // namespace
}  // namespace ulmar::test
