// The polyline editor driven by gestures on its frame: lines drawn, snapped, changed at
// their vertices, closed, reversed and stored, the overlay erased exactly by what drew it.
#include <gtest/gtest.h>

#include <functional>

#include "editing/dialogs/line_dialog.h"
#include "editor_harness.h"

namespace ulmar::test {

namespace {

using XY = std::vector<std::pair<double, double>>;

constexpr uint16_t vkBack = 8, vkReturn = 13, vkSpace = 32, vkDelete = 46;

// New lines go through the store tool into one layer, while the other layer only offers an old
// line to snap to; counting the new layer therefore shows exactly what was stored.
class LineEditorTest : public EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    old_layer = MakeLayer("stare");
    old_line = AddLine(old_layer, {{20, 100}, {100, 100}, {180, 100}});
    new_layer = MakeLayer("nove");
    // Built after the old line is in its layer, so that the index holds it.
    tree.reset(IndexChildren(old_layer, "LEVEL QT", true));
  }
  void TearDown() override {
    // The editor goes first, because its snap tool was given the bare pointer to the tree, which
    // the fixture owns.
    if (editor) owner->FreeElement(editor);
    tree.reset();
    EditorTest::TearDown();
  }
  TPolyLineEditor* Editor() {
    auto* e = New<TPolyLineEditor>();
    e->CanCreateNewObject = true;
    auto* store = New<TLayerStoreTool>();
    store->layer = new_layer;
    e->SetStoreTool(store);
    auto* snap = New<TPointLineSnapTool>();
    snap->SnapToLinePoint = snap->SnapToLineBody = true;
    snap->SnapDistance = 5;
    snap->SetFrameQT(tree.get());
    e->SetSnapTool(snap);
    Bind(e);
    e->On_Activate();
    Pump();
    return e;
  }

public:
  // Public for the case lambdas, which call it through a reference to the base fixture.
  void Clicks(const XY& points) {
    for (auto [x, y] : points) Click(x, y);
  }

protected:
  TRectEntity* old_layer = nullptr;
  TPolyLineElement* old_line = nullptr;
  TRectEntity* new_layer = nullptr;
  ElementPtr<TRectEntityQTree> tree;
  TPolyLineEditor* editor = nullptr;
};

