// The end-point cell tree: filing line ends, splitting at 256, routing on the centre lines.
#include "geometry/index/space_rect.h"
#include "geometry/shapes/poly_elements.h"
#include "index/index_test_support.h"

namespace ulmar::test {
namespace {

using SpaceTree = IndexTest;

ElementPtr<TSpaceLineBegEndCell> Cell(double x1, double y1, double x2, double y2) {
  ElementPtr<TSpaceLineBegEndCell> cell = MakeElement<TSpaceLineBegEndCell>();
  cell->SetByDoubleRect({x1, y1, x2, y2});
  return cell;
}

TEST_F(SpaceTree, The257thEndSplitsTheCellIntoFourNamedQuadrants) {
  ElementPtr<TSpaceLineBegEndCell> root = Cell(0, 0, 100, 100);
  EXPECT_TRUE(root->Last);
  for (int i = 0; i < 128; ++i) {
    // Begins run along y = 2 and ends along x = 3, so a split spreads them over three quadrants.
    // Every line is filed twice, once per end, which makes 256 entries from 128 lines.
    TPolyLineElement* line = Line({{1.0 + i * 0.7, 2}, {3, 1.0 + i * 0.7}});
    root->AddLine(line, true);
    root->AddLine(line, false);
  }
  EXPECT_TRUE(root->Last);
  EXPECT_EQ(root->GetCount(), 256);
  EXPECT_EQ(root->GetBegins()->ElementsCount(), 128);
  EXPECT_EQ(root->GetBegins()->GetName(), "BEGINS");
  EXPECT_EQ(root->GetEnds()->GetName(), "ENDS");
  EXPECT_DOUBLE_EQ(root->GetBegins()->GetMaxX(), 1 + 127 * 0.7);  // covers its lines
  root->AddLine(Line({{90, 90}, {95, 95}}), true);
  EXPECT_FALSE(root->Last);
  // A split cell has no lists of its own, so its count is the sum over its children: 140 + 58 + 58
  // + 1.
  EXPECT_EQ(root->GetCount(), 257);
  EXPECT_EQ(root->GetPropertyStringByName("Count"), "257");
  EXPECT_EQ(root->GetBegins(), nullptr);
  EXPECT_EQ(root->GetEnds(), nullptr);
  EXPECT_EQ(root->CenterX, 50);
  EXPECT_EQ(root->CenterY, 50);
  ASSERT_EQ(root->ElementsCount(), 4);
  // The children go upwards first, then to the right, so index 1 is upper left here, while in the
  // region quad tree it is lower right.
  const char* names[] = {"LEVY DOLNI", "LEVY HORNI", "PRAVY DOLNI", "PRAVY HORNI"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(root->Get(i)->GetName(), names[i]);
  EXPECT_EQ(root->GetLeftDown(), root->Get(0));
  EXPECT_EQ(root->GetLeftUp()->GetMinY(), 50);
  EXPECT_EQ(root->GetRightDown()->GetMinX(), 50);
  // Begins below x = 50 and ends below y = 50 lie lower left: 70 of each.
  EXPECT_EQ(root->GetLeftDown()->GetCount(), 140);
  EXPECT_EQ(root->GetRightDown()->GetCount(), 58);
  EXPECT_EQ(root->GetLeftUp()->GetCount(), 58);
  EXPECT_EQ(root->GetRightUp()->GetCount(), 1);
}

TEST_F(SpaceTree, EndsOnACentreLineBelongToTheRightOrUpperCell) {
  struct Case {
    double x, y;
    int cell;  // child index: lower left, upper left, lower right, upper right
  };
  for (const Case c : {Case{50, 10, 2}, Case{10, 50, 1}, Case{50, 50, 3}, Case{49.99, 49.99, 0},
                       Case{-20, 200, 1}}) {
    ElementPtr<TSpaceLineBegEndCell> root = Cell(0, 0, 100, 100);
    // The split is made by hand, so routing can be checked with one line instead of 257. The last
    // case lies outside the root and is still filed: only the centre lines decide, and x = -20, y
    // = 200 is left and upper.
    root->PrepareQTree();
    TPolyLineElement* line = Line({{c.x, c.y}, {c.x + 1, c.y}});
    root->AddLine(line, true);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(static_cast<TSpaceRect*>(root->Get(i))->GetCount(), i == c.cell ? 1 : 0)
          << c.x << "," << c.y << " cell " << i;
  }
}

TEST_F(SpaceTree, ALineWithBothEndsInOneCellIsInBothLists) {
  ElementPtr<TSpaceLineBegEndCell> root = Cell(0, 0, 10, 10);
  TPolyLineElement* ring = Line({{1, 1}, {5, 1}, {1, 1}});
  root->AddLine(ring, true);
  root->AddLine(ring, false);
  EXPECT_EQ(root->GetBegins()->Get(0), ring);
  EXPECT_EQ(root->GetEnds()->Get(0), ring);
  // The count is of ends, not of lines, so one ring gives 2.
  EXPECT_EQ(root->GetCount(), 2);
}

TEST_F(SpaceTree, CoincidentEndsBeyondTheCapacityEndTheSplitting) {
  for (double extent : {1e6, 1e-7}) {
    SCOPED_TRACE(extent);
    ElementPtr<TSpaceLineBegEndCell> root = Cell(0, 0, extent, extent);
    const double node = extent / 3;
    // Only begins are filed, all at this one point; the differing second points play no part in
    // the splitting.
    for (int i = 0; i < 1000; ++i) root->AddLine(Line({{node, node}, {i * 1e-8, 0}}), true);
    EXPECT_EQ(root->GetCount(), 1000);
    // 1000 equal ends exceed the capacity of 256, but no split could part them, so the cell stays
    // whole instead of dividing without end.
    EXPECT_TRUE(root->Last);
    // A different end later still separates.
    for (int i = 0; i < 1100; ++i)
      root->AddLine(Line({{extent * 0.9, extent * 0.9}, {0, 0}}), true);
    EXPECT_EQ(root->GetCount(), 2100);
    // The two groups lie about 0.57 of the extent apart. In the large cell that is enough to
    // split; in the one of 1e-7 it is under 1e-7, and the cell stays whole with all 2100 ends.
    EXPECT_EQ(root->Last, extent < 1e-6);
  }
}

}  // namespace
}  // namespace ulmar::test
