// The host program's window in Qt: zoomed from its menu bar and a stand group picked with its
// tool bar and a click on the map's widget, read back through the host's events and the
// status line; and the program itself, run with --screenshot on the sample root, writes a
// picture of the map with its tool bar and status line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolButton>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "domain/forest/forest_units.h"
#include "host_window_qt_fixture.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/files/paths.h"
#include "platform/gui/qt/qt_gui.h"
#include "platform/gui/qt/qt_text.h"
#include "qt_test_support.h"
#include "shell/frames/tool_frames.h"
#include "shell/host/host_component.h"
#include "shell/host/host_window.h"
#include "shell/links/graphic_link_tool.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

class HostWindowQtTest : public HostWindowQtFixture {
protected:
  int Logged(const std::string& event) const {
    int n = 0;
    for (const std::string& e : window->EventLog) n += e == event;
    return n;
  }
  // The menu bar's item, by the model's captions.
  QAction* MenuAction(const std::string& menu_caption, const std::string& item_caption) {
    const QString menu = ToQt(menu_caption), item = ToQt(item_caption);
    auto* main = static_cast<QMainWindow*>(WidgetOf(*window));
    for (QAction* top : main->menuBar()->actions())
      if (top->text() == menu && top->menu())
        for (QAction* action : top->menu()->actions())
          if (action->text() == item) return action;
    return nullptr;
  }
};

TEST_F(HostWindowQtTest, ZoomsFromTheMenuAndPicksAStandGroupWithTheToolBar) {
  TUlmar01& host = *window->Ulmar;
  const double scale = host.GetScale();
  QAction* zoom = MenuAction("&Mapa", "&Přiblížit");
  ASSERT_NE(zoom, nullptr);
  zoom->trigger();
  Pump();
  EXPECT_NEAR(host.GetScale(), scale / 1.5, 1e-9);
  EXPECT_GE(Logged("OnProjectionCHanged"), 1);

  TToolButton* pick = window->ToolBar->FindButton("Výběr");
  ASSERT_NE(pick, nullptr);
  auto* button = qobject_cast<QToolButton*>(WidgetOf(*pick));
  ASSERT_NE(button, nullptr);
  button->click();
  Pump();
  EXPECT_EQ(host.GetActiveToolName(), "THostStandPicker");

  // The middle of the stand group "1b" (S-JTSK Y 744910, X 1051930), clicked on the widget.
  TPageProjection* p = host.LinkTool()->GetProjection();
  QPoint at;
  const int w = host.MapFrame()->Image->Width(), h = host.MapFrame()->Image->Height();
  for (int y = 0; y < h && at.isNull(); ++y)
    for (int x = 0; x < w; ++x) {
      const TDoubleCoord m = p->GetModelPoint(x, y);
      if (std::abs(m.X + 744910) < 3 && std::abs(m.Y + 1051930) < 3) {
        at = QPoint(x, y);
        break;
      }
    }
  ASSERT_FALSE(at.isNull());
  QWidget* image = WidgetOf(*host.MapFrame()->Image);
  Send(image, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
  Send(image, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  Send(image, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  Pump();
  EXPECT_EQ(Logged("OnSelect"), 1);
  EXPECT_TRUE(host.SkupinaSelected);
  EXPECT_EQ(host.SKUPINA, "1b");
  EXPECT_EQ(window->StatusBar->Panels()[0].Text, "Skupina 216401 12A1 1b");
  EXPECT_EQ(window->StatusBar->Panels()[1].Text.rfind("X: 10519", 0), 0u)
      << window->StatusBar->Panels()[1].Text << ": the S-JTSK position under the mouse";
  EXPECT_EQ(window->StatusBar->Panels()[2].Text, "216401 12A1 1b") << "the monitor saw it too";

  const QImage shot = WidgetOf(*window)->grab().toImage();
  EXPECT_TRUE(shot.save(QString::fromStdString(ScreenshotPath("host_window.png")), "PNG"));
}

// The share of the rectangle's pixels that are neither white nor the window's grey.
double Coloured(const QImage& image, QRect r) {
  int coloured = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - c.green()) > 30 || std::abs(c.green() - c.blue()) > 30) ++coloured;
    }
  return double(coloured) / (r.width() * r.height());
}

// The share of dark pixels (text) in the rectangle.
double Dark(const QImage& image, QRect r) {
  int dark = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) dark += image.pixelColor(x, y).lightness() < 100;
  return double(dark) / (r.width() * r.height());
}

TEST(HostProgram, WritesAPictureOfTheMapWithItsToolBarAndStatusLine) {
  testing::ScratchDir dir;
  std::filesystem::copy(std::string(ULMAR_SAMPLES) + "/ulmar01", dir.File("root"),
                        std::filesystem::copy_options::recursive);
  const std::string shot = dir.File("host.png");
  const std::string command = "QT_QPA_PLATFORM=offscreen '" + std::string(ULMAR_HOST_PROGRAM) +
                              "' --root '" + dir.File("root") + "' --screenshot '" + shot +
                              "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(shot)));
  ASSERT_GE(image.width(), 800);
  ASSERT_GE(image.height(), 600);
  const int w = image.width(), h = image.height();
  EXPECT_GT(Coloured(image, QRect(60, 120, w - 120, h - 240)), 0.5) << "the sample forest";
  // The tool bar's captions lie in the band under the menu bar, the status line at the foot.
  EXPECT_GT(Dark(image, QRect(0, 22, 400, 18)), 0.01) << "the tool bar";
  EXPECT_LT(Coloured(image, QRect(0, 22, 400, 18)), 0.01);
  EXPECT_GT(Dark(image, QRect(0, h - 18, 300, 16)), 0.01) << "the status line";
}

TEST(HostProgram, SaysHowItIsUsedAndRefusesWhatItDoesNotKnow) {
  const std::string program = "QT_QPA_PLATFORM=offscreen '" + std::string(ULMAR_HOST_PROGRAM) + "'";
  const auto status = [](const std::string& command) {
    const int raw = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  EXPECT_EQ(status(program + " --help"), 0);
  EXPECT_EQ(status(program + " --nic"), 2);
  EXPECT_EQ(status(program + " --root"), 2) << "an option without its value";
  EXPECT_EQ(status(program + " --root /nikde/neni --screenshot /tmp/x.png"), 1);
}

}  // namespace
}  // namespace ulmar::test
