/*
 * Finds the ini file named after the running executable and adds decimal-comma floats and
 * whole-section writes to TIniFile. ReadDouble passes the stored text to ReadPointFloat, so a
 * number that WriteDouble stored with a decimal comma is read back too.
 */
#include "model/files/real_ini_file.h"

#include <unistd.h>

#include "model/text/path_helpers.h"
#include "model/text/tokenizers.h"
#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"
#include "platform/text/file_name_text.h"
#include "platform/text/utf8.h"

namespace ulmar {
namespace {

std::string HostExecutableName() {
  char buf[4096];
  // readlink writes no closing zero, so the length comes from its result; "/opt/x/tool" gives
  // "tool".
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  const std::string exe(buf, static_cast<size_t>(n));
  return exe.substr(exe.rfind('/') + 1);
}

// A text in the "." form; on failure at a comma, that comma is read as the point once.
bool ReadPointFloat(std::string text, double& value) {
  auto plain = [](const std::string& t, double& v) {
    return t.find(',') == std::string::npos && TryStrToFloat(t, v);
  };
  // "1,5" fails here, then reads as 1.5 below; "1,234,5" still holds a comma after the one
  // replacement and fails.
  if (plain(text, value)) return true;
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  text[comma] = '.';
  return plain(text, value);
}

}  // namespace

std::string GetModulIniFile() {
  return GetAbsolutePath(ChangeFileExt(Utf8ToAnsi(HostExecutableName()), ".INI"));
}

// A path that has no host form is used as given.
TRealIniFile::TRealIniFile(const std::string& file_name)
    : TIniFile(ToHostPath(file_name).value_or(file_name)) {}

double TRealIniFile::ReadDouble(const std::string& section, const std::string& key,
                                double default_value) const {
  const std::string text = ReadString(section, key, "");
  if (text.empty()) return default_value;
  double value = 0;
  return ReadPointFloat(text, value) ? value : default_value;
}

void TRealIniFile::WriteDouble(const std::string& section, const std::string& key, double value) {
  WriteString(section, key, FloatToStr(value));
}

void TRealIniFile::WriteSection(const std::string& section, const std::vector<std::string>& lines) {
  // Erasing first drops old keys that the new lines do not name.
  EraseSection(section);
  for (const std::string& line : lines) {
    std::string name, value;
    StringAsParameter(line, name, value);
    if (!name.empty()) WriteString(section, name, value);
  }
}

}  // namespace ulmar
