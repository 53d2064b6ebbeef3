#pragma once
// Paths as the system writes them ("C:\data\a.kel", "data\a.kel", "\\server\share\x") mapped
// to the host file system. Internal paths are Windows-1250 with "\" (or "/") separators;
// host paths are UTF-8 with "/".
//
// Mapping:
// - "X:" at the start goes through the drive table (letter -> host directory); a letter that
//   is not in the table gives no host path. By default C: is "/".
// - a path that starts with "/" or "\" (not a drive form) is taken from the host root;
// - "\\server\share\rest" is taken as "/server/share/rest";
// - other paths are relative to the current directory of the process.
// Every component that does not exist with its exact name is looked up in its directory
// without regard to letter case (ASCII and Windows-1250 letters); when several entries match,
// the one that sorts first by bytes wins, so the choice does not depend on directory order.
// Components that exist under no case stay as written (a file about to be created).
#include <optional>
#include <string>
#include <string_view>

namespace ulmar {

// The host path (UTF-8) of an internal path; nullopt for an unmapped drive or an empty path.
std::optional<std::string> ToHostPath(std::string_view internal_path);
// The host path without resolving letter case (only drive mapping and separators).
std::optional<std::string> ToHostPathLiteral(std::string_view internal_path);
// The internal form (Windows-1250, "\" separators) of a host path; a path below a mapped
// drive gets its letter back ("/" -> "C:\" by default).
std::string FromHostPath(std::string_view host_path);

// A path as messages show it: the host's form ("/tmp/a.ulm", in Windows-1250) of a path that
// maps to the host, else the path as written.
std::string DisplayPath(std::string_view internal_path);

bool FileExists(std::string_view internal_path);  // a regular file (or a link to one)
bool DirectoryExists(std::string_view internal_path);

// Drive table. Letters are case-insensitive; host_root is a UTF-8 directory.
void SetDriveMapping(char letter, std::string host_root);
void RemoveDriveMapping(char letter);
std::optional<std::string> DriveMapping(char letter);
void ResetDriveMappings();  // back to C: -> "/"

}  // namespace ulmar
