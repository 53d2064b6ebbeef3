// The frame selectors: the frame under the click (or its named child level) searched for a
// line, an area or a point; the element picked becomes the Output and is told to the owners
// (kind 7), into the selection level when there is one.
#include <gtest/gtest.h>

#include "editing/editors/poly_editor.h"
#include "geometry/shapes/geometry.h"
#include "platform/exception.h"
#include "selector_fixture.h"

namespace ulmar::test {

namespace {

// The first child of its input whose rectangle holds the point.
class TTestFrames : public TFrameSelector {
  ULMAR_CLASS(TTestFrames, TFrameSelector)

  void DoIt() override {
    TFrameSelector::DoIt();
    // The output is cleared before the search, so a click outside every frame yields null and not
    // the frame of an earlier click.
    SetOutput(nullptr);
    auto* frames = ElementAs<TEntity>(GetInput());
    // An input that is null or no entity gives no frame. Edges count as inside, and where
    // rectangles overlap the first child wins.
    for (int i = 0; frames && i < frames->ElementsCount(); ++i)
      if (auto* r = ElementAs<TRectEntity>(frames->Get(i));
          r && r->GetMinX() <= X && X <= r->GetMaxX() && r->GetMinY() <= Y && Y <= r->GetMaxY()) {
        SetOutput(r);
        return;
      }
  }
};
ULMAR_DEFINE_CLASS(TTestFrames, "test")

class TFailingFrames : public TFrameSelector {
  // Throws whenever it is run, so a selector that asks it for a frame fails in the middle of a
  // click.
  ULMAR_CLASS(TFailingFrames, TFrameSelector)

  void DoIt() override { throw Exception("rámce nejsou"); }
};
ULMAR_DEFINE_CLASS(TFailingFrames, "test")

class FrameSelectorTest : public SelectorTest {
public:
  void SetUp() override {
    // The base set-up has to run first: it makes the root's parcels a, b and l that are put into
    // the frame below.
    SelectorTest::SetUp();
    // One frame over the parcels' left half, holding them and a level of points.
    frames = MakeLayer("ramce");
    auto* left = New<TRectEntity>();
    left->SetByDoubleRect(TDoubleRect{0, 0, 100, 200});
    frames->AddElement(left);
    // C and P stay out of the frame. The frame ends at x = 100, so a click at (150, 30) lands on C
    // but in no frame.
    for (TGeometryElement* e : {a, b, l}) left->AddElement(e);
    auto* points = New<TRectEntity>();
    // The name is what a selector's LocalLevelName is matched with when only this level is to be
    // searched.
    points->SetName("body");
    left->AddElement(points);
    point = New<TPointElement>();
    point->SetMinX(50);
    point->SetMinY(150);
    points->AddElement(point);
    finder = New<TTestFrames>();
    // The finder hangs under the root, not under the selector, so it outlives the selectors that
    // Make drops one after another.
    root->AddElement(finder);
    finder->SetInput(frames);
  }
  template <class T>
  T* MakeFrameSelector(const std::function<void(T&)>& setup = {}) {
    // The frame selector is set inside Make's setup, hence before activation. The caller's setup
    // runs after it and so has the last word; an empty one is skipped.
    return Make<T>([this, setup](T& s) {
      s.SetFrameSelector(finder);
      if (setup) setup(s);
    });
  }

