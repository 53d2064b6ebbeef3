// The frame-less selector on a level of parcels: the selection that clicks and rectangles
// leave (added, toggled, removed), the marks the selection highlight draws and takes off,
// the scripts posted, the cursors, and the paths that name the levels.
#include <gtest/gtest.h>

#include "selector_fixture.h"
#include "shell/input/input_events.h"

namespace ulmar::test {

namespace {

using Gestures = std::function<void(SelectorTest&)>;

// One row of the gesture table. The names in selected must be in sorted order, as Selected() sorts
// what it returns before the two are compared.
struct GestureRow {
  const char* what;
  Gestures gestures;
  Names selected;
  int model_changes;  // kind 29 to the main tool
};

class FramelessSelectorTest : public SelectorTest {
public:
  // A bare press and release with no mouse move sent first, for the test of what the selector
  // remembers from its last move. The coordinates are model units, turned into pixels here.
  void Press(double x, double y) {
    frame->Image->MouseDown(TMouseButton::mbLeft, ssLeft, PixelX(x), PixelY(y));
    frame->Image->MouseUp(TMouseButton::mbLeft, 0, PixelX(x), PixelY(y));
    Pump();
  }
};

// Each row starts with an empty selection and a new selector. A gesture that alters the selection
// counts as one model change however many elements it touches, and one that alters nothing counts
// as none.
TEST_F(FramelessSelectorTest, GesturesLeaveTheirSelection) {
  const GestureRow rows[] = {
      {"click on a line", [](SelectorTest& t) { t.Click(50, 121); }, {"L"}, 1},
      {"click inside an area", [](SelectorTest& t) { t.Click(30, 30); }, {"A"}, 1},
      {"click in a hole", [](SelectorTest& t) { t.Click(50, 50); }, {}, 0},
      {"click where two areas overlap: the first",
       [](SelectorTest& t) { t.Click(75, 50); },
       {"A"},
       1},
      {"click replaces the selection",
       [](SelectorTest& t) {
         t.Click(30, 30);
         t.Click(150, 30);
       },
       {"C"},
       2},
      {"click on empty space empties it",
       [](SelectorTest& t) {
         t.Click(30, 30);
         t.Click(130, 150);
       },
       {},
       2},
      {"shift-click adds",
       [](SelectorTest& t) {
         t.Click(30, 30);
         t.Click(150, 30, ssShift);
       },
       {"A", "C"},
       2},
      {"shift-click on a selected element removes it",
       [](SelectorTest& t) {
         // Three changes, one a click: A, then A and C, then C alone.
         t.Click(30, 30);
         t.Click(150, 30, ssShift);
         t.Click(30, 30, ssShift);
       },
       {"C"},
       3},
      {"rectangle inside an area",
       [](SelectorTest& t) {
         t.Drag(25, 25, {{35, 35}});
       },
       {"A"},
       1},
      {"rectangle around an area",
       [](SelectorTest& t) {
         // The rectangle, 135 to 185 by 15 to 65, encloses C, which is 140 to 180 by 20 to 60.
         t.Drag(135, 15, {{185, 65}});
       },
       {"C"},
       1},
      {"rectangle crossing two areas",
       [](SelectorTest& t) {
         // The rectangle crosses A's right edge at 80 and B's left edge at 70 and encloses
         // neither, so crossing is enough.
         t.Drag(65, 30, {{90, 35}});
       },
       {"A", "B"},
       1},
      {"rectangle crossing a line",
       [](SelectorTest& t) {
         // The line's ends, at x = 20 and 180, are both outside the rectangle; it is picked
         // because its segment passes through.
         t.Drag(60, 110, {{70, 130}});
       },
       {"L"},
       1},
      {"rectangle dragged up and left",
       [](SelectorTest& t) {
         t.Drag(90, 35, {{65, 30}});
       },
       {"A", "B"},
       1},
      {"rectangle around a point",
       [](SelectorTest& t) {
         t.Drag(150, 150, {{170, 170}});
       },
       {"P"},
       1},
      {"click on a point", [](SelectorTest& t) { t.Click(161, 160); }, {"P"}, 1},
      {"rectangle inside a hole",
       [](SelectorTest& t) {
         // The hole spans 40 to 60, so this rectangle touches neither ring of A and is not inside
         // its surface.
         t.Drag(45, 45, {{55, 55}});
       },
       {},
       0},
      {"rectangle over nothing",
       [](SelectorTest& t) {
         t.Drag(125, 90, {{135, 100}});
       },
       {},
       0},
      {"rectangle adds to the selection",
       [](SelectorTest& t) {
         // A plain rectangle adds to the selection, while a plain click replaces it.
         t.Click(150, 30);
         t.Drag(25, 25, {{35, 35}});
       },
       {"A", "C"},
       2},
      {"rectangle over what is selected changes nothing",
       [](SelectorTest& t) {
         t.Click(30, 30);
         t.Drag(25, 25, {{35, 35}});
       },
       {"A"},
       1},
      {"shift rectangle toggles",
       [](SelectorTest& t) {
         t.Click(30, 30);
         // The rectangle meets A and B. A was selected and goes, B was not and comes, and both
         // together are one change after that of the click.
         t.Drag(65, 30, {{90, 35}}, ssShift);
       },
       {"B"},
       2},
      {"ctrl rectangle removes only what was selected",
       [](SelectorTest& t) {
         t.Click(30, 30);
         t.Click(150, 30, ssShift);
         // A and B are met but only A is selected: A is removed, B is not added, and C, outside
         // the rectangle, stays.
         t.Drag(65, 30, {{90, 35}}, ssCtrl);
       },
       {"C"},
       3},
      {"ctrl rectangle over nothing selected",
       [](SelectorTest& t) {
         t.Drag(65, 30, {{90, 35}}, ssCtrl);
       },
       {},
       0},
      // The frame follows a drag with no drag-over by a mouse-up: no second toggle.
      {"short shift drag", [](SelectorTest& t) { t.Drag(30, 30, {}, ssShift); }, {"A"}, 1},
      {"short drag", [](SelectorTest& t) { t.Drag(30, 30, {}); }, {"A"}, 1},
  };
  for (const GestureRow& r : rows) {
    SCOPED_TRACE(r.what);
    selection->FreeAll();
    Make<TGraphicSelectorNoFrame>();
    // Cleared after activation, so the count holds the gestures' messages only.
    main->kinds.clear();
    r.gestures(*this);
    EXPECT_EQ(Selected(), r.selected);
    EXPECT_EQ(main->Count(tm_ModelChanged), r.model_changes);
    // The owner's record is not cleared between rows, so zero here covers all the rows so far.
    EXPECT_EQ(owner->Count(tm_ElementSelected), 0) << "frame-less selectors post no kind 7";
  }
}

TEST_F(FramelessSelectorTest, MarksShowTheSelectionWhileTheSelectorIsActive) {
  // Taken before there is a selector, this is the picture without marks that the later ones are
  // compared with.
  const uint64_t blank = Picture();
  auto* s = Make<TGraphicSelectorNoFrame>();
  Click(30, 30);
  const uint64_t with_a = Picture();
  EXPECT_NE(with_a, blank);
  Click(150, 30, ssShift);
  EXPECT_NE(Picture(), with_a);
  Click(150, 30, ssShift);
  EXPECT_EQ(Picture(), with_a) << "a mark drawn again is gone";
  // A shift rectangle inside A toggles its only selected element off, which must leave no mark;
  // the plain one after it puts A back.
  Drag(25, 25, {{35, 35}}, ssShift);
  EXPECT_EQ(Picture(), blank);
  Drag(25, 25, {{35, 35}});
  EXPECT_EQ(Picture(), with_a);

  // A redraw of the map paints over the marks; the selector puts them on again.
  device->Clear();
  s->PostMsg(tm_Review, s, nullptr, false);
  Pump();
  EXPECT_EQ(Picture(), with_a);

  // Deactivation takes the marks off, also in the middle of a rectangle.
  frame->Image->MouseDown(TMouseButton::mbLeft, ssLeft, PixelX(100), PixelY(100));
  frame->Image->MouseMove(ssLeft, PixelX(101), PixelY(100));
  // No mouse-up follows, so the selector stays in the drag while the redraw and the deactivation
  // below are tried.
  frame->Image->MouseMove(ssLeft, PixelX(130), PixelY(150));
  Pump();
  ASSERT_TRUE(s->GetDragging());
  EXPECT_TRUE(s->IsPossibleToDeactivate());
  const uint64_t with_band = Picture();
  EXPECT_NE(with_band, with_a) << "the rubber band shows";
  device->Clear();
  s->PostMsg(tm_Review, s, nullptr, false);
  Pump();
  EXPECT_EQ(Picture(), with_band) << "a redraw in the middle of a drag keeps the band";
  frame->SetTool(nullptr);
  s->On_DeActivate();
  Pump();
  EXPECT_FALSE(s->GetDragging());
  EXPECT_EQ(Picture(), blank);
  EXPECT_EQ(Selected(), Names{"A"}) << "the selection stays";

  // Active again, it shows the selection it has.
  frame->SetTool(s);
  s->On_Activate();
  Pump();
  EXPECT_EQ(Picture(), with_a);
}

TEST_F(FramelessSelectorTest, TheSingleSelectionIsMarkedWithInterpretAlways) {
  const uint64_t blank = Picture();
  auto* s = Make<TGraphicSelectorNoFrame>([](TGraphicSelectorNoFrame& s) {
    // No selection level here: the selection is the Output alone, and it is marked because of
    // InterpretAlways.
    s.SelectLevelName.clear();
    s.InterpretAlways = true;
  });
  Click(30, 30);
  EXPECT_EQ(s->GetOutput(), a);
  const uint64_t with_a = Picture();
  EXPECT_NE(with_a, blank);
  Click(150, 30);
  EXPECT_EQ(s->GetOutput(), c);
  EXPECT_NE(Picture(), with_a);
  // The point is between B, which ends at x = 120, and C, which begins at 140, and 30 units from
  // the line, so nothing is hit.
  Click(130, 150);
  EXPECT_EQ(s->GetOutput(), nullptr);
  EXPECT_EQ(Picture(), blank);
  Click(150, 30);
  frame->SetTool(nullptr);
  s->On_DeActivate();
  Pump();
  EXPECT_EQ(Picture(), blank);
  // The level exists but the selector was given no path to it, so it stays empty and the model is
  // not reported changed.
  EXPECT_EQ(selection->ElementsCount(), 0);
  EXPECT_EQ(main->Count(tm_ModelChanged), 0);
}

TEST_F(FramelessSelectorTest, ScriptsArePostedForTheSelectionAndTheDialog) {
  auto* s = Make<TGraphicSelectorNoFrame>([](TGraphicSelectorNoFrame& s) {
    s.SelectLevelName.clear();
    s.OnSelectScript = "vyber.kel";
    s.DialogScript = "dialog.kel";
  });
  EXPECT_EQ(main->scripts, Names{"vyber.kel"}) << "at activation";
  Click(30, 30);
  EXPECT_EQ(s->GetOutput(), a);
  Click(30, 31);
  EXPECT_EQ(main->scripts.size(), 2u) << "the same element again changes nothing";
  RightClick(150, 30);
  EXPECT_EQ(main->scripts.back(), "dialog.kel");
  EXPECT_EQ(s->GetOutput(), a) << "a right click selects nothing";
  Click(150, 30);
  EXPECT_EQ(main->scripts.size(), 4u);
  s->PostMsg(tm_Review, s, nullptr, false);
  Pump();
  EXPECT_EQ(s->GetOutput(), nullptr) << "a redraw forgets the single selection";
  EXPECT_EQ(main->scripts.size(), 5u);
  // The question whether it may go does nothing itself.
  EXPECT_TRUE(s->IsPossibleToDeactivate());
  Pump();
  EXPECT_EQ(main->scripts.size(), 5u);
  EXPECT_TRUE(s->GetActive());
  frame->SetTool(nullptr);
  s->On_DeActivate();
  Pump();
  // In order: activation, A picked, the dialog of the right click, C picked, the redraw that
  // forgets it, deactivation.
  EXPECT_EQ(main->scripts,
            (Names{"vyber.kel", "vyber.kel", "dialog.kel", "vyber.kel", "vyber.kel", "vyber.kel"}));
  EXPECT_EQ(s->GetCursorIndex(), -1);
}

TEST_F(FramelessSelectorTest, TheCursorShowsWhatAClickWouldDo) {
  auto* s = Make<TGraphicSelectorNoFrame>(
      [](TGraphicSelectorNoFrame& s) { s.Cursor1Name = "LINESELECT"; });
  // Indexes 0 to 2: nothing under the mouse, an element a click would select, and an element
  // already selected.
  EXPECT_EQ(s->CursorCount(), 3);
  MoveTo(30, 30);
  EXPECT_EQ(s->GetCursorIndex(), 1);
  Click(30, 30);
  // The mouse moves again over A, now selected, and the index goes from 1 to 2.
  MoveTo(31, 30);
  EXPECT_EQ(s->GetCursorIndex(), 2);
  MoveTo(130, 150);
  EXPECT_EQ(s->GetCursorIndex(), 0);
}

TEST_F(FramelessSelectorTest, AClickActsOnWhatTheLastMoveFound) {
  Make<TGraphicSelectorNoFrame>();
  Press(30, 30);
  EXPECT_EQ(Selected(), Names{}) << "no move, nothing found";
  MoveTo(150, 30);
  // The press lands in A, but the last move found C, so C is selected.
  Press(30, 30);
  EXPECT_EQ(Selected(), Names{"C"}) << "the element of the move, not of the press";
}

TEST_F(FramelessSelectorTest, AnInactiveSelectorKeepsNoElementOfItsLevelAlive) {
  auto* s = Make<TGraphicSelectorNoFrame>();
  ASSERT_NE(s->GetLevelQT(), nullptr);
  frame->SetTool(nullptr);
  // Drop calls this once more at teardown, so deactivating an inactive selector has to be
  // harmless.
  s->On_DeActivate();
  EXPECT_EQ(s->GetLevelQT(), nullptr);
  // The handle is taken while c still exists; after the free the pointer may not be used, but the
  // handle can be looked up.
  const THandle handle = c->Handle();
  parcels->FreeElement(c);
  EXPECT_EQ(ElementByHandle(handle), nullptr);
}

TEST_F(FramelessSelectorTest, TheSelectionLevelIsTheOneItsPathNamesAtEachSelection) {
  Make<TGraphicSelectorNoFrame>();
  Click(30, 30);
  EXPECT_EQ(Selected(), Names{"A"});
  root->FreeElement(selection);
  // A new level under the old name. The member is set to it as well, because Selected() reads
  // through that pointer.
  selection = MakeLayer("vyber");
  Click(150, 30, ssShift);
  // A went with the old level, so the shift-click adds C to an empty one.
  EXPECT_EQ(Selected(), Names{"C"});
}

TEST_F(FramelessSelectorTest, ALevelPathThatNamesNothingLeavesTheSelectorIdle) {
  struct Row {
    const char* level;
    // One row breaks the path of the level searched, the other that of the selection level; either
    // is enough to stop the selector.
    const char* select_level;
  } rows[] = {{"WORLD.ObjectModel.R.nic", "WORLD.ObjectModel.R.vyber"},
              {"WORLD.ObjectModel.R.parcely", "WORLD.ObjectModel.R.nic"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    auto* s = Make<TPolyLineSelectorNoFrame>([&r](TPolyLineSelectorNoFrame& s) {
      s.LevelName = r.level;
      s.SelectLevelName = r.select_level;
    });
    EXPECT_EQ(s->Error, 1);
    const int32_t cursor = s->GetCursorIndex();
    // Both gestures would hit the line at y = 120 if the paths were good, as the selector made
    // after the loop shows with the same click.
    Click(50, 121);
    Drag(60, 110, {{70, 130}});
    EXPECT_EQ(Selected(), Names{});
    EXPECT_EQ(s->GetCursorIndex(), cursor);
    EXPECT_EQ(main->Count(tm_ModelChanged), 0);
  }
  auto* s = Make<TPolyLineSelectorNoFrame>();
  EXPECT_EQ(s->Error, 0);
  MoveTo(50, 121);
  EXPECT_EQ(s->GetCursorIndex(), 1);
  Click(50, 121);
  EXPECT_EQ(Selected(), Names{"L"});
}

}  // namespace

}  // namespace ulmar::test
