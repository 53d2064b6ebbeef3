// The shell's windows in Qt: gestures, keys, a live resize and dropped files on a real
// widget reach the tool as they do headless; a script-built dialog runs modally in Qt's
// loop; screenshots of the dialog and of a frame holding a drawn map.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "model/values/type_elements.h"
#include "platform/files/paths.h"
#include "platform/gui/cursors.h"
#include "platform/gui/qt/qt_gui.h"
#include "platform/gui/qt/qt_keys.h"
#include "qt_test_support.h"
#include "shell/controls/element_lists.h"
#include "shell/forms/form_tools.h"
#include "shell_test_support.h"

namespace ulmar::test {
namespace {

// A form with one graphic frame is wired to a TRepaintingTool, which keeps a record of what
// reaches it. The tests send input to the real widgets, call Pump so that waiting messages are
// delivered, and compare the record. The form's start and end of a size move are passed on to the
// frame by the two handlers set in SetUp, which is how a resize of the window gets to the tool.
// The last test leaves the frame aside and drives a dialog built by script.
class ShellWindowsTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    qt = std::make_unique<ScopedQtGui>();
    form = std::make_unique<TForm>();
    form->SetCaption("Mapa");
    frame = &form->Create<TUlmarGraphic_Frame>("mapa");
    frame->SetAlign(TAlign::alClient);
    form->OnStartSizeMove = [this](TComponent&) { frame->StartSizeMove(); };
    form->OnEndSizeMove = [this](TComponent&) { frame->EndSizeMove(); };
    tool.reset(New<TRepaintingTool>());
    frame->SetTool(tool.get());
    form->Show();
    image = WidgetOf(*frame->Image);
  }
  void TearDown() override {
    // The frame was given the tool as a plain pointer, so the form and its frame go first and the
    // tool after them.
    form.reset();
    tool.reset();
    qt.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ShellTest::TearDown();
  }

  std::unique_ptr<ScopedQtGui> qt;
  std::unique_ptr<TForm> form;
  TUlmarGraphic_Frame* frame = nullptr;
  ElementPtr<TRepaintingTool> tool;
  QWidget* image = nullptr;
};

TEST_F(ShellWindowsTest, MouseGesturesOnTheWidgetReachTheTool) {
  ASSERT_NE(image, nullptr);
  Send(image, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton,
       Qt::ControlModifier);
  Send(image, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton, Qt::NoButton);
  Send(image, QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::LeftButton);
  Send(image, QEvent::MouseMove, {21, 20}, Qt::NoButton, Qt::LeftButton);
  Send(image, QEvent::MouseMove, {60, 40}, Qt::NoButton, Qt::LeftButton);
  Send(image, QEvent::MouseButtonRelease, {60, 40}, Qt::LeftButton, Qt::NoButton);
  Send(image, QEvent::MouseButtonPress, {5, 6}, Qt::MiddleButton, Qt::MiddleButton);
  Pump();
  // The click in place gives 67 and 68. The dragged press gives 67 again, its two moves and the
  // release together give 69 to 73, and the middle press adds the last 67.
  EXPECT_EQ(tool->Kinds(), (std::vector<int>{67, 68, 67, 69, 70, 71, 72, 73, 67}));
  EXPECT_EQ(tool->seen[0].shift, ssLeft | ssCtrl);
  // Index 5 is the message 71 of the drag, already at the end point (60, 40) and with the left
  // button still in its shift state.
  EXPECT_EQ(tool->seen[5], (Seen{71, "TUlmarMouseEvent", 60, 40, ssLeft, 0, true}));
  EXPECT_EQ(tool->seen[8].button, int(TMouseButton::mbMiddle));
  EXPECT_EQ(tool->seen[8].shift, ssMiddle);
}

TEST_F(ShellWindowsTest, KeysMapToVirtualKeysByOneTable) {
  struct Case {
    int qt;
    uint16_t vk;
  };
  // Letters and digits map to their own character codes, function keys to consecutive numbers (F5
  // is 116, F7 is 118), and a key without a virtual key, here a dead accent, gives 0.
  const Case cases[] = {{Qt::Key_Escape, VK_ESCAPE},
                        {Qt::Key_F5, 116},
                        {Qt::Key_F7, 118},
                        {Qt::Key_A, 'A'},
                        {Qt::Key_5, '5'},
                        {Qt::Key_Delete, VK_DELETE},
                        {Qt::Key_Plus, 107},
                        {Qt::Key_Dead_Acute, 0}};
  // The key is streamed because the rows share one expectation; without it a failure would not
  // tell which row broke.
  for (const Case& c : cases) EXPECT_EQ(VirtualKey(c.qt), c.vk) << c.qt;
  EXPECT_EQ(ShiftState(Qt::ShiftModifier | Qt::AltModifier), ssShift | ssAlt);
}

