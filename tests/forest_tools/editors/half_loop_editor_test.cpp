// The half-loop editor: two clicks on DET lines store a pair of loop points (first and second
// place, angles across the pair, the group's colour, kind and symbol); a click on a stored
// point deletes its pair after a question; the partner is the point the pair's geometry
// names, so an orphan next to another pair's point is deleted alone.
#include <cmath>
#include <functional>
#include <numbers>

#include "forest_editor_test.h"
#include "forest_tools/editors/half_loop_editor.h"
#include "geometry/shapes/geometry.h"

namespace ulmar::test {
namespace {

constexpr double kPi = std::numbers::pi;

// Equality is exact, with no tolerance for the doubles, so expected angles have to come out to the
// very value the editor stores.
struct PointState {
  double x = 0, y = 0, angle = 0;
  int place = 0, barva = 0, znacka = 0, druh = 0;
  bool operator==(const PointState&) const = default;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of PointState; a
// failed comparison then prints readable points.
void PrintTo(const PointState& s, std::ostream* os) {
  *os << "{(" << s.x << ", " << s.y << ") angle " << s.angle << " place " << s.place << " barva "
      << s.barva << " znacka " << s.znacka << " druh " << s.druh << "}";
}

using Points = std::vector<PointState>;

class HalfLoopTest : public ForestEditorTest {
protected:
  // Two horizontal lines, 40 apart, give each click something to land on. The level for the points
  // starts empty and is filled by a case before the editor is made.
  void SetUp() override {
    ForestEditorTest::SetUp();
    det = MakeLayer("DET");
    AddFenraLine(det, {{20, 100}, {180, 100}}, 5);
    AddFenraLine(det, {{20, 60}, {180, 60}}, 5);
    slu = MakeLayer("PUL");
  }
  void TearDown() override {
    if (editor) owner->FreeElement(editor);
    EditorTest::TearDown();
  }

public:  // for the gestures of the table
  // The levels and settings are in place before the editor is bound and activated. The caller must
  // store the result in the editor member, because State reads its tree and TearDown frees it from
  // there.
  TPulslucky* Editor(double min_distance) {
    auto* e = New<TPulslucky>();
    e->SetNoProgress(true);
    e->SetDetLevel(Path("DET"));
    e->SetSLULevel(Path("PUL"));
    e->PixelTolerance = 3;
    // These two come back in the stored points: Slucka as Znacka 21 and Group as Druh 4.
    e->Slucka = 21;
    e->Group = 4;
    e->MinDistance = min_distance;
    Bind(e);
    e->On_Activate();
    Pump();
    return e;
  }
  // A point as a stored pair holds it.
  void AddPoint(double x, double y, double angle, uint8_t place) {
    auto* shape = New<TPointElement>();
    shape->SetMinX(x);
    shape->SetMinY(y);
    shape->Angle = angle;
    auto* point = New<TFenraPointElement>();
    point->SetGeometry(shape);
    point->Barva = 13;
    point->Znacka = 21;
    point->Druh = 4;
    point->Presnost = place;
    slu->AddAndUpdateRect(point);
  }
  // The pair (x, y1) - (x, y2) of a vertical direction down, as the editor stores it.
  void AddPair(double x, double y1, double y2) {
    // The direction down is 3π/2, and the two points turn a quarter to either side of it: the
    // first gets 2π, the second π. Places 10 and 11 mark first and second.
    AddPoint(x, y1, 3 * kPi / 2 + kPi / 2, 10);
    AddPoint(x, y2, 3 * kPi / 2 - kPi / 2, 11);
  }
  // Reads the points in level order, so comparing the result also checks which one was stored
  // first.
  Points State() {
    Points points;
    for (int i = 0; i < slu->ElementsCount(); ++i) {
      auto* p = static_cast<TFenraPointElement*>(slu->Get(i));
      TGeometry* g = p->GetGeometry();
      points.push_back(
          {g->GetRefX(), g->GetRefY(), g->Angle, p->Presnost, p->Barva, p->Znacka, p->Druh});
      // The level and the editor's search tree must agree; a point stored in only one of them
      // could be seen but not clicked.
      EXPECT_EQ(FoundIn(editor->GetSLUQT(), g->GetRefX(), g->GetRefY()), p) << "in the tree";
    }
    return points;
  }

