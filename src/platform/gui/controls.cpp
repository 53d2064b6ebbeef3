/*
 * Implements the shared behaviour of controls and containers: bounds, state, focus, input, drags
 * and layout. Setters compare, store and then call Changed for the peer, while input calls first
 * check that the control and its whole parent chain are visible and enabled. A size change runs
 * from SetBounds through SizeChanged, where a container moves its anchored children and lays out
 * the aligned ones, to Resize. Parent links and child lists change together in Insert and Remove.
 */
#include "platform/gui/controls.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/gui/forms.h"
#include "platform/gui/menus.h"
#include "platform/text/text_case.h"

namespace ulmar {

TControl::TControl(TComponent* owner) : TComponent(owner) {
  // A new control is not aligned yet, so this insertion starts no layout.
  if (auto* container = dynamic_cast<TWinControl*>(owner)) container->Insert(this);
}

TControl::~TControl() {
  BeginDestroy();
  // The form's pointer is cleared directly, without SetActiveControl. This must precede Remove,
  // which cuts the parent link that ParentForm follows.
  if (TForm* form = ParentForm(); form && form != this && form->active_control_ == this)
    form->active_control_ = nullptr;
  if (parent_) parent_->Remove(this);
}

namespace {
// The widgets of a control that moves go; its new container makes them anew.
void DropPeers(TControl& control) {
  // Children lose their peers too, at every depth, though they stay on their container.
  control.SetPeer(nullptr);
  if (auto* container = dynamic_cast<TWinControl*>(&control))
    for (TControl* child : container->Controls()) DropPeers(*child);
}
}  // namespace

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_ || parent == this) return;
  // Insert only appends, so without this the control would be listed on two containers.
  if (parent_) parent_->Remove(this);
  DropPeers(*this);
  if (parent) {
    parent->Insert(this);
    parent->Changed();
  }
}

TForm* TControl::ParentForm() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (auto* form = dynamic_cast<const TForm*>(c)) return const_cast<TForm*>(form);
  return nullptr;
}

void TControl::ConstrainSize(int& width, int& height) const {
  width = std::max(width, 0);
  height = std::max(height, 0);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Clamping comes before the comparison, so a request that is clamped to the present bounds
  // counts as no change.
  ConstrainSize(width, height);
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  const bool resized = width != width_ || height != height_;
  const int old_width = width_, old_height = height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Changed();
  // A moved or resized aligned control makes its container lay out again. During a layout this is
  // skipped, since AlignControls itself calls SetBounds on the children.
  if (parent_ && align_ != TAlign::alNone && !parent_->aligning_) parent_->AlignControls();
  if (resized) {
    SizeChanged(width_ - old_width, height_ - old_height);
    Resize();
  }
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Changed();
  // AlignControls passes over hidden controls, so the siblings take up or give back the space.
  if (parent_ && align_ != TAlign::alNone) parent_->AlignControls();
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Changed();
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

bool TControl::CanReceiveInput() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->visible_ || !c->enabled_) return false;
  return true;
}

void TControl::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  Changed();
  TextChanged();
}

// Tells the peer as SetText does, but leaves out TextChanged, where an edit fires OnChange.
void TControl::AssignText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  Changed();
}

void TControl::SetHint(std::string hint) {
  hint_ = std::move(hint);
  Changed();
}

void TControl::SetAlign(TAlign align) {
  if (align == align_) return;
  align_ = align;
  // Needed for a change to alNone as well: the space the control held goes to its siblings.
  if (parent_) parent_->AlignControls();
  Changed();
}

void TControl::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TControl::SetFont(const TFont& font) {
  if (font == font_) return;
  font_ = font;
  Changed();
}

void TControl::SetTabStop(bool tab_stop) {
  if (tab_stop == tab_stop_) return;
  tab_stop_ = tab_stop;
  Changed();
}

void TControl::SetFocus() {
  if (TForm* form = ParentForm(); form && form != this) form->SetActiveControl(this);
}

bool TControl::Focused() const {
  const TForm* form = ParentForm();
  return form && form->ActiveControl() == this;
}

bool TControl::UserContextMenu(int x, int y) {
  if (!CanReceiveInput() || !PopupMenu) return false;
  PopupMenu->Popup(x, y);
  return true;
}

void TControl::Click() { Fire(OnClick, *this); }
void TControl::DblClick() { Fire(OnDblClick, *this); }

