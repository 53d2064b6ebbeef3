/*
 * Copies a file through memory: the source is read whole, written to the target and compared with
 * a second read of the target; an Exception on the way gives false.
 */
#include "platform/files/file_copy.h"

#include "platform/files/paths.h"
#include "platform/streams/binary_io.h"

namespace ulmar {

bool CopyFileVerified(std::string_view from, std::string_view to) {
  const std::optional<std::string> source = ToHostPath(from);
  const std::optional<std::string> target = ToHostPath(to);
  if (!source || !target) return false;
  try {
    const Bytes bytes = ReadWholeFile(*source);
    WriteWholeFile(*target, bytes);
    return ReadWholeFile(*target) == bytes;
  } catch (const Exception&) {
    return false;
  }
}

}  // namespace ulmar
