#include "render/devices/bitmap_device.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TBitmapDevice, "Device")

void TBitmapDevice::SetBitmap(TBitmap* bitmap) {
  if (bitmap == bitmap_) return SetCanvas(bitmap ? &bitmap->Canvas() : nullptr);
  // The canvas goes first: it belongs to the bitmap about to be freed.
  SetCanvas(nullptr);
  if (kill_bitmap_) delete bitmap_;
  bitmap_ = bitmap;
  SetCanvas(bitmap_ ? &bitmap_->Canvas() : nullptr);
}

void TBitmapDevice::BeforeDestruction() {
  SetCanvas(nullptr);
  if (kill_bitmap_) delete bitmap_;
  bitmap_ = nullptr;
  TCanvasDevice::BeforeDestruction();
}

}  // namespace ulmar
