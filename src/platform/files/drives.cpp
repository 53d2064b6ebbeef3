/*
 * Answers questions about drive letters from the drive table: which letters are mapped, and what
 * file system a letter's host directory lies on.
 */
#include "platform/files/drives.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <string>

#include "platform/files/paths.h"

namespace ulmar {

uint32_t GetLogicalDrives() {
  uint32_t mask = 0;
  for (int i = 0; i < 26; ++i)
    if (DriveMapping(static_cast<char>('A' + i))) mask |= 1u << i;
  return mask;
}

TDriveType GetDriveType(std::string_view root) {
  // Only the first two characters count, so "C:" does as well as "C:\".
  if (root.size() < 2 || root[1] != ':') return dtDontExists;
  const auto host = DriveMapping(root[0]);
  if (!host) return dtDontExists;
  struct stat st;
  if (::stat(host->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return dtDontExists;
  struct statfs fs;
  // The directory is known to exist here, hence unknown rather than no drive.
  if (::statfs(host->c_str(), &fs) != 0) return dtUnknown;
  constexpr long kCifs = 0xFF534D42, kSmb2 = 0xFE534D42, kUdf = 0x15013346;
  switch (static_cast<long>(fs.f_type)) {
    case NFS_SUPER_MAGIC:
    case SMB_SUPER_MAGIC:
    case kCifs:
    case kSmb2: return dtNetwork;
    case ISOFS_SUPER_MAGIC:
    case kUdf: return dtCDROM;
    case TMPFS_MAGIC:
    case RAMFS_MAGIC: return dtRAM;
    default: return dtHardDisk;
  }
}

}  // namespace ulmar