TEST_F(ShellWindowsTest, ScreenCursorsByNumber) {
  frame->Image->SetCursor(crCross);
  EXPECT_EQ(image->cursor().shape(), Qt::CrossCursor);
  QImage picture(16, 16, QImage::Format_ARGB32);
  picture.fill(Qt::black);
  const std::string file = ScreenshotPath("shell_cursor.png");
  ASSERT_TRUE(picture.save(QString::fromStdString(file), "PNG"));
  // Cursors are registered from a file, so the picture is written to disk first and its host path
  // converted to the program's own form.
  SetScreenCursor(1, FromHostPath(file));
  frame->Image->SetCursor(1);
  EXPECT_EQ(image->cursor().shape(), Qt::BitmapCursor) << "a cursor loaded from its file";
  frame->Image->SetCursor(2);
  EXPECT_EQ(image->cursor().shape(), Qt::ArrowCursor) << "a number never loaded";
  // The default cursor takes the widget's own cursor away instead of setting an arrow. Qt then
  // clears WA_SetCursor and the widget shows its parent's cursor.
  frame->Image->SetCursor(crDefault);
  EXPECT_FALSE(image->testAttribute(Qt::WA_SetCursor));
  // The registration is not bound to the form or the frame, so number 1 is dropped here to keep it
  // from reaching later tests.
  ClearScreenCursors();
}

TEST_F(ShellWindowsTest, ALiveResizeReachesTheToolOnceAfterItsPause) {
  QWidget* window = WidgetOf(*form);
  window->resize(500, 400);
  QCoreApplication::processEvents();
  window->resize(520, 410);
  QCoreApplication::processEvents();
  EXPECT_TRUE(form->SizeMoving());
  Pump();
  EXPECT_TRUE(tool->Kinds().empty()) << "nothing during the live resize";
  // The bitmap follows the window during the resize even though the tool has heard nothing; at a
  // window width of 520 the bound of 500 leaves some room.
  EXPECT_GE(frame->Image->Bitmap().Width(), 500);
  // qWait keeps the event loop running while no further resize arrives, so the pause that ends the
  // size move can run out. The 400 ms must stay longer than that pause.
  QTest::qWait(400);
  EXPECT_FALSE(form->SizeMoving());
  Pump();
  // Two resizes end in a single message of kind 50.
  EXPECT_EQ(tool->Kinds(), std::vector<int>{50});
}

TEST_F(ShellWindowsTest, FilesDroppedOnTheFrameReachTheTool) {
  frame->SetAcceptDropFiles(true);
  QWidget* widget = WidgetOf(*frame);
  ASSERT_TRUE(widget->acceptDrops());
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile("/tmp/mapa.ulm")});
  // In a real drag Qt offers the drop only to a widget that accepted the entry, so acceptance is
  // checked first.
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(widget, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
  // The frame shows each file in a message box; the user closes it.
  bool box_shown = false;
  // Sending the drop does not return while the message box is open, so the closing step is queued
  // beforehand and fires inside the box's own loop.
  QTimer::singleShot(0, [&] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      box_shown = true;
      box->close();
    }
  });
  QApplication::sendEvent(widget, &drop);
  EXPECT_TRUE(box_shown);
  Pump();
  ASSERT_EQ(tool->others.size(), 1u);
  // The local path /tmp/mapa.ulm reaches the tool in drive form, with backslashes, under kind 76.
  EXPECT_EQ(tool->others[0], (std::pair<int, std::string>{76, "C:\\tmp\\mapa.ulm"}));
}

TEST_F(ShellWindowsTest, AFrameHoldingADrawnMap) {
  ElementPtr<TEntity> map(MakeMap());
  BindMap(*tool, *frame, map.get());
  form->UserResize(400, 300);
  // The review is posted, not carried out here; the repaint happens while Pump delivers it, so the
  // count is read afterwards.
  tool->PostMsg(tm_Review, tool.get(), nullptr, false);
  Pump();
  EXPECT_GE(tool->repaints, 1);
  QCoreApplication::processEvents();
  const QImage shot = WidgetOf(*form)->grab().toImage();
  // A centre pixel that is not white shows that the map was drawn and not just an empty page.
  EXPECT_NE(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::white));
  EXPECT_TRUE(shot.save(QString::fromStdString(ScreenshotPath("shell_map_frame.png")), "PNG"));
}

