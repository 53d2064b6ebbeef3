#pragma once
// The executable's own ini file and the ini file with tolerant floats and whole sections.
#include <string>
#include <vector>

#include "platform/files/ini_file.h"

namespace ulmar {

// The host executable's file name with the extension ".INI", made absolute against the
// root directory (the executable's directory when none is set).
std::string GetModulIniFile();

class TRealIniFile : public TIniFile {
public:
  // An internal path ("C:\data\x.ini", "x.ini"), reached through the path mapping.
  explicit TRealIniFile(const std::string& file_name);

  // An empty or missing value, or one that is no number even with a decimal comma, gives
  // the default.
  double ReadDouble(const std::string& section, const std::string& key, double default_value) const;
  // The shortest float text, with the user's decimal separator.
  void WriteDouble(const std::string& section, const std::string& key, double value);
  // Erases the section, then writes each "name = value" line as name=value; a line without
  // "=" becomes a key with an empty value, a blank line nothing.
  void WriteSection(const std::string& section, const std::vector<std::string>& lines);
};

}  // namespace ulmar
