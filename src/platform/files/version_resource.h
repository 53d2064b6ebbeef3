#pragma once
// The version resource of a Windows executable (its VS_VERSIONINFO block), read straight
// from the PE file's resource section, and queries into the block by path as the platform's
// version API answers them. Every offset and length taken from the file is checked; a file
// that is not a PE image, or has no such resource, simply has none.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/streams/binary_io.h"

namespace ulmar {

// Size of the file's version resource (internal path); 0 when there is none.
uint32_t GetFileVersionInfoSize(std::string_view file_name);
// The resource, when it has exactly `size` bytes or fewer; false when it cannot be read.
bool GetFileVersionInfo(std::string_view file_name, uint32_t size, Bytes& block);

// One value of the block. `sub_block` is "\" for the fixed record, "\VarFileInfo\Translation",
// or "\StringFileInfo\<language and code page>\<key>", names compared without regard to
// case. For binary values `length` counts bytes; for text values it counts UTF-16 units,
// and `text` holds the value up to its terminator in the internal code page.
struct VersionValue {
  std::span<const uint8_t> bytes;
  uint32_t length = 0;
  bool is_text = false;
  std::string text;
};
bool VerQueryValue(std::span<const uint8_t> block, std::string_view sub_block, VersionValue& value);

// English name of a Windows language identifier ("Czech", "English (United States)").
std::string VerLanguageName(uint16_t language);

}  // namespace ulmar
