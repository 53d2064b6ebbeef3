// The point-line snap tool: the nearest vertex within the distance wins over any segment
// foot, a foot counts only between the segment's ends, the distance is inclusive (also 0:
// only an exact hit), the line being edited is never snapped to, and the second tree's lines
// come after the first's.
#include <gtest/gtest.h>

#include "editing/snap/snap_tools.h"
#include "editor_harness.h"
#include "geometry/index/qtree_tools.h"

namespace ulmar::test {

namespace {

// Two layers, each with its own tree: A lies along y = 0 with vertices at x = 0, 10 and 20, B
// along y = 5, C upright at x = 30 as the line being edited, and D from x = 50 to 60 in the second
// layer.
class SnapToolTest : public EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    frame_layer = MakeLayer("hranice");
    Name(AddLine(frame_layer, {{0, 0}, {10, 0}, {20, 0}}), "A");
    Name(AddLine(frame_layer, {{0, 5}, {20, 5}}), "B");
    tabu = Name(AddLine(frame_layer, {{30, 0}, {30, 10}}), "C");
    snap_layer = MakeLayer("chytani");
    Name(AddLine(snap_layer, {{50, 0}, {60, 0}}), "D");
    // The trees are built once the lines are in place; a line added later needs a new index.
    frame_qt.reset(IndexChildren(frame_layer, "LEVEL QT", true));
    snap_qt.reset(IndexChildren(snap_layer, "SNAP QT", true));
    snap.reset(New<TPointLineSnapTool>());
  }
  void TearDown() override {
    // The tool goes before the trees it was given, and the trees before the layers whose children
    // they index.
    snap.reset();
    frame_qt.reset();
    snap_qt.reset();
    EditorTest::TearDown();
  }
  static TPolyLineElement* Name(TPolyLineElement* line, const char* name) {
    line->SetName(name);
    return line;
  }

  TRectEntity* frame_layer = nullptr;
  TRectEntity* snap_layer = nullptr;
  TPolyLineElement* tabu = nullptr;
  ElementPtr<TRectEntityQTree> frame_qt;
  ElementPtr<TRectEntityQTree> snap_qt;
  ElementPtr<TPointLineSnapTool> snap;
};

TEST_F(SnapToolTest, SnapsToTheNearestVertexElseToASegmentFoot) {
  // One query and its outcome. Status 1 is a vertex, 2 a foot and 0 nothing; the index is the
  // vertex's position in its line, or -1 for a foot or a miss.
  struct Case {
    const char* name;
    double x, y, d;
    bool point, body;
    bool snapped;
    int status;
    double sx, sy;
    int index;
    const char* line;
  };
  // In the first case vertex (10, 0) is about 1.12 away and the foot (10.5, 0) only 1, yet the
  // vertex wins. From (13, 4) the same vertex is 3 across and 4 up, exactly 5; body snapping is
  // off there because B passes at distance 1.
  const Case cases[] = {
      {"a vertex within the distance beats a nearer foot", 10.5, 1, 2, true, true, true, 1, 10, 0,
       1, "A"},
      {"no vertex within it: the foot", 5, 1, 2, true, true, true, 2, 5, 0, -1, "A"},
      {"a foot beyond the segment's end is never taken", 22, 0.5, 2, true, true, false, 0, 0, 0, -1,
       ""},
      {"a vertex at exactly the distance snaps", 13, 4, 5, true, false, true, 1, 10, 0, 1, "A"},
      {"a vertex just beyond it, inside the square, does not", 13, 4.0001, 5, true, false, false, 0,
       0, 0, -1, ""},
      {"the line being edited is never snapped to", 30, 5, 1, true, true, false, 0, 0, 0, -1, ""},
      {"distance 0 snaps onto a coinciding vertex", 10, 0, 0, true, true, true, 1, 10, 0, 1, "A"},
      {"distance 0 snaps onto a coinciding foot", 5, 0, 0, true, true, true, 2, 5, 0, -1, "A"},
      {"distance 0 snaps onto nothing else", 5, 0.001, 0, true, true, false, 0, 0, 0, -1, ""},
      {"equal distances: the earlier line keeps it", 20, 2.5, 3, true, false, true, 1, 20, 0, 2,
       "A"},
      {"the second tree's lines are candidates", 55, 0.5, 1, true, true, true, 2, 55, 0, -1, "D"},
      {"without vertex and body switches nothing", 10, 0, 2, false, false, false, 0, 0, 0, -1, ""},
  };
  // One tool serves the whole table, so a miss must also clear the position index and output line
  // that an earlier hit left.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    snap->SetFrameQT(frame_qt.get());
    snap->SetSnapQT(snap_qt.get());
    snap->SetTabuElement(tabu);
    snap->SnapToLine = true;
    snap->SnapToLinePoint = c.point;
    snap->SnapToLineBody = c.body;
    snap->SnapDistance = c.d;
    snap->X = c.x;
    snap->Y = c.y;
    snap->DoIt();
    EXPECT_EQ(snap->Snapped, c.snapped);
    EXPECT_EQ(snap->SnapStatus, c.status);
    EXPECT_EQ(snap->SnapIndex, c.index);
    if (c.snapped) {
      EXPECT_DOUBLE_EQ(snap->SnapX, c.sx);
      EXPECT_DOUBLE_EQ(snap->SnapY, c.sy);
      ASSERT_NE(snap->GetOutput(), nullptr);
      EXPECT_EQ(snap->GetOutput()->GetName(), c.line);
    } else {
      EXPECT_EQ(snap->GetOutput(), nullptr);
    }
  }
}

