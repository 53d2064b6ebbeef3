// The rebuild of a stored hatched area (the dialog's fourth answer): the area follows the
// lines as they are now under its inner point, keeps its element, attributes and official
// area, and its outline where no line carries it gets SLU lines with the editor's defaults.
#include <functional>
#include <set>
#include <utility>

#include "domain/forest/extra_elements.h"
#include "exchange/stream/model_stream_saver.h"
#include "hatched_area_test.h"

namespace ulmar::test {
namespace {

using VertexSet = std::set<std::pair<double, double>>;

// Gathers the corners into a set, so the starting corner, the direction and a repeated closing
// vertex make no difference to a comparison. The coordinates themselves are compared exactly,
// without a tolerance.
VertexSet VerticesOf(TPolyElement* poly) {
  VertexSet v;
  for (int i = 0; i < poly->GetCoordsCount(); ++i) v.emplace(poly->GetX(i), poly->GetY(i));
  return v;
}

// Adds an SLU level to the base fixture, an editor set up to write to it, and helpers that store
// and rebuild an area through clicks and dialog answers, as a user would.
class HatchedAreaRebuildTest : public HatchedAreaTest {
protected:
  void SetUp() override {
    HatchedAreaTest::SetUp();
    slu = MakeLayer("SLU");
  }

  // Editor() has already activated the editor once, before the SLU level was named, so it is
  // activated again here. The four defaults all differ, so a test that reads them back notices two
  // swapped fields.
  TEditorSRFPloch* RebuildEditor() {
    TEditorSRFPloch* e = Editor();
    e->SetSluLevelName(Path("SLU"));
    e->DefSluGroup = 3;
    e->DefSluSymbol = 5;
    e->DefSluColor = 7;
    e->DefSluSymbolExtra = 9;
    e->On_Activate();
    Pump();
    return e;
  }

  // The construction lines crossing in the frame's middle instead of the default ones.
  void CrossingLines() {
    while (construct->ElementsCount() > 0) construct->FreeElement(construct->Get(0));
    // Kept so that tests can move it later. Together with the horizontal line it cuts the frame
    // into four faces of 50 x 50, so a click at (75, 25) stores an area of 2500.
    vertical = AddLine(construct, {{50, 0}, {50, 100}});
    AddLine(construct, {{0, 50}, {100, 50}});
  }

  // The hatched area stored by a click and OK.
  TGeometryElement* Store(double x, double y) {
    // The answer is queued before the click, because the dialog opens while the click is being
    // handled.
    AnswerDialog({1});
    Click(x, y);
    return HatchedAt(x, y);
  }

  // Gives the first element of the target level hit at the point, or null; the tests assert the
  // result before they use it.
  TGeometryElement* HatchedAt(double x, double y) {
    for (int i = 0; i < target->ElementsCount(); ++i)
      if (auto* e = static_cast<TGeometryElement*>(target->Get(i)); e->IsHitByXY(x, y, 0)) return e;
    return nullptr;
  }

  // The point has to lie in an area already stored: for a face not stored yet the same answer
  // changes nothing and only leaves a message.
  void Rebuild(double x, double y) {
    AnswerDialog({4});
    Click(x, y);
  }

  // The cast is unchecked. It fits the single area a click stores, not a multi-area, whose parts
  // have to be read from the collection itself.
  static TAreaElement* AreaOf(TGeometryElement* e) {
    return static_cast<TAreaElement*>(e->GetGeometry());
  }

  // The levels as the model saves them.
  Bytes Saved() {
    // The four levels are joined in a fixed order, so two results are equal only when no level
    // changed in anything that is saved.
    Bytes all;
    for (TEntity* level : {static_cast<TEntity*>(frames), static_cast<TEntity*>(construct),
                           static_cast<TEntity*>(target), static_cast<TEntity*>(slu)}) {
      const Bytes one = ModelStreamBytes(level, "srf");
      all.insert(all.end(), one.begin(), one.end());
    }
    return all;
  }

public:  // for the changes of the table
  void AddConstruction(double x) { AddLine(construct, {{x, 0}, {x, 100}}); }
  void FreeFrame() { frames->FreeElement(frames->Get(0)); }

