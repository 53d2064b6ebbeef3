#pragma once
// Parts of internal path texts ("C:\data\a.kel"): the directory ends at the last "\" (or
// "/", or the drive colon), the extension starts at the last "." after it.
#include <string>
#include <string_view>

namespace ulmar {

std::string ExtractFilePath(std::string_view path);  // "C:\a\b.txt" -> "C:\a\"
std::string ExtractFileName(std::string_view path);  // -> "b.txt"
std::string ExtractFileExt(std::string_view path);   // -> ".txt"; "" without a dot
// The path with its extension replaced by `extension` (given with its dot, or empty).
std::string ChangeFileExt(std::string_view path, std::string_view extension);

}  // namespace ulmar