bool TControl::UserClick() {
  if (!CanReceiveInput()) return false;
  Click();
  return true;
}

bool TControl::UserDblClick() {
  if (!CanReceiveInput()) return false;
  DblClick();
  return true;
}

namespace {
TPoint mouse_cursor_pos;
}  // namespace

TPoint MouseCursorPos() { return mouse_cursor_pos; }
void SetMouseCursorPos(TPoint point) { mouse_cursor_pos = point; }

TPoint TControl::ClientToScreen(TPoint point) const {
  // Adds up the offsets to the outermost parent: point (3, 4) of a control at (10, 5) on a form at
  // (100, 200) gives (113, 209).
  for (const TControl* c = this; c; c = c->Parent()) {
    point.X += c->Left();
    point.Y += c->Top();
  }
  return point;
}

TPoint TControl::ScreenToClient(TPoint point) const {
  const TPoint origin = ClientToScreen(TPoint{});
  return TPoint{point.X - origin.X, point.Y - origin.Y};
}

bool TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (!CanReceiveInput()) return false;
  SetMouseCursorPos(ClientToScreen(TPoint{x, y}));
  drag_x_ = x;  // where a drag begun now starts
  drag_y_ = y;
  Fire(OnMouseDown, *this, button, shift, x, y);
  return true;
}

bool TControl::MouseWheel(TShiftState shift, int delta, int x, int y) {
  if (!CanReceiveInput()) return false;
  SetMouseCursorPos(ClientToScreen(TPoint{x, y}));
  Fire(OnMouseWheel, *this, shift, delta, x, y);
  return true;
}

bool TControl::MouseMove(TShiftState shift, int x, int y) {
  if (!CanReceiveInput()) return false;
  SetMouseCursorPos(ClientToScreen(TPoint{x, y}));
  // A begun drag takes the move, so OnMouseMove stays silent until the release.
  if (drag_ != DragState::none) {
    DragMove(x, y);
    return true;
  }
  // Keeping the last position lets a drag begun in a move handler measure its threshold from
  // there.
  drag_x_ = x;
  drag_y_ = y;
  Fire(OnMouseMove, *this, shift, x, y);
  return true;
}

bool TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (!CanReceiveInput()) return false;
  SetMouseCursorPos(ClientToScreen(TPoint{x, y}));
  if (drag_ != DragState::none) {
    DragRelease(x, y);
    return true;
  }
  Fire(OnMouseUp, *this, button, shift, x, y);
  return true;
}

void TWinControl::SetAcceptFiles(bool accept) {
  if (accept == accept_files_) return;
  accept_files_ = accept;
  Changed();
}

bool TWinControl::UserDropFiles(const std::vector<std::string>& files) {
  if (!accept_files_ || !Showing() || files.empty()) return false;
  Fire(OnDropFiles, *this, files);
  return true;
}

void TControl::SetCursor(TCursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  Changed();
}

void TControl::BeginDrag(bool immediate, int threshold) {
  if (drag_ != DragState::none) return;
  drag_ = immediate ? DragState::active : DragState::pending;
  drag_threshold_ = std::max(threshold, 0);
  // The state is set before OnStartDrag fires, so a handler that calls BeginDrag again changes
  // nothing.
  drag_accepted_ = false;
  Fire(OnStartDrag, *this);
}

void TControl::DragMove(int x, int y) {
  if (drag_ == DragState::pending) {
    // Reaching the threshold on one axis is enough. With 5 and a start at (10, 10), (14, 13) still
    // waits and (15, 10) starts the drag.
    if (std::abs(x - drag_x_) < drag_threshold_ && std::abs(y - drag_y_) < drag_threshold_) return;
    drag_ = DragState::active;
  }
  // Cleared before the position test, so leaving the control withdraws an earlier acceptance.
  drag_accepted_ = false;
  if (!Over(x, y)) return;
  // Without an OnDragOver handler nothing is accepted; with one, the drop is accepted unless the
  // handler refuses.
  bool accept = static_cast<bool>(OnDragOver);
  Fire(OnDragOver, *this, this, x, y, accept);
  drag_accepted_ = accept;
}

void TControl::DragRelease(int x, int y) {
  // Decided before the state is reset below. The reset precedes the events, so their handlers see
  // no drag and may begin a new one. A drag still pending ends without a drop.
  const bool dropped = drag_ == DragState::active && drag_accepted_ && Over(x, y);
  drag_ = DragState::none;
  drag_accepted_ = false;
  if (dropped) Fire(OnDragDrop, *this, this, x, y);
  Fire(OnEndDrag, *this, dropped ? this : nullptr, x, y);
}