  TRectEntity* slu = nullptr;
  // Set by CrossingLines; null in the tests that keep the default construction lines.
  TPolyLineElement* vertical = nullptr;
};

struct MovedLine {
  const char* name;
  double x;  // where the vertical line goes
  // Compared with the absolute value of the area, so the direction of the outline does not matter.
  double area;
  VertexSet vertices;
  VertexSet slu;  // the vertices of the SLU line made, none when empty
};

void PrintTo(const MovedLine& c, std::ostream* os) { *os << c.name; }

class MovedLineRebuild : public HatchedAreaRebuildTest,
                         public ::testing::WithParamInterface<MovedLine> {};

TEST_P(MovedLineRebuild, FollowsTheLineAndKeepsTheElement) {
  const MovedLine& c = GetParam();
  CrossingLines();
  // The lines are replaced before the editor is made, so its activation already meets the crossing
  // ones.
  editor = RebuildEditor();
  TGeometryElement* hatched = Store(75, 25);
  ASSERT_TRUE(hatched);
  ASSERT_DOUBLE_EQ(std::fabs(AreaOf(hatched)->GetArea()), 2500);
  // A value unrelated to the computed 2500, so a rebuild that recalculated or dropped it would be
  // noticed.
  AreaOf(hatched)->FixedArea = 0.25;
  // Both ends get the same x, so the line stays vertical. Its rectangle, its level and the editor
  // are then brought up to date before the rebuild.
  for (int i = 0; i < 2; ++i) vertical->SetX(i, c.x);
  vertical->RecalculateRect();
  construct->ResetAndUpdate();
  editor->On_Activate();
  Pump();
  // Counted after the store, so the checks below see the rebuild's own notices: exactly one model
  // change and at least one redraw.
  const int changes = owner->Count(tm_ModelChanged);
  const int redraws = owner->Count(tm_ReviewByElement);
  const uint64_t blank = Picture();

  Rebuild(75, 25);

  ASSERT_EQ(target->ElementsCount(), 1);
  // The pointer is compared, so a new element with equal attributes would not pass.
  EXPECT_EQ(target->Get(0), hatched) << "the element stays";
  EXPECT_EQ(hatched->ClassType()->Name(), "TSRFPlocha");
  EXPECT_EQ(hatched->GetPropertyStringByName("ZNACKA"), "7");
  EXPECT_EQ(hatched->GetPropertyStringByName("Barva"), "15");
  TAreaElement* area = AreaOf(hatched);
  EXPECT_DOUBLE_EQ(std::fabs(area->GetArea()), c.area);
  EXPECT_EQ(VerticesOf(area), c.vertices);
  EXPECT_DOUBLE_EQ(area->FixedArea, 0.25);
  EXPECT_TRUE(area->XYIsInside(area->GetRefX(), area->GetRefY()));
  // The editor's search tree has to find the element at the new inner point, or later clicks could
  // miss the rebuilt area.
  EXPECT_EQ(FoundIn(editor->GetTargetQT(), area->GetRefX(), area->GetRefY()), hatched);
  EXPECT_EQ(owner->Count(tm_ModelChanged), changes + 1);
  EXPECT_GE(owner->Count(tm_ReviewByElement), redraws + 1);
  EXPECT_EQ(construct->ElementsCount(), 2) << "the construction lines stay";
  if (c.slu.empty()) {
    EXPECT_EQ(slu->ElementsCount(), 0);
  } else {
    ASSERT_EQ(slu->ElementsCount(), 1);
    auto* line = static_cast<TFenraLineElement*>(slu->Get(0));
    EXPECT_EQ(VerticesOf(static_cast<TPolyElement*>(line->GetGeometry())), c.slu);
  }
  EXPECT_EQ(protocol, std::vector<std::string>{});
  EXPECT_EQ(editor->EditorStatus, gesSelect);
  EXPECT_FALSE(editor->GetArea());
  EXPECT_EQ(Picture(), blank) << "the overlay is off";
}

// With the line at 60 the face is (100 - 60) x 50 = 2000 and lines or the frame carry all its
// sides, so no SLU line is made. With the line at 40 the area keeps its old border at x = 50 and
// its 2500, instead of growing to 60 x 50 = 3000; nothing carries that side from y = 0 to 50 any
// more, so it gets the SLU line.
INSTANTIATE_TEST_SUITE_P(
    HatchedAreaRebuild, MovedLineRebuild,
    ::testing::ValuesIn(std::vector<MovedLine>{
        {"a line moved into the area cuts it there",
         60,
         2000,
         {{60, 0}, {100, 0}, {100, 50}, {60, 50}},
         {}},
        {"a line moved out of the area leaves the old border carried by an SLU line",
         40,
         2500,
         {{50, 0}, {100, 0}, {100, 50}, {50, 50}},
         {{50, 0}, {50, 50}}},
    }));

struct BareBorder {
  const char* name;
  // The order matters: a store can use up a construction line that would otherwise carry the
  // border of the area rebuilt later.
  std::vector<std::pair<double, double>> stored;  // clicks answered with OK, in order
  double x, y;                                    // the rebuilt area's click
  double area;
  VertexSet slu;  // the SLU line's vertices
  double length;
  std::pair<double, double> middle;
};

void PrintTo(const BareBorder& c, std::ostream* os) { *os << c.name; }

class BareBorderRebuild : public HatchedAreaRebuildTest,
                          public ::testing::WithParamInterface<BareBorder> {};

// Works with the default construction lines. Storing the left half takes the whole line at x = 50
// out of the construction level, which is what leaves that border bare.
TEST_P(BareBorderRebuild, GetsAnSluLineWithTheDefaults) {
  const BareBorder& c = GetParam();
  editor = RebuildEditor();
  for (auto [x, y] : c.stored) ASSERT_TRUE(Store(x, y));
  TGeometryElement* hatched = HatchedAt(c.x, c.y);
  ASSERT_TRUE(hatched);
  // The rebuild must add the missing line without altering the outline, so the corners are noted
  // first.
  const VertexSet before = VerticesOf(AreaOf(hatched));
  const int changes = owner->Count(tm_ModelChanged);

  Rebuild(c.x, c.y);

  EXPECT_DOUBLE_EQ(std::fabs(AreaOf(hatched)->GetArea()), c.area);
  EXPECT_EQ(VerticesOf(AreaOf(hatched)), before);
  ASSERT_EQ(slu->ElementsCount(), 1);
  auto* line = dynamic_cast<TFenraLineElement*>(slu->Get(0));
  ASSERT_TRUE(line);
  // These four are the defaults set in RebuildEditor.
  EXPECT_EQ(line->Druh, 3);
  EXPECT_EQ(line->Znacka, 5);
  EXPECT_EQ(line->Barva, 7);
  EXPECT_EQ(line->Symbol, 9);
  auto* poly = static_cast<TPolyElement*>(line->GetGeometry());
  EXPECT_EQ(VerticesOf(poly), c.slu);
  EXPECT_DOUBLE_EQ(poly->GetLength(), c.length);
  // A loop shown on the line sits at its middle.
  EXPECT_EQ(std::pair(poly->GetRefX(), poly->GetRefY()), c.middle);
  // The new line has to be in the SLU search tree at once, not just in the level's list.
  EXPECT_EQ(FoundIn(editor->GetSluQT(), poly->GetX(0), poly->GetY(0)), line);
  EXPECT_EQ(owner->Count(tm_ModelChanged), changes + 1);

  // Carried now: a second rebuild makes no further line.
  Rebuild(c.x, c.y);
  EXPECT_EQ(slu->ElementsCount(), 1);
  EXPECT_DOUBLE_EQ(std::fabs(AreaOf(hatched)->GetArea()), c.area);
  EXPECT_EQ(protocol, std::vector<std::string>{});
}

// In the second row the two stores use up both construction lines. The lower right area then has
// two bare sides, x = 50 and y = 50, which become one line bent at (50, 50): 50 + 50 = 100 long,
// with its middle at the bend.
INSTANTIATE_TEST_SUITE_P(HatchedAreaRebuild, BareBorderRebuild,
                         ::testing::ValuesIn(std::vector<BareBorder>{
                             {"the border of a construction line the area used up",
                              {{25, 50}},
                              25,
                              50,
                              5000,
                              {{50, 0}, {50, 50}, {50, 100}},
                              100,
                              {50, 50}},
                             {"a border beside another hatched area, and one the area used up",
                              {{25, 50}, {75, 25}},
                              75,
                              25,
                              2500,
                              {{50, 0}, {50, 50}, {100, 50}},
                              100,
                              {50, 50}},
                         }));

// A missing SLU level does not stop the rebuild: the area stays at 5000, the change is reported,
// and a message tells of the bare border.
TEST_F(HatchedAreaRebuildTest, WithoutAnSluLevelTheBareBorderIsSaid) {
  editor = RebuildEditor();
  editor->SetSluLevelName("");
  TGeometryElement* hatched = Store(25, 50);
  ASSERT_TRUE(hatched);

  Rebuild(25, 50);

  EXPECT_DOUBLE_EQ(std::fabs(AreaOf(hatched)->GetArea()), 5000);
  EXPECT_EQ(slu->ElementsCount(), 0);
  EXPECT_EQ(protocol,
            std::vector<std::string>{"SRF: bez vrstvy SLU zůstává část hranice plochy bez linií"});
  // One change from the store and one from the rebuild.
  EXPECT_EQ(owner->Count(tm_ModelChanged), 2);
}

// A square area of the corners.
TAreaElement* Square(double x1, double y1, double x2, double y2) {
  // The reference point is set to the centre, for example (25, 25) for the square from 0 to 50,
  // because the rebuild looks for the face under that point.
  auto* area = New<TAreaElement>();
  for (auto [x, y] : XY{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}) area->AddXY(x, y);
  area->RecalculateRect();
  area->SetAbsRefX((x1 + x2) / 2);
  area->SetAbsRefY((y1 + y2) / 2);
  return area;
}

// The multi-area is put together by hand, since a click stores a single area. Its two squares
// touch only at (50, 50).
TEST_F(HatchedAreaRebuildTest, OnlyTheClickedPartOfAMultiAreaIsRebuilt) {
  CrossingLines();
  auto* multi = New<TMultiAreaElement>();
  multi->AddElement(Square(0, 0, 50, 50));
  multi->AddElement(Square(50, 50, 100, 100));
  multi->ResetAndUpdate();
  multi->SetAbsRefX(25);
  multi->SetAbsRefY(25);
  auto* hatched = New<TSRFPlocha>();
  hatched->SetGeometry(multi);
  target->AddAndUpdateRect(hatched);
  // Moved before the editor is made, so no second activation is needed.
  for (int i = 0; i < 2; ++i) vertical->SetX(i, 30);
  vertical->RecalculateRect();
  editor = RebuildEditor();

  Rebuild(25, 25);

  ASSERT_EQ(hatched->GetGeometry(), multi);
  ASSERT_EQ(multi->ElementsCount(), 2);
  // The line at x = 30 runs to the right of the inner point (25, 25), so the clicked part shrinks
  // to 30 x 50 = 1500 while the other keeps its 2500.
  EXPECT_EQ(VerticesOf(multi->GetAreaElement(0)), (VertexSet{{0, 0}, {30, 0}, {30, 50}, {0, 50}}));
  EXPECT_EQ(VerticesOf(multi->GetAreaElement(1)),
            (VertexSet{{50, 50}, {100, 50}, {100, 100}, {50, 100}}));
  EXPECT_DOUBLE_EQ(multi->GetArea(), 1500 + 2500);
  EXPECT_EQ(FoundIn(editor->GetTargetQT(), 15, 25), hatched);
}

struct NoFace {
  const char* name;
  // Runs between the store and the rebuild; it is given the stored area so that a row can aim at
  // its inner point.
  std::function<void(HatchedAreaRebuildTest&, TAreaElement*)> change;
};

void PrintTo(const NoFace& c, std::ostream* os) { *os << c.name; }

class NoFaceRebuild : public HatchedAreaRebuildTest,
                      public ::testing::WithParamInterface<NoFace> {};

TEST_P(NoFaceRebuild, LeavesTheModelAsItIs) {
  editor = RebuildEditor();
  TGeometryElement* hatched = Store(25, 50);
  ASSERT_TRUE(hatched);
  GetParam().change(*this, AreaOf(hatched));
  editor->On_Activate();
  Pump();
  // Taken after the row's change, so a difference can only come from the rebuild.
  const Bytes saved = Saved();
  const int changes = owner->Count(tm_ModelChanged);

  Rebuild(25, 50);

  EXPECT_EQ(Saved(), saved);
  EXPECT_EQ(owner->Count(tm_ModelChanged), changes);
  EXPECT_EQ(protocol,
            std::vector<std::string>{"SRF: plocha nebyla přestavěna, zůstává beze změny"});
  EXPECT_EQ(slu->ElementsCount(), 0);
  EXPECT_EQ(editor->EditorStatus, gesSelect);
}

INSTANTIATE_TEST_SUITE_P(HatchedAreaRebuild, NoFaceRebuild,
                         ::testing::ValuesIn(std::vector<NoFace>{
                             {"the frame gone from under the area",
                              [](HatchedAreaRebuildTest& t, TAreaElement*) { t.FreeFrame(); }},
                             {"a construction line drawn through the area's inner point",
                              [](HatchedAreaRebuildTest& t, TAreaElement* area) {
                                // The inner point now lies on a border between faces and inside
                                // none of them, so there is no face to rebuild from.
                                t.AddConstruction(area->GetRefX());
                              }},
                         }));

TEST_F(HatchedAreaRebuildTest, StornoLeavesTheSavedModelAsItIs) {
  CrossingLines();
  editor = RebuildEditor();
  ASSERT_TRUE(Store(75, 25));
  // The line is moved so that a rebuild would have something to change; otherwise equal bytes
  // would prove little about Storno.
  vertical->SetX(0, 60);
  vertical->SetX(1, 60);
  vertical->RecalculateRect();
  editor->On_Activate();
  Pump();
  const Bytes saved = Saved();

  AnswerDialog({2});
  Click(75, 25);

  EXPECT_EQ(Saved(), saved);
  EXPECT_EQ(protocol, std::vector<std::string>{});
}

}  // namespace
}  // namespace ulmar::test
