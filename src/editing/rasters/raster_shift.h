#pragma once
// The copy of a raster that a shift writes: "sh_" before its file name in its folder, a TIFF
// (the raster server writes no other format), georeferenced at the shifted corner. The copy
// is made under a temporary name and renamed into place only when it is complete, so that a
// failure leaves neither a partial file nor a changed one behind.
#include <string>

#include "platform/raster/raster_file.h"

namespace ulmar {

// The system's file name of the shifted copy of a raster file.
std::string ShiftedRasterName(const std::string& file_name);

// Copies every pixel of the open raster into `target` (an internal path) with its corner at
// S-JTSK x1, y1 and the source's extents, replacing a file of that name. False with the
// reason when it fails; the target is then as it was.
bool WriteShiftedRaster(TRasterFile& source, const std::string& target, double x1, double y1,
                        std::string& error);

}  // namespace ulmar
