#pragma once
// Decoded access to the pixels of an opened raster: values of its own kind (a bit, a grey
// level, a palette index or 0x00BBGGRR) sampled at chosen columns and rows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/exception.h"

namespace ulmar {

ULMAR_DECLARE_EXCEPTION(ERasterError, Exception);

// RasTyp values, as the raster server numbers them (3 and 4 are its 4-bit grey and palette
// rasters, which are served as 8-bit ones here).
enum TRasType : int16_t { kRasBilevel = 0, kRasGrey = 1, kRasPalette = 2, kRasRgb = 5 };

struct TRasterGeoreference {
  bool Present = false;
  double UpperLeftX = 0, UpperLeftY = 0;  // model (EPSG:5514 easting, northing)
  double PixelSizeX = 0, PixelSizeY = 0;
};

class TRasterSource {
public:
  virtual ~TRasterSource() = default;
  int Width() const { return width_; }
  int Height() const { return height_; }
  int16_t RasTyp() const { return rastyp_; }
  uint16_t Compression() const { return compression_; }
  bool Tiled() const { return tiled_; }
  const TRasterGeoreference& Georeference() const { return georef_; }

  // values[j * cols.size() + i] := the value at (cols[i], rows[j]). Both lists are
  // non-decreasing; -1 entries are skipped (their values are left as they were).
  virtual void Sample(const std::vector<int>& cols, const std::vector<int>& rows,
                      std::vector<uint32_t>& values) = 0;
  // 0x00BBGGRR of a value.
  uint32_t ToRgb(uint32_t value) const;
  const std::vector<uint32_t>& Palette() const { return palette_; }

protected:
  int width_ = 0, height_ = 0;
  int16_t rastyp_ = kRasRgb;
  uint16_t compression_ = 1;
  bool tiled_ = false;
  bool one_is_white_ = false;  // for bilevel and grey: which end is white
  int max_grey_ = 255;
  std::vector<uint32_t> palette_;
  TRasterGeoreference georef_;
};

// By the file's signature: TIFF (GeoTIFF tags, else a world file), else BMP, PNG, JPEG or
// GIF with a world file. Throws ERasterError "not a valid raster" for anything else.
std::unique_ptr<TRasterSource> OpenRasterSource(const std::string& host_path);

std::unique_ptr<TRasterSource> OpenTiffSource(const std::string& host_path);
std::unique_ptr<TRasterSource> OpenPictureSource(const std::string& host_path);

}  // namespace ulmar
