// The loop-symbol editor: border lines picked in the DET level go to the SLU level with their
// loop placed, turned, moved or hidden through the dialog; a click on an SLU line sends it
// back; refused lines and Storno leave the model as it was; repair mode corrects loops in
// place and reports a change only when there is one. Each gesture ends with the overlay off.
#include <cmath>
#include <functional>
#include <numbers>

#include "forest_editor_test.h"
#include "forest_tools/editors/loop_symbol_editor.h"
#include "geometry/layers/geometry_elements.h"
#include "model/core/class_registry.h"
#include "model/values/value_lists.h"

namespace ulmar::test {
namespace {

constexpr double kPi = std::numbers::pi;

// What the model holds of one line.
struct LineState {
  // Both names joined would mean that the line is held by both levels, which no expected state
  // matches.
  std::string level;  // "DET", "SLU" or "" (neither), with the tree that finds it
  int symbol = 0;
  double ref_x = 0, ref_y = 0, angle = 0;
  bool linked = false;  // its link record is not NedrziSe
  // Exact comparison, angles included, so expected angles are written as expressions that give the
  // same double.
  bool operator==(const LineState&) const = default;
};

void PrintTo(const LineState& s, std::ostream* os) {
  *os << "{" << s.level << " symbol " << s.symbol << " ref (" << s.ref_x << ", " << s.ref_y
      << ") angle " << s.angle << (s.linked ? " linked" : " unlinked") << "}";
}

class LoopEditorTest : public ForestEditorTest {
protected:
  void SetUp() override {
    ForestEditorTest::SetUp();
    det = MakeLayer("DET");
    slu = MakeLayer("SLU");
    border = AddFenraLine(det, {{20, 100}, {180, 100}}, 5);
    // Gives the line a link, so the tests can see that a move to SLU drops it and that Storno
    // keeps it.
    border->DrziSe.Links[0].Line = 3;
    other = AddFenraLine(det, {{20, 40}, {180, 40}}, 7);
    looped = AddFenraLine(slu, {{20, 160}, {180, 160}}, 5, 9);
    auto* shape = static_cast<TPolyElement*>(looped->GetGeometry());
    // The loop starts at the line's middle, turned a quarter circle, so a move or a turn shows up
    // in the state.
    shape->SetAbsRefX(100);
    shape->SetAbsRefY(160);
    shape->Angle = kPi / 2;
  }
  void TearDown() override {
    if (editor) owner->FreeElement(editor);
    EditorTest::TearDown();
  }
  // Only kind 5 is allowed, which makes the line of kind 7 the one to be refused. The settings,
  // the dialog and the binding come before the activation.
  TSluckovani* Editor(bool repair) {
    auto* e = New<TSluckovani>();
    e->SetNoProgress(true);
    e->SetDetLevel(Path("DET"));
    e->SetSLULevel(Path("SLU"));
    e->PixelTolerance = 5;
    e->Slucka = 9;
    e->RepairOnly = repair;
    e->SetDruhyList("5");
    e->ErrorDruhMessage = "Druh linie nelze sloučit";
    e->ErrorAreaBorderMessage = "Hranice plochy";
    e->ErrorToolMessage = "Linii nelze sloučit";
    e->SetDialog(New<TSluckovaniDialog>());
    Bind(e);
    e->On_Activate();
    Pump();
    return e;
  }
  // A level counts only when its list holds the line and the editor's tree finds it at its first
  // vertex, so a stale tree shows as a missing level. Needs the editor to exist.
  LineState State(TFenraLineElement* line) {
    LineState s;
    auto* shape = static_cast<TPolyElement*>(line->GetGeometry());
    const double x = shape->GetX(0), y = shape->GetY(0);
    // A repairing editor has no DET tree.
    if (det->IndexOf(line) >= 0 &&
        (!editor->GetDetQT() || FoundIn(editor->GetDetQT(), x, y) == line))
      s.level = "DET";
    // Appended, not assigned, so a line left in both levels gives a name that no case expects.
    if (slu->IndexOf(line) >= 0 && FoundIn(editor->GetSLUQT(), x, y) == line) s.level += "SLU";
    s.symbol = line->Symbol;
    s.ref_x = shape->GetRefX();
    s.ref_y = shape->GetRefY();
    s.angle = shape->Angle;
    s.linked = !(line->DrziSe == NedrziSe);
    return s;
  }

public:  // for the gestures of the table
  // Lets a row's lambda, which is no member of the fixture, queue a responder of its own.
  HeadlessGui& Gui() { return *gui; }

