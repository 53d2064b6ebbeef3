// Any bytes as a raster file of the raster server: opened, drawn in windows and copied,
// an error or pixels, never a crash.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/canvas/bitmap.h"
#include "platform/files/paths.h"
#include "platform/raster/raster_file.h"

extern "C" void __sanitizer_cov_trace_cmpf(float, float) {}
extern "C" void __sanitizer_cov_trace_cmpd(double, double) {}

namespace {

using namespace ulmar;

std::string Directory() {
  static const std::string dir = [] {
    const auto path = std::filesystem::temp_directory_path() /
                      ("ulmar-fuzz-raster-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    // Pictures are decoded whole: a budget keeps a file that declares a huge one from
    // taking the fuzzer's memory and time (the decoders refuse it before decoding).
    DefaultBitmapBudget().SetLimit(size_t(256) << 20);
    return path.string();
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = Directory() + "/R.TIF";
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    TRasterFile raster;
    raster.OpenRas(FromHostPath(file));
    TRasterPlace place{0, 0, double(raster.Width()), double(raster.Height())};
    TBitmap tile(16, 12);
    raster.DrawWindow(place, 0, 0, place.Width, place.Height, tile);
    raster.DrawWindow(place, place.Width / 3, place.Height / 4, place.Width / 2, place.Height / 2,
                      tile);
    if (int64_t(raster.Width()) * raster.Height() <= 1 << 16) {
      TRasterFile copy;
      copy.SetFileName(FromHostPath(Directory() + "/C.TIF"));
      copy.CopyFrom(raster, 0, 0, raster.Width(), raster.Height());
    }
  } catch (const Exception&) {
  }
  return 0;
}
