// An existing line taken for editing leaves its layer while it is edited and is back in it,
// at its place, whatever ends the edit, unless it was deliberately deleted; undoing by the
// confirmation's "no" restores the layer byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "editor_harness.h"
#include "exchange/stream/model_stream_saver.h"

namespace ulmar::test {

namespace {

using XY = std::vector<std::pair<double, double>>;

constexpr uint16_t vkReturn = 13, vkEscape = 27, vkDelete = 46;

// Throws from inside the store, while the line is still out of its layer, so the case that uses it
// shows that an exception does not lose the line.
class TFailingStoreTool : public TTool {
  ULMAR_CLASS(TFailingStoreTool, TTool)
  void DoIt() override { throw std::runtime_error("disk full"); }
};
ULMAR_DEFINE_CLASS(TFailingStoreTool, "test")

class EditEndingsTest : public EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    layer = MakeLayer("stare");
    line = AddLine(layer, {{20, 100}, {100, 100}, {180, 100}});
    // With a second line behind it, index 0 means something: a line merely appended at the end of
    // the edit would come back at index 1.
    AddLine(layer, {{20, 150}, {180, 150}});
    // Taken before the editor can pick anything, so it is the reference for the untouched layer.
    before = ModelStreamBytes(layer, "l.ulm");
    editor = New<TPolyLineEditor>();
    editor->ConfirmText = "Uložit změny? Ano-uložit, Ne-obnovit, Storno-pokračování editace";
    picker = BindWithPicker(editor);
  }
  void TearDown() override {
    // The case of the closing window frees the editor itself and clears the pointer; without the
    // check it would be freed twice.
    if (editor) owner->FreeElement(editor);
    EditorTest::TearDown();
  }
  // Takes the line and drags its middle vertex down by 20.
  void TakeAndChange() {
    picker->Pick(line);
    Pump();
    ASSERT_EQ(layer->IndexOf(line), -1) << "the line leaves its layer while it is edited";
    EXPECT_TRUE(editor->GetHighActivity());
    // The press falls exactly on vertex 1, so the drag moves that vertex and inserts none. A
    // failed ASSERT in this helper returns from the helper alone; the calling test goes on.
    Drag(100, 100, {{100, 90}, {100, 80}});
    ASSERT_EQ(Vertices(line), (XY{{20, 100}, {100, 80}, {180, 100}}));
  }
  bool Restored() { return ModelStreamBytes(layer, "l.ulm") == before; }

public:
  // Public because the case lambdas reach these through a reference to EditEndingsTest, and a
  // derived test class may use protected members only through its own type.
  TRectEntity* layer = nullptr;
  TPolyLineElement* line = nullptr;
  Bytes before;
  TPolyLineEditor* editor = nullptr;
  TPickingTool* picker = nullptr;
};

