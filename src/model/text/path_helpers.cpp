#include "model/text/path_helpers.h"

#include <unistd.h>

#include <utility>
#include <vector>

#include "model/text/string_settings.h"
#include "platform/files/paths.h"

namespace ulmar {
namespace {

constexpr size_t kWinDirBuffer = 100;  // the system's buffer, with its terminating #0

std::string& WinDir() {
  static std::string dir = "C:\\WINDOWS";
  return dir;
}

std::string HostExecutableDirectory() {
  std::vector<char> buf(4096);
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return ".";
  std::string exe(buf.data(), static_cast<size_t>(n));
  const size_t slash = exe.rfind('/');
  return slash == 0 ? "/" : exe.substr(0, slash);
}

// Besides a drive colon, a host path ("/srv") and a network path ("\\server") are absolute
// here. A path from the root of the drive ("\data") is joined to the base as it always was:
// the doubled separator collapses, so existing data finds its files below the base.
bool IsAbsolute(const std::string& path) {
  return path.find(':') != std::string::npos || path.starts_with("/") || path.starts_with("\\\\");
}

}  // namespace

std::string ExecPath() {
  static const std::string path = [] {
    std::string internal = FromHostPath(HostExecutableDirectory());
    CheckBackSlash(internal);
    return internal;
  }();
  return path;
}

std::string GetAbsolutePath(const std::string& path) {
  const std::string base =
      RootDirectory.empty() ? ExecPath() : CheckBackSlash(std::as_const(RootDirectory));
  if (path.empty()) return base;
  if (IsAbsolute(path)) return path;
  return base + path;
}

std::string GetAbsolutePath(const std::string& base, const std::string& path) {
  if (base.empty()) return GetAbsolutePath(path);
  const std::string with_slash = CheckBackSlash(base);
  if (path.empty()) return with_slash;
  if (IsAbsolute(path)) return path;
  return with_slash + path;
}

std::string CheckBackSlash(std::string& path) {
  if (path.empty()) return "\\";
  if (path.back() != '\\') path += '\\';
  return path;
}

std::string CheckBackSlash(const std::string& path) {
  std::string copy = path;
  return CheckBackSlash(copy);
}

std::string AddBackSlash(std::string& path) { return CheckBackSlash(path); }
std::string AddBackSlash(const std::string& path) { return CheckBackSlash(path); }

std::string RemoveBackSlash(std::string& path) {
  if (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

std::string RemoveBackSlash(const std::string& path) {
  std::string copy = path;
  return RemoveBackSlash(copy);
}

std::string WinDirStr() { return WinDir(); }

void SetWinDir(const std::string& directory) { WinDir() = directory.substr(0, kWinDirBuffer - 1); }

}  // namespace ulmar
