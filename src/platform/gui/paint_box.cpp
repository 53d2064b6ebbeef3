/*
 * Gives a control a bitmap of its own size to draw on, or shows another's in its place, and counts
 * each invalidation.
 */
#include "platform/gui/paint_box.h"

namespace ulmar {

TPaintBox::TPaintBox(TComponent* owner) : TControl(owner), bitmap_(std::make_unique<TBitmap>()) {
  SetBounds(0, 0, 105, 105);
}

void TPaintBox::Invalidate() {
  ++invalidates_;
  Changed();
}

void TPaintBox::ShowBitmap(TBitmap* bitmap) {
  shown_ = bitmap;
  // Resize leaves the own bitmap alone while another is shown, so its size may be out of date
  // here.
  if (!shown_ && (bitmap_->Width() != Width() || bitmap_->Height() != Height()))
    bitmap_->SetSize(Width(), Height());
  Invalidate();
}

void TPaintBox::Repaint() {
  Fire(OnPaint, *this);
  Invalidate();
}

void TPaintBox::Resize() {
  if (bitmap_ && !shown_ && (bitmap_->Width() != Width() || bitmap_->Height() != Height())) {
    bitmap_->SetSize(Width(), Height());
    Repaint();
  }
  TControl::Resize();
}

}  // namespace ulmar
