#pragma once
// Directory entries and file operations in the platform's terms, on internal paths (see
// paths.h): searches with a mask and attributes, the attribute bits, packed file dates,
// renaming and deleting.
//
// Attributes on the host: a directory has faDirectory and a file faArchive (files are
// archive-marked when written); an entry whose owner may not write it is faReadOnly; a name
// beginning with "." is faHidden. Writing attributes changes only the read-only bit (the
// write permissions); the other bits have no place on the host and are left alone.
// Symbolic links are reported as what they point to and marked as links, so that walkers
// can refuse to follow them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ulmar {

constexpr int32_t faReadOnly = 0x01;
constexpr int32_t faHidden = 0x02;
constexpr int32_t faSysFile = 0x04;
constexpr int32_t faVolumeID = 0x08;
constexpr int32_t faDirectory = 0x10;
constexpr int32_t faArchive = 0x20;
constexpr int32_t faAnyFile = 0x3F;

struct TSearchRec {
  int32_t Time = 0;  // packed file date
  int32_t Size = 0;  // bytes, at most the largest 32-bit value
  int32_t Attr = 0;
  std::string Name;  // internal text
  bool IsLink = false;
};

// Windows mask matching without regard to case: "*" any run, "?" one character, and a
// mask ending in ".*" also matches a name without a dot ("*.*" matches everything).
bool MatchesMask(std::string_view name, std::string_view mask);

// The entries of the pattern's directory that match its last component (a mask), in the
// order the host lists them, "." and ".." included as the platform has them. As the
// platform's search: plain entries always qualify, entries with hidden, system or directory
// bits only when `attributes` asks for them.
std::vector<TSearchRec> FindFiles(std::string_view pattern, int32_t attributes);
// The entry of one path (no mask); false when it does not exist.
bool FindEntry(std::string_view path, TSearchRec& entry);

int32_t FileGetAttr(std::string_view path);  // -1 when it does not exist
bool FileSetAttr(std::string_view path, int32_t attributes);
int32_t FileAge(std::string_view path);  // packed date, -1 when it does not exist
// Opens the file for reading and writing and sets its date; false on any failure.
bool FileSetDate(std::string_view path, int32_t file_date);
// Renames within the host; fails when the target exists under any letter case (unless it is
// the same entry, a change of letter case only).
bool RenameFile(std::string_view from, std::string_view to);
bool DeleteFile(std::string_view path);
bool RemoveDir(std::string_view path);  // an empty directory
// Size in bytes of a file that can be opened for reading; -1 when it cannot.
int64_t FileSize(std::string_view path);

}  // namespace ulmar
