/*
 * Carries out searches, attribute and date changes, renaming and deleting on the host's files.
 * Internal paths are resolved by ToHostPath, and one that does not resolve makes the call fail.
 * FindFiles and FindEntry both fill their records through Describe, so a listing and a single
 * lookup judge an entry by the same rules; FileGetAttr and FileAge read from such a record.
 */
#include "platform/files/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <optional>

#include "platform/files/paths.h"
#include "platform/numbers/date_time.h"
#include "platform/text/file_name_text.h"
#include "platform/text/text_case.h"
#include "platform/text/utf8.h"

namespace ulmar {
namespace {

// Matches without recursion by going back to the latest star only. "AAB" against "*AB": the first
// A matches, the second A fails against B, so the star takes in the first A and matching resumes
// at the second, which succeeds.
bool Wild(std::string_view name, std::string_view mask) {
  size_t n = 0, m = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      star = m++;
      resume = n;
    } else if (star != std::string_view::npos) {
      m = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

int32_t AttributesOf(const struct stat& st, const std::string& name) {
  int32_t attr = S_ISDIR(st.st_mode) ? faDirectory : faArchive;
  if ((st.st_mode & S_IWUSR) == 0) attr |= faReadOnly;
  if (!name.empty() && name[0] == '.' && name != "." && name != "..") attr |= faHidden;
  return attr;
}

// Fills an entry from the host entry at `host`; follows a link for what it points to.
bool Describe(const std::string& host, const std::string& utf8_name, TSearchRec& entry) {
  struct stat st;
  if (::lstat(host.c_str(), &st) != 0) return false;
  entry.IsLink = S_ISLNK(st.st_mode);
  if (entry.IsLink) {
    struct stat target;
    if (::stat(host.c_str(), &target) == 0) st = target;  // a dangling link stays a link entry
  }
  entry.Name = Utf8ToAnsi(utf8_name);
  entry.Attr = AttributesOf(st, utf8_name);
  entry.Size = S_ISDIR(st.st_mode)      ? 0
               : st.st_size > INT32_MAX ? INT32_MAX
                                        : static_cast<int32_t>(st.st_size);
  entry.Time = UnixTimeToFileDate(st.st_mtime);
  return true;
}

// Only the special bits can exclude an entry. With wanted = 0 a file ".x" (0x22) is refused for
// its hidden bit, while a read-only file (0x21) passes.
bool Qualifies(int32_t entry_attr, int32_t wanted) {
  const int32_t special = faHidden | faSysFile | faVolumeID | faDirectory;
  return (entry_attr & special & ~wanted) == 0;
}

std::string JoinHost(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir == ".") return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace

bool MatchesMask(std::string_view name, std::string_view mask) {
  const std::string n = AnsiUpperCase(name);
  const std::string m = AnsiUpperCase(mask);
  if (Wild(n, m)) return true;
  // "README" has no dot and fails against "*.*" as written; without the last two characters the
  // mask is "*", which matches.
  return m.size() >= 2 && m.compare(m.size() - 2, 2, ".*") == 0 &&
         n.find('.') == std::string::npos && Wild(n, std::string_view(m).substr(0, m.size() - 2));
}

std::vector<TSearchRec> FindFiles(std::string_view pattern, int32_t attributes) {
  std::vector<TSearchRec> found;
  const std::string dir = ExtractFilePath(pattern);
  const std::string mask = ExtractFileName(pattern);
  if (mask.empty()) return found;
  std::optional<std::string> host = dir.empty() ? std::optional<std::string>(".") : ToHostPath(dir);
  if (!host) return found;
  DIR* d = ::opendir(host->c_str());
  if (!d) return found;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    // The mask is compared with the internal text, but Describe gets the host's own bytes, so the
    // entry is found even where the conversion loses a character.
    if (!MatchesMask(Utf8ToAnsi(name), mask)) continue;
    TSearchRec entry;
    // An entry that vanished since it was listed is left out.
    if (!Describe(JoinHost(*host, name), name, entry)) continue;
    if (Qualifies(entry.Attr, attributes)) found.push_back(std::move(entry));
  }
  ::closedir(d);
  return found;
}

bool FindEntry(std::string_view path, TSearchRec& entry) {
  std::string p(path);
  while (p.size() > 1 && (p.back() == '\\' || p.back() == '/')) p.pop_back();
  const auto host = ToHostPath(p);
  if (!host) return false;
  std::string name = *host;
  const size_t slash = name.find_last_of('/');
  // For the host root nothing follows the slash, and the name stays "/".
  if (slash != std::string::npos && slash + 1 < name.size()) name.erase(0, slash + 1);
  return Describe(*host, name, entry);
}

int32_t FileGetAttr(std::string_view path) {
  TSearchRec entry;
  return FindEntry(path, entry) ? entry.Attr : -1;
}

bool FileSetAttr(std::string_view path, int32_t attributes) {
  const auto host = ToHostPath(path);
  struct stat st;
  if (!host || ::stat(host->c_str(), &st) != 0) return false;
  mode_t mode = st.st_mode & 07777;
  // Setting read-only takes the write permission from everyone, clearing it gives it back to the
  // owner alone: 0664 becomes 0444, then 0644.
  if (attributes & faReadOnly) {
    mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
  } else if ((mode & S_IWUSR) == 0) {
    mode |= S_IWUSR;
  }
  // With nothing to change, chmod is not called, so this succeeds even on a file whose mode the
  // process may not change.
  return mode == (st.st_mode & 07777) || ::chmod(host->c_str(), mode) == 0;
}

int32_t FileAge(std::string_view path) {
  TSearchRec entry;
  return FindEntry(path, entry) ? entry.Time : -1;
}

bool FileSetDate(std::string_view path, int32_t file_date) {
  const std::time_t when = FileDateToUnixTime(file_date);
  const auto host = ToHostPath(path);
  if (when == -1 || !host) return false;
  // Opening for writing also turns directories away.
  const int fd = ::open(host->c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const struct timespec times[2] = {{when, 0}, {when, 0}};
  const bool ok = ::futimens(fd, times) == 0;
  ::close(fd);
  return ok;
}

bool RenameFile(std::string_view from, std::string_view to) {
  const auto source = ToHostPath(from);
  struct stat src;
  if (!source || ::lstat(source->c_str(), &src) != 0) return false;
  // The target's directory as it resolves, with the new name exactly as written.
  const auto target_dir = ToHostPath(ExtractFilePath(to).empty() ? "." : ExtractFilePath(to));
  if (!target_dir) return false;
  const std::string target = JoinHost(*target_dir, AnsiToUtf8(ExtractFileName(to)));
  if (ExtractFileName(to).empty()) return false;
  const auto existing = ToHostPath(to);
  struct stat dst;
  // The same device and inode mean that the target found is the source itself, as when "data.txt"
  // becomes "DATA.TXT"; another entry blocks the renaming.
  if (existing && ::lstat(existing->c_str(), &dst) == 0 &&
      (dst.st_dev != src.st_dev || dst.st_ino != src.st_ino))
    return false;
  if (*source == target) return true;
  // For a name not taken so far, RENAME_NOREPLACE has the kernel refuse a target that appears
  // after the check above.
  return ::renameat2(AT_FDCWD, source->c_str(), AT_FDCWD, target.c_str(),
                     existing && *existing != target ? 0 : RENAME_NOREPLACE) == 0;
}

bool DeleteFile(std::string_view path) {
  const auto host = ToHostPath(path);
  struct stat st;
  // lstat does not follow links, so a link to a directory is not taken for a directory, and unlink
  // removes just the link.
  if (!host || ::lstat(host->c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(host->c_str()) == 0;
}

bool RemoveDir(std::string_view path) {
  const auto host = ToHostPath(path);
  return host && ::rmdir(host->c_str()) == 0;
}

int64_t FileSize(std::string_view path) {
  const auto host = ToHostPath(path);
  if (!host) return -1;
  const int fd = ::open(host->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  // A directory can be opened for reading too, so it has to be ruled out here. Unlike
  // TSearchRec::Size, the result is not capped at 32 bits.
  const int64_t size = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode) ? st.st_size : -1;
  ::close(fd);
  return size;
}

}  // namespace ulmar
