// The map-manager frame and the thematic-maps editor in Qt: choosing a map in the real list
// switches the map, the button opens the editor modally with one frame per layer, and
// screenshots of both.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "model/core/message_kinds.h"
#include "platform/gui/qt/qt_gui.h"
#include "qt_test_support.h"
#include "shell/thematic/thematic_editors.h"
#include "shell_test_support.h"

namespace ulmar::test {
namespace {

// A map manager is set over two thematic maps and worked through its combo box and button. SetUp
// gives both maps the same three layers and makes Vekove tridy current, so choosing Dreviny is a
// real change. The manager belongs to a recording owner, whose seen list collects the messages,
// while its frame is parented to the form. TearDown releases the owner first, then the form, and
// the maps after both.
class ThematicEditorsQtTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    qt = std::make_unique<ScopedQtGui>();
    maps.reset(New<TThematicMaps>());
    for (const char* name : {"Dreviny", "Vekove tridy"}) {
      maps->SetNewMap(name);
      TThematicMap* map = maps->GetLastMap();
      map->SetNewLayer("POROSTY");
      map->SetNewLayer("CESTY");
      // GetLastLayer gives the layer added just before, so the type has to be set before POPIS is
      // added.
      static_cast<TThematicLayer*>(map->GetLastLayer())->LayerType = "LIN";
      map->SetNewLayer("POPIS");
      auto* text = static_cast<TThematicLayer*>(map->GetLastLayer());
      text->ItemsString = "Cislo,Drevina";
      text->SetPropertyName("Cislo");
      text->SetAsText(true);
    }
    maps->MapName = "Vekove tridy";
    owner.reset(New<TRecordingOwner>());
    form = std::make_unique<TForm>();
    form->SetCaption("Mapa");
    form->SetBounds(0, 0, 300, 80);
  }
  void TearDown() override {
    owner.reset();
    form.reset();
    maps.reset();
    qt.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ShellTest::TearDown();
  }

  std::unique_ptr<ScopedQtGui> qt;
  ElementPtr<TThematicMaps> maps;
  ElementPtr<TRecordingOwner> owner;
  std::unique_ptr<TForm> form;
};

TEST_F(ThematicEditorsQtTest, TheListSwitchesMapsAndTheButtonOpensTheEditor) {
  auto* manager = New<TMapManagerFrame>();
  owner->AddElement(manager);
  manager->SetParent(form.get());
  manager->Frame()->SetAlign(TAlign::alTop);
  form->Show();
  manager->SetMaps(maps.get());
  Pump();
  // Messages from showing the form and setting the maps are dropped, so the two counted below come
  // from the choice alone.
  owner->seen.clear();
  auto* combo = qobject_cast<QComboBox*>(WidgetOf(*manager->ManagerFrame()->Combo));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 2);
  combo->setCurrentIndex(0);
  emit combo->activated(0);  // as the user's choice from the list
  Pump();
  EXPECT_EQ(maps->MapName, "Dreviny");
  ASSERT_EQ(owner->seen.size(), 2u);
  EXPECT_EQ(owner->seen[0].kind, tm_ChangeThematic);
  QCoreApplication::processEvents();
  const QImage bar = WidgetOf(*form)->grab().toImage();
  EXPECT_TRUE(bar.save(QString::fromStdString(ScreenshotPath("thematic_map_manager.png")), "PNG"));
  int buttons = 0;
  // The click on the button stays in the editor's modal loop until it closes, so the steps inside
  // the editor are queued beforehand.
  QTimer::singleShot(0, [&] {
    QWidget* editor = nullptr;
    // The editor is recognised by the map name in its title, which also confirms that it opened
    // for the newly chosen map.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle().contains("Dreviny")) editor = w;
    if (!editor) {
      ADD_FAILURE() << "no editor shown";
      return;
    }
    QTest::qWait(20);
    const QImage shot = editor->grab().toImage();
    EXPECT_TRUE(
        shot.save(QString::fromStdString(ScreenshotPath("thematic_maps_editor.png")), "PNG"));
    for (QPushButton* button : editor->findChildren<QPushButton*>()) {
      // Counting comes before the click and the loop goes on after it, so the closing button and
      // those behind it are included.
      ++buttons;
      if (button->text().contains("Zav")) QTest::mouseClick(button, Qt::LeftButton);
    }
  });
  QTest::mouseClick(qobject_cast<QPushButton*>(WidgetOf(*manager->ManagerFrame()->SpeedButton1)),
                    Qt::LeftButton);
  // A count of 0 would mean that the queued steps found no editor or never ran.
  EXPECT_EQ(buttons, 2);
}

}  // namespace
}  // namespace ulmar::test
