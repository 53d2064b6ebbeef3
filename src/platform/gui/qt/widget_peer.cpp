#include "platform/gui/qt/widget_peer.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFont>
#include <QMimeData>
#include <QPixmap>
#include <QSignalBlocker>
#include <QUrl>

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

}  // namespace

WidgetPeer::WidgetPeer(TControl& control, QWidget* widget) : control_(control), widget_(widget) {
  if (widget) focus_policy_ = widget->focusPolicy();
  if (auto* container = dynamic_cast<TWinControl*>(&control); container && widget)
    widget->installEventFilter(new DropFilter(*container, widget));
}

WidgetPeer::~WidgetPeer() {
  // A child's widget goes with its parent's; only one still alive is freed here. The control
  // may be freed by a handler that its own widget runs, so the widget goes when Qt is done
  // with the event, deaf to its signals and hidden meanwhile.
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
    if (const TFont& font = control_.Font(); !(font == TFont())) {
      QFont qt(ToQt(font.Name));
      if (font.Size() > 0) qt.setPointSize(font.Size());
      qt.setBold(font.Has(fsBold));
      qt.setItalic(font.Has(fsItalic));
      qt.setUnderline(font.Has(fsUnderline));
      qt.setStrikeOut(font.Has(fsStrikeOut));
      widget_->setFont(qt);
    }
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
    made = MakeListPeer(control, parent);
    if (!made) made = MakeBasicPeer(control, parent);
  }
  WidgetPeer* peer = made.get();
  control.SetPeer(std::move(made));
  peer->Changed();
  return peer;
}

}  // namespace ulmar
