// The host window's project menu in Qt: its items on the real menu bar, and the sample VFK
// file imported through the menu's item and Qt's file dialog, the parcels then drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

#include "apps/host/host_program_fixture.h"
#include "editing/editing_classes.h"
#include "host_actions.h"
#include "platform/gui/qt/qt_gui.h"
#include "platform/gui/qt/qt_text.h"
#include "qt/host_window_qt_fixture.h"
#include "qt_test_support.h"
#include "shell/host/host_window.h"

namespace ulmar::test {
namespace {

// Checks the project menu as Qt shows it and runs the import from its action to the drawn map. The
// menu is found through the main window's menu bar, its texts are compared in order, and the
// import action is kept on the way. A timer answers the file dialog while the triggered action
// waits for it, after which the parcels are counted in the model and the map's pixels checked.
class HostProjectMenuQtTest : public HostWindowQtFixture {
protected:
  void BeforeCounting() override {
    HostWindowQtFixture::BeforeCounting();
    RegisterEditingClasses();
  }
  void AddTools(THostWindow& w) override {
    AddEditingActions(w);
    AddCadastreImport(w);
  }
  // The text is matched with its "&", which QAction keeps as the mnemonic mark; null when no top
  // entry has it.
  QMenu* ProjectMenu() {
    auto* main = static_cast<QMainWindow*>(WidgetOf(*window));
    for (QAction* top : main->menuBar()->actions())
      if (top->text() == ToQt("&Projekt")) return top->menu();
    return nullptr;
  }
};

TEST_F(HostProjectMenuQtTest, TheMenuBarOffersTheProjectItemsAndImportsTheSampleVfkFile) {
  QMenu* menu = ProjectMenu();
  ASSERT_NE(menu, nullptr);
  auto* main = static_cast<QMainWindow*>(WidgetOf(*window));
  EXPECT_EQ(main->menuBar()->actions().front()->menu(), menu) << "the first menu";
  QStringList items;
  QAction* import = nullptr;
  for (QAction* action : menu->actions()) {
    // Separators have no text to compare, so the list below holds the commands alone.
    if (action->isSeparator()) continue;
    items << action->text();
    if (action->text() == ToQt("Importovat &VFK...")) import = action;
  }
  EXPECT_EQ(items,
            (QStringList{ToQt("&Nový projekt..."), ToQt("&Otevřít projekt..."),
                         ToQt("Otevřít &soubor projektu..."), ToQt("&Uložit projekt"),
                         ToQt("&Importovat data projektu..."), ToQt("&Vlastnosti projektu..."),
                         ToQt("S&tav projektu..."), ToQt("Importovat &VFK...")}));
  ASSERT_NE(import, nullptr);

  const QString file = QString::fromUtf8(ULMAR_SAMPLES) + "/katastr/parcely.vfk";
  bool answered = false;
  // The file dialog is answered once it is up, as the user picks the file.
  QTimer* waiter = new QTimer(main);
  // Polls every 20 ms; until a file dialog is the active modal widget the cast gives null and the
  // next tick tries again. Stopping first keeps a later tick from answering twice.
  QObject::connect(waiter, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    waiter->stop();
    answered = true;
    dialog->selectFile(file);
    // accept() is protected in QFileDialog, so it is called by name as a slot.
    QMetaObject::invokeMethod(dialog, "accept");
  });
  waiter->start(20);
  import->trigger();
  Pump();
  // The callback refers to locals of this test, so the timer must not outlive them, even when no
  // dialog came and it is still running.
  delete waiter;
  ASSERT_TRUE(answered) << "a Qt file dialog asked for the file";
  EXPECT_EQ(DataParcelCount(), 24);
  EXPECT_GT(DrawnPixels(window->Ulmar), 1000) << "the parcels are drawn";
  const QImage shot = WidgetOf(*window)->grab().toImage();
  EXPECT_TRUE(shot.save(QString::fromStdString(ScreenshotPath("host_vfk_import.png")), "PNG"));
}

}  // namespace
}  // namespace ulmar::test
