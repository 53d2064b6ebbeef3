/*
 * Holds the state and rules of an image, a splitter, a scroll box, a status bar and a gauge,
 * without drawing anything. Methods that alter this state end in Changed, and the Qt peers read
 * the values back in Sync. The splitter is the exception: it resizes the control it lies against
 * and reports through OnMoved.
 */
#include <algorithm>

#include "platform/gui/controls.h"

namespace ulmar {

TImage::TImage(TComponent* owner) : TControl(owner), bitmap_(std::make_unique<TBitmap>()) {
  SetBounds(0, 0, 105, 105);
}

void TImage::Refresh() {
  ++refreshes_;
  Changed();
}

TSplitter::TSplitter(TComponent* owner) : TControl(owner) {
  SetBounds(0, 0, 3, 100);
  SetAlign(TAlign::alLeft);
}

TControl* TSplitter::Neighbour() const {
  // Without a parent or a side there is nothing to resize.
  if (!Parent() || Align() == TAlign::alNone || Align() == TAlign::alClient) return nullptr;
  // The last visible control of the same side before the splitter lies against it.
  TControl* found = nullptr;
  for (TControl* c : Parent()->Controls()) {
    if (c == this) break;
    if (c->Align() == Align() && c->Visible()) found = c;
  }
  return found;
}

bool TSplitter::DragBy(int delta) {
  TControl* n = Neighbour();
  if (!n || delta == 0) return false;
  const bool horizontal = Align() == TAlign::alLeft || Align() == TAlign::alRight;
  // A neighbour on the right or at the bottom shrinks as the pointer moves on: 100 wide at
  // alRight, a delta of 10 gives 90.
  const bool grows = Align() == TAlign::alLeft || Align() == TAlign::alTop;
  const int size = horizontal ? n->Width() : n->Height();
  const int wanted = std::max(MinSize, size + (grows ? delta : -delta));
  // At the minimum a further shrinking drag changes nothing, so OnMoved stays silent.
  if (wanted == size) return false;
  if (horizontal)
    n->SetWidth(wanted);
  else
    n->SetHeight(wanted);
  Fire(OnMoved, *this);
  return true;
}

TScrollBox::TScrollBox(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 185, 41); }

// The right edge of the furthest visible child, measured from 0; an empty box gives 0.
int TScrollBox::ContentWidth() const {
  int extent = 0;
  for (TControl* c : Controls())
    if (c->Visible()) extent = std::max(extent, c->Left() + c->Width());
  return extent;
}

int TScrollBox::ContentHeight() const {
  int extent = 0;
  for (TControl* c : Controls())
    if (c->Visible()) extent = std::max(extent, c->Top() + c->Height());
  return extent;
}

void TScrollBox::ScrollTo(int x, int y) {
  // The inner max keeps the upper bound from falling below the lower, which std::clamp requires.
  // Content 300 wide in a client width of 185 scrolls from 0 to 115; content that fits stays at 0.
  x = std::clamp(x, 0, std::max(0, ContentWidth() - ClientWidth()));
  y = std::clamp(y, 0, std::max(0, ContentHeight() - ClientHeight()));
  if (x == scroll_x_ && y == scroll_y_) return;
  scroll_x_ = x;
  scroll_y_ = y;
  Changed();
}

TStatusBar::TStatusBar(TComponent* owner) : TControl(owner) {
  SetBounds(0, 0, 100, 19);
  SetAlign(TAlign::alBottom);
}

void TStatusBar::AddPanel(const std::string& text, int width) {
  panels_.push_back({text, width});
  Changed();
}

void TStatusBar::SetPanelText(int index, const std::string& text) {
  // The negative test must precede the cast, which would turn -1 into a huge index.
  if (index < 0 || size_t(index) >= panels_.size()) throw EListError("List index out of bounds");
  panels_[size_t(index)].Text = text;
  Changed();
}

void TStatusBar::SetPanelWidth(int index, int width) {
  if (index < 0 || size_t(index) >= panels_.size()) throw EListError("List index out of bounds");
  panels_[size_t(index)].Width = width;
  Changed();
}

TGauge::TGauge(TComponent* owner) : TControl(owner) { SetBounds(0, 0, 100, 100); }

void TGauge::SetMinValue(int value) {
  min_ = value;
  // A minimum above the maximum drags the maximum along, so the range is never inverted when
  // SetProgress clamps to it. From 0 to 100 with progress 20, a minimum of 150 makes all three
  // 150.
  max_ = std::max(max_, min_);
  SetProgress(progress_);
  Changed();
}

void TGauge::SetMaxValue(int value) {
  max_ = value;
  // The mirror case: a maximum below the minimum pulls the minimum down.
  min_ = std::min(min_, max_);
  SetProgress(progress_);
  Changed();
}

void TGauge::SetProgress(int value) {
  progress_ = std::clamp(value, min_, max_);
  Changed();
}

void TGauge::SetForeColor(TColor color) {
  fore_ = color;
  Changed();
}

void TGauge::SetBackColor(TColor color) {
  back_ = color;
  Changed();
}

}  // namespace ulmar
