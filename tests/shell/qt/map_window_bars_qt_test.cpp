// The map window's bars in Qt: the tool bar of the map's sub-tools and the menu bar on the
// window's top bar; a click on a tool's button chooses the tool and leaves only that button
// checked, and a screenshot shows the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QToolButton>

#include "platform/gui/qt/qt_gui.h"
#include "platform/gui/qt/qt_text.h"
#include "qt_test_support.h"
#include "shell/actions/ulmar_actions.h"
#include "shell/map_tools/view_tools.h"
#include "shell/map_window/graphic_form.h"
#include "shell_test_support.h"

namespace ulmar::test {
namespace {

// Drives a map window through its Qt widgets and reads the outcome back from the model. SetUp
// starts the Qt backend, gives the window two tool actions, a menu and a map, and only then shows
// it with DoIt. The tests click the widgets, let the queues run with Pump, and compare the active
// tool, the checked buttons and the count of menu choices. TearDown takes things apart so that the
// window goes before the list, menu and map it was given.
class MapWindowBarsQtTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    qt = std::make_unique<ScopedQtGui>();
    window.reset(New<TGraphicForm>());
    form = window->GraphicForm();
    form->SetCaption("Mapa");
    list = std::make_unique<TUlmarActionList>(nullptr);
    auto& viewer = list->Create<TViewerAction>("lupa");
    viewer.SetCaption("Lupa");
    auto& shift = list->Create<TShiftImageAction>("posun");
    shift.SetCaption("Posun");
    // Shown, the window makes the bar of the group.
    window->LinkTool()->GetLinkTools()->SetActionList(list.get());
    menu = std::make_unique<TMainMenu>(nullptr);
    menu->Items().Add("soubor", "Soubor");
    // Add returns the new item, so the second Add puts "Celá mapa" under "Pohled". "Soubor" gets
    // no submenu, and the test relies on that difference.
    menu->Items().Add("pohled", "Pohled").Add("vse", "Celá mapa").OnClick = [this](TComponent&) {
      ++whole_map_chosen;
    };
    form->MenuBar1->SetMenu(menu.get());
    map.reset(MakeRectMap());
    window->SetInput(map.get());
    window->DoIt();
    form->UserResize(520, 380);
    Pump();
  }
  void TearDown() override {
    // The window's link tools point at the list, so they let go of it before either is destroyed.
    window->LinkTool()->GetLinkTools()->SetActionList(nullptr);
    window.reset();
    list.reset();
    menu.reset();
    map.reset();
    qt.reset();
    // Widgets released with deleteLater wait for this event; sending it now destroys them before
    // the base fixture is taken down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ShellTest::TearDown();
  }
  // Goes from the caption to the model's button and from there to its widget. A missing bar,
  // button or widget gives null, which the test's assertions report.
  QToolButton* Button(const std::string& caption) {
    TToolBar* bar = form->TopBar->FindBar(TExtendedFormTool::GroupBarName("LINKTOOLS"));
    TToolButton* button = bar ? bar->FindButton(caption) : nullptr;
    return button ? qobject_cast<QToolButton*>(WidgetOf(*button)) : nullptr;
  }

  std::unique_ptr<ScopedQtGui> qt;
  ElementPtr<TGraphicForm> window;
  // Borrowed from window, so it dangles once window is reset.
  TGraphic_Form* form = nullptr;
  std::unique_ptr<TUlmarActionList> list;
  std::unique_ptr<TMainMenu> menu;
  ElementPtr<TRectEntity> map;
  int whole_map_chosen = 0;
};

TEST_F(MapWindowBarsQtTest, AClickOnAToolsButtonChoosesItAndChecksOnlyThatButton) {
  QToolButton* zoom = Button("Lupa");
  QToolButton* shift = Button("Posun");
  ASSERT_NE(zoom, nullptr);
  ASSERT_NE(shift, nullptr);
  EXPECT_TRUE(zoom->isVisible());
  EXPECT_FALSE(zoom->isChecked());
  struct Step {
    QToolButton* click;
    const char* active;
  };
  // Shift goes first and zoom second, so the second step needs one button to become checked and
  // the other to lose its check.
  for (const Step& step : {Step{shift, "TShiftImage"}, Step{zoom, "TStandardViewer"}}) {
    step.click->click();
    Pump();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Map()->GetActiveToolClassName(), step.active);
    EXPECT_EQ(zoom->isChecked(), step.click == zoom) << step.active;
    EXPECT_EQ(shift->isChecked(), step.click == shift) << step.active;
  }
  TMenuButton* file = dynamic_cast<TMenuButton*>(form->MenuBar1->Controls().front());
  ASSERT_NE(file, nullptr);
  auto* file_widget = qobject_cast<QToolButton*>(WidgetOf(*file));
  ASSERT_NE(file_widget, nullptr);
  EXPECT_EQ(file_widget->text().toStdString(), "Soubor");
  // Both positions are mapped to the form, because a widget's own coordinates are relative to its
  // parent and could not be compared.
  EXPECT_LT(file_widget->mapTo(WidgetOf(*form), QPoint()).y(),
            zoom->mapTo(WidgetOf(*form), QPoint()).y())
      << "the menu bar is the top bar's first row";

  // A button of an item with a submenu drops it down; a plain one is clicked.
  EXPECT_EQ(file_widget->menu(), nullptr);
  auto* view = qobject_cast<QToolButton*>(WidgetOf(*form->MenuBar1->Controls().at(1)));
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->menu(), nullptr);
  // With InstantPopup a press opens the menu at once.
  EXPECT_EQ(view->popupMode(), QToolButton::InstantPopup);
  ASSERT_EQ(view->menu()->actions().size(), 1);
  EXPECT_EQ(FromQt(view->menu()->actions().front()->text()), "Celá mapa");
  // Triggering the Qt action has to reach the model item's OnClick, which raises the counter from
  // 0 to 1.
  view->menu()->actions().front()->trigger();
  Pump();
  EXPECT_EQ(whole_map_chosen, 1) << "the model's item chosen";

  const QImage shot = WidgetOf(*form)->grab().toImage();
  EXPECT_TRUE(
      shot.save(QString::fromStdString(ScreenshotPath("shell_map_window_bars.png")), "PNG"));
}

}  // namespace
}  // namespace ulmar::test
