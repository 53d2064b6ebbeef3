#pragma once
// A raster: a picture file of the raster server placed in the model. A georeferenced raster
// covers its S-JTSK extent, any other its pixels from the origin.
#include <cstdint>
#include <memory>
#include <string>

#include "cartography/rasters/graphic_file_element.h"
#include "platform/raster/raster_file.h"

namespace ulmar {

// Written by the host: rasters can be activated only while it is set.
extern bool UseRasters;

class TRaster : public TGraphicFileElement {
  ULMAR_CLASS(TRaster, TGraphicFileElement)

  int32_t HorizDPI_ = 0, VertDPI_ = 0;
  int32_t Error = 0;  // 1 the raster server failed, 2 no such file, 3 the file did not open
  int32_t Color = 0;  // of a one-bit raster's set pixels

  void BeforeDestruction() override;
  std::string GetFileName() override;
  // Deactivates, takes the name and activates again when it was active.
  void SetFileName(const std::string& name) override;

  bool GetActive() const { return active_; }
  void SetActive(bool active);
  bool GetWarmUp() const { return raster_ != nullptr; }
  void SetWarmUp(bool warm);

  // The raster object while warmed up, else nil.
  TRasterFile* RasterFile() { return raster_.get(); }

  int32_t GetRCS();
  void SetRCS(int32_t v);
  int32_t GetFileSize();
  int32_t GetRasTyp();
  int32_t GetCompres();
  bool GetTiled();
  int32_t GetPixelWidth();
  int32_t GetPixelHeight();
  double GetVertRes();
  double GetHorizRes();
  bool GetGeoRaster();
  void SetHorizDPI(int32_t v);
  void SetVertDPI(int32_t v);
  std::string GetErrorText() const;

  static void DescribeProperties(PropertyBuilder<TRaster>& b);

private:
  void PlaceRectangle();

  std::unique_ptr<TRasterFile> raster_;
  bool active_ = false;
};

}  // namespace ulmar
