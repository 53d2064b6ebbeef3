// The program's border editor in the host window in Qt: chosen with the real tool button, a
// stand group's outline picked and its corner dragged with mouse events on the map's widget,
// and stored with Ctrl+Enter, as a user edits a border.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QToolButton>

#include <utility>

#include "editing/editing_classes.h"
#include "editing/editors/level_line_editor.h"
#include "geometry/shapes/poly_elements.h"
#include "host_actions.h"
#include "qt/host_window_qt_fixture.h"
#include "qt_test_support.h"
#include "render/page/projection.h"
#include "shell/frames/tool_frames.h"
#include "shell/host/host_window.h"
#include "shell/links/graphic_link_tool.h"

namespace ulmar::test {
namespace {

// Drives the border editor through Qt events alone and reads the outcome from the editor, its
// level and the outline's coordinates. A model point becomes a pixel of the map's widget through
// the link tool's projection, and the mouse event sent there is followed by a pump, so its effects
// are in place before the next step. The editing classes have to be registered and the editing
// actions added for the tool bar to hold the button the test looks up.
class HostEditingQtTest : public HostWindowQtFixture {
protected:
  void BeforeCounting() override {
    HostWindowQtFixture::BeforeCounting();
    RegisterEditingClasses();
  }
  void AddTools(THostWindow& w) override { AddEditingActions(w); }
  TPageProjection& Projection() { return *window->Ulmar->LinkTool()->GetProjection(); }
  QWidget* Map() { return WidgetOf(*window->Ulmar->MapFrame()->Image); }
  // A QPoint holds whole pixels, so the model point actually hit can differ from x, y by a
  // fraction of a pixel.
  QPoint At(double x, double y) {
    return QPoint(Projection().GetPageX(x), Projection().GetPageY(y));
  }
  // `button` is the one that changed, `held` those down after the event: a press passes left for
  // both, a release left and none, a move during a drag none and left.
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    Send(Map(), type, at, button, held);
    Pump();
  }
};

TEST_F(HostEditingQtTest, ABorderCornerDraggedWithTheMouseIsStoredByCtrlEnter) {
  TToolButton* border = window->ToolBar->FindButton("Hranice");
  ASSERT_NE(border, nullptr);
  auto* button = qobject_cast<QToolButton*>(WidgetOf(*border));
  ASSERT_NE(button, nullptr);
  button->click();
  Pump();
  auto* editor = ElementAs<TPolyLineEditorNoFrame>(window->Ulmar->LinkTool()->GetActiveTool());
  ASSERT_NE(editor, nullptr);
  auto* level = ElementAs<TEntity>(editor->GetLevel());
  ASSERT_NE(level, nullptr) << kBorderLevel;
  // The outline of "1c" (S-JTSK X 1051850..1052000, Y 744600..744800).
  TElement* outline = level->Get(3);
  // Looked up anew at each call, so reads after the drag and after the store do not rest on an
  // earlier pointer.
  auto line = [&] { return ElementAs<TPolyElement>(ElementAs<TEntity>(outline)->Get(0)); };
  ASSERT_NE(line(), nullptr);
  auto corner = [&] { return std::pair{line()->GetX(3), line()->GetY(3)}; };
  ASSERT_EQ(corner(), (std::pair<double, double>{-744600, -1052000}));

  // Picked on its edge.
  const QPoint edge = At(-744700, -1052000);
  // Y 744700 is halfway along the edge from 744600 to 744800, 100 m from either corner, so the
  // click meets the edge and not a vertex.
  Mouse(QEvent::MouseMove, edge, Qt::NoButton, Qt::NoButton);
  Mouse(QEvent::MouseButtonPress, edge, Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, edge, Qt::LeftButton, Qt::NoButton);
  ASSERT_EQ(editor->GetGElement(), outline);
  EXPECT_EQ(level->IndexOf(outline), -1) << "the line leaves its level while it is edited";

  // The corner dragged 30 m west and 20 m north.
  const QPoint from = At(-744600, -1052000), to = At(-744630, -1051980);
  Mouse(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
  Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  // A one-pixel step with the button down precedes the jump to the target, so the drag arrives as
  // more than one move.
  Mouse(QEvent::MouseMove, from + QPoint(1, 0), Qt::NoButton, Qt::LeftButton);
  Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  // The model length of one pixel is the tolerance, as the drop point was rounded to a pixel.
  const double pixel = Projection().GetModelLength(1);
  EXPECT_NEAR(corner().first, -744630, pixel);
  EXPECT_NEAR(corner().second, -1051980, pixel);
  const std::string length = window->StatusBar->Panels()[0].Text;
  EXPECT_EQ(length.rfind("Délka ", 0), 0u) << length;
  // Guards the substr below, whose unsigned start would wrap on a shorter text. In "12.34 m" the
  // last five characters are ".34 m", so the first of them is the point.
  ASSERT_GT(length.size(), 5u);
  EXPECT_EQ(length.substr(length.size() - 5, 1), ".") << "metres to the centimetre: " << length;
  const QImage shot = WidgetOf(*window)->grab().toImage();
  EXPECT_TRUE(shot.save(QString::fromStdString(ScreenshotPath("host_editing.png")), "PNG"));

  QTest::keyClick(WidgetOf(*window), Qt::Key_Return, Qt::ControlModifier);
  Pump();
  EXPECT_GE(level->IndexOf(outline), 0) << "stored back into its level";
  EXPECT_EQ(editor->EditorStatus, gesSelect) << "ready to pick the next line";
  EXPECT_NEAR(corner().first, -744630, pixel);
  EXPECT_NEAR(corner().second, -1051980, pixel);
  // Compared exactly, without the pixel tolerance, because this vertex was never dragged.
  EXPECT_EQ(line()->GetX(2), -744600) << "the other vertices stay";
}

}  // namespace
}  // namespace ulmar::test
