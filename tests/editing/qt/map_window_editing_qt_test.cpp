// Editing in the map window shown by Qt: the level line editor chosen from the map's action
// list, a line picked, a vertex dragged by mouse events on the map's widget and the line
// stored by Ctrl+Enter pressed on the window, with a screenshot of the edit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "editing/editor_actions/editor_actions.h"
#include "editing/editors/level_line_editor.h"
#include "editor_harness.h"
#include "platform/gui/qt/qt_gui.h"
#include "qt_test_support.h"
#include "render/colors/color_palette.h"
#include "shell/map_window/graphic_form.h"

namespace ulmar::test {
namespace {

using XY = std::vector<std::pair<double, double>>;

// Takes one line through a whole edit with Qt events: mouse events go to the widget of the map's
// image, the storing key to the window's widget. SetUp puts the line in a level, shows a window on
// it and links an action list to the map. Executing the action makes its editor the map's active
// tool, which then receives the input. Test positions are in model units and At turns them into
// pixels through the current projection.
class MapWindowEditingQtTest : public ScriptRunTest<EditorPackageTest> {
protected:
  // The returned palette is dropped; the call is there so that whatever it sets up exists before
  // the base class starts counting.
  void BeforeCounting() override { SystemColorPalette(); }
  void SetUp() override {
    ScriptRunTest::SetUp();
    // The Qt backend has to be in place before the window is made, or there would be no widget to
    // send events to.
    qt = std::make_unique<ScopedQtGui>();
    level = New<TRectEntity>();
    level->SetName("stare");
    root->AddElement(level);
    line = New<TPolyLineElement>();
    for (auto [x, y] : XY{{20, 100}, {100, 100}, {180, 100}}) line->AddXY(x, y);
    line->RecalculateRect();
    level->AddAndUpdateRect(line);

    window = New<TGraphicForm>();
    root->AddElement(window);
    window->GraphicForm()->SetCaption("Editace");
    window->GraphicForm()->Show();
    // The size is settled before the bitmap is measured below. The model view is built from those
    // measures, so a later resize would spoil the scale of one unit a pixel.
    window->GraphicForm()->UserResize(400, 300);
    window->SetInput(level);
    TImage& image = *window->GraphicForm()->Map->Image;
    height = image.Bitmap().Height();
    // One model unit a pixel, y up.
    window->Map()->GetProjection()->SetModelView(
        TDoubleRect{0, 0, double(image.Bitmap().Width()), double(height)});
    window->Map()->SetPageColor(clWhite);
    list = std::make_unique<TUlmarActionList>(nullptr);
    action = &list->Create<TPolyLineEditorAction>("editace");
    action->SetHint("Editace linií");
    action->ed_LevelName = "WORLD.ObjectModel.R.stare";
    window->Map()->GetLinkTools()->SetActionList(list.get());
    window->DoIt();
    app->ProcessMessages();
    widget = WidgetOf(image);
  }
  // The order matters. The map lets go of the list before the list is destroyed, and the window is
  // freed while the Qt backend still exists. Objects waiting for a deferred delete are then
  // flushed by hand, because no event loop runs here to do it.
  void TearDown() override {
    window->Map()->GetLinkTools()->SetActionList(nullptr);
    list.reset();
    root->FreeElement(window);
    qt.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ScriptRunTest::TearDown();
  }
  QPoint At(double x, double y) const {
    TPageProjection* p = window->Map()->GetProjection();
    return QPoint(p->GetPageX(x), p->GetPageY(y));
  }
  // The held buttons are those down after the event, as Qt reports them: a press includes its own
  // button, a release does not. Messages are processed at once, so the editor has reacted before
  // the next event.
  void Mouse(QEvent::Type type, double x, double y, Qt::MouseButton button, Qt::MouseButtons held) {
    Send(widget, type, At(x, y), button, held);
    app->ProcessMessages();
  }
  // The model point of a pixel is computed anew from the projection: equal to a last bit.
  static void ExpectNear(const XY& actual, const XY& expected) {
    // A failed size check leaves this helper at once, which keeps the loop from indexing past the
    // shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
      EXPECT_NEAR(actual[i].first, expected[i].first, 1e-9) << i;
      EXPECT_NEAR(actual[i].second, expected[i].second, 1e-9) << i;
    }
  }
  static XY Vertices(TPolyElement* poly) {
    XY v;
    for (int i = 0; i < poly->GetCoordsCount(); ++i) v.emplace_back(poly->GetX(i), poly->GetY(i));
    return v;
  }

  std::unique_ptr<ScopedQtGui> qt;
  TRectEntity* level = nullptr;
  TPolyLineElement* line = nullptr;
  TGraphicForm* window = nullptr;
  int height = 0;
  std::unique_ptr<TUlmarActionList> list;
  TPolyLineEditorAction* action = nullptr;
  QWidget* widget = nullptr;
};

TEST_F(MapWindowEditingQtTest, ALineEditedByQtEventsIsStoredBackIntoItsLevel) {
  ASSERT_NE(widget, nullptr);
  action->Execute();
  app->ProcessMessages();
  auto* editor = static_cast<TPolyLineEditorNoFrame*>(action->Tool());
  ASSERT_EQ(window->Map()->GetActiveTool(), editor);
  EXPECT_EQ(window->GetText(), "Editace linií") << "the hint in the first panel";

  // A click on the line picks it.
  Mouse(QEvent::MouseMove, 100, 102, Qt::NoButton, Qt::NoButton);
  // The click is 2 units above the line, so the pick works by tolerance and needs no exact hit.
  Mouse(QEvent::MouseButtonPress, 100, 102, Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, 100, 102, Qt::LeftButton, Qt::NoButton);
  ASSERT_EQ(editor->Poly(), line);
  // While it is edited the line is out of its level; storing puts it back, as the check near the
  // end shows.
  EXPECT_EQ(level->IndexOf(line), -1);

  // The middle vertex dragged down by 20 (to the model point of that pixel).
  TPageProjection* p = window->Map()->GetProjection();
  // Page positions are whole pixels, so y = 80 is sent to its pixel and back to get the value the
  // editor will compute.
  const XY moved = {{20, 100}, {100, p->GetModelY(p->GetPageY(80))}, {180, 100}};
  Mouse(QEvent::MouseMove, 100, 100, Qt::NoButton, Qt::NoButton);
  Mouse(QEvent::MouseButtonPress, 100, 100, Qt::LeftButton, Qt::LeftButton);
  // The drag goes by way of (101, 100) and (100, 90), but only the place of the release may
  // remain: x = 100 again, y at 80.
  Mouse(QEvent::MouseMove, 101, 100, Qt::NoButton, Qt::LeftButton);
  Mouse(QEvent::MouseMove, 100, 90, Qt::NoButton, Qt::LeftButton);
  Mouse(QEvent::MouseMove, 100, 80, Qt::NoButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, 100, 80, Qt::LeftButton, Qt::NoButton);
  ExpectNear(Vertices(line), moved);
  QCoreApplication::processEvents();
  const QImage shot = WidgetOf(*window->GraphicForm())->grab().toImage();
  EXPECT_TRUE(shot.save(QString::fromStdString(ScreenshotPath("map_window_editing.png")), "PNG"));

  QTest::keyClick(WidgetOf(*window->GraphicForm()), Qt::Key_Return, Qt::ControlModifier);
  app->ProcessMessages();
  EXPECT_GE(level->IndexOf(line), 0) << "stored back into its level";
  ExpectNear(Vertices(line), moved);
  EXPECT_EQ(editor->EditorStatus, gesSelect) << "ready to pick the next line";
}

}  // namespace
}  // namespace ulmar::test
