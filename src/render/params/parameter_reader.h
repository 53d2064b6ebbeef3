#pragma once
// The reader of the sectioned parameter files of the symbol libraries and the map-sheet
// templates: one logical line at a time, with one line of look-ahead so that the caller
// learns together with a line whether it is the last one. It keeps no model of the file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ulmar {

// CteniParametru -- "reading of parameters"
class TCteniParametru {
public:
  // An empty name makes a reader without a file (ok false, parameter error set). A file
  // that cannot be opened or holds no line gives ok false. Read failures raise the
  // platform's I/O exceptions.
  TCteniParametru(const std::string& file_name, bool& ok);
  virtual ~TCteniParametru() = default;

  // Hands out the look-ahead line. `end` is true for the last line of the file (which
  // comes again on every further call); name and value are cleared first.
  void DejRadek(bool& is_parameter, bool& is_section, bool& end, std::string& name,
                std::string& value);

  bool DejBooleanParametr() const;
  int32_t DejLongIntParametr();
  double DejRealParametr();
  long double DejExtendedParametr();
  bool BylaChybaParametru() const { return parameter_error_ != 0; }

protected:
  // The library readers' walk over the file's blocks, each ended by its own "[END]".
  struct Line {
    bool is_parameter = false, is_section = false;
    std::string name, value;
  };
  // The next line; false once the last one has been handed out.
  bool Next(Line& line);
  // Reads up to the "[END]" of the block just opened, nested blocks with their own.
  void SkipBlock();

private:
  bool at_end_ = false;
  std::vector<std::string> lines_;
  size_t next_ = 0;  // index of the look-ahead line
  std::string last_value_;
  bool open_ = false;
  uint8_t parameter_error_ = 0;
};

// CtiDefInfa -- "read definition info": the bracketed syntax, read byte by byte.
class TCtiDefInfa {
public:
  TCtiDefInfa(const std::string& file_name, bool& ok);

  void NactiRadek();
  void NastavPozici(int64_t position) { position_ = position; }
  void DejRadek(bool& is_section, bool& end, std::string& text);
  const std::string& Keyword() const { return keyword_; }

private:
  bool AtEnd() const { return position_ >= static_cast<int64_t>(bytes_.size()); }

  std::vector<uint8_t> bytes_;
  std::string file_name_;
  int64_t position_ = 0;
  std::string line_;
  std::string keyword_;
  bool open_ = false;
  bool error_ = false;
};

// The bytes of the file at an internal path; none when it cannot be opened. A failed read
// raises the platform's stream error.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path);

// The line without leading and trailing blanks and NUL characters (tabs stay).
std::string TrimParameterLine(const std::string& line);

}  // namespace ulmar
