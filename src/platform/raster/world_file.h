#pragma once
// World files: six lines beside a picture (pixel size along x, two rotation terms, pixel
// size along y, the centre of the upper-left pixel).
#include <optional>
#include <string>

namespace ulmar {

// The upper-left corner of the picture and its pixel sizes (sy positive, rows run down).
struct TWorldPlacement {
  double UpperLeftX = 0, UpperLeftY = 0, PixelSizeX = 0, PixelSizeY = 0;
};

// The world file beside the picture (".wld", or the extension's first and last letter with
// "w", or the extension with "w"), read; nullopt when there is none or it is not valid.
// Rotated world files are not valid: the rasters are drawn axis-parallel.
std::optional<TWorldPlacement> ReadWorldFileFor(const std::string& host_picture_path);
std::optional<TWorldPlacement> ReadWorldFile(const std::string& host_path);
void WriteWorldFile(const std::string& host_path, const TWorldPlacement& placement);

}  // namespace ulmar
