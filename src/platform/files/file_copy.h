#pragma once
// Copying a file so that the copy can be trusted before the original goes: the bytes are
// written through a temporary file flushed to the disk and renamed into place, then read
// back and compared.
#include <string_view>

namespace ulmar {

// Internal paths. False when the source cannot be read, the target cannot be written, or the
// copy read back differs; a target that existed stays as it was then.
bool CopyFileVerified(std::string_view from, std::string_view to);

}  // namespace ulmar
