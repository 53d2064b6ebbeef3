#pragma once
// libtiff with the GeoTIFF tags registered and its messages kept out of the terminal.
#include <string>

#include <tiffio.h>

namespace ulmar {

TIFF* OpenTiff(const std::string& host_path, const char* mode);
std::string LastTiffError();

}  // namespace ulmar
