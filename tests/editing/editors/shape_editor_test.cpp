// The shape editor: a shape drawn by clicks reports its length and area, its outline is
// erased exactly, and beginning a new shape never frees the shape of an element in edit.
#include <gtest/gtest.h>

#include "editor_harness.h"

namespace ulmar::test {

namespace {

// Both cases drive one TShapeEditor, first with mouse clicks and a Ctrl+Enter key, then through a
// picking tool that hands it an existing element. The fixture holds the editor so that TearDown
// can free it through owner before the base class is torn down. A test that frees the editor
// itself must therefore null the pointer.
class ShapeEditorTest : public EditorTest {
protected:
  void TearDown() override {
    if (editor) owner->FreeElement(editor);
    EditorTest::TearDown();
  }
  TShapeEditor* editor = nullptr;
};

TEST_F(ShapeEditorTest, AShapeDrawnByClicksHasItsLengthAndArea) {
  TRectEntity* layer = MakeLayer("plochy");
  editor = New<TShapeEditor>();
  editor->CanCreateNewObject = true;
  auto* store = New<TLayerStoreTool>();
  store->layer = layer;
  editor->SetStoreTool(store);
  Bind(editor);
  editor->On_Activate();
  const uint64_t blank = Picture();
  for (auto [x, y] : std::vector<std::pair<double, double>>{{20, 20}, {120, 20}, {120, 100}}) {
    Click(x, y);
    EXPECT_NE(Picture(), blank);
  }
  // Right triangle: 100 * 80 / 2 = 4000. The length is 100 + 80 = 180, so the side back to the
  // first point is not counted.
  EXPECT_DOUBLE_EQ(editor->GetArea(), 4000);
  EXPECT_DOUBLE_EQ(editor->GetLength(), 180);
  EXPECT_TRUE(owner->LastText(tm_LengthChanged).empty()) << "the shape editor sends no info";
  Key(13, ssCtrl);
  EXPECT_EQ(layer->ElementsCount(), 1);
  EXPECT_EQ(Picture(), blank);
  EXPECT_DOUBLE_EQ(editor->GetArea(), 0);
}

TEST_F(ShapeEditorTest, ANewShapeLeavesTheEditedElementsShapeAlone) {
  TRectEntity* layer = MakeLayer("plochy");
  auto* element = New<TGeometryElement>();
  auto* shape = New<TPolyLineElement>();
  for (auto [x, y] : std::vector<std::pair<double, double>>{{20, 20}, {120, 20}, {120, 100}})
    shape->AddXY(x, y);
  element->SetGeometry(shape);
  layer->AddAndUpdateRect(element);
  editor = New<TShapeEditor>();
  TPickingTool* picker = BindWithPicker(editor);
  picker->Pick(element);
  Pump();
  ASSERT_EQ(editor->Poly(), shape);
  // Taken while the shape is surely alive; the later lookup by handle then tells whether it still
  // exists without touching the pointer.
  const THandle handle = shape->Handle();
  editor->CreateNewObject();
  EXPECT_EQ(ElementByHandle(handle), shape);
  EXPECT_EQ(element->GetGeometry(), shape);
  // Freed here and not in TearDown, because giving the element back to its layer is what the last
  // check looks at.
  owner->FreeElement(editor);
  editor = nullptr;
  EXPECT_EQ(layer->IndexOf(element), 0) << "the element is back";
}

}  // namespace

}  // namespace ulmar::test
