/*
 * Finds serial ports by scanning a directory once for each known name prefix, keeping the
 * character devices and adding the caller's extra path at the end.
 */
#include "platform/serial/serial_names.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace ulmar {
namespace {

// stat follows symbolic links, so a link to a device passes; a path that does not exist gives
// false.
bool IsCharacterDevice(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// The devices "<prefix><number>" of the directory, by number.
std::vector<std::string> NumberedDevices(const std::string& dev, const std::string& prefix) {
  std::vector<std::pair<unsigned long, std::string>> found;
  std::error_code ec;
  // With the error code a directory that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(dev, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    // "ttyS0" stays, while a bare "ttyS" or "ttyS1a" is left out.
    if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string path = entry.path().string();
    if (IsCharacterDevice(path))
      found.emplace_back(std::strtoul(digits.c_str(), nullptr, 10), path);
  }
  // Sorting by the number first puts ttyS2 before ttyS10, which plain text order would not.
  std::sort(found.begin(), found.end());
  std::vector<std::string> paths;
  for (auto& item : found) paths.push_back(std::move(item.second));
  return paths;
}

}  // namespace

std::vector<std::string> SerialPortNames(const std::string& extra, const std::string& dev) {
  std::vector<std::string> names;
  for (const char* prefix : {"ttyS", "ttyUSB", "ttyACM"}) {
    for (std::string& path : NumberedDevices(dev, prefix)) names.push_back(std::move(path));
  }
  // Duplicates are found by comparing path text, so a link to a listed device is added under its
  // own name.
  if (!extra.empty() && IsCharacterDevice(extra) &&
      std::find(names.begin(), names.end(), extra) == names.end())
    names.push_back(extra);
  return names;
}

}  // namespace ulmar
