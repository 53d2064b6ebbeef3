// The graphic editor base: the select sub-tool's protocol, the element it reports taken out
// of its owners, the cursor passed up, deactivation refused only while preparing, and level
// paths resolved through handles with the edit layer's name put in only when it is plain.
#include <gtest/gtest.h>

#include "editor_harness.h"
#include "model/text/string_settings.h"

namespace ulmar::test {

namespace {

// Counts the calls instead of drawing or editing, so that the tests see what the base class does
// by itself.
class TCountingEditor : public TGraphicEditor {
  ULMAR_CLASS(TCountingEditor, TGraphicEditor)
  int drawn = 0;
  int started = 0;
  void XORDraw() override { ++drawn; }
  void StartEditing() override { ++started; }
};
ULMAR_DEFINE_CLASS(TCountingEditor, "test")

class GraphicEditorTest : public EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    layer = MakeLayer("stare");
    line = AddLine(layer, {{20, 100}, {100, 100}});
    group = MakeLayer("skupina");
    // The line now has two owners, the layer and the group, both at index 0; the test of detaching
    // relies on that.
    group->AddElement(line);
    editor = New<TCountingEditor>();
    picker = BindWithPicker(editor);
  }
  void TearDown() override {
    owner->FreeElement(editor);
    // The edit layer's name outlives the fixture, so a value left by the path cases would reach
    // later tests.
    _USR.clear();
    EditorTest::TearDown();
  }

  TRectEntity* layer = nullptr;
  TRectEntity* group = nullptr;
  TPolyLineElement* line = nullptr;
  TCountingEditor* editor = nullptr;
  TPickingTool* picker = nullptr;
};

TEST_F(GraphicEditorTest, TheSelectSubToolGetsEveryKindButTheSelectionAndTheCursor) {
  EXPECT_EQ(picker->activations, 1);
  EXPECT_EQ(editor->GetActiveSubTool(), picker);
  // Both records are emptied because binding and activation have already sent messages, among them
  // the activation counted above.
  picker->kinds.clear();
  owner->told.clear();
  MoveTo(50, 50);
  Key(27);
  picker->SetCursorIndex(-1);
  picker->SetCursorIndex(0);
  Pump();
  EXPECT_EQ(picker->kinds, (std::vector<int>{tm_MouseMove, tm_Keydown}));
  EXPECT_EQ(owner->Count(tm_Cursor), 1) << "the cursor goes up to the editor's owner";
}

TEST_F(GraphicEditorTest, ASelectionFromAnotherSenderChangesNothing) {
  // The kind, the receiver and the element are those of a real selection; only the sender is
  // wrong, so the sender alone must make the editor ignore it.
  layer->PostMsg(tm_ElementSelected, editor, line, false);
  Pump();
  EXPECT_EQ(editor->GetInput(), nullptr);
  EXPECT_EQ(layer->IndexOf(line), 0);
  EXPECT_EQ(editor->started, 0);
}

TEST_F(GraphicEditorTest, TheElementSelectedLeavesAllItsOwnersAndIsEdited) {
  // The editor may have drawn during activation, so only the difference counts.
  const int drawn = editor->drawn;
  picker->Pick(line);
  Pump();
  EXPECT_EQ(editor->GetInput(), line);
  EXPECT_EQ(editor->GetOutput(), line);
  // Being out of the layer alone would not do: the group holds the line as well.
  EXPECT_TRUE(line->NoOwners());
  EXPECT_EQ(editor->GetActiveSubTool(), nullptr);
  EXPECT_EQ(editor->started, 1);
  EXPECT_EQ(editor->drawn, drawn + 1);
  // Put back into both where it was.
  editor->PutBackDetached();
  EXPECT_EQ(layer->IndexOf(line), 0);
  EXPECT_EQ(group->IndexOf(line), 0);
}

TEST_F(GraphicEditorTest, RefusesDeactivationOnlyWhilePreparing) {
  for (auto [status, possible] : {std::pair{gesPrepare, false},
                                  {gesSelect, true},
                                  {gesEdit, true},
                                  {gesAdd, true},
                                  {gesSetup, true}}) {
    // The status is set directly, without going through the gestures that lead to it, so the
    // answer depends on the status alone.
    editor->EditorStatus = status;
    EXPECT_EQ(editor->IsPossibleToDeactivate(), possible) << status;
  }
}

TEST_F(GraphicEditorTest, FindLevelResolvesPathsThroughHandles) {
  struct Case {
    const char* name;
    std::string edit_layer;
    std::string path;
    TEntity* found;
  };
  auto* text = TStringElement::Create("poznamka", "x");
  root->AddElement(text);
  // Yields a well-formed number that no longer names an element: the handle is read first, then
  // the element is freed.
  const std::string stale = [&] {
    auto* gone = New<TOwnerEntity>();
    const THandle h = gone->Handle();
    gone->Free();
    return std::to_string(h);
  }();
  // The replacement works on the text, inside a longer name too: with the edit layer "skupin",
  // "$usra" becomes "skupina", which is the group. A name with a dot, such as "stare.Owner", would
  // add a step to the path, so it is left out and nothing is found. The path to "poznamka" does
  // reach an element, but a string is no entity.
  const Case cases[] = {
      {"a plain path", "", "WORLD.ObjectModel.R.stare", layer},
      {"$USR replaced", "stare", "WORLD.ObjectModel.R.$USR", layer},
      {"$usr in lower case, in the middle", "skupin", "WORLD.ObjectModel.R.$usra", group},
      {"a result that is no number", "", "{'stare'}", nullptr},
      {"the handle of an element that is no entity", "", "WORLD.ObjectModel.R.poznamka", nullptr},
      {"a stale handle", "", "{" + stale + "}", nullptr},
      {"a layer name with path syntax is not put in", "stare.Owner", "WORLD.ObjectModel.R.$USR",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must be set before the call, since FindLevel takes the edit layer's name from here and not
    // from an argument.
    _USR = c.edit_layer;
    EXPECT_EQ(editor->FindLevel(c.path), c.found);
  }
}

}  // namespace

}  // namespace ulmar::test
