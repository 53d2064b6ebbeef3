/*
 * Tells a TIFF from other pictures by its first four bytes and hands the path to the matching
 * opener; the sampled values of the resulting source are turned into colours according to its
 * kind, palette and grey direction.
 */
#include "platform/raster/raster_source.h"

#include <cstdio>

#include "platform/canvas/color.h"

namespace ulmar {

uint32_t TRasterSource::ToRgb(uint32_t value) const {
  switch (rastyp_) {
    case kRasBilevel:
      if (palette_.size() == 2) return palette_[value & 1];
      return (value != 0) == one_is_white_ ? 0xFFFFFF : 0;
    case kRasGrey: {
      // Level 7 of a 4-bit raster gives 7 * 255 / 15 = 119.
      uint32_t g = max_grey_ > 0 ? value * 255 / uint32_t(max_grey_) : 0;
      if (g > 255) g = 255;
      if (!one_is_white_) g = 255 - g;
      return g | (g << 8) | (g << 16);
    }
    case kRasPalette: return value < palette_.size() ? palette_[value] : 0;
    default: return value;
  }
}

std::unique_ptr<TRasterSource> OpenRasterSource(const std::string& host_path) {
  unsigned char head[4] = {0, 0, 0, 0};
  if (FILE* f = std::fopen(host_path.c_str(), "rb")) {
    size_t n = std::fread(head, 1, 4, f);
    std::fclose(f);
    if (n < 4) throw ERasterError("not a valid raster");
  } else {
    throw ERasterError("cannot open " + host_path);
  }
  // 42 marks classic TIFF and 43 BigTIFF; the low byte comes third in II files and fourth in MM
  // files.
  bool tiff = (head[0] == 'I' && head[1] == 'I' && (head[2] == 42 || head[2] == 43)) ||
              (head[0] == 'M' && head[1] == 'M' && (head[3] == 42 || head[3] == 43));
  return tiff ? OpenTiffSource(host_path) : OpenPictureSource(host_path);
}

}  // namespace ulmar
