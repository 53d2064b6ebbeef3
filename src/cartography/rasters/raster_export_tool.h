#pragma once
// The export of a map into a new georeferenced raster: the tool's interpret draws, strip by
// strip, into a raster output device over the model rectangle of the interpret's input
// (ByModel) or the view of a map window's device (ByDevice), at PixelSizeH x PixelSizeV
// metres a pixel. Align moves the rectangle's edges out to whole pixels of the grid;
// UseMaxSize enlarges the pixels until neither side exceeds MaxSize pixels. Rows is the
// height of the last raster made. Error: 1 nothing to draw, 2 no raster (bad file or size),
// 3 no strip bitmap.
#include <cstdint>
#include <string>

#include "model/tools/tool.h"
#include "platform/raster/raster_source.h"
#include "render/devices/bitmap_device.h"
#include "render/universal/universal_interpret.h"

namespace ulmar {

class TRasTest : public TTool {
  ULMAR_CLASS(TRasTest, TTool)

  static constexpr int32_t kErrorNothingToDraw = 1;
  static constexpr int32_t kErrorNoRaster = 2;
  static constexpr int32_t kErrorNoBitmap = 3;

  std::string FileName;
  bool Align = true;
  int32_t Rows = 0;
  double PixelSizeH = 1, PixelSizeV = 1;  // metres a pixel along model x and y
  bool ByModel = true, ByDevice = false;
  int32_t MaxSize = 10000;
  bool UseMaxSize = false;
  int32_t Rastyp = kRasRgb, Compress = 1;  // the raster output device's RAS_TYP and RAS_Compress
  uint8_t MaxBlack = 128;

  TUniversalInterpret* GetInterpret() const { return interpret_.Get(); }
  void SetInterpret(TUniversalInterpret* interpret) { interpret_ = interpret; }
  TBitmapDevice* GetDevice() const { return device_.Get(); }
  void SetDevice(TBitmapDevice* device) { device_ = device; }

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TRasTest>& b);

private:
  bool ExportRectangle(TDoubleRect& r);
  TWeakRef<TUniversalInterpret> interpret_;
  TWeakRef<TBitmapDevice> device_;
};

}  // namespace ulmar
