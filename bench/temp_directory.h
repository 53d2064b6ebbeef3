#pragma once
// A benchmark's directory of data, made once below the temporary directory and kept between
// runs, so that what was written once (models, shapefiles) is found again.
#include <filesystem>
#include <string>

namespace ulmar::bench {

inline std::filesystem::path TempDirectory(const std::string& name) {
  auto path = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(path);
  return path;
}

}  // namespace ulmar::bench
