#include "platform/gui/qt/widget_peer.h"

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPixmap>
#include <QSignalBlocker>
#include <QUrl>
#include <unordered_map>

#include "platform/files/paths.h"
#include "platform/gui/cursors.h"
#include "platform/gui/forms.h"
#include "platform/gui/qt/qt_text.h"

namespace ulmar {
namespace {

// Files dropped from the desktop, for a container that accepts them.
class DropFilter : public QObject {
public:
  DropFilter(TWinControl& control, QObject* parent) : QObject(parent), control_(control) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
      auto* drag = static_cast<QDropEvent*>(event);
      if (!control_.AcceptFiles() || !drag->mimeData()->hasUrls()) return false;
      drag->acceptProposedAction();
      return true;
    }
    if (event->type() != QEvent::Drop) return false;
    auto* drop = static_cast<QDropEvent*>(event);
    std::vector<std::string> files;
    for (const QUrl& url : drop->mimeData()->urls())
      if (url.isLocalFile()) files.push_back(FromHostPath(url.toLocalFile().toStdString()));
    if (files.empty()) return false;
    drop->acceptProposedAction();
    control_.UserDropFiles(files);
    return true;
  }

private:
  TWinControl& control_;
};

QCursor ScreenCursor(TCursor number) {
  switch (number) {
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crNoDrop: return Qt::ForbiddenCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    default: break;
  }
  const std::string file = ScreenCursorFile(number);
  if (const auto host = ToHostPath(file); !file.empty() && host) {
    const QPixmap picture(QString::fromStdString(*host));
    if (!picture.isNull()) return QCursor(picture);
  }
  return Qt::ArrowCursor;
}

// The peers by widget, so that the focus finds the control of a widget while it has one.
std::unordered_map<const QWidget*, WidgetPeer*>& PeersByWidget() {
  static std::unordered_map<const QWidget*, WidgetPeer*> peers;
  return peers;
}

// The control of the widget or of the nearest widget it lies in that shows one.
TControl* ControlOf(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget())
    if (auto found = PeersByWidget().find(widget); found != PeersByWidget().end())
      return &found->second->Control();
  return nullptr;
}

// The model's focus follows the user's within a window: a control the focus leaves for
// another control of its form hears it (OnExit) as the model moves its focus there.
class FocusFilter : public QObject {
public:
  explicit FocusFilter(QWidget* widget) : QObject(widget), widget_(widget) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
    // Another window or a menu taking the focus leaves the form's focus where it is.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (event->type() == QEvent::FocusOut &&
        (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
         reason == Qt::MenuBarFocusReason))
      return false;
    const auto peer = PeersByWidget().find(widget_);
    if (peer == PeersByWidget().end()) return false;
    TControl* self = &peer->second->Control();
    TControl* target = event->type() == QEvent::FocusIn ? self : ControlOf(qApp->focusWidget());
    if (target && target != self->ParentForm() && target->ParentForm() == self->ParentForm())
      target->SetFocus();
    return false;
  }

private:
  const QWidget* widget_;
};

}  // namespace

WidgetPeer::WidgetPeer(TControl& control, QWidget* widget) : control_(control), widget_(widget) {
  if (widget) focus_policy_ = widget->focusPolicy();
  if (auto* container = dynamic_cast<TWinControl*>(&control); container && widget)
    widget->installEventFilter(new DropFilter(*container, widget));
  if (widget) {
    PeersByWidget()[widget] = this;
    QObject::connect(widget, &QObject::destroyed, [widget] { PeersByWidget().erase(widget); });
    if (!dynamic_cast<TForm*>(&control)) widget->installEventFilter(new FocusFilter(widget));
  }
}

WidgetPeer::~WidgetPeer() {
  // A child's widget goes with its parent's; only one still alive is freed here. The control
  // may be freed by a handler that its own widget runs, so the widget goes when Qt is done
  // with the event, deaf to its signals and hidden meanwhile.
  if (auto found = PeersByWidget().find(widget_.data());
      found != PeersByWidget().end() && found->second == this)
    PeersByWidget().erase(found);
  if (!widget_) return;
  QWidget* widget = widget_.data();
  widget->hide();
  for (QObject* child : widget->findChildren<QObject*>()) child->disconnect();
  widget->disconnect();
  widget->deleteLater();
}

void WidgetPeer::Changed() {
  if (!widget_ || syncing_) return;
  syncing_ = true;
  {
    QSignalBlocker block(widget_.data());
    if (!dynamic_cast<TForm*>(&control_)) {
      QPoint offset;
      if (TWinControl* parent = control_.Parent())
        if (auto* peer = dynamic_cast<WidgetPeer*>(parent->Peer())) offset = peer->ClientOffset();
      widget_->setGeometry(control_.Left() + offset.x(), control_.Top() + offset.y(),
                           control_.Width(), control_.Height());
      widget_->setVisible(control_.Visible());
    }
    widget_->setEnabled(control_.Enabled());
    // A font the model set; the toolkit's own otherwise.
    if (const TFont& font = control_.Font(); !(font == TFont())) widget_->setFont(ToQtFont(font));
    widget_->setToolTip(ToQt(control_.Hint()));
    widget_->setFocusPolicy(control_.TabStop() || dynamic_cast<TForm*>(&control_)
                                ? focus_policy_
                                : Qt::FocusPolicy(focus_policy_ & ~Qt::TabFocus));
    if (control_.Cursor() == crDefault)
      widget_->unsetCursor();
    else
      widget_->setCursor(ScreenCursor(control_.Cursor()));
    if (auto* container = dynamic_cast<TWinControl*>(&control_))
      widget_->setAcceptDrops(container->AcceptFiles());
    Sync();
  }
  syncing_ = false;
  // Controls that came after the peer get theirs.
  if (auto* container = dynamic_cast<TWinControl*>(&control_))
    for (TControl* child : container->Controls())
      if (!child->Peer()) EnsurePeer(*child);
}

WidgetPeer* EnsurePeer(TControl& control) {
  if (auto* peer = dynamic_cast<WidgetPeer*>(control.Peer())) return peer;
  std::unique_ptr<WidgetPeer> made;
  if (dynamic_cast<TForm*>(&control)) {
    made = MakeFormPeer(control);
  } else {
    QWidget* parent = nullptr;
    if (TWinControl* p = control.Parent()) parent = EnsurePeer(*p)->Container();
    if (auto* peer = dynamic_cast<WidgetPeer*>(control.Peer())) return peer;  // made by the parent
    made = MakeEditorPeer(control, parent);
    if (!made) made = MakeListPeer(control, parent);
    if (!made) made = MakeBasicPeer(control, parent);
  }
  WidgetPeer* peer = made.get();
  control.SetPeer(std::move(made));
  peer->Changed();
  return peer;
}

}  // namespace ulmar
