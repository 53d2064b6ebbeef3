// The map in Qt: a window with its menu bar, the map frame and a status bar; a tool chosen
// from the menu, a drag on the map's widget that shifts the view, the model position under
// the cursor in the status bar, a wheel zooming about the cursor, and a screenshot.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include "geometry/elements/rect_entity.h"
#include "platform/gui/menus.h"
#include "platform/gui/qt/qt_gui.h"
#include "qt_test_support.h"
#include "render/geometry_interprets/default_script.h"
#include "shell/actions/ulmar_actions.h"
#include "shell/links/graphic_link_tool.h"
#include "shell/map_tools/view_tools.h"
#include "shell_test_support.h"

namespace ulmar::test {
namespace {

// SetUp works in a fixed order: the actions come first, then the menu items that point at them,
// then the status bar and the frame. Once the form is shown and sized, the graphic tool is given
// its frame, script, monitor, action list and map, and DoIt and Pump run before the image widget
// is looked up. The test then sends Qt events to that widget and reads the outcome back through
// the tool's projection and the status bar. The raw pointers to actions, menu, status and frame
// refer to components created through the form, so they are usable only while it lives.
class MapWindowQtTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    qt = std::make_unique<ScopedQtGui>();
    form = std::make_unique<TForm>();
    form->SetCaption("Mapa");
    actions = &form->Create<TUlmarActionList>("akce");
    auto& shift = actions->Create<TShiftImageAction>("posun");
    shift.SetCaption("Posun");
    auto& viewer = actions->Create<TViewerAction>("lupa");
    viewer.SetCaption("Lupa");
    menu = &form->Create<TMainMenu>("menu");
    TMenuItem& tools = menu->Items().Add("nastroje", "Nástroje");
    tools.Add("posun", "Posun").SetAction(&shift);
    tools.Add("lupa", "Lupa").SetAction(&viewer);
    form->SetMenu(menu);
    status = &form->Create<TStatusBar>("stav");
    status->SetAlign(TAlign::alBottom);
    status->AddPanel("", 300);
    status->AddPanel("", 300);
    frame = &form->Create<TUlmarGraphic_Frame>("mapa");
    frame->SetAlign(TAlign::alClient);
    form->Show();
    form->UserResize(500, 400);

    tool.reset(New<TGraphicLinkTool>());
    tool->SetGFrame(frame);
    tool->SetPageColor(clWhite);
    tool->SetInterpretScript(CreateGeometryInterpretScript());
    auto* position = New<TPositionMonitor>();
    position->Device = tool->GetDevice();
    // The handler captures the fixture and writes through status, so the status bar must exist
    // whenever a position is reported. The int casts cut toward zero: 12.9 shows as 12 and -0.5 as
    // 0.
    position->OnPosition = [this](double x, double y) {
      status->SetPanelText(0, "X: " + std::to_string(int(x)) + "  Y: " + std::to_string(int(y)));
    };
    tool->GetMonitors()->AddTool(position);
    tool->GetLinkTools()->SetActionList(actions);
    map.reset(MakeRectMap());
    tool->SetInput(map.get());
    tool->SetViewAll(true);
    tool->DoIt();
    Pump();
    image = WidgetOf(*frame->Image);
  }
  void TearDown() override {
    // The tool was handed the frame, the action list and the map, so it is released before them.
    tool.reset();
    map.reset();
    form.reset();
    qt.reset();
    // Objects passed to deleteLater die only when their DeferredDelete event is delivered, so
    // delivery is forced here instead of being left to a later test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ShellTest::TearDown();
  }

  std::unique_ptr<ScopedQtGui> qt;
  std::unique_ptr<TForm> form;
  TUlmarActionList* actions = nullptr;
  TMainMenu* menu = nullptr;
  TStatusBar* status = nullptr;
  TUlmarGraphic_Frame* frame = nullptr;
  ElementPtr<TGraphicLinkTool> tool;
  ElementPtr<TRectEntity> map;
  QWidget* image = nullptr;
};

TEST_F(MapWindowQtTest, AToolFromTheMenuShiftsTheMapByADragOnItsWidget) {
  ASSERT_NE(image, nullptr);
  menu->Items().Find("Nástroje")->Find("Posun")->Click();
  Pump();
  ASSERT_EQ(tool->GetActiveToolClassName(), "TShiftImage");
  TPageProjection* p = tool->GetProjection();
  // This is the model point under the press. The drag ends 60 pixels to the right and 30 down, so
  // after a shift that follows the cursor the same point must lie under (160, 130).
  const TDoubleCoord grabbed = p->GetModelPoint(100, 100);
  Send(image, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
  Send(image, QEvent::MouseMove, {101, 100}, Qt::NoButton, Qt::LeftButton);
  Send(image, QEvent::MouseMove, {160, 130}, Qt::NoButton, Qt::LeftButton);
  Send(image, QEvent::MouseButtonRelease, {160, 130}, Qt::LeftButton, Qt::NoButton);
  Pump();
  const TDoubleCoord now = p->GetModelPoint(160, 130);
  EXPECT_NEAR(now.X, grabbed.X, 1e-6) << "the grabbed point followed the cursor";
  EXPECT_NEAR(now.Y, grabbed.Y, 1e-6);
  // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
  // test; other text would give npos.
  EXPECT_EQ(status->Panels()[0].Text.rfind("X: ", 0), 0u) << "the position under the cursor";

  // A notch of the wheel away from the user zooms in about the cursor.
  const double width = p->GetModelView().MaxX - p->GetModelView().MinX;
  // Like the width, this is read before the wheel event, because the event changes the projection
  // both come from.
  const TDoubleCoord under = p->GetModelPoint(200, 150);
  QWheelEvent wheel(QPointF(200, 150), image->mapToGlobal(QPointF(200, 150)), QPoint(),
                    QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
  QApplication::sendEvent(image, &wheel);
  Pump();
  // One notch is 120 angle units and divides the visible width by 1.5, so a view 300 units wide
  // would become 200.
  EXPECT_NEAR(p->GetModelView().MaxX - p->GetModelView().MinX, width / 1.5, 1e-6);
  // The tolerance is half a model unit, far looser than for the drag, so the point under the
  // cursor may move a little.
  EXPECT_NEAR(p->GetModelPoint(200, 150).X, under.X, 0.5);

  QCoreApplication::processEvents();
  const QImage shot = WidgetOf(*form)->grab().toImage();
  EXPECT_TRUE(shot.save(QString::fromStdString(ScreenshotPath("shell_map_window.png")), "PNG"));
}

}  // namespace
}  // namespace ulmar::test
