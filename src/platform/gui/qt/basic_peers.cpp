// Peers of the plain controls: labels, buttons, edits, check and radio boxes, containers,
// the picture and canvas controls, splitters, scroll boxes, status bars and tool buttons.
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextCursor>
#include <QToolButton>
#include <QWheelEvent>

#include "platform/gui/paint_box.h"
#include "platform/gui/qt/memo_peer.h"
#include "platform/gui/qt/qt_keys.h"
#include "platform/gui/qt/qt_menus.h"
#include "platform/gui/qt/qt_text.h"
#include "platform/gui/qt/widget_peer.h"
#include "platform/gui/tool_bars.h"

namespace ulmar {
namespace {

// Shows the pattern of the peers here: Sync copies the control's state onto the widget. A label
// sends nothing back.
class LabelPeer : public KindPeer<TLabel, QLabel> {
public:
  using KindPeer::KindPeer;
  void Sync() override { w->setText(ToQt(c.Caption())); }
};

class ButtonPeer : public KindPeer<TButton, QPushButton> {
public:
  ButtonPeer(TButton& button, QPushButton* widget) : KindPeer(button, widget) {
    // The lambda holds the control by reference, so the control must exist for as long as the
    // widget can be clicked.
    QObject::connect(widget, &QPushButton::clicked, [&button] { button.UserClick(); });
  }
  void Sync() override {
    w->setText(ToQt(c.Caption()));
    w->setDefault(c.Default());
  }
};

class ToolButtonPeer : public KindPeer<TToolButton, QToolButton> {
public:
  ToolButtonPeer(TToolButton& button, QToolButton* widget) : KindPeer(button, widget) {
    QObject::connect(widget, &QToolButton::clicked, [this] {
      // Qt has already toggled a checkable button when clicked arrives. If the model refuses the
      // click, Changed has the widget take the model's state again.
      if (!c.UserClick()) Changed();
    });
  }
  void Sync() override {
    w->setText(ToQt(c.Caption()));
    w->setToolTip(ToQt(c.Hint()));
    w->setAutoRaise(true);
    // A button of a menu drops the menu's items down, made anew as the model stands.
    if (TMenuItem* items = c.DropdownMenu()) {
      // The menu is made once and refilled at each Sync. QToolButton does not take ownership in
      // setMenu, so the peer keeps it alive.
      if (!menu_) menu_ = std::make_unique<QMenu>();
      menu_->clear();
      AddMenuItems(*menu_, *items);
      w->setMenu(menu_.get());
      w->setPopupMode(QToolButton::InstantPopup);
      // A button that opens a menu has no down state to show, so the lines after this branch are
      // skipped.
      w->setCheckable(false);
      return;
    }
    // Detaches the menu of an earlier Sync, in case the model has since lost its drop-down menu.
    w->setMenu(nullptr);
    w->setCheckable(true);
    w->setChecked(c.Down());
  }

private:
  std::unique_ptr<QMenu> menu_;
};

class EditPeer : public KindPeer<TEdit, QLineEdit> {
public:
  EditPeer(TEdit& edit, QLineEdit* widget) : KindPeer(edit, widget) {
    // Qt emits textEdited for the user's edits but not for setText, so the text written in Sync
    // does not come back as input.
    QObject::connect(widget, &QLineEdit::textEdited, [this](const QString& text) {
      // When the model refuses the text, Changed puts the old one back into the widget.
      if (!c.UserSetText(FromQt(text))) Changed();
    });
  }
  void Sync() override {
    // setText moves the cursor to the end and drops the selection, so it runs only when the texts
    // differ. Without the test, each keystroke in the middle of the text could throw the cursor to
    // its end.
    if (FromQt(w->text()) != c.Text()) w->setText(ToQt(c.Text()));
    w->setReadOnly(c.ReadOnly);
    // Zero or less means no limit in the model; 32767 is the default limit of QLineEdit.
    w->setMaxLength(c.MaxLength > 0 ? c.MaxLength : 32767);
    // A character other than zero turns masking on, but Qt draws its own mask character, not this
    // one.
    w->setEchoMode(c.PasswordChar ? QLineEdit::Password : QLineEdit::Normal);
  }
};

// One peer serves check boxes and radio buttons. The base class depends on the template
// parameters, so its members must be reached through this->.
template <class C, class W>
class CheckPeer : public KindPeer<C, W> {
public:
  CheckPeer(C& box, W* widget) : KindPeer<C, W>(box, widget) {
    widget->setAutoExclusive(false);  // the model excludes radio buttons
    // clicked comes from the user and not from setChecked, so Sync can set the state without
    // causing a new click.
    QObject::connect(widget, &QAbstractButton::clicked, [this] {
      this->c.UserClick();
      this->Changed();  // the model may have refused the new state
    });
  }
  void Sync() override {
    this->w->setText(ToQt(this->c.Caption()));
    this->w->setChecked(this->c.Checked());
    // Laying the widget out from right to left puts the box to the right of its caption.
    this->w->setLayoutDirection(this->c.Alignment == TLeftRight::taLeftJustify ? Qt::RightToLeft
                                                                               : Qt::LeftToRight);
  }
};

class GroupPeer : public KindPeer<TGroupBox, QGroupBox> {
public:
  using KindPeer::KindPeer;
  void Sync() override { w->setTitle(ToQt(c.Caption())); }
};

// The radio buttons are Qt children of the group box and have no controls of their own in the
// model, which knows only the item texts and the chosen index. Sync rebuilds them when the texts
// change and otherwise just places and checks them.
class RadioGroupPeer : public KindPeer<TRadioGroup, QGroupBox> {
public:
  using KindPeer::KindPeer;
  void Sync() override {
    w->setTitle(ToQt(c.Caption()));
    const auto& items = c.Items().Items();
    const int columns = std::max(1, c.Columns);
    // Rounds up: 7 items in 3 columns need (7 + 2) / 3 = 3 rows.
    const int rows = (int(items.size()) + columns - 1) / columns;
    // Leaves a margin of 8 pixels on either side; a narrow group gives width 0 instead of a
    // negative one.
    const int column_width = std::max(0, (c.Width() - 16) / columns);
    if (items != shown_) {
      for (QRadioButton* b : buttons_) delete b;
      buttons_.clear();
      for (size_t i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(ToQt(items[i]), w);
        // Otherwise Qt would uncheck the siblings by itself, while here ItemIndex decides what is
        // checked.
        b->setAutoExclusive(false);
        b->show();
        // The index is captured by value, so each button keeps its own. Changed follows whether or
        // not the model took the choice, because Qt has already altered the button.
        QObject::connect(b, &QRadioButton::clicked, [this, i] {
          c.UserSelect(int(i));
          Changed();
        });
        buttons_.push_back(b);
      }
      shown_ = items;
    }
    for (size_t i = 0; i < buttons_.size(); ++i) {
      // Items fill a column from top to bottom before the next one starts. With 3 rows, item 4
      // lands in column 1, row 1, and so at y = 18 + 20 = 38.
      const int col = int(i) / std::max(1, rows), row = int(i) % std::max(1, rows);
      buttons_[i]->setGeometry(8 + col * column_width, 18 + row * 20, column_width, 17);
      // An ItemIndex of -1 matches no button and leaves them all unchecked.
      buttons_[i]->setChecked(int(i) == c.ItemIndex());
    }
  }

private:
  std::vector<std::string> shown_;
  std::vector<QRadioButton*> buttons_;
};

// Shows a bitmap of the model as it stands and hands the mouse to the control.
class BitmapWidget : public QWidget {
public:
  // Every move reaches the model, pressed or not: the map's position and F7 follow it.
  BitmapWidget(TControl& control, QWidget* parent) : QWidget(parent), control_(control) {
    // Without tracking, Qt sends moves only while a button is held.
    setMouseTracking(true);
  }
  // Not owned. The peer sets it again at each Sync, so the bitmap must stay alive until the next
  // one replaces it.
  const TBitmap* bitmap = nullptr;
  bool stretch = false;
  bool center = false;

protected:
  void paintEvent(QPaintEvent*) override {
    if (!bitmap || bitmap->Width() == 0 || bitmap->Height() == 0) return;
    // The QImage wraps the bitmap's pixels without copying them and is gone when painting ends.
    // The stride is passed explicitly because rows may be longer than their pixels, and the format
    // reads each pixel as blue, green, red.
    const QImage image(bitmap->ScanLine(0), bitmap->Width(), bitmap->Height(),
                       qsizetype(bitmap->RowStride()), QImage::Format_BGR888);
    QPainter painter(this);
    // Stretching wins over centring. A centred image larger than the widget gets a negative offset
    // and loses both edges equally: 205 pixels in a width of 105 start at -50.
    if (stretch)
      painter.drawImage(rect(), image);
    else if (center)
      painter.drawImage((width() - image.width()) / 2, (height() - image.height()) / 2, image);
    else
      painter.drawImage(0, 0, image);
  }
  void mousePressEvent(QMouseEvent* e) override {
    control_.MouseDown(MouseButton(e->button()), MouseShiftState(*e), int(e->position().x()),
                       int(e->position().y()));
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    control_.MouseMove(MouseShiftState(*e), int(e->position().x()), int(e->position().y()));
  }
  void wheelEvent(QWheelEvent* e) override {
    // Qt gives the wheel angle in eighths of a degree, so a usual notch is 120.
    control_.MouseWheel(ShiftState(e->modifiers()), e->angleDelta().y(), int(e->position().x()),
                        int(e->position().y()));
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // Read before MouseUp, which may end the drag; the test below needs to know whether there was
    // one.
    const bool dragged = control_.Dragging();
    control_.MouseUp(MouseButton(e->button()), MouseShiftState(*e), int(e->position().x()),
                     int(e->position().y()));
    // A click needs the left button, no drag, and a release inside the widget, so pulling the
    // pointer off the widget cancels it.
    if (!dragged && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
      control_.UserClick();
  }
  // The platform's double click is a mouse-down with ssDouble, then the double click.
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    control_.MouseDown(MouseButton(e->button()), MouseShiftState(*e), int(e->position().x()),
                       int(e->position().y()));
    control_.UserDblClick();
  }

private:
  TControl& control_;
};

class ImagePeer : public KindPeer<TImage, BitmapWidget> {
public:
  using KindPeer::KindPeer;
  void Sync() override {
    // Fetched anew each time, since the control may have changed its bitmap since the last Sync.
    w->bitmap = &c.Bitmap();
    w->stretch = c.Stretch;
    w->center = c.Center;
    // Only schedules the painting, so several changes in a row can end in one repaint.
    w->update();
  }
};

class PaintBoxPeer : public KindPeer<TPaintBox, BitmapWidget> {
public:
  using KindPeer::KindPeer;
  void Sync() override {
    // Bitmap gives the foreign bitmap if one is shown and the control's own otherwise, so this is
    // where ShowBitmap takes effect on the screen.
    w->bitmap = &c.Bitmap();
    w->update();
  }
};

class SplitterWidget : public QFrame {
public:
  SplitterWidget(TSplitter& splitter, QWidget* parent) : QFrame(parent), splitter_(splitter) {}

protected:
  void mousePressEvent(QMouseEvent* e) override { from_ = e->globalPosition().toPoint(); }
  void mouseMoveEvent(QMouseEvent* e) override {
    // Global coordinates, because the splitter itself moves as its neighbour is resized and local
    // ones would shift with it.
    const QPoint at = e->globalPosition().toPoint();
    const bool horizontal =
        splitter_.Align() == TAlign::alLeft || splitter_.Align() == TAlign::alRight;
    const int delta = horizontal ? at.x() - from_.x() : at.y() - from_.y();
    // The start point advances only when the neighbour changed size. With the neighbour at its
    // minimum, moving on changes nothing, and it grows again only once the pointer has come back
    // past the stored point.
    if (delta != 0 && splitter_.DragBy(delta)) from_ = at;
  }

private:
  TSplitter& splitter_;
  QPoint from_;
};

class SplitterPeer : public KindPeer<TSplitter, SplitterWidget> {
public:
  using KindPeer::KindPeer;
  void Sync() override {
    const bool horizontal = c.Align() == TAlign::alLeft || c.Align() == TAlign::alRight;
    // The directions name the movement: a splitter at the left or right side is dragged
    // horizontally.
    w->setCursor(horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
  }
};

class StatusBarPeer : public KindPeer<TStatusBar, QFrame> {
public:
  using KindPeer::KindPeer;
  void Sync() override {
    w->setFrameShape(QFrame::StyledPanel);
    const auto& panels = c.Panels();
    // Labels are reused by index. After the two loops there is exactly one for each panel, which
    // the loop below relies on.
    while (labels_.size() > panels.size()) {
      delete labels_.back();
      labels_.pop_back();
    }
    while (labels_.size() < panels.size()) labels_.push_back(new QLabel(w));
    int x = 2;
    for (size_t i = 0; i < panels.size(); ++i) {
      const bool last = i + 1 == panels.size();
      // The last panel takes what is left, whatever its own width. In a bar 300 wide with panels
      // of 100 and 50, the second starts at 102 and gets 196.
      const int width = last ? std::max(0, c.Width() - x - 2) : panels[i].Width;
      labels_[i]->setText(ToQt(panels[i].Text));
      labels_[i]->setGeometry(x, 1, width, std::max(0, c.Height() - 2));
      // A child added to a parent that is already visible stays hidden until shown.
      labels_[i]->show();
      x += width;
    }
  }

private:
  std::vector<QLabel*> labels_;
};

class GaugePeer : public KindPeer<TGauge, QProgressBar> {
public:
  using KindPeer::KindPeer;
  void Sync() override {
    // The range must come first, because QProgressBar ignores a value outside its current range.
    w->setRange(c.MinValue(), c.MaxValue());
    w->setValue(c.Progress());
    QPalette colors = w->palette();
    // Highlight colours the filled part of the bar and Base the part behind it.
    colors.setColor(QPalette::Highlight, ToQtColor(c.ForeColor()));
    colors.setColor(QPalette::Base, ToQtColor(c.BackColor()));
    w->setPalette(colors);
  }
};

// Serves panels, scroll boxes and whatever control no other peer claims. The scroll pointer is
// null except for a scroll box.
class ContainerPeer : public KindPeer<TControl, QFrame> {
public:
  ContainerPeer(TControl& control, QFrame* frame, TScrollBox* scroll)
      : KindPeer(control, frame), scroll_(scroll) {}
  QPoint ClientOffset() const override {
    // Negative, since scrolling down by 40 moves the children up by 40.
    return scroll_ ? QPoint(-scroll_->ScrollX(), -scroll_->ScrollY()) : QPoint();
  }
  void Sync() override {
    if (auto* panel = dynamic_cast<TPanel*>(&c)) {
      w->setFrameShape(panel->BevelOuter == TBevelCut::bvNone ? QFrame::NoFrame
                                                              : QFrame::StyledPanel);
      QPalette colors = w->palette();
      colors.setColor(QPalette::Window, ToQtColor(panel->Color()));
      w->setPalette(colors);
      // Without this Qt would not paint the panel's colour behind the children.
      w->setAutoFillBackground(true);
    }
    // Scrolling moves what lies on the box.
    if (scroll_)
      for (TControl* child : scroll_->Controls())
        if (child->Peer()) child->Peer()->Changed();
  }

private:
  TScrollBox* scroll_;
};

}  // namespace

// The first matching type wins, so a class must be tested before any class it derives from.
std::unique_ptr<WidgetPeer> MakeBasicPeer(TControl& control, QWidget* parent) {
  if (auto* x = dynamic_cast<TLabel*>(&control))
    return std::make_unique<LabelPeer>(*x, new QLabel(parent));
  if (auto* x = dynamic_cast<TButton*>(&control))
    return std::make_unique<ButtonPeer>(*x, new QPushButton(parent));
  if (auto* x = dynamic_cast<TToolButton*>(&control))
    return std::make_unique<ToolButtonPeer>(*x, new QToolButton(parent));
  if (auto* x = dynamic_cast<TMemo*>(&control))
    return std::make_unique<MemoPeer>(*x, new QPlainTextEdit(parent));
  if (auto* x = dynamic_cast<TEdit*>(&control))
    return std::make_unique<EditPeer>(*x, new QLineEdit(parent));
  if (auto* x = dynamic_cast<TRadioButton*>(&control))
    return std::make_unique<CheckPeer<TRadioButton, QRadioButton>>(*x, new QRadioButton(parent));
  if (auto* x = dynamic_cast<TCheckBox*>(&control))
    return std::make_unique<CheckPeer<TCheckBox, QCheckBox>>(*x, new QCheckBox(parent));
  if (auto* x = dynamic_cast<TGroupBox*>(&control))
    return std::make_unique<GroupPeer>(*x, new QGroupBox(parent));
  if (auto* x = dynamic_cast<TRadioGroup*>(&control))
    return std::make_unique<RadioGroupPeer>(*x, new QGroupBox(parent));
  if (auto* x = dynamic_cast<TImage*>(&control))
    return std::make_unique<ImagePeer>(*x, new BitmapWidget(*x, parent));
  if (auto* x = dynamic_cast<TPaintBox*>(&control))
    return std::make_unique<PaintBoxPeer>(*x, new BitmapWidget(*x, parent));
  if (auto* x = dynamic_cast<TSplitter*>(&control))
    return std::make_unique<SplitterPeer>(*x, new SplitterWidget(*x, parent));
  if (auto* x = dynamic_cast<TGauge*>(&control))
    return std::make_unique<GaugePeer>(*x, new QProgressBar(parent));
  if (auto* x = dynamic_cast<TStatusBar*>(&control))
    return std::make_unique<StatusBarPeer>(*x, new QFrame(parent));
  // Accepts any control left over and so never returns null; a factory for more special controls
  // must be asked before this one.
  return std::make_unique<ContainerPeer>(control, new QFrame(parent),
                                         dynamic_cast<TScrollBox*>(&control));
}

}  // namespace ulmar
