#pragma once
// The drawing device on the bitmap of a graphic frame's image. Closing a pass lets what is
// pending run, then asks each owner of the device (its tool) to copy the bitmap to the
// screen (kind 52); the universal renderer closes it also while a pass runs, so the map
// shows as it grows.
#include "platform/gui/controls.h"
#include "render/devices/bitmap_device.h"

namespace ulmar {

class TImageCanvasDevice : public TBitmapDevice {
  ULMAR_CLASS(TImageCanvasDevice, TBitmapDevice)

  // Draws into the image's bitmap (not owned) and sets up the page from it.
  void SetImage(TImage& image);
  void Close() override;
};

}  // namespace ulmar
