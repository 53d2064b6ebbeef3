#pragma once
// The device on a bitmap, which it frees itself when KillBitmap is set.
#include "platform/canvas/bitmap.h"
#include "render/devices/canvas_device.h"

namespace ulmar {

class TBitmapDevice : public TCanvasDevice {
  ULMAR_CLASS(TBitmapDevice, TCanvasDevice)

  TBitmap* GetBitmap() const { return bitmap_; }
  // Frees the previous bitmap when KillBitmap is set; the page follows the new one.
  void SetBitmap(TBitmap* bitmap);
  bool GetKillBitmap() const { return kill_bitmap_; }
  void SetKillBitmap(bool kill) { kill_bitmap_ = kill; }

protected:
  void BeforeDestruction() override;

private:
  TBitmap* bitmap_ = nullptr;
  bool kill_bitmap_ = false;
};

}  // namespace ulmar