TEST_F(ShellWindowsTest, AScriptBuiltDialogRunsModallyInQt) {
  auto* kinds = New<TOwnerEntity>();
  kinds->SetName("Druhy");
  for (const char* name : {"SM", "BK", "DB"}) kinds->AddElement(TStringElement::Create(name, ""));
  root->AddElement(kinds);
  // The button's script must be registered before the click, and the element it creates is the
  // sign that it ran.
  script_lines["pridat.kel"] = {"ACTIVEELEMENT.CREATEELEMENT(TIntegerElement, pridano)"};
  Run({"ACTIVEELEMENT.CREATEELEMENT(TUlmarDialog, dotaz)",
       "D:TUlmarDialog",
       "D = ACTIVEELEMENT.dotaz",
       "D.Caption = 'Nový porost'",
       "D.Width = {260}",
       "D.Height = {200}",
       "D.CREATETOOL(TUlmar_Edit, jmeno)",
       "D.CREATETOOL(TUlmar_CheckBox, zalozit)",
       "D.CREATETOOL(TUlmar_ComboBox, druh)",
       "D.CREATETOOL(TUlmar_Button, pridat)",
       "D.TTools.jmeno.Left = {10}",
       "D.TTools.jmeno.Top = {10}",
       "D.TTools.jmeno.Width = {150}",
       "D.TTools.zalozit.Left = {10}",
       "D.TTools.zalozit.Top = {40}",
       "D.TTools.zalozit.Width = {150}",
       "D.TTools.zalozit.Caption = 'Založit porost'",
       "D.TTools.druh.Left = {10}",
       "D.TTools.druh.Top = {70}",
       "D.TTools.druh.Width = {150}",
       "D.TTools.druh.Input = ACTIVEELEMENT.Druhy",
       "D.TTools.pridat.Left = {10}",
       "D.TTools.pridat.Top = {100}",
       "D.TTools.pridat.Width = {90}",
       "D.TTools.pridat.Caption = 'Přidat'",
       "D.TTools.pridat.OnClickScript = 'pridat.kel'"});
  auto* dialog = dynamic_cast<TUlmarDialog*>(root->FindElementName("dotaz"));
  ASSERT_NE(dialog, nullptr);
  auto widget = [dialog](const char* name) {
    return WidgetOf(*static_cast<TControlTool*>(dialog->GetToolByName(name))->Control());
  };
  bool ran_during = false;
  // DoIt blocks until the dialog closes, so the user's part is queued first and runs in the modal
  // loop. Its last click, on OK, is what lets DoIt return.
  QTimer::singleShot(0, [&] {
    auto* edit = qobject_cast<QLineEdit*>(widget("jmeno"));
    QTest::keyClicks(edit, "Smrk");
    // A check box reacts only on its indicator and label. The default click at the centre of a
    // widget 150 wide could miss them, so the point is given near the left edge.
    QTest::mouseClick(qobject_cast<QCheckBox*>(widget("zalozit")), Qt::LeftButton, {},
                      QPoint(6, 8));
    auto* combo = qobject_cast<QComboBox*>(widget("druh"));
    // setCurrentIndex alone does not emit activated, which Qt reserves for a user's choice, so the
    // signal is emitted separately.
    combo->setCurrentIndex(1);
    emit combo->activated(1);  // as the user's choice from the list
    QTest::mouseClick(qobject_cast<QPushButton*>(widget("pridat")), Qt::LeftButton);
    QTest::qWait(50);  // the modal loop delivers the button's script
    // This is read while the dialog is still open; after DoIt it could not be told whether the
    // script ran during the modal loop or later.
    ran_during = root->FindElementName("pridano") != nullptr;
    const QImage shot = WidgetOf(*dialog->Form())->grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString(ScreenshotPath("shell_dialog.png")), "PNG"));
    QTest::mouseClick(qobject_cast<QPushButton*>(WidgetOf(*dialog->DialogForm()->b_OK)),
                      Qt::LeftButton);
  });
  dialog->DoIt();
  EXPECT_TRUE(ran_during);
  EXPECT_EQ(dialog->Result, 1);
  // The controls can still be read by script after the dialog has closed. Index 1 of SM, BK, DB
  // makes BK the selected element below.
  EXPECT_EQ(Run({"ACTIVEELEMENT.dotaz.TTools.jmeno.Text"}), std::vector<std::string>{"Smrk"});
  EXPECT_EQ(Run({"ACTIVEELEMENT.dotaz.TTools.zalozit.Checked"}), std::vector<std::string>{"True"});
  EXPECT_EQ(Run({"ACTIVEELEMENT.dotaz.TTools.druh.SelectedElement.NAME"}),
            std::vector<std::string>{"BK"});
}

}  // namespace
}  // namespace ulmar::test
