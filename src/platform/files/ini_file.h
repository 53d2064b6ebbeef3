#pragma once
// Ini files with the platform's semantics: sections of "ident=value" lines, section and ident
// names compared without regard to letter case (Windows-1250 letters included), every write
// going straight to the disk, and every read looking at the file as it is now, so that two
// objects on one file, or a file edited meanwhile, never disagree.
//
// Reading: blanks around names and values are dropped, and so is one pair of matching quotes
// (' or ") around a value. Lines that begin with ';' are comments; a line without '=' inside
// a section holds no value. The first section of a name, and the first ident of a name in it,
// are the ones read and written. A file that is missing or unreadable reads as empty.
// Writing keeps every other line as it stood, replaces the value of an existing ident in
// place, adds a new ident after the last line of its section and a new section at the end.
// Lines end with CR LF. Text is bytes of the internal code page, unchanged.
//
// A name or value with a line break, an ident with '=' or a section with ']' would change the
// file's structure when written; such writes raise EIniFileException and change nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/exception.h"

namespace ulmar {

ULMAR_DECLARE_EXCEPTION(EIniFileException, Exception);

class TIniFile {
public:
  explicit TIniFile(std::string file_name) : file_name_(std::move(file_name)) {}
  virtual ~TIniFile() = default;

  const std::string& FileName() const { return file_name_; }

  std::string ReadString(std::string_view section, std::string_view ident,
                         std::string_view default_value) const;
  // EIniFileException "Unable to write to <file>" when the file cannot be written.
  void WriteString(std::string_view section, std::string_view ident, std::string_view value);

  // Decimal or hexadecimal ("$1F", "0x1F"); anything else, or beyond 32 bits, the default.
  int32_t ReadInteger(std::string_view section, std::string_view ident,
                      int32_t default_value) const;
  void WriteInteger(std::string_view section, std::string_view ident, int32_t value);
  // An integer other than 0 is true; a text that is no integer (such as "True") the default.
  bool ReadBool(std::string_view section, std::string_view ident, bool default_value) const;
  void WriteBool(std::string_view section, std::string_view ident, bool value);  // "1" / "0"
  // The platform's float text ("." or ","); an empty or unreadable value gives the default.
  double ReadFloat(std::string_view section, std::string_view ident, double default_value) const;
  void WriteFloat(std::string_view section, std::string_view ident, double value);

  // The idents of the section in file order, each name once, as spelled in the file.
  std::vector<std::string> ReadSection(std::string_view section) const;
  // The section names in file order, each once.
  std::vector<std::string> ReadSections() const;
  // "ident=value" for every ident of the section, values as ReadString gives them.
  std::vector<std::string> ReadSectionValues(std::string_view section) const;
  // As the platform has it: a section exists when it holds at least one ident.
  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view ident) const;

  // Removes every section of that name with all its lines.
  void EraseSection(std::string_view section);
  // Removes every line of that ident in the section.
  void DeleteKey(std::string_view section, std::string_view ident);
  // Writes go through at once; nothing is left to flush.
  void UpdateFile() {}

private:
  std::string file_name_;
};

}  // namespace ulmar
