#pragma once
// Timing the GDAL tools beside the system: whether they are installed, and the seconds a
// command of theirs takes (0 when it fails).
#include <chrono>
#include <cstdlib>
#include <string>

namespace ulmar::bench {

using Clock = std::chrono::steady_clock;

inline bool HaveGdal() {
  return std::system("command -v ogr2ogr >/dev/null && command -v ogrinfo >/dev/null") == 0;
}

inline double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

inline double RunSeconds(const std::string& command) {
  const Clock::time_point start = Clock::now();
  if (std::system(command.c_str()) != 0) return 0;
  return Seconds(start);
}

}  // namespace ulmar::bench