TEST_F(LineEditorTest, GestureScriptsStoreTheExpectedLine) {
  const XY three = {{20, 20}, {100, 20}, {100, 60}};
  struct Case {
    const char* name;
    std::function<void(LineEditorTest&)> gestures;
    XY stored;  // empty: nothing reaches the store tool
    // True where the last gesture stores the line by itself; otherwise the loop presses Ctrl+Enter
    // after the gestures.
    bool stores_itself = false;
  };
  const Case cases[] = {
      {"five clicks draw five vertices",
       [](LineEditorTest& t) {
         t.Clicks({{20, 20}, {40, 20}, {60, 20}, {80, 20}, {100, 20}});
       },
       {{20, 20}, {40, 20}, {60, 20}, {80, 20}, {100, 20}}},
      {"an end snapped onto an old vertex",
       [](LineEditorTest& t) {
         t.Key(vkSpace);
         // (98, 97) is 3 from the old segment and about 3.6 from its vertex (100, 100). Both are
         // within the snap distance of 5, and the vertex wins although it is farther.
         t.Clicks({{20, 20}, {60, 60}, {98, 97}});
       },
       {{20, 20}, {60, 60}, {100, 100}}},
      {"an end snapped onto an old segment",
       [](LineEditorTest& t) {
         t.Key(vkSpace);
         // (60, 103) is 3 from the old line but 40 from its nearest vertex, so the point drops
         // onto the segment at (60, 100).
         t.Clicks({{20, 20}, {60, 103}});
       },
       {{20, 20}, {60, 100}}},
      {"a drag on a segment inserts a vertex",
       [&](LineEditorTest& t) {
         t.Clicks(three);
         // The press is 40 from either end of the first segment, so it hits the segment and the
         // new vertex goes in between vertices 0 and 1.
         t.Drag(60, 20, {{60, 40}});
       },
       {{20, 20}, {60, 40}, {100, 20}, {100, 60}}},
      {"a drag on a vertex moves it",
       [&](LineEditorTest& t) {
         t.Clicks(three);
         t.Drag(100, 20, {{110, 30}, {120, 30}});
       },
       {{20, 20}, {120, 30}, {100, 60}}},
      {"Delete removes the vertex picked",
       [&](LineEditorTest& t) {
         t.Clicks(three);
         // A click on an existing vertex picks it and adds none; Delete then acts on that pick.
         t.Click(100, 20);
         t.Key(vkDelete);
       },
       {{20, 20}, {100, 60}}},
      {"after picking vertex 0 clicks go before it",
       [](LineEditorTest& t) {
         // The third click lands on vertex 0, so it adds nothing but turns the growing end round,
         // and the fourth point becomes the new first vertex.
         t.Clicks({{20, 20}, {100, 20}, {20, 20}, {20, 60}});
       },
       {{20, 60}, {20, 20}, {100, 20}}},
      {"Backspace removes the active end",
       [&](LineEditorTest& t) {
         t.Clicks(three);
         t.Key(vkBack);
       },
       {{20, 20}, {100, 20}}},
      {"Ctrl+Shift+Enter closes and stores",
       [&](LineEditorTest& t) {
         t.Clicks(three);
         t.Key(vkReturn, ssCtrl | ssShift);
       },
       {{20, 20}, {100, 20}, {100, 60}, {20, 20}},
       true},
      {"Ctrl+Alt+Enter reverses and stores",
       [&](LineEditorTest& t) {
         t.Clicks(three);
         t.Key(vkReturn, ssCtrl | ssAlt);
       },
       {{100, 60}, {100, 20}, {20, 20}},
       true},
      {"an end dropped near the other end meets it exactly",
       [&](LineEditorTest& t) {
         t.Clicks(three);
         // The drop at (22, 21) is about 2.2 from the first vertex, so the end takes that vertex's
         // coordinates exactly and the line is truly closed.
         t.Drag(100, 60, {{60, 40}, {22, 21}});
       },
       {{20, 20}, {100, 20}, {20, 20}}},
      {"a two-vertex line does not collapse on such a drop",
       [](LineEditorTest& t) {
         t.Clicks({{20, 20}, {100, 20}});
         // The same drop with two vertices would make both ends one point and leave a line of no
         // length, so the end stays at (22, 21).
         t.Drag(100, 20, {{60, 20}, {22, 21}});
       },
       {{20, 20}, {22, 21}}},
      {"Delete and Backspace leave a single vertex; it is not stored",
       [](LineEditorTest& t) {
         t.Click(20, 20);
         t.Key(vkDelete);
         t.Key(vkBack);
       },
       {}},
      {"the puck takes points and stores",
       [](LineEditorTest& t) {
         t.Puck(1, 20, 20);
         // The half unit survives to the stored line: puck points are not rounded to whole pixels.
         t.Puck(1, 40, 40.5);
         t.Puck(4, 0, 0);
       },
       {{20, 20}, {40, 40.5}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh editor, and the blank picture is taken before its first gesture, so
    // nothing carries over from the case before.
    editor = Editor();
    const uint64_t blank = Picture();
    c.gestures(*this);
    if (!c.stores_itself) Key(vkReturn, ssCtrl);
    if (c.stored.empty()) {
      EXPECT_EQ(new_layer->ElementsCount(), 0);
    } else {
      ASSERT_EQ(new_layer->ElementsCount(), 1);
      EXPECT_EQ(Vertices(ElementAs<TPolyLineElement>(new_layer->Get(0))), c.stored);
    }
    EXPECT_EQ(Picture(), blank) << "the overlay was not erased exactly";
    EXPECT_EQ(Vertices(editor->Poly()), XY{}) << "a new line is begun";
    // The next case expects exactly one stored line, or none, so the layer is emptied here.
    new_layer->FreeAll();
    owner->FreeElement(editor);
    editor = nullptr;
  }
}

TEST_F(LineEditorTest, TheOverlayShowsWhileALineIsDrawn) {
  editor = Editor();
  const uint64_t blank = Picture();
  Clicks({{20, 20}, {100, 20}});
  const uint64_t drawn = Picture();
  EXPECT_NE(drawn, blank);
  Key('R');
  EXPECT_EQ(Picture(), blank) << "R hides the overlay";
  Key('R');
  // Hiding and showing must give the same pixels, which an XOR overlay does only if it is drawn
  // whole both times.
  EXPECT_EQ(Picture(), drawn);
  // A drag redraws only around the vertex; the whole overlay still erases it all.
  Drag(100, 20, {{60, 30}, {24, 22}, {60, 60}});
  EXPECT_NE(Picture(), blank);
  Key('R');
  EXPECT_EQ(Picture(), blank);
}

TEST_F(LineEditorTest, ThePickPrefersAVertexToASegmentAndASegmentToSnapping) {
  editor = Editor();
  Key(vkSpace);
  // The new line runs 8 below the old one at y 100, which leaves room between them for points that
  // are near one line, the other or both.
  Clicks({{20, 92}, {100, 92}});
  struct Case {
    const char* name;
    double x, y;
    // The pick is the vertex hit, or the start vertex of the segment hit when insert is true; -1
    // means that nothing of the edited line was hit.
    int cursor_index, pick;
    bool insert;
  };
  // The tolerance is 3 and the snap distance 5. (60, 95) is 3 from the new segment, just missing
  // it, and 5 from the old line, which still snaps; (180, 98) is 2 from the old line's last vertex
  // and far from the new line.
  const Case cases[] = {
      {"a vertex 6 pixels away (2 tolerances, inclusive)", 26, 92, 1, 0, false},
      {"a segment 2 pixels away", 60, 94, 2, 0, true},
      {"a segment 3 pixels away is not hit (strict): the old line snaps", 60, 95, 4, -1, false},
      {"an old vertex within the snap distance", 180, 98, 3, -1, false},
      {"nothing", 60, 150, 0, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoveTo(c.x, c.y);
    EXPECT_EQ(editor->PickIndex, c.pick);
    EXPECT_EQ(editor->Insert, c.insert);
    // Index 4 has no cursor of its own: the editor's cursor index becomes -1.
    EXPECT_EQ(editor->GetCursorIndex(), c.cursor_index == 4 ? -1 : c.cursor_index);
  }
}

TEST_F(LineEditorTest, ChangesAreToldToTheOwner) {
  editor = Editor();
  Clicks({{20, 20}, {50, 60}});
  // The segment spans 30 by 40, so its length is 50.
  EXPECT_EQ(owner->LastText(tm_LengthChanged), "50:50");
  Key(vkReturn, ssCtrl);
  EXPECT_EQ(owner->Count(tm_ModelChanged), 1);
  EXPECT_GE(owner->Count(tm_Review), 1);
}

TEST_F(LineEditorTest, ThePopUpShowsThePointAndConfirmsTheMeasure) {
  editor = Editor();
  const uint64_t blank = Picture();
  Clicks({{20, 20}, {50, 60}});
  editor->CreatePopUp(300, 200);
  ASSERT_EQ(gui->Popups().size(), 1u);
  const auto& items = editor->GetPopUp()->Items().Items();
  ASSERT_EQ(items.size(), 3u);
  // The items give the last vertex, not the place (300, 200) where the menu was opened.
  EXPECT_EQ(items[0]->Caption(), "X=50");
  EXPECT_EQ(items[1]->Caption(), "Y=60");
  items[2]->Click();
  Pump();
  ASSERT_EQ(new_layer->ElementsCount(), 1);
  EXPECT_EQ(Vertices(ElementAs<TPolyLineElement>(new_layer->Get(0))), (XY{{20, 20}, {50, 60}}));
  EXPECT_EQ(Picture(), blank);
}

TEST_F(LineEditorTest, EscStoresAnUnchangedLineWithoutAsking) {
  editor = Editor();
  // No answer is queued, so a question would also fail the test on its own.
  Key(27);
  EXPECT_TRUE(questions.empty());
}

TEST_F(LineEditorTest, ARightClickShowsTheLineDialogAndActsOnItsButton) {
  editor = Editor();
  auto* dialog = New<TLineDialog>();
  editor->SetDialog(dialog);
  Clicks({{20, 20}, {100, 20}, {100, 60}});
  // Queued before the right click, because the modal form runs within that click; the checks
  // inside are made while the form is up, and the button pressed there sets the result it returns.
  gui->QueueResponder([&](TForm& form) {
    EXPECT_EQ(form.Caption(), "Nová linie");
    EXPECT_EQ(dialog->GetForm()->l_Count->Caption(), "3");
    dialog->Button("b_Close")->Typed()->Click();
    return form.ModalResult();
  });
  RightClick(150, 150);
  // The closing vertex repeats the first one, and the line is still the editor's: this button
  // closes it without storing it.
  EXPECT_EQ(Vertices(editor->Poly()), (XY{{20, 20}, {100, 20}, {100, 60}, {20, 20}}));
}

TEST_F(LineEditorTest, AStoreThroughTheSilentDialogLeavesItShowingLater) {
  editor = Editor();
  auto* dialog = New<TLineDialog>();
  editor->SetDialog(dialog);
  Clicks({{20, 20}, {100, 20}});
  Key(vkReturn, ssCtrl);  // runs the dialog without its form
  EXPECT_EQ(new_layer->ElementsCount(), 1);
  // A flag left set by the silent run would keep the dialog hidden at the right click below.
  EXPECT_FALSE(dialog->DontShowForm);
  Clicks({{20, 20}, {100, 20}});
  gui->QueueResponder([](TForm&) { return 6; });
  RightClick(150, 150);
  // The count covers the whole test, so it also proves that the store by key showed no form.
  EXPECT_EQ(gui->ModalForms().size(), 1u);
}

}  // namespace

}  // namespace ulmar::test
