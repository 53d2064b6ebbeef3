#pragma once
// The version resource of an executable file: version numbers, file flags, language and the
// standard string keys. Every reader is safe in every state: while Error is not empty the
// numbers are 0 and the texts empty.
#include <cstdint>
#include <string>

#include "platform/streams/binary_io.h"

namespace ulmar {

class TFileVersion {
public:
  TFileVersion() = default;

  const std::string& FileName() const { return file_name_; }
  // Releases the previous information, then reads the file's resource.
  void SetFileName(const std::string& file_name);
  const std::string& Error() const { return error_; }

  uint16_t MajorVersion() const { return Word(8, 16); }
  uint16_t MinorVersion() const { return Word(8, 0); }
  uint16_t Release() const { return Word(12, 16); }
  uint16_t Build() const { return Word(12, 0); }
  uint32_t FileFlagsMask() const { return Dword(24); }
  uint32_t FileFlags() const { return Dword(28); }
  std::string Language() const;

  // The key's value in the first translation's string table; "No <key>" for an empty
  // value, empty when the key is missing.
  std::string InfoString(const std::string& key) const;
  std::string CompanyName() const { return InfoString("CompanyName"); }
  std::string FileDescription() const { return InfoString("FileDescription"); }
  std::string FileVersion() const { return InfoString("FileVersion"); }
  std::string InternalName() const { return InfoString("InternalName"); }
  std::string LegalCopyright() const { return InfoString("LegalCopyright"); }
  std::string OriginalFilename() const { return InfoString("OriginalFilename"); }
  std::string ProductName() const { return InfoString("ProductName"); }
  std::string ProductVersion() const { return InfoString("ProductVersion"); }

private:
  static constexpr uint32_t kFixedInfoSize = 52;

  void Forget();
  uint32_t Dword(size_t offset) const;
  uint16_t Word(size_t offset, int shift) const {
    return static_cast<uint16_t>(Dword(offset) >> shift);
  }

  std::string file_name_;
  std::string error_ = "Empty FileName";
  Bytes info_;
  // Both are offsets into info_, valid only while error_ is empty.
  size_t fixed_at_ = 0;
  uint16_t language_ = 0;
  uint16_t code_page_ = 0;
};

}  // namespace ulmar
