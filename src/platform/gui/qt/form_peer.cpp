// The window of a form: a main window whose central widget is the form's client area, with
// the form's main menu as its menu bar.
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>

#include <atomic>
#include <memory>

#include "platform/application/application.h"
#include "platform/gui/forms.h"
#include "platform/gui/menus.h"
#include "platform/gui/qt/qt_gui.h"
#include "platform/gui/qt/qt_keys.h"
#include "platform/gui/qt/qt_menus.h"
#include "platform/gui/qt/qt_text.h"
#include "platform/gui/qt/widget_peer.h"

namespace ulmar {
namespace {

// The window system of Qt tells of no live size or move: the first resize by the user
// starts one, and a pause of this long without another ends it.
constexpr int kSizeMovePauseMs = 200;

class FormWindow : public QMainWindow {
public:
  explicit FormWindow(TForm& form) : form_(form) {
    size_move_end_.setSingleShot(true);
    size_move_end_.setInterval(kSizeMovePauseMs);
    QObject::connect(&size_move_end_, &QTimer::timeout, [this] { form_.UserEndSizeMove(); });
  }
  QEventLoop* modal_loop = nullptr;
  bool syncing = false;

  // A resize by the user, inside a live size-move.
  void UserResized(int width, int height) {
    form_.UserStartSizeMove();
    form_.UserResize(width, height);
    size_move_end_.start();
  }

protected:
  // Keys that no widget took: the shortcuts, Enter and Esc of the form.
  void keyPressEvent(QKeyEvent* event) override {
    const uint16_t key = VirtualKey(event->key());
    if (key == 0 || !form_.UserKeyDown(key, ShiftState(event->modifiers())))
      QMainWindow::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    // The model decides: its close query may keep the window, and it hides the window itself.
    event->ignore();
    if (form_.Visible()) form_.UserClose();
  }

private:
  TForm& form_;
  QTimer size_move_end_;
};

class ClientArea : public QWidget {
public:
  ClientArea(TForm& form, FormWindow* window) : QWidget(window), form_(form), window_(window) {}

protected:
  void resizeEvent(QResizeEvent* event) override {
    if (!window_->syncing && event->size() != QSize(form_.Width(), form_.Height()))
      window_->UserResized(event->size().width(), event->size().height());
  }

private:
  TForm& form_;
  FormWindow* window_;
};

// Builds the menu bar anew whenever the form's main menu or one of its items changes.
class MenuBarPeer : public TPeer {
public:
  MenuBarPeer(TForm& form, TMainMenu& menu, QMainWindow* window)
      : form_(form), menu_(menu), window_(window) {}
  void Changed() override {
    if (!window_ || form_.Menu() != &menu_) return;
    QMenuBar* bar = window_->menuBar();
    bar->clear();
    for (TMenuItem* item : menu_.Items().Items()) {
      if (!item->Visible()) continue;
      QMenu* sub = bar->addMenu(ToQt(item->Caption()));
      sub->setEnabled(item->Enabled());
      AddMenuItems(*sub, *item);
    }
  }

private:
  TForm& form_;
  TMainMenu& menu_;
  QPointer<QMainWindow> window_;
};

class FormPeer : public WidgetPeer {
public:
  explicit FormPeer(TForm& form, FormWindow* window)
      : WidgetPeer(form, window),
        form_(form),
        window_(window),
        client_(new ClientArea(form, window)) {
    window->setCentralWidget(client_);
  }
  QWidget* Container() const override { return client_; }

protected:
  void Sync() override {
    window_->syncing = true;
    window_->setWindowTitle(ToQt(form_.Caption()));
    if (TMainMenu* menu = form_.Menu()) {
      if (!menu->Peer()) menu->SetPeer(std::make_unique<MenuBarPeer>(form_, *menu, window_));
      if (menu != shown_menu_) menu->Changed();
      shown_menu_ = menu;
    }
    window_->menuBar()->setVisible(form_.Menu() != nullptr);
    const int bar = form_.Menu() ? window_->menuBar()->sizeHint().height() : 0;
    window_->move(form_.Left(), form_.Top());
    client_->setFixedSize(form_.Width(), form_.Height());
    window_->resize(form_.Width(), form_.Height() + bar);
    client_->setMinimumSize(0, 0);
    client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window_->setVisible(form_.Visible());
    // Qt's focus follows the model's; the window takes it to the widget when it is active.
    if (TControl* active = form_.ActiveControl())
      if (auto* peer = dynamic_cast<WidgetPeer*>(active->Peer()))
        if (QWidget* widget = peer->Widget(); widget && !widget->hasFocus() && active->Showing())
          widget->setFocus(Qt::OtherFocusReason);
    window_->syncing = false;
    if (window_->modal_loop && form_.ModalResult() != mrNone) window_->modal_loop->quit();
  }

private:
  TForm& form_;
  FormWindow* window_;
  QWidget* client_;
  TMainMenu* shown_menu_ = nullptr;
};

}  // namespace

std::unique_ptr<WidgetPeer> MakeFormPeer(TControl& control) {
  auto& form = static_cast<TForm&>(control);
  auto* window = new FormWindow(form);
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  return std::make_unique<FormPeer>(form, window);
}

QWidget* WidgetOf(TControl& control) { return EnsurePeer(control)->Widget(); }

QWidget* ClientWidget(TForm& form) { return EnsurePeer(form)->Container(); }

void QtGui::ShowForm(TForm& form) { EnsurePeer(form)->Changed(); }

void QtGui::HideForm(TForm& form) {
  if (auto* peer = dynamic_cast<WidgetPeer*>(form.Peer())) peer->Changed();
}

namespace {

// Schedules a delivery of the application's messages from Qt's loop whenever one is
// posted.
void InstallQtWakeHook(MessageQueue& queue) {
  auto scheduled = std::make_shared<std::atomic<bool>>(false);
  queue.SetWakeHook([scheduled] {
    if (scheduled->exchange(true)) return;
    QMetaObject::invokeMethod(
        qApp,
        [scheduled] {
          scheduled->store(false);
          Application().ProcessMessages();
        },
        Qt::QueuedConnection);
  });
  if (!queue.Empty()) queue.Wake();
}

// Delivery from Qt's loop lasts while anyone holds it: each modal window, and the program
// that asks for it always.
int delivery_holders = 0;

void HoldDelivery() {
  if (delivery_holders++ == 0) InstallQtWakeHook(Application().Queue());
}

void ReleaseDelivery() {
  if (--delivery_holders == 0) Application().Queue().SetWakeHook(nullptr);
}

// While a modal window runs, what is posted to the application's queue is delivered from
// its loop, as the scripts a dialog's buttons post must run before the dialog ends.
class ModalDelivery {
public:
  ModalDelivery() { HoldDelivery(); }
  ~ModalDelivery() { ReleaseDelivery(); }
  ModalDelivery(const ModalDelivery&) = delete;
  ModalDelivery& operator=(const ModalDelivery&) = delete;
};

}  // namespace

void DeliverMessagesFromQt(bool on) {
  static bool holding = false;
  if (on == holding) return;
  holding = on;
  if (on)
    HoldDelivery();
  else
    ReleaseDelivery();
}

int QtGui::RunModal(TForm& form) {
  auto* window = static_cast<FormWindow*>(EnsurePeer(form)->Widget());
  window->setWindowModality(Qt::ApplicationModal);
  ModalDelivery delivery;
  QEventLoop loop;
  QEventLoop* outer = window->modal_loop;
  window->modal_loop = &loop;
  while (!(form.ModalResult() != mrNone && form.CloseModal())) {
    if (form.ModalResult() == mrNone) loop.exec();
  }
  window->modal_loop = outer;
  window->setWindowModality(Qt::NonModal);
  return form.ModalResult();
}

}  // namespace ulmar
