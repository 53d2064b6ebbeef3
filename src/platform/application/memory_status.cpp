#include "platform/application/memory_status.h"

#include <sys/resource.h>
#include <sys/sysinfo.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

namespace ulmar {

namespace {

std::mutex override_mutex;
std::optional<TMemoryStatus> status_override;

// "MemAvailable:" and the like in kB; nothing when the file or the key is missing.
std::optional<uint64_t> MemInfoBytes(const std::string& key) {
  std::ifstream in("/proc/meminfo");
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, key.size(), key) != 0) continue;
    std::istringstream fields(line.substr(key.size()));
    uint64_t kb = 0;
    if (fields >> kb) return kb * 1024;
  }
  return std::nullopt;
}

// The bytes of the address space still free: the limit of the process (or the 47-bit user
// space of the host) less what the process has mapped.
void VirtualFigures(TMemoryStatus& status) {
  uint64_t total = uint64_t(1) << 47;
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    total = std::min<uint64_t>(total, limit.rlim_cur);
  uint64_t used = 0;
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmSize:", 0) != 0) continue;
    std::istringstream fields(line.substr(7));
    uint64_t kb = 0;
    if (fields >> kb) used = kb * 1024;
  }
  status.dwTotalVirtual = total;
  status.dwAvailVirtual = total > used ? total - used : 0;
}

}  // namespace

TMemoryStatus GlobalMemoryStatus() {
  {
    std::lock_guard<std::mutex> lock(override_mutex);
    if (status_override) return *status_override;
  }
  TMemoryStatus status;
  struct sysinfo info {};
  uint64_t swapTotal = 0, swapFree = 0;
  if (sysinfo(&info) == 0) {
    const uint64_t unit = info.mem_unit ? info.mem_unit : 1;
    status.dwTotalPhys = uint64_t(info.totalram) * unit;
    status.dwAvailPhys = (uint64_t(info.freeram) + uint64_t(info.bufferram)) * unit;
    swapTotal = uint64_t(info.totalswap) * unit;
    swapFree = uint64_t(info.freeswap) * unit;
  }
  // The kernel's estimate counts the caches it can drop as available.
  if (std::optional<uint64_t> available = MemInfoBytes("MemAvailable:"))
    status.dwAvailPhys = std::min(*available, status.dwTotalPhys);
  // The platform's page file holds the physical memory as well as the swap.
  status.dwTotalPageFile = status.dwTotalPhys + swapTotal;
  status.dwAvailPageFile = status.dwAvailPhys + swapFree;
  if (status.dwTotalPhys > 0) {
    const uint64_t used = status.dwTotalPhys - std::min(status.dwAvailPhys, status.dwTotalPhys);
    status.dwMemoryLoad = static_cast<uint32_t>(used * 100 / status.dwTotalPhys);
  }
  VirtualFigures(status);
  return status;
}

void SetMemoryStatusOverride(std::optional<TMemoryStatus> status) {
  std::lock_guard<std::mutex> lock(override_mutex);
  status_override = status;
}

}  // namespace ulmar