TEST_F(SnapToolTest, SnapsNothingWithoutTheFirstTreeOrTheMasterSwitch) {
  snap->SnapToLinePoint = snap->SnapToLineBody = true;
  snap->SnapDistance = 5;
  // The point lies on D, which only the second tree holds: without the first tree even that gives
  // nothing.
  snap->X = 55;
  snap->Y = 0;
  snap->SnapToLine = true;
  snap->SetSnapQT(snap_qt.get());
  snap->DoIt();
  EXPECT_FALSE(snap->Snapped) << "no FrameQT";
  EXPECT_EQ(snap->SnapIndex, -1);
  snap->SetFrameQT(frame_qt.get());
  snap->SnapToLine = false;
  snap->DoIt();
  EXPECT_FALSE(snap->Snapped) << "SnapToLine off";
  EXPECT_EQ(snap->SnapStatus, 0);
}

TEST_F(SnapToolTest, ALineInSeveralLeavesIsOneCandidate) {
  // Enough short lines to split the tree, and one long line across all its leaves.
  for (int i = 0; i < 200; ++i) AddLine(frame_layer, {{i * 0.5, 40}, {i * 0.5 + 0.2, 40.2}});
  // Reaches past the short lines on both sides, which span x = 0 to 99.7, so it belongs to many
  // leaves.
  TPolyLineElement* across = AddLine(frame_layer, {{-5, 38}, {105, 38}});
  frame_qt.reset(IndexChildren(frame_layer, "LEVEL QT", true));
  snap->SetFrameQT(frame_qt.get());
  snap->SnapToLine = true;
  // A reach of 60 around x = 50 covers -10 to 110, and with it the whole row.
  snap->SnapDistance = 60;
  snap->X = 50;
  snap->Y = 38;
  // Runs the collecting step alone, since a line listed twice would not show in the snap result.
  snap->FindLinesInFrame();
  int seen = 0;
  for (int i = 0; i < snap->GetSnapLines()->ElementsCount(); ++i)
    seen += snap->GetSnapLines()->Get(i) == across;
  EXPECT_EQ(seen, 1);
}

TEST_F(SnapToolTest, IsMadeByClassName) {
  ElementPtr<TElement> made(CreateElementByName("TPointLineSnapTool"));
  ASSERT_NE(made, nullptr);
  EXPECT_NE(ElementAs<TPointLineSnapTool>(made.get()), nullptr);
}

}  // namespace

}  // namespace ulmar::test
