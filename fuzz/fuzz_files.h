#pragma once
// What the fuzz targets that hand their bytes over as files share: a scratch directory of the
// process, made once with a headless user and a silent protocol, and writing a file into it.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/core/world_hooks.h"
#include "platform/application/user_service.h"

// g++ traces float comparisons too; the runtime has no use for them. One source a target
// includes this header.
extern "C" void __sanitizer_cov_trace_cmpf(float, float) {}
extern "C" void __sanitizer_cov_trace_cmpd(double, double) {}

namespace ulmar::fuzz {

// The host path of the directory "ulmar-fuzz-<tag>-<pid>"; `prepare` runs once before.
template <class Prepare>
std::string ScratchDirectory(const char* tag, Prepare prepare) {
  static const std::string dir = [&] {
    const auto path = std::filesystem::temp_directory_path() /
                      ("ulmar-fuzz-" + std::string(tag) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    static HeadlessUserService user;
    SetUserService(&user);
    SetProtocolHook([](const std::string&) {});
    prepare();
    return path.string();
  }();
  return dir;
}

inline void PutFile(const std::string& dir, const std::string& name, const uint8_t* data,
                    size_t size) {
  std::ofstream(dir + "/" + name, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace ulmar::fuzz
