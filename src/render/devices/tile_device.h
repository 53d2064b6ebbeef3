#pragma once
// Draws a large target page as horizontal strips of one memory bitmap within a memory
// budget: SetDevice, then for each strip Reset, draw, Close (the strip to the target) and
// NextTile, until LastTile.
#include <cstdint>

#include "model/core/element_handles.h"
#include "render/devices/bitmap_device.h"

namespace ulmar {

// Strips smaller than this are not planned unless memory is critical.
constexpr int64_t kTileBudgetFloor = 2000000;
// The least budget kept when memory is critical: strips stay small, never the whole page.
constexpr int64_t kCriticalTileBudget = 500000;

class TTileDevice : public TBitmapDevice {
  ULMAR_CLASS(TTileDevice, TBitmapDevice)

  bool LastTile = false;
  int32_t TilesCount = 0;
  int32_t Tile = 0;
  int32_t DeviceY = 0;  // the target's row where the current strip begins

  TDevice* GetDevice() const { return device_.Get(); }
  // Plans the strips of the target's page and sets up the first one. When not even a strip
  // one row high can be had, it reports and ends at once (LastTile).
  void SetDevice(TDevice* target);
  virtual void NextTile();
  void SetDeviceY(int32_t y) { DeviceY = y; }
  void SetLastTile(bool last) { LastTile = last; }
  void SetTile(int32_t tile) { Tile = tile; }
  void SetTilesCount(int32_t count) { TilesCount = count; }

  void Reset() override { Clear(); }
  // The strip into the target at (0, DeviceY).
  void Close() override;

private:
  // The strip's projection: the target's scale and centre x, and the centre y that puts
  // the strip's row 0 on the target's row DeviceY.
  void PlaceStrip();
  TWeakRef<TDevice> device_;
};

}  // namespace ulmar