TEST_F(EditEndingsTest, WhateverEndsTheEditTheLineIsBackInItsLayer) {
  struct Case {
    const char* name;
    std::function<void(EditEndingsTest&)> ending;
    XY vertices;  // of the line back in the layer
  };
  const XY changed = {{20, 100}, {100, 80}, {180, 100}};
  const XY original = {{20, 100}, {100, 100}, {180, 100}};
  const Case cases[] = {
      {"Esc, and yes: stored as changed",
       [](EditEndingsTest& t) {
         // Queued before the key, because the question is asked while Esc is handled and a
         // question without an answer fails the test.
         t.Answer({DialogAnswer::Yes});
         t.Key(vkEscape);
       },
       changed},
      {"Esc, and no: restored",
       [](EditEndingsTest& t) {
         t.Answer({DialogAnswer::No});
         t.Key(vkEscape);
       },
       original},
      {"Ctrl+Enter without a store tool", [](EditEndingsTest& t) { t.Key(vkReturn, ssCtrl); },
       changed},
      {"an exception out of the store",
       [](EditEndingsTest& t) {
         t.editor->SetStoreTool(New<TFailingStoreTool>());
         t.Key(vkReturn, ssCtrl);
       },
       changed},
      {"the window closing: the editor freed",
       [](EditEndingsTest& t) {
         t.owner->FreeElement(t.editor);
         t.editor = nullptr;
       },
       changed},
      {"the application quitting, and yes",
       [](EditEndingsTest& t) {
         t.Answer({DialogAnswer::Yes});
         EXPECT_TRUE(t.editor->IsPossibleToQuit());
       },
       changed},
      {"a deactivation", [](EditEndingsTest& t) { t.editor->On_DeActivate(); }, changed},
      {"a single vertex left, stored",
       [](EditEndingsTest& t) {
         // Two Backspaces take the three vertices down to one. An existing line goes back to its
         // layer even so.
         t.Key(8);
         t.Key(8);
         t.Key(vkReturn, ssCtrl);
       },
       {{20, 100}}},
  };
  // The cases share one line and one layer, so the end of the loop must undo whatever a case left
  // behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TakeAndChange();
    c.ending(*this);
    Pump();
    EXPECT_EQ(layer->IndexOf(line), 0) << "back at its place";
    EXPECT_EQ(Vertices(line), c.vertices);
    if (editor) {
      EXPECT_FALSE(editor->GetHighActivity());
    }
    if (!editor) {
      editor = New<TPolyLineEditor>();
      picker = BindWithPicker(editor);
    }
    // Takes the throwing store tool out again; left in place it would also be called by the later
    // cases.
    editor->SetStoreTool(nullptr);
    // The next case starts from the original line.
    for (int i = 0; i < 3; ++i) line->SetY(i, 100);
    while (line->GetCoordsCount() < 3) line->AddXY(0, 100);
    // Vertices added above have x 0, so 1 and 2 get their places here; vertex 0 keeps x 20 in
    // every case.
    line->SetX(1, 100);
    line->SetX(2, 180);
    // The deactivation case leaves the editor inactive, and the next pick needs it active.
    editor->On_Activate();
    Pump();
  }
}

TEST_F(EditEndingsTest, UndoingByNoRestoresTheLayerByteForByte) {
  TakeAndChange();
  Answer({DialogAnswer::No});
  Key(vkEscape);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], editor->ConfirmText);
  EXPECT_TRUE(Restored());
}

TEST_F(EditEndingsTest, CancelGoesOnEditing) {
  TakeAndChange();
  Answer({DialogAnswer::Cancel});
  Key(vkEscape);
  EXPECT_EQ(layer->IndexOf(line), -1) << "still being edited";
  EXPECT_EQ(editor->Poly(), line);
  // The second Esc must ask again, and "no" must still find the original vertices: cancelling
  // gives up neither the line nor the saved state.
  Answer({DialogAnswer::No});
  Key(vkEscape);
  EXPECT_TRUE(Restored());
}

TEST_F(EditEndingsTest, ADeliberateDeletionFreesTheLineAndSaysSo) {
  TakeAndChange();
  // Read while the line exists; afterwards the pointer dangles, and only a lookup by handle can
  // tell that the element is gone.
  const THandle handle = line->Handle();
  Key(vkDelete, ssCtrl);
  EXPECT_EQ(ElementByHandle(handle), nullptr);
  EXPECT_EQ(layer->ElementsCount(), 1);
  EXPECT_EQ(owner->Count(tm_ModelChanged), 1);
  EXPECT_FALSE(editor->GetHighActivity());
}

TEST_F(EditEndingsTest, TheOverlayIsErasedWhenTheEditEnds) {
  const uint64_t blank = Picture();
  picker->Pick(line);
  Pump();
  EXPECT_NE(Picture(), blank);
  Answer({DialogAnswer::Yes});
  Drag(100, 100, {{100, 90}});
  Key(vkEscape);
  // An XOR overlay vanishes only if each stroke is drawn again exactly as before; one redrawn with
  // moved coordinates would leave pixels behind and change the checksum.
  EXPECT_EQ(Picture(), blank);
}

}  // namespace

}  // namespace ulmar::test
