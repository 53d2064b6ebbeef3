#pragma once
// Paths as the system writes them: "\" separators, drive-style absolute forms, resolved
// against RootDirectory. The texts stay internal; the host file system is reached through
// platform/paths.h.
#include <string>

namespace ulmar {

// Directory of the host executable (the process's own image), internal form, with "\".
std::string ExecPath();

// RootDirectory (or ExecPath() when it is empty) joined with the path. A path that contains
// a colon, or starts with "/" or "\\" (a network path), is absolute and returned unchanged;
// an empty path gives the base with its trailing "\".
std::string GetAbsolutePath(const std::string& path);
// The same against an explicit base; an empty base falls back to the form above.
std::string GetAbsolutePath(const std::string& base, const std::string& path);

// Appends "\" to a non-empty path without one; the argument is changed. The result is the
// path, or "\" for an empty path (whose argument stays empty).
std::string CheckBackSlash(std::string& path);
std::string CheckBackSlash(const std::string& path);
std::string AddBackSlash(std::string& path);
std::string AddBackSlash(const std::string& path);
// Removes one trailing "\" from the argument; the result is the path.
std::string RemoveBackSlash(std::string& path);
std::string RemoveBackSlash(const std::string& path);

// The Windows directory of the system: a configured directory, at most 99 characters.
std::string WinDirStr();
void SetWinDir(const std::string& directory);

}  // namespace ulmar
