#pragma once
// The process's memory status as the platform reports it: physical memory, the page file
// (swap) and the virtual address space, in bytes, and the memory load in per cent. Figures
// are 64-bit: available virtual memory on a 64-bit host is far beyond 32 bits.
#include <cstdint>
#include <optional>

namespace ulmar {

struct TMemoryStatus {
  uint32_t dwLength = 64;
  uint32_t dwMemoryLoad = 0;
  uint64_t dwTotalPhys = 0;
  uint64_t dwAvailPhys = 0;
  uint64_t dwTotalPageFile = 0;
  uint64_t dwAvailPageFile = 0;
  uint64_t dwTotalVirtual = 0;
  uint64_t dwAvailVirtual = 0;
};

// A new snapshot: sysinfo and /proc/meminfo, the address-space limit of the process for
// the virtual figures; or the status set for tests.
TMemoryStatus GlobalMemoryStatus();
// Replaces the host's figures (tests); nullopt returns to them.
void SetMemoryStatusOverride(std::optional<TMemoryStatus> status);

}  // namespace ulmar