  TRectEntity* det = nullptr;
  TRectEntity* slu = nullptr;
  TFenraLineElement* border = nullptr;  // DET, kind 5, linked
  TFenraLineElement* other = nullptr;   // DET, kind 7
  TFenraLineElement* looped = nullptr;  // SLU, loop 9 at (100, 160)
  TSluckovani* editor = nullptr;
};

struct GestureCase {
  const char* name;
  bool repair;
  // 1 confirms, 2 is Storno, 3 starts turning the loop and 4 starts sliding it. After 3 or 4 the
  // next click ends the motion and the dialog opens again, so those rows list a second answer.
  std::vector<int> forms;  // the dialog's answers
  std::function<void(LoopEditorTest&)> gesture;
  LineState border, looped;
  int changes;  // kind 29
  std::vector<std::string> questions;
};

// No reference point was set on this line, so it reads as the first vertex, (20, 100).
const LineState kBorder{"DET", 0, 20, 100, 0, true};
const LineState kLooped{"SLU", 9, 100, 160, kPi / 2, false};

// Each case checks the cursor while hovering and then the click at the same point. In the last
// case all three checks would refuse, and the kind's message alone must appear.
TEST_F(LoopEditorTest, ChecksRefuseInTheirOrderAndTheCursorSaysSo) {
  struct Case {
    const char* name;
    std::string kinds;
    bool area_border, tool;
    int cursor;
    std::vector<std::string> questions;
  };
  const Case cases[] = {
      {"every check passes", "5", false, false, 1, {}},
      {"the line borders an area of the checked class", "5", true, false, 6, {"Hranice plochy"}},
      {"the check tool refuses", "5", false, true, 6, {"Linii nelze sloučit"}},
      {"the kind is refused before the other checks",
       "6",
       true,
       true,
       6,
       {"Druh linie nelze sloučit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    questions.clear();
    auto* area = New<TAreaCollection>();
    root->AddElement(area);
    // The collection takes the line's own geometry, which is what makes the line a border of an
    // area of the checked class.
    if (c.area_border) area->AddElement(border->GetGeometry());
    editor = Editor(false);
    // The kinds must be emptied first, because SetDruhyList adds to them; otherwise kind 5 would
    // still be allowed in the last case.
    editor->GetDruhy()->FreeAll();
    editor->SetDruhyList(c.kinds);
    editor->SetCheckAreaClassName("TAreaCollection");
    if (c.tool) editor->SetCheckTool(New<TBooleanTool>());  // answers false
    MoveTo(100, 102);
    EXPECT_EQ(editor->GetCursorIndex(), c.cursor);
    Answer(std::vector<DialogAnswer>(c.questions.size(), DialogAnswer::Ok));
    // The dialog opens only when nothing refuses the line; it is then answered with Storno, so the
    // border line stays unchanged in all the cases.
    AnswerForms(c.questions.empty() ? std::vector<int>{2} : std::vector<int>{});
    Click(100, 102);
    EXPECT_EQ(questions, c.questions);
    EXPECT_EQ(State(border), kBorder);
    owner->FreeElement(editor);
    // Cleared so that TearDown does not free the same editor again if this was the last case.
    editor = nullptr;
    // Removed so that the next case does not find the line still bordering this area.
    root->FreeElement(area);
  }
}

TEST_F(LoopEditorTest, ThePickedLineIsShownWhileTheDialogIsOpen) {
  editor = Editor(false);
  const uint64_t blank = Picture();
  uint64_t shown = blank;
  // The picture has to be taken inside the responder, since the overlay is gone again once the
  // click returns.
  gui->QueueResponder([&](TForm&) {
    shown = Picture();
    return 2;
  });
  Click(100, 103);
  EXPECT_NE(shown, blank);
  EXPECT_EQ(Picture(), blank);
}

// The click at (53, 87) is 3 away from both segments, with feet at (50, 87) and (53, 90). The
// first segment wins, and the loop faces left, away from the click, which is the angle pi.
TEST_F(LoopEditorTest, TheFirstOfEquallyNearSegmentsGetsTheLoop) {
  TFenraLineElement* corner = AddFenraLine(det, {{50, 50}, {50, 90}, {90, 90}}, 5);
  editor = Editor(false);
  AnswerForms({1});
  Click(53, 87);
  EXPECT_EQ(State(corner), (LineState{"SLU", 9, 50, 87, kPi, false}));
}

TEST_F(LoopEditorTest, KindListsAddUpAndCheckLevelsResolveAnew) {
  editor = Editor(false);
  // Adds to the "5" that the fixture has already set, hence 5, 1, 2 below.
  editor->SetDruhyList("1, 2");
  TIntegerListElement* kinds = editor->GetDruhy();
  EXPECT_EQ(kinds->GetName(), "Druhy");
  std::vector<int32_t> held;
  for (int i = 0; i < kinds->ElementsCount(); ++i) held.push_back(kinds->GetInteger(i));
  EXPECT_EQ(held, (std::vector<int32_t>{5, 1, 2}));
  editor->SetCheckAreaClassName("TNoSuchClass");
  EXPECT_EQ(editor->GetCheckAreaClass(), nullptr);
  // A path that leads to no level must clear the one found before, and a valid path must find it
  // again.
  editor->SetSLULevel(Path("nic"));
  EXPECT_EQ(editor->GetSluLines(), nullptr);
  editor->SetSLULevel(Path("SLU"));
  EXPECT_EQ(editor->GetSluLines(), slu);
}

TEST_F(LoopEditorTest, IsMadeByClassNameWithItsSevenCursors) {
  const ClassInfo* cls = GetUlmarClass("TSluckovani");
  ASSERT_NE(cls, nullptr);
  // Holds the created element for the length of the test, since it is never given to an owner.
  ElementPtr<TElement> made(cls->Create());
  auto* loop_editor = ElementAs<TSluckovani>(made.get());
  ASSERT_NE(loop_editor, nullptr);
  // Indices 0 to 6; the refusing cursor used above is the last of them.
  EXPECT_EQ(loop_editor->CursorCount(), 7);
  EXPECT_EQ(loop_editor->Color, 0xC0C0C0u);
  EXPECT_NE(GetUlmarClass("TSluckovaniDialog"), nullptr);
}

void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }

class LoopGestures : public LoopEditorTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(LoopGestures, GiveTheExpectedModel) {
  const GestureCase& c = GetParam();
  editor = Editor(c.repair);
  const uint64_t blank = Picture();
  AnswerForms(c.forms);
  // One OK is queued for each message the row expects, before the gesture that brings it up.
  Answer(std::vector<DialogAnswer>(c.questions.size(), DialogAnswer::Ok));
  c.gesture(*this);
  EXPECT_EQ(State(border), c.border);
  EXPECT_EQ(State(looped), c.looped);
  // No row touches this line, so it has to stay the same whatever the gesture was.
  EXPECT_EQ(State(other), (LineState{"DET", 0, 20, 40, 0, false}));
  EXPECT_EQ(owner->Count(tm_ModelChanged), c.changes);
  EXPECT_EQ(questions, c.questions);
  EXPECT_EQ(editor->SluckovaniStatus, ssFind);
  EXPECT_FALSE(editor->GetLine());
  EXPECT_FALSE(editor->GetHighActivity());
  EXPECT_EQ(Picture(), blank) << "the overlay is off";
}

// The loop is placed at the foot of the click on the line and faces the other side: a click at
// (100, 103), above the line at y = 100, gives (100, 100) and 3 pi / 2, one at (100, 97) gives pi
// / 2.
INSTANTIATE_TEST_SUITE_P(
    LoopSymbolEditor, LoopGestures,
    ::testing::ValuesIn(std::vector<GestureCase>{
        {"a DET line picked and confirmed gets the loop at the foot, facing away from the click",
         false,
         {1},
         [](LoopEditorTest& t) { t.Click(100, 103); },
         {"SLU", 9, 100, 100, 3 * kPi / 2, false},
         kLooped,
         1,
         {}},
        {"the box unticked in the dialog: the line goes to SLU without a visible loop",
         false,
         {1},
         [](LoopEditorTest& t) {
           // Symbol 0 hides the loop, but its place and angle are still stored with the line.
           static_cast<TSluckovaniDialog*>(t.editor->GetDialog())->SetSlucka(false);
           t.Click(100, 97);
         },
         {"SLU", 0, 100, 100, kPi / 2, false},
         kLooped,
         1,
         {}},
        {"Storno after a pick leaves the DET line as it was",
         false,
         {2},
         [](LoopEditorTest& t) { t.Click(100, 103); },
         kBorder,
         kLooped,
         0,
         {}},
        {"the angle button: the loop turns towards the mouse until the next click",
         false,
         {3, 1},
         [](LoopEditorTest& t) {
           t.Click(100, 103);
           // A stop on the way: the final angle comes from the next click, 30 across and 30 up
           // from the loop, so atan(30 / 30) = atan(1).
           t.MoveTo(120, 110);
           t.Click(130, 130);
         },
         {"SLU", 9, 100, 100, std::atan(1.0), false},
         kLooped,
         1,
         {}},
        {"the position button: the loop slides along the line until the next click",
         false,
         {4, 1},
         [](LoopEditorTest& t) {
           t.Click(100, 103);
           t.MoveTo(150, 90);
           // The foot of this click is (60, 100). The mouse is now below the line, so the loop
           // also flips from 3 pi / 2 to pi / 2.
           t.Click(60, 95);
         },
         {"SLU", 9, 60, 100, kPi / 2, false},
         kLooped,
         1,
         {}},
        {"a click on an SLU line sends it to DET at once, without its loop and without a dialog",
         false,
         {},
         [](LoopEditorTest& t) { t.Click(100, 162); },
         kBorder,
         {"DET", 0, 100, 160, kPi / 2, false},
         1,
         {}},
        {"a line of a kind not listed is refused with its text",
         false,
         {},
         [](LoopEditorTest& t) { t.Click(100, 42); },
         kBorder,
         kLooped,
         0,
         {"Druh linie nelze sloučit"}},
        {"without a dialog nothing is stored and the line is as it was",
         false,
         {},
         [](LoopEditorTest& t) {
           // With no dialog to confirm the pick, it is dropped as by Storno.
           t.editor->SetDialog(nullptr);
           t.Click(100, 103);
         },
         kBorder,
         kLooped,
         0,
         {}},
        {"repair: OK without a change reports none",
         true,
         {1},
         [](LoopEditorTest& t) { t.Click(100, 162); },
         kBorder,
         kLooped,
         0,
         {}},
        {"repair: the loop moved and confirmed",
         true,
         {4, 1},
         [](LoopEditorTest& t) {
           t.Click(100, 162);
           // The click lies above the line at y = 160, so the loop lands on (50, 160) and turns
           // from pi / 2 to 3 pi / 2.
           t.Click(50, 165);
         },
         kBorder,
         {"SLU", 9, 50, 160, 3 * kPi / 2, false},
         1,
         {}},
        {"repair: the loop turned, then Storno restores it and reports nothing",
         true,
         {3, 2},
         [](LoopEditorTest& t) {
           t.Click(100, 162);
           // Turns the loop away from pi / 2 first, so that Storno has something to restore.
           t.Click(10, 10);
         },
         kBorder,
         kLooped,
         0,
         {}},
        {"repair: the box unticked hides the loop",
         true,
         {},
         [](LoopEditorTest& t) {
           // AnswerForms gives only a result, so this row queues its own responder, which unticks
           // the box in the open form and then confirms.
           t.Gui().QueueResponder([](TForm& f) {
             static_cast<TSluckovaniDialog_Form&>(f).cb_Slucka->UserClick();
             return 1;
           });
           t.Click(100, 162);
         },
         kBorder,
         {"SLU", 0, 100, 160, kPi / 2, false},
         1,
         {}},
        {"repair: a DET line is never picked",
         true,
         {},
         [](LoopEditorTest& t) { t.Click(100, 101); },
         kBorder,
         kLooped,
         0,
         {}},
    }));

}  // namespace
}  // namespace ulmar::test
