/*
 * Opens TIFF files through libtiff with handlers, installed once per process, that keep the latest
 * error text per thread and drop warnings; OpenTiff clears that text first, so LastTiffError gives
 * nothing older than the thread's last opening.
 */
#include "platform/raster/tiff_io.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include <xtiffio.h>

namespace ulmar {

namespace {

thread_local std::string last_error;

void KeepError(const char* module, const char* format, va_list args) {
  char text[512];
  std::vsnprintf(text, sizeof text, format, args);
  last_error = std::string(module ? module : "") + ": " + text;
}

void Ignore(const char*, const char*, va_list) {}

}  // namespace

TIFF* OpenTiff(const std::string& host_path, const char* mode) {
  static std::once_flag once;
  std::call_once(once, [] {
    TIFFSetErrorHandler(KeepError);
    TIFFSetWarningHandler(Ignore);
  });
  last_error.clear();
  return XTIFFOpen(host_path.c_str(), mode);
}

std::string LastTiffError() { return last_error; }

}  // namespace ulmar