// The key goes by reference, so a handler's change to it reaches the caller.
bool TControl::KeyDown(uint16_t& key, TShiftState shift) {
  if (!CanReceiveInput()) return false;
  Fire(OnKeyDown, *this, key, shift);
  return true;
}

bool TControl::KeyPress(char& key) {
  if (!CanReceiveInput()) return false;
  Fire(OnKeyPress, *this, key);
  return true;
}

TWinControl::~TWinControl() {
  // Owned controls are freed here, while the child list they remove themselves from still exists.
  // What remains in the list belongs to other owners.
  BeginDestroy();
  // Controls owned elsewhere that lie here lose their parent.
  for (TControl* control : controls_) control->parent_ = nullptr;
  controls_.clear();
}

TControl* TWinControl::FindControl(const std::string& name) const {
  for (TControl* control : controls_)
    if (AnsiSameText(control->Name(), name)) return control;
  return nullptr;
}

bool TWinControl::Holds(const TControl* control) const {
  return std::find(controls_.begin(), controls_.end(), control) != controls_.end();
}

void TWinControl::Insert(TControl* control) {
  control->parent_ = this;
  // The position in this list also decides the order among children of the same alignment.
  controls_.push_back(control);
  if (control->align_ != TAlign::alNone) AlignControls();
}

void TWinControl::Remove(TControl* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  control->parent_ = nullptr;
  // A container being destroyed skips the layout, as its children are leaving one by one.
  if (control->align_ != TAlign::alNone && !Destroying()) AlignControls();
}

void TWinControl::SizeChanged(int dw, int dh) {
  // Anchored controls keep their distance to the anchored edges. A resize handler may add or
  // free controls, so the walk goes over a copy.
  const std::vector<TControl*> controls = controls_;
  for (TControl* c : controls) {
    // Holds compares pointers only and comes first, so a control freed by an earlier handler is
    // never read.
    if (!Holds(c) || c->align_ != TAlign::alNone) continue;
    int l = c->left_, t = c->top_, w = c->width_, h = c->height_;
    // Anchored right alone, the control moves; anchored left and right, it stretches. If the
    // container grows by 20, a control at 100 with width 50 goes to 120 or gets width 70. The
    // vertical axis works alike.
    if (c->anchors_ & akRight) (c->anchors_ & akLeft) ? w += dw : l += dw;
    if (c->anchors_ & akBottom) (c->anchors_ & akTop) ? h += dh : t += dh;
    c->SetBounds(l, t, w, h);
  }
  AlignControls();
}

void TWinControl::AlignControls() {
  if (aligning_) {
    realign_ = true;  // controls came or went meanwhile: once more when this pass ends
    return;
  }
  aligning_ = true;
  // The rectangle still free, which each placed control shrinks. In a 200 by 100 area, a top
  // control 20 high and a left one 30 wide leave the client control (30, 20) with size 170 by 80.
  int left = 0, top = 0, right = ClientWidth(), bottom = ClientHeight();
  // Resize handlers run inside this loop and may change the child list, hence the copy and the
  // Holds test.
  const std::vector<TControl*> controls = controls_;
  for (TAlign pass :
       {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
    for (TControl* c : controls) {
      if (!Holds(c) || c->align_ != pass || !c->visible_) continue;
      const int w = c->width_, h = c->height_;
      switch (pass) {
        case TAlign::alTop:
          c->SetBounds(left, top, right - left, h);
          // Uses the height after SetBounds, which may differ from the one asked for because of
          // ConstrainSize.
          top += c->height_;
          break;
        case TAlign::alBottom:
          c->SetBounds(left, bottom - h, right - left, h);
          bottom -= c->height_;
          break;
        case TAlign::alLeft:
          c->SetBounds(left, top, w, bottom - top);
          left += c->width_;
          break;
        case TAlign::alRight:
          c->SetBounds(right - w, top, w, bottom - top);
          right -= c->width_;
          break;
        default: c->SetBounds(left, top, right - left, bottom - top); break;
      }
    }
  }
  aligning_ = false;
  // The flag is cleared before the repeat, so a further pass follows only if a new request came in
  // during it. Several requests within one pass lead to a single repeat.
  if (std::exchange(realign_, false)) AlignControls();
}

}  // namespace ulmar
