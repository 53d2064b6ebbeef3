#pragma once
// Logical drives: the letters of the drive table (paths.h) and what kind of storage each
// letter's host directory lies on.
#include <cstdint>
#include <string_view>

namespace ulmar {

// Bit i set for drive letter 'A' + i.
uint32_t GetLogicalDrives();

// The platform's drive types.
enum TDriveType : int32_t {
  dtUnknown = 0,
  dtDontExists = 1,
  dtRemovable = 2,
  dtHardDisk = 3,
  dtNetwork = 4,
  dtCDROM = 5,
  dtRAM = 6,
};

// For a root such as "C:\": no such drive (or a mapped directory that is missing) gives
// dtDontExists; network file systems dtNetwork, optical ones dtCDROM, memory ones dtRAM,
// the rest dtHardDisk.
TDriveType GetDriveType(std::string_view root);

}  // namespace ulmar
