#pragma once
// The raster renderer: draws the visible window of each raster on a canvas device, in
// horizontal tiles sized to a memory budget, one-bit rasters as runs of their colour over
// what lies below, other rasters as pictures.
#include <cstdint>
#include <string>

#include "cartography/rasters/raster.h"
#include "render/interprets/interpret.h"

namespace ulmar {

class TCanvasDevice;

// Tile memory when the register says nothing, and the floor below which memory is critical.
constexpr int64_t kRasterTileMemory = 8000000;
constexpr int64_t kRasterCriticalMemory = 2000000;

class TRasterInterpret : public TRectInterpret {
  ULMAR_CLASS(TRasterInterpret, TRectInterpret)

  // The tiles of the last raster drawn, for the protocol and the tests.
  int32_t TilesCount = 0;

  bool IsItsClass(TElement* e) override;
  bool QProcessBefore(TElement* e) override;
  bool QGoInside(TElement*) override { return false; }
  void Process(TElement* e) override;

  // The bytes a tile may take: the register's "RASTER" list "MEMORY_BW" (one-bit) or
  // "MEMORY_C" unless 0, else 8,000,000; capped at the available memory. Below 2,000,000
  // available the least tile budget is kept.
  static int64_t TileBudget(bool bilevel);

  static void DescribeProperties(PropertyBuilder<TRasterInterpret>& b);

private:
  void Draw(TRaster* raster, TCanvasDevice* device);
  void SetProtocol(const std::string& text);
};

// Draws the set runs of a one-bit tile (values 1) in the colour at page pixel (x, y); the
// clear value is known, so no pixel of the tile decides what the background is.
void DrawTransparentBinaryBitmap(TDevice* device, int32_t x, int32_t y, int32_t color,
                                 const std::vector<uint32_t>& values, int32_t width);

}  // namespace ulmar
