#include "shell/frames/image_canvas_device.h"

#include "model/core/message_kinds.h"
#include "model/core/world_hooks.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TImageCanvasDevice, "t_UlmarFrame")

void TImageCanvasDevice::SetImage(TImage& image) {
  SetKillBitmap(false);
  SetBitmap(&image.Bitmap());
  // The image may go first: the device then draws on nothing.
  TWeakRef<TImageCanvasDevice> self = this;
  TBitmap* bitmap = &image.Bitmap();
  image.WatchDestruction([self, bitmap] {
    if (TImageCanvasDevice* device = self.Get(); device && device->GetBitmap() == bitmap)
      device->SetBitmap(nullptr);
  });
}

void TImageCanvasDevice::Close() {
  ProcessPendingMessages();
  PostMsgToOwners(tm_RePaint, nullptr, false);
}

}  // namespace ulmar
