/*
 * Translates paths both ways between the drive-letter form and the host's form. SplitInternal cuts
 * an internal path into a host root and UTF-8 components, and Assemble joins them again, matching
 * letter case against the disk when asked to. FromHostPath goes the other way by finding the drive
 * whose root encloses the path. Both directions consult one drive table behind a mutex, which each
 * function takes for itself.
 */
#include "platform/files/paths.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "platform/text/text_case.h"
#include "platform/text/utf8.h"

namespace ulmar {
namespace {

// Guards the map returned by Drives(). It is not recursive, so code that holds it must use
// Drives() directly; calling DriveMapping there would lock it twice.
std::mutex drives_mutex;

std::map<char, std::string>& Drives() {
  static std::map<char, std::string> drives{{'C', "/"}};
  return drives;
}

// Table keys are upper case: 'c' (99) becomes 67, 'C'. Other characters pass unchanged.
char DriveKey(char letter) {
  return (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 32) : letter;
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

struct Split {
  std::string root;                // host directory the components hang from ("" = cwd)
  std::vector<std::string> parts;  // UTF-8 components
  bool trailing_separator = false;
};

// With C: mapped to "/", "C:\data\..\a.kel" gives the root "/" and the single part "a.kel". Empty
// parts and "." are dropped, so doubled separators count as one.
std::optional<Split> SplitInternal(std::string_view path) {
  if (path.empty()) return std::nullopt;
  Split split;
  size_t i = 0;
  // The scan resumes right after the colon, so "C:x" and "C:\x" both hang from the drive's root.
  if (path.size() >= 2 && IsLetter(path[0]) && path[1] == ':') {
    const auto root = DriveMapping(path[0]);
    if (!root) return std::nullopt;
    split.root = *root;
    i = 2;
  } else if (IsSeparator(path[0])) {
    split.root = "/";  // "\x" and "\\server\share\x" both hang from the host root
  }
  const bool rooted = !split.root.empty();
  std::string part;
  // Runs one step past the last character so that a final component without a separator is stored
  // too.
  for (; i <= path.size(); ++i) {
    if (i == path.size() || IsSeparator(path[i])) {
      if (part == "..") {
        // As the platform reads a path: ".." takes back the component before it and goes
        // no higher than the root, so no path leaves its drive's directory.
        if (!split.parts.empty() && split.parts.back() != "..") {
          split.parts.pop_back();
        } else if (!rooted) {
          split.parts.push_back(part);
        }
      } else if (!part.empty() && part != ".") {
        split.parts.push_back(AnsiToUtf8(part));
      }
      part.clear();
    } else {
      part += path[i];
    }
  }
  // A bare root such as "C:\" has no parts and is not flagged; its root string already ends as the
  // table has it.
  split.trailing_separator = IsSeparator(path.back()) && !split.parts.empty();
  return split;
}

std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// lstat looks at the entry itself, so a link whose target is gone still counts as an exact match.
bool Exists(const std::string& host) {
  struct stat st;
  return ::lstat(host.c_str(), &st) == 0;
}

// The entry of dir whose name equals `name` without regard to case; the first by bytes
// when several do.
std::optional<std::string> FindIgnoringCase(const std::string& dir, const std::string& name) {
  // Both names are folded in the internal code page, so accented letters match across case as well
  // as ASCII ones.
  const std::string wanted = AnsiUpperCase(Utf8ToAnsi(name));
  std::error_code ec;
  // With an error code, a directory that is missing or unreadable yields no match instead of an
  // exception.
  std::filesystem::directory_iterator it(dir.empty() ? "." : dir, ec), end;
  std::optional<std::string> best;
  for (; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (AnsiUpperCase(Utf8ToAnsi(entry)) != wanted) continue;
    if (!best || entry < *best) best = std::move(entry);
  }
  return best;
}

std::string Assemble(const Split& split, bool resolve) {
  std::string host = split.root;
  bool resolving = resolve;
  for (const std::string& part : split.parts) {
    std::string next = Join(host, part);
    // The directory is scanned only when the exact name is absent, so an exact match wins over
    // others that differ in case. A ".." left in a relative path is passed through without a
    // lookup.
    if (resolving && part != ".." && !Exists(next)) {
      if (auto found = FindIgnoringCase(host, part)) {
        next = Join(host, *found);
      } else {
        resolving = false;  // nothing below a missing directory exists either
      }
    }
    host = std::move(next);
  }
  // A relative path that cancels itself out, such as "a\..", has no root and no parts, and means
  // the current directory.
  if (host.empty()) host = ".";
  if (split.trailing_separator && host.back() != '/') host += '/';
  return host;
}

// Unlike Exists, stat follows links, so the kind tested is that of the link's target.
bool StatIs(std::string_view internal_path, mode_t kind) {
  const auto host = ToHostPath(internal_path);
  if (!host) return false;
  struct stat st;
  return ::stat(host->c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

}  // namespace

std::optional<std::string> ToHostPath(std::string_view internal_path) {
  const auto split = SplitInternal(internal_path);
  if (!split) return std::nullopt;
  return Assemble(*split, true);
}

std::optional<std::string> ToHostPathLiteral(std::string_view internal_path) {
  const auto split = SplitInternal(internal_path);
  if (!split) return std::nullopt;
  return Assemble(*split, false);
}

// With C: at "/" and D: at "/mnt/d", "/mnt/d/x" becomes "D:\x". "/mnt/data" becomes "C:\mnt\data",
// because the character after "/mnt/d" is not a separator.
std::string FromHostPath(std::string_view host_path) {
  std::string host(host_path);
  std::string prefix;
  if (!host.empty() && host[0] == '/') {
    // The drive whose root is the longest prefix of the path on a component boundary.
    std::lock_guard lock(drives_mutex);
    // Starts below zero so that a drive at "/", whose trimmed root has length 0, can still be
    // chosen.
    long best = -1;
    for (const auto& [letter, root] : Drives()) {
      std::string r = root;
      while (!r.empty() && r.back() == '/') r.pop_back();  // "/" becomes ""
      const bool under =
          host.compare(0, r.size(), r) == 0 && (host.size() == r.size() || host[r.size()] == '/');
      // The strict comparison leaves a tie between equal roots with the letter that comes first in
      // the map.
      if (under && static_cast<long>(r.size()) > best) {
        best = static_cast<long>(r.size());
        prefix = std::string(1, letter) + ":";
      }
    }
    if (best > 0) host.erase(0, static_cast<size_t>(best));
  }
  std::string internal = prefix + Utf8ToAnsi(host);
  for (char& c : internal)
    if (c == '/') c = '\\';
  if (internal.size() == 2 && internal[1] == ':') internal += '\\';
  return internal;
}

std::string DisplayPath(std::string_view internal_path) {
  const auto host = ToHostPathLiteral(internal_path);
  return host ? Utf8ToAnsi(*host) : std::string(internal_path);
}

bool FileExists(std::string_view internal_path) { return StatIs(internal_path, S_IFREG); }
bool DirectoryExists(std::string_view internal_path) { return StatIs(internal_path, S_IFDIR); }

void SetDriveMapping(char letter, std::string host_root) {
  std::lock_guard lock(drives_mutex);
  Drives()[DriveKey(letter)] = std::move(host_root);
}

void RemoveDriveMapping(char letter) {
  std::lock_guard lock(drives_mutex);
  Drives().erase(DriveKey(letter));
}

// Returns a copy, so the result stays valid after the lock is released and the table changes.
std::optional<std::string> DriveMapping(char letter) {
  std::lock_guard lock(drives_mutex);
  const auto it = Drives().find(DriveKey(letter));
  if (it == Drives().end()) return std::nullopt;
  return it->second;
}

void ResetDriveMappings() {
  std::lock_guard lock(drives_mutex);
  Drives() = {{'C', "/"}};
}

}  // namespace ulmar
