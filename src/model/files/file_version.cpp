/*
 * Reads a file's version resource into one buffer and answers queries from it. SetFileName clears
 * the old state, loads the block, then finds the fixed part and the first translation. A step that
 * fails sets error_ and leaves the buffer empty, and the readers test error_ first.
 */
#include "model/files/file_version.h"

#include <cstdio>

#include "platform/files/version_resource.h"

namespace ulmar {

void TFileVersion::Forget() {
  info_.clear();
  info_.shrink_to_fit();
  fixed_at_ = 0;
  language_ = code_page_ = 0;
}

void TFileVersion::SetFileName(const std::string& file_name) {
  Forget();
  file_name_ = file_name;
  error_.clear();
  const uint32_t size = GetFileVersionInfoSize(file_name);
  if (size == 0) {
    error_ = "InfoSize=0";
    return;
  }
  auto fail = [this](const char* reason) {
    error_ = reason;
    Forget();
  };
  if (!GetFileVersionInfo(file_name, size, info_)) return fail("No FileVersionInfo");
  // A query that fails leaves nothing to read either: it is reported like an empty answer.
  VersionValue fixed;
  if (!VerQueryValue(info_, "\\", fixed) || fixed.length == 0) return fail("No FixedInfo");
  if (fixed.length != kFixedInfoSize || fixed.bytes.size() != kFixedInfoSize)
    return fail("Bad size of FixedInfo");
  // fixed.bytes points into info_, so the difference is an offset, which stays right when the
  // object is copied and its buffer lies elsewhere.
  fixed_at_ = static_cast<size_t>(fixed.bytes.data() - info_.data());
  VersionValue translation;
  if (!VerQueryValue(info_, "\\VarFileInfo\\Translation", translation) ||
      translation.bytes.size() < 4)
    return fail("No Language Info");
  language_ = LoadLE<uint16_t>(translation.bytes.data());
  code_page_ = LoadLE<uint16_t>(translation.bytes.data() + 2);
}

// A dword 0x00020005 at offset 8 gives MajorVersion 2 and MinorVersion 5.
uint32_t TFileVersion::Dword(size_t offset) const {
  if (!error_.empty() || fixed_at_ + offset + 4 > info_.size()) return 0;
  return LoadLE<uint32_t>(info_.data() + fixed_at_ + offset);
}

std::string TFileVersion::Language() const {
  if (!error_.empty()) return "";
  return VerLanguageName(language_).substr(0, 49);
}

std::string TFileVersion::InfoString(const std::string& key) const {
  if (!error_.empty()) return "";
  char table[9];
  // Language 0x0409 with code page 0x04B0 gives "040904B0": eight digits and the closing zero fill
  // the nine chars.
  std::snprintf(table, sizeof table, "%04X%04X", language_, code_page_);
  VersionValue value;
  if (!VerQueryValue(info_, std::string("\\StringFileInfo\\") + table + "\\" + key, value))
    return "";
  return value.text.empty() ? "No " + key : value.text;
}

}  // namespace ulmar
