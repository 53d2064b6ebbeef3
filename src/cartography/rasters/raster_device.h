#pragma once
// The device that renders the map into a new georeferenced raster file: a renderer draws
// bitmaps of the page into it, and it writes their rows through a raster element.
#include <cstdint>
#include <string>
#include <vector>

#include "cartography/rasters/raster.h"
#include "render/devices/device.h"

namespace ulmar {

class TFenRaster_Device : public TDevice {
  ULMAR_CLASS(TFenRaster_Device, TDevice)

  std::string RAS_FileName;
  int32_t RAS_Width = 0, RAS_Height = 0;  // pixels
  double RAS_X1 = 0, RAS_Y1 = 0;          // the S-JTSK corner of the smallest X and Y
  double RAS_dX = 0, RAS_dY = 0;          // extents along S-JTSK X (rows) and Y, metres
  double RAS_PixelSizeX = 0, RAS_PixelSizeY = 0;
  int32_t RAS_TYP = kRasRgb, RAS_Compress = 1;
  uint8_t MaxBlack = 128;  // the darkest grey that still counts as white in one-bit output

  TDoubleRect ModelView;  // what the raster shows, model coordinates

  TRaster* GetRaster() const { return raster_; }
  void SetPixelSizeX(double size);
  void SetPixelSizeY(double size);

  void BeforeDestruction() override;
  // Creates the file and sets up the page.
  void Reset() override;
  void SetupPage(TElement* element) override;
  // Writes the rows of the drawn bitmap at page row y. The file is written from its top
  // down: rows above what was written are dropped, rows skipped stay white.
  void DrawDevice(int32_t x, int32_t y, const TGraphic* graphic) override;
  void Adjust() override {}
  void Clear() override {}
  void SetVisible(bool) override {}
  void WriteText(const std::string&) override {}
  void WriteLnText(const std::string&) override {}
  // Finishes and closes the file.
  void Close() override;

  static void DescribeProperties(PropertyBuilder<TFenRaster_Device>& b);

private:
  uint32_t ValueOf(uint32_t rgb) const;
  void WriteBlankRowsTo(int32_t end);

  TRaster* raster_ = nullptr;  // owned
  int32_t next_row_ = 0;
  std::vector<uint32_t> row_;
};

}  // namespace ulmar
