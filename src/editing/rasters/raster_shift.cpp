/*
 * Names the shifted copy of a raster and writes it, taking pixels, Dx and Dy from the open source
 * and the corner from the caller. Each failing step after the temporary file exists removes it
 * again and leaves the reason in `error`.
 */
#include "editing/rasters/raster_shift.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "model/text/path_helpers.h"
#include "platform/files/paths.h"
#include "platform/streams/binary_io.h"
#include "platform/text/file_name_text.h"
#include "platform/text/text_case.h"

namespace ulmar {

std::string ShiftedRasterName(const std::string& file_name) {
  std::string name = ExtractFileName(file_name);
  // Upper case is used for the test only: "a/map.tif" gives "a/sh_map.tif", and "a/map.jpg" gives
  // "a/sh_map.tif".
  const std::string ext = AnsiUpperCase(ExtractFileExt(name));
  if (ext != ".TIF" && ext != ".TIFF") name = ChangeFileExt(name, ".tif");
  return ExtractFilePath(file_name) + "sh_" + name;
}

bool WriteShiftedRaster(TRasterFile& source, const std::string& target, double x1, double y1,
                        std::string& error) {
  const std::optional<std::string> host = ToHostPath(GetAbsolutePath(target));
  if (!host) {
    error = "Cannot create " + target;
    return false;
  }
  std::string temporary;
  // The temporary stands beside the target because rename cannot move a file across file systems.
  const int fd = CreateFileBeside(*host, ".tif", temporary);
  if (fd < 0) {
    error = "Cannot create " + target + ": " + std::strerror(errno);
    return false;
  }
  ::close(fd);
  try {
    TRasterFile copy;
    copy.SetFileName(FromHostPath(temporary));
    copy.CopyPixelsFrom(source);
    copy.SetX1(x1);
    copy.SetY1(y1);
    copy.SetDx(source.Dx());
    copy.SetDy(source.Dy());
    // Closed inside the try, so an Exception from closing also drops the temporary.
    copy.CloseRas(0);
  } catch (const Exception& e) {
    ::unlink(temporary.c_str());
    error = e.Message();
    return false;
  }
  if (std::rename(temporary.c_str(), host->c_str()) != 0) {
    error = "Cannot create " + target + ": " + std::strerror(errno);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace ulmar