  TRectEntity* det = nullptr;
  TRectEntity* slu = nullptr;
  TPulslucky* editor = nullptr;
};

// The angles are written as the same sums AddPair uses, to suit the exact comparison.
const PointState kFirst{100, 100, 3 * kPi / 2 + kPi / 2, 10, 13, 21, 4};
const PointState kSecond{100, 60, 3 * kPi / 2 - kPi / 2, 11, 13, 21, 4};

struct HalfLoopCase {
  const char* name;
  double min_distance;
  // Runs before the editor is created, so the editor meets these points on activation.
  std::function<void(HalfLoopTest&)> before;  // the level as it was
  std::function<void(HalfLoopTest&)> gesture;
  std::vector<DialogAnswer> answers;
  Points points;
  // Counts model changes, not points: storing or deleting a whole pair is one change.
  int changes;
  std::vector<std::string> questions;
};

void PrintTo(const HalfLoopCase& c, std::ostream* os) { *os << c.name; }

void NoPoints(HalfLoopTest&) {}
// The clicks miss the lines by 3 and 2, yet the points land on y 100 and 60. The second also takes
// x 100 from the first, not 99.6 from the click, so the pair stands square to the lines.
void TwoClicks(HalfLoopTest& t) {
  t.Click(100, 103);
  t.MoveTo(100, 80);  // off both lines: the second point follows the mouse
  t.Click(99.6, 62);
}
void PairAt100(HalfLoopTest& t) { t.AddPair(100, 100, 60); }

const char* const kBoth = "Byly nalezeny oba body - Opravdu je chcete zrušit?";
// Compared character for character, including the two spaces before the dash.
const char* const kAlone = "Byl nalezen pouze jeden bod  - Opravdu je chcete zrušit?";

class HalfLoopGestures : public HalfLoopTest, public ::testing::WithParamInterface<HalfLoopCase> {};

TEST_P(HalfLoopGestures, GiveTheExpectedModel) {
  const HalfLoopCase& c = GetParam();
  c.before(*this);
  editor = Editor(c.min_distance);
  // Taken after activation and before the gesture, so an overlay left behind by the gesture would
  // show as a different picture.
  const uint64_t blank = Picture();
  // The answers must be ready beforehand, as the question comes up in the middle of the gesture.
  Answer(c.answers);
  c.gesture(*this);
  EXPECT_EQ(State(), c.points);
  EXPECT_EQ(owner->Count(tm_ModelChanged), c.changes);
  EXPECT_EQ(questions, c.questions);
  // Stored, refused, cancelled or deleted, a gesture has to leave the editor ready for the next
  // first click.
  EXPECT_EQ(editor->SluckovaniStatus, ssFind);
  EXPECT_FALSE(editor->GetHighActivity());
  EXPECT_EQ(Picture(), blank) << "the overlay is off";
}

// TwoClicks makes a pair 100 - 60 = 40 long, so a least distance of 40.5 refuses it and 40 lets it
// pass. A point whose place is neither 10 nor 11, like the 3 of the last case, has no partner to
// look for.
INSTANTIATE_TEST_SUITE_P(HalfLoopEditor, HalfLoopGestures,
                         ::testing::ValuesIn(std::vector<HalfLoopCase>{
                             {"two clicks on DET lines store a pair, the first before the second",
                              0,
                              NoPoints,
                              TwoClicks,
                              {},
                              {kFirst, kSecond},
                              1,
                              {}},
                             {"a pair shorter than the least distance is refused",
                              40.5,
                              NoPoints,
                              TwoClicks,
                              {DialogAnswer::Ok},
                              {},
                              0,
                              {"Příliš malá vzdálenost mezi body, operace stornována cenzurou"}},
                             {"a pair of exactly the least distance is stored",
                              40,
                              NoPoints,
                              TwoClicks,
                              {},
                              {kFirst, kSecond},
                              1,
                              {}},
                             {"a right click drops the pending pair",
                              0,
                              NoPoints,
                              [](HalfLoopTest& t) {
                                t.Click(100, 103);
                                t.MoveTo(100, 80);
                                // Lies 2 from the lower line, where a left click would have stored
                                // the pair, so the empty level is due to the button.
                                t.RightClick(100, 62);
                              },
                              {},
                              {},
                              0,
                              {}},
                             {"a click off the lines begins nothing",
                              0,
                              NoPoints,
                              [](HalfLoopTest& t) { t.Click(100, 80); },
                              {},
                              {},
                              0,
                              {}},
                             {"a click on the first point deletes the pair",
                              0,
                              PairAt100,
                              [](HalfLoopTest& t) { t.Click(100, 101); },
                              {DialogAnswer::Yes},
                              {},
                              1,
                              {kBoth}},
                             {"a click on the second point finds the first before it",
                              0,
                              PairAt100,
                              [](HalfLoopTest& t) { t.Click(100, 61); },
                              {DialogAnswer::Yes},
                              {},
                              1,
                              {kBoth}},
                             {"No keeps the pair",
                              0,
                              PairAt100,
                              [](HalfLoopTest& t) { t.Click(100, 101); },
                              {DialogAnswer::No},
                              {kFirst, kSecond},
                              0,
                              {kBoth}},
                             {"an orphan beside another pair's second point is deleted alone",
                              0,
                              [](HalfLoopTest& t) {
                                // The partner of this point would lie straight below it at x 100.
                                // The point at (40, 60) follows it in the level and has place 11,
                                // but lies off that direction, so it must survive.
                                t.AddPoint(100, 100, 2 * kPi, 10);  // its partner went
                                t.AddPoint(40, 60, 3 * kPi / 2,
                                           11);  // a second point of a pair across
                              },
                              [](HalfLoopTest& t) { t.Click(100, 101); },
                              {DialogAnswer::Yes},
                              {{40, 60, 3 * kPi / 2, 11, 13, 21, 4}},
                              1,
                              {kAlone}},
                             {"a pair apart in the level is found by its geometry",
                              0,
                              [](HalfLoopTest& t) {
                                // Here the partner is third in the level with a foreign point
                                // between them. Both ends of the pair go and only the middle point
                                // stays.
                                t.AddPoint(100, 100, 2 * kPi, 10);
                                t.AddPoint(40, 60, 3 * kPi / 2, 11);
                                t.AddPoint(100, 60, kPi, 11);
                              },
                              [](HalfLoopTest& t) { t.Click(100, 101); },
                              {DialogAnswer::Yes},
                              {{40, 60, 3 * kPi / 2, 11, 13, 21, 4}},
                              1,
                              {kBoth}},
                             {"a point of no place in a pair is offered alone",
                              0,
                              [](HalfLoopTest& t) { t.AddPoint(100, 100, 0, 3); },
                              [](HalfLoopTest& t) { t.Click(100, 101); },
                              {DialogAnswer::Yes},
                              {},
                              1,
                              {kAlone}},
                         }));

TEST_F(HalfLoopTest, AZeroGroupColourBecomes13AndStays) {
  editor = Editor(0);
  // The table's cases with 0 therefore run with a least distance of 2, which their pairs of 40
  // easily pass.
  EXPECT_EQ(editor->MinDistance, 2.0) << "a least distance below 0.001 becomes 2";
  TwoClicks(*this);
  EXPECT_EQ(editor->GroupColor, 13);
  EXPECT_EQ(owner->Count(tm_Review), 2) << "each new point redrawn";
  // Only a zero colour is replaced, so a colour set after the first pair must reach the next one.
  editor->GroupColor = 6;
  // At x 40 the clicks stay clear of the pair at x 100; a click on a stored point would ask about
  // deleting instead of beginning a new pair.
  Click(40, 103);
  MoveTo(40, 80);
  Click(40, 62);
  ASSERT_EQ(slu->ElementsCount(), 4);
  // Index 3 is the second point of the second pair, the last one stored.
  EXPECT_EQ(static_cast<TFenraPointElement*>(slu->Get(3))->Barva, 6);
}

}  // namespace
}  // namespace ulmar::test