  TRectEntity* frames = nullptr;
  TPointElement* point = nullptr;
  TTestFrames* finder = nullptr;
};

TEST_F(FrameSelectorTest, EachKindPicksItsShapeInTheFrameUnderTheClick) {
  struct Row {
    const char* what;
    std::function<TGraphicSelector*(FrameSelectorTest&)> make;
    double x, y;
    TElement* picked;
  };
  // The line lies at y = 120 and the tolerance is 3 pixels at one unit a pixel: y = 122 is 2 away
  // and hits, y = 124 is 4 away and misses. Area A spans 20 to 80 and B 70 to 120, so x = 75 is in
  // both; A's hole spans 40 to 60.
  const Row rows[] = {
      {"a line within the tolerance",
       [](FrameSelectorTest& t) { return t.MakeFrameSelector<TPolyLineSelector>(); }, 50, 122,
       l->GetGeometry()},
      {"a line beyond it",
       [](FrameSelectorTest& t) { return t.MakeFrameSelector<TPolyLineSelector>(); }, 50, 124,
       nullptr},
      {"an area", [](FrameSelectorTest& t) { return t.MakeFrameSelector<TAreaSelector>(); }, 30, 30,
       a->GetGeometry()},
      {"an overlap: the first area",
       [](FrameSelectorTest& t) { return t.MakeFrameSelector<TAreaSelector>(); }, 75, 30,
       a->GetGeometry()},
      {"a hole", [](FrameSelectorTest& t) { return t.MakeFrameSelector<TAreaSelector>(); }, 50, 50,
       nullptr},
      {"outside every frame",
       [](FrameSelectorTest& t) { return t.MakeFrameSelector<TAreaSelector>(); }, 150, 30, nullptr},
      {"a point", [](FrameSelectorTest& t) { return t.MakeFrameSelector<TPointSelector>(); }, 51,
       150, point},
      {"a point in the frame's named level",
       [](FrameSelectorTest& t) {
         return t.MakeFrameSelector<TPointSelector>(
             [](TPointSelector& s) { s.LocalLevelName = "body"; });
       },
       51, 150, point},
      {"a line where the frame has no such level",
       [](FrameSelectorTest& t) {
         // The click at y = 121 is within tolerance of the line, so the null comes from the
         // missing level alone.
         return t.MakeFrameSelector<TPolyLineSelector>(
             [](TPolyLineSelector& s) { s.LocalLevelName = "nic"; });
       },
       50, 121, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The rows share one fixture; what the row before selected must not be counted here.
    selection->FreeAll();
    TGraphicSelector* s = r.make(*this);
    // Cleared after the selector is made and activated, so that only the click is counted.
    owner->told.clear();
    main->kinds.clear();
    Click(r.x, r.y);
    EXPECT_EQ(s->GetOutput(), r.picked);
    EXPECT_EQ(owner->Count(tm_ElementSelected), r.picked ? 1 : 0);
    if (r.picked) {
      // The message carries the handle of the picked element, not its pointer.
      EXPECT_EQ(owner->told.back().data, r.picked->Handle());
      ASSERT_EQ(selection->ElementsCount(), 1);
      EXPECT_EQ(selection->Get(0), r.picked);
    } else {
      EXPECT_EQ(selection->ElementsCount(), 0);
      EXPECT_EQ(main->Count(tm_ModelChanged), 0) << "an empty selection stays as it was";
    }
  }
}

TEST_F(FrameSelectorTest, ASingleSelectionTellsEveryClickAndTheScriptOnlyAChange) {
  auto* s = MakeFrameSelector<TAreaSelector>([](TAreaSelector& s) {
    // Without a selection level the Output is the only place that holds the selection.
    s.SelectLevelName.clear();
    s.OnSelectScript = "vyber.kel";
  });
  main->scripts.clear();
  // Both clicks fall in A: the owners are told twice, the script runs once. The click at x = 90 is
  // past A's edge at 80 and inside B, so it is a change.
  Click(30, 30);
  Click(31, 30);
  EXPECT_EQ(s->GetOutput(), a->GetGeometry());
  EXPECT_EQ(owner->Count(tm_ElementSelected), 2);
  EXPECT_EQ(main->scripts.size(), 1u);
  Click(90, 30);
  EXPECT_EQ(s->GetOutput(), b->GetGeometry());
  EXPECT_EQ(main->scripts.size(), 2u);
  // A rectangle of a frame selector selects nothing, and the click after it stands.
  Drag(25, 25, {{95, 35}});
  // The rectangle began inside A and ran into B, so an output still at B shows that its starting
  // point was not taken for a click.
  EXPECT_EQ(s->GetOutput(), b->GetGeometry());
  Drag(30, 30, {});
  EXPECT_EQ(s->GetOutput(), a->GetGeometry()) << "a drag without drag-over is a click";
}

TEST_F(FrameSelectorTest, AFailedClickIsWrittenToTheProtocolAfterItsSelectorsName) {
  auto* failing = New<TFailingFrames>();
  // Owned by the root, so it stays while each row replaces the selector that uses it.
  root->AddElement(failing);
  struct Row {
    std::function<TGraphicSelector*(FrameSelectorTest&)> make;
    const char* text;
  } rows[] = {
      {[](FrameSelectorTest& t) { return t.Make<TPolyLineSelector>(); }, "Line selector: "},
      {[](FrameSelectorTest& t) { return t.Make<TAreaSelector>(); }, "Area selector: "},
      {[](FrameSelectorTest& t) { return t.Make<TPointSelector>(); }, "Point selector: "},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    TGraphicSelector* s = r.make(*this);
    s->SetFrameSelector(failing);
    Click(30, 30);
    ASSERT_FALSE(main->Protocol.empty());
    // The protocol is not cleared between rows. Only its last entry is read, and the prefix
    // differs from row to row, so an older entry cannot pass for a new one.
    EXPECT_EQ(main->Protocol.back(), std::string(r.text) + "rámce nejsou");
    EXPECT_EQ(s->GetOutput(), nullptr);
  }
}

TEST_F(FrameSelectorTest, AnEditorEditsTheLineItsSelectorPicks) {
  Drop();
  auto* editor = New<TPolyLineEditor>();
  // Only the editor is given the finder; the picker must get it from the editor.
  editor->SetFrameSelector(finder);
  auto* picker = New<TPolyLineSelector>();
  picker->PixelTolerance = 3;
  editor->SetSelectTool(picker);
  Bind(editor);
  editor->On_Activate();
  Pump();
  EXPECT_EQ(picker->GetFrameSelector(), finder) << "the editor hands its frame selector on";
  // Kept from before the click, because the last check compares it with the element's geometry
  // after the editor is gone.
  TGeometry* line = l->GetGeometry();
  Click(50, 121);
  EXPECT_EQ(editor->Poly(), line);
  EXPECT_EQ(editor->GetActiveSubTool(), nullptr) << "the editor edits now";
  // The tool is taken off the frame before the editor is freed, so the frame is not left pointing
  // at it.
  frame->SetTool(nullptr);
  owner->FreeElement(editor);
  EXPECT_EQ(l->GetGeometry(), line) << "the line went back where it was";
}

}  // namespace

}  // namespace ulmar::test
