// The line connection search of the geometry reads the view of the page projection.
#include "geometry/connections/line_connections.h"
#include "geometry/connections/model_view.h"
#include "geometry/shapes/poly_elements.h"
#include "geometry/topology/nodes.h"
#include "platform/numbers/float_text.h"
#include "render/page/projection.h"
#include "render/render_test_support.h"

namespace ulmar::test {
namespace {

using LineSearchView = RenderTest;

// With ByProjection on, the search keeps a free end only if it lies inside the projection's model
// view. The view spans x 0 to 20: of the ends at 0, 10, 30 and 40 the first is on the border and
// the last two are beyond it, so one node at 10 remains.
TEST_F(LineSearchView, FreeEndsInsideThePageProjectionsView) {
  ElementPtr<T_Page> page = MakeElement<T_Page>();
  page->SetRect(0, 0, 1000, 1000);
  page->SetResolution(1000, 1000);
  ElementPtr<TPageProjection> projection = MakeElement<TPageProjection>();
  projection->ChangeProjection({0, 0}, 1, page.get());
  // A 20 by 20 rectangle fits the square 1 m page at scale 20 without widening, which puts the
  // left border at 0.
  projection->SetModelView({0, -10, 20, 10});
  TDoubleRect view;
  ASSERT_TRUE(GetProjectionModelView(projection.get(), view));
  const TDoubleRect shown = projection->GetModelView();
  EXPECT_EQ(view.MinX, shown.MinX);
  EXPECT_EQ(view.MaxY, shown.MaxY);
  // Fatal, because the line starting at x 0 tests the border only if the view begins exactly
  // there.
  ASSERT_EQ(view.MinX, 0);

  ElementPtr<TRectEntity> layer = MakeElement<TRectEntity>();
  for (const std::vector<TDoubleCoord>& line :
       {std::vector<TDoubleCoord>{{0, 0}, {10, 0}}, std::vector<TDoubleCoord>{{30, 0}, {40, 0}}}) {
    auto* poly = New<TPolyLineElement>();
    for (const TDoubleCoord& v : line) poly->AddXY(v.X, v.Y);
    poly->RecalculateRect();
    layer->AddAndUpdateRect(poly);
  }
  ElementPtr<TFindBreakLineConnections> tool = MakeElement<TFindBreakLineConnections>();
  tool->SetInput(layer.get());
  tool->SetPropertyStringByName("ByProjection", "True");
  // The projection is named by its handle as text; the check below makes sure it resolves to the
  // same object before the search runs.
  tool->SetPropertyStringByName("Projection", IntToStr(projection->Handle()));
  ASSERT_EQ(tool->GetProjection(), projection.get());
  tool->DoIt();
  ElementPtr<TElement> nodes(tool->GetOutput());
  auto* found = dynamic_cast<TEntity*>(nodes.get());
  ASSERT_NE(found, nullptr);
  ASSERT_EQ(found->ElementsCount(), 1) << "the end on the border and the far line are gone";
  auto* node = dynamic_cast<TNode*>(found->Get(0));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetX(), 10);
}

}  // namespace
}  // namespace ulmar::test
