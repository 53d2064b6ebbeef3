// A block directory built from the fuzzer's bytes, read whole by the block reader: protocol
// texts or objects, never a crash or a read outside the files.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cartography/cartography_classes.h"
#include "exchange/exchange_classes.h"
#include "exchange/sister/block_reader.h"
#include "geometry/geometry_classes.h"
#include "model/core/world_hooks.h"
#include "model/package.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/application/user_service.h"
#include "platform/exception.h"
#include "platform/files/paths.h"
#include "script/script_classes.h"

extern "C" void __sanitizer_cov_trace_cmpf(float, float) {}
extern "C" void __sanitizer_cov_trace_cmpd(double, double) {}

namespace {

using namespace ulmar;

std::string Directory() {
  static const std::string dir = [] {
    const auto path =
        std::filesystem::temp_directory_path() / ("ulmar-fuzz-block-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    static HeadlessUserService user;
    SetUserService(&user);
    // Messages (the readers' progress reports) are delivered and freed.
    InstallWorldHooks();
    SetProtocolHook([](const std::string&) {});
    LoadPackage({RegisterGeometryClasses, RegisterScriptClasses, RegisterCartographyClasses,
                 RegisterExchangeClasses});
    return path.string();
  }();
  return dir;
}

void Put(const std::string& name, const uint8_t* data, size_t size) {
  std::ofstream(Directory() + "/" + name, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

// The first bytes split the rest among the record files.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string dir = Directory();
  const char* files[] = {kCrdFile, kLinFile, kAreFile, kPntFile, kTbxFile, kTtxFile};
  constexpr size_t kFiles = sizeof(files) / sizeof(files[0]);
  if (size < kFiles) return 0;
  const uint8_t* rest = data + kFiles;
  size_t left = size - kFiles;
  for (size_t i = 0; i < kFiles; ++i) {
    const size_t share = i + 1 == kFiles ? left : std::min(left, size_t{data[i]} * 8);
    Put(files[i], rest, share);
    rest += share;
    left -= share;
  }
  CreateWorld();
  try {
    ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
    reader->Open(FromHostPath(dir));
    ElementPtr<TRectEntity> block(reader->ReadBlock());
    // Again from memory, with the line symbols: the registered objects are met again.
    reader->UseMemory = true;
    ElementPtr<TRectEntity> again(reader->ReadBlock());
    ElementPtr<TGeometryElementCollection> symbols(reader->ReadLineSymbols());
  } catch (const Exception&) {
  }
  FreeWorld();
  Application().ClearMessages();  // the progress reports
  return 0;
}
