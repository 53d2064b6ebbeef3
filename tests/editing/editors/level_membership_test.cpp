// An element put into an edited level and its quad tree, and taken out of both, as the level
// line editor and the forest editors do: once only, the level's rectangle grown, nothing
// done without a level, and owners other than the level and the trees kept.
#include <gtest/gtest.h>

#include "editing/editors/level_membership.h"
#include "editor_harness.h"
#include "geometry/index/qtree_tools.h"

namespace ulmar::test {

namespace {

class LevelMembershipTest : public EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    level = MakeLayer("uroven");
    AddLine(level, {{20, 20}, {60, 20}});
    tree.reset(IndexChildren(level, "LEVEL QT", true));
    other = MakeLayer("jina");
    line = AddLine(other, {{100, 150}, {180, 150}});
  }
  void TearDown() override {
    tree.reset();
    EditorTest::TearDown();
  }
  int TimesInLevel() const {
    int n = 0;
    for (int i = 0; i < level->ElementsCount(); ++i) n += level->Get(i) == line;
    return n;
  }
  TElement* Indexed(double x, double y) { return FoundIn(tree.get(), x, y); }

  TRectEntity* level = nullptr;
  TRectEntity* other = nullptr;
  TPolyLineElement* line = nullptr;
  ElementPtr<TRectEntityQTree> tree;
};

TEST_F(LevelMembershipTest, AnElementJoinsTheLevelOnceGrowsItsRectangleAndIsIndexed) {
  AddToLevel(line, level, tree.get());
  AddToLevel(line, level, tree.get());
  EXPECT_EQ(TimesInLevel(), 1);
  EXPECT_DOUBLE_EQ(level->GetMaxX(), 180);
  EXPECT_DOUBLE_EQ(level->GetMaxY(), 150);
  EXPECT_EQ(Indexed(140, 150), line);
  EXPECT_GE(other->IndexOf(line), 0) << "its own layer keeps it";
}

TEST_F(LevelMembershipTest, WithoutALevelNothingIsIndexed) {
  AddToLevel(line, nullptr, tree.get());
  AddToLevel(nullptr, level, tree.get());
  EXPECT_EQ(Indexed(140, 150), nullptr);
  EXPECT_EQ(TimesInLevel(), 0);
  EXPECT_EQ(level->ElementsCount(), 1);
}

TEST_F(LevelMembershipTest, AnElementLeavesTheLevelAndTheTreeButNotItsOtherOwners) {
  AddToLevel(line, level, tree.get());
  RemoveFromLevel(line, level);
  EXPECT_EQ(TimesInLevel(), 0);
  EXPECT_EQ(Indexed(140, 150), nullptr);
  EXPECT_GE(other->IndexOf(line), 0);
  EXPECT_NE(Indexed(40, 20), nullptr) << "the level's other lines stay indexed";
}

}  // namespace

}  // namespace ulmar::test
