// The level line editor: lines of a named level picked with the mouse leave the level and
// its tree while edited and are stored back into both; the snap tree is built from the snap
// levels; a topology store cleans the lines around the stored one, and only those, and the
// level keeps no empty element and can pick every piece.
#include <gtest/gtest.h>

#include "editor_harness.h"
#include "geometry/index/qtree_tools.h"

namespace ulmar::test {

namespace {

using XY = std::vector<std::pair<double, double>>;

constexpr uint16_t vkReturn = 13;

class LevelEditorTest : public EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    level = MakeLayer("stare");
    across = AddLine(level, {{20, 100}, {180, 100}});
    far = AddLine(level, {{20, 180}, {60, 180}});
  }
  void TearDown() override {
    if (editor) owner->FreeElement(editor);
    EditorTest::TearDown();
  }
  TPolyLineEditorNoFrame* Editor(bool create_new, const std::string& snap_levels = "") {
    auto* e = New<TPolyLineEditorNoFrame>();
    e->SetNoProgress(true);
    e->CanCreateNewObject = create_new;
    e->PixelTolerance = 3;
    e->SnapLevels = snap_levels;
    auto* snap = New<TPointLineSnapTool>();
    snap->SnapToLinePoint = snap->SnapToLineBody = true;
    snap->SnapDistance = 5;
    e->SetSnapTool(snap);
    e->SetLevelName("WORLD.ObjectModel.R.stare");
    Bind(e);
    e->On_Activate();
    Pump();
    return e;
  }
  void Clicks(const XY& points) {
    for (auto [x, y] : points) Click(x, y);
  }
  // The element of the level's tree under the point, none without one.
  TElement* PickedAt(double x, double y) { return FoundIn(editor->GetLevelQT(), x, y); }

  TRectEntity* level = nullptr;
  TPolyLineElement* across = nullptr;
  TPolyLineElement* far = nullptr;
  TPolyLineEditorNoFrame* editor = nullptr;
};

TEST_F(LevelEditorTest, APickedLineLeavesTheLevelAndIsStoredBack) {
  editor = Editor(false);
  ASSERT_EQ(editor->GetLevel(), level);
  EXPECT_EQ(editor->EditorStatus, gesSelect);
  Click(100, 101);
  EXPECT_EQ(editor->EditorStatus, gesEdit);
  EXPECT_EQ(editor->Poly(), across);
  EXPECT_EQ(level->IndexOf(across), -1);
  EXPECT_EQ(PickedAt(100, 100), nullptr) << "out of the level's tree too";
  Key(vkReturn, ssCtrl);
  EXPECT_GE(level->IndexOf(across), 0);
  EXPECT_EQ(PickedAt(100, 100), across);
  EXPECT_EQ(owner->Count(tm_ModelChanged), 0) << "unchanged";
  EXPECT_EQ(editor->EditorStatus, gesSelect);

  Click(100, 101);
  Drag(180, 100, {{180, 120}, {180, 130}});
  Key(vkReturn, ssCtrl);
  EXPECT_EQ(Vertices(across), (XY{{20, 100}, {180, 130}}));
  EXPECT_EQ(owner->Count(tm_ModelChanged), 1);
  EXPECT_EQ(PickedAt(180, 130), across);
}

TEST_F(LevelEditorTest, ALineThatMayNotChangeOpensTheDialogAtOnce) {
  editor = Editor(false);
  editor->SetAllowDeleteTool(New<TBooleanTool>());  // answers false
  editor->SetDialog(New<TUlmarDialog>());
  AnswerForms({6});  // go on
  Click(100, 101);
  EXPECT_EQ(gui->ModalForms().size(), 1u);
  EXPECT_FALSE(editor->FreeToDelete);
  EXPECT_FALSE(editor->FreeToChangeGeometry);
}

TEST_F(LevelEditorTest, BuildsTheSnapTreeFromTheSnapLevelsThatHoldLines) {
  TRectEntity* roads = MakeLayer("cesty");
  AddLine(roads, {{100, 20}, {100, 60}});
  MakeLayer("prazdna");
  struct Case {
    const char* name;
    std::string levels;
    bool tree;
  };
  const Case cases[] = {
      {"no snap levels", "", false},
      {"a level with lines", "WORLD.ObjectModel.R.cesty", true},
      {"only a level without lines", "WORLD.ObjectModel.R.prazdna", false},
      {"an unknown level and one with lines", "WORLD.ObjectModel.R.nic,WORLD.ObjectModel.R.cesty",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor = Editor(true, c.levels);
    EXPECT_EQ(editor->GetSnapQTree() != nullptr, c.tree);
    EXPECT_EQ(editor->GetSnapTool()->GetSnapQT() != nullptr, c.tree);
    owner->FreeElement(editor);
    editor = nullptr;
  }
}

TEST_F(LevelEditorTest, ATopologyStoreCutsTheLinesItTouchedAndOnlyThose) {
  editor = Editor(true);
  editor->Topology = true;
  const XY far_before = Vertices(far);
  Clicks({{100, 60}, {100, 140}});
  Key(vkReturn, ssCtrl);
  // The new line and the old one cut each other at (100, 100).
  int lines = 0;
  for (int i = 0; i < level->ElementsCount(); ++i) {
    auto* line = ElementAs<TPolyLineElement>(level->Get(i));
    ASSERT_NE(line, nullptr);
    EXPECT_GE(line->GetCoordsCount(), 2);
    ++lines;
  }
  EXPECT_EQ(lines, 5);
  EXPECT_EQ(Vertices(far), far_before);
  for (auto [x, y] : XY{{60, 100}, {140, 100}, {100, 80}, {100, 120}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    TElement* piece = PickedAt(x, y);
    ASSERT_NE(piece, nullptr) << "each piece is in the level's tree";
    EXPECT_GE(level->IndexOf(piece), 0);
  }
}

TEST_F(LevelEditorTest, ASingleVertexIsNotStoredAndTheEditorStartsAgain) {
  editor = Editor(true);
  Click(100, 20);
  Key(vkReturn, ssCtrl);
  EXPECT_EQ(level->ElementsCount(), 2);
  EXPECT_EQ(editor->Poly()->GetCoordsCount(), 0);
  EXPECT_EQ(editor->EditorStatus, gesEdit);
}

}  // namespace

}  // namespace ulmar::test
