// The hatched-area editor: a click in a frame builds the face under it from the frame's
// boundary and the construction lines; Shift-clicks join the faces next to it; the dialog
// stores it in the target level (the construction lines it took whole are used up), keeps
// an existing area or removes it (its unshared lines given back); a new area is not rebuilt.
// Every gesture ends with the overlay off.
#include <functional>

#include "domain/forest/extra_elements.h"
#include "hatched_area_test.h"

namespace ulmar::test {
namespace {

const HatchState kUntouched{{}, 150, 2};

struct HatchCase {
  const char* name;
  std::vector<int> forms;
  std::function<void(HatchedAreaTest&)> gesture;
  HatchState state;
  int changes;
  std::vector<std::string> protocol;
};

void PrintTo(const HatchCase& c, std::ostream* os) { *os << c.name; }

class HatchGestures : public HatchedAreaTest, public ::testing::WithParamInterface<HatchCase> {};

TEST_P(HatchGestures, GiveTheExpectedModel) {
  const HatchCase& c = GetParam();
  editor = Editor();
  const uint64_t blank = Picture();
  AnswerDialog(c.forms);
  c.gesture(*this);
  EXPECT_EQ(State(), c.state);
  EXPECT_EQ(owner->Count(tm_ModelChanged), c.changes);
  EXPECT_EQ(protocol, c.protocol);
  EXPECT_EQ(editor->EditorStatus, gesSelect);
  EXPECT_FALSE(editor->GetArea());
  EXPECT_FALSE(editor->GetLines());
  EXPECT_EQ(Picture(), blank) << "the overlay is off";
}

INSTANTIATE_TEST_SUITE_P(
    HatchedAreaEditor, HatchGestures,
    ::testing::ValuesIn(std::vector<HatchCase>{
        {"a click in the frame builds the face under it, stored as the dialog's hatched area",
         {1},
         [](HatchedAreaTest& t) { t.Click(25, 50); },
         {{{"TSRFPlocha", 5000, 0, 0, 50, 100}}, 50, 1},
         1,
         {}},
        {"Shift-clicks join the faces beside it, a plain click ends the joining",
         {1},
         [](HatchedAreaTest& t) {
           t.ShiftClick(75, 25);
           t.ShiftClick(75, 75);
           t.Click(80, 80);
         },
         {{{"TSRFPlocha", 5000, 50, 0, 100, 100}}, 50, 1},
         1,
         {}},
        {"Storno stores nothing and leaves the construction lines",
         {2},
         [](HatchedAreaTest& t) { t.Click(75, 75); },
         kUntouched,
         0,
         {}},
        {"a click outside every frame builds nothing",
         {},
         [](HatchedAreaTest& t) { t.Click(150, 150); },
         kUntouched,
         0,
         {}},
        {"the rebuild of an area not stored yet changes nothing and says so",
         {4},
         [](HatchedAreaTest& t) { t.Click(75, 75); },
         kUntouched,
         0,
         {"SRF: plocha nebyla přestavěna, zůstává beze změny"}},
        {"an existing area shown and kept",
         {1, 1},
         [](HatchedAreaTest& t) {
           t.Click(25, 50);
           t.Click(25, 50);
         },
         {{{"TSRFPlocha", 5000, 0, 0, 50, 100}}, 50, 1},
         2,
         {}},
        {"an existing area removed gives its lines back to the construction level",
         {1, 3},
         [](HatchedAreaTest& t) {
           static_cast<TTezPDialog*>(t.editor->GetDialog())->ReturnLines = true;
           t.Click(25, 50);
           t.Click(25, 50);
         },
         {{}, 350, 5},
         2,
         {}},
        {"an existing area removed without its lines",
         {1, 3},
         [](HatchedAreaTest& t) {
           t.Click(25, 50);
           t.Click(25, 50);
         },
         {{}, 50, 1},
         2,
         {}},
    }));

TEST_F(HatchedAreaTest, TheCursorTellsAnAreaFromAFrameFromNothing) {
  editor = Editor();
  AnswerDialog({1});
  Click(25, 50);
  for (auto [x, y, cursor] : {std::tuple{25.0, 50.0, 0}, {75.0, 75.0, 1}, {150.0, 150.0, 2}}) {
    MoveTo(x, y);
    EXPECT_EQ(editor->GetCursorIndex(), cursor) << x << ", " << y;
  }
}

}  // namespace
}  // namespace ulmar::test
