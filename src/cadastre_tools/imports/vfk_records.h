#pragma once
// The records of a VFK exchange file: one a line, a line ending in "¤" continued on the
// next (the mark and the line break read as one blank); fields split at ";" outside double
// quotes, a doubled quote standing for one inside.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ulmar {

struct VfkField {
  std::string text;     // without its quotes
  bool quoted = false;  // it was a quoted text
};

// The fields of one record; false when a quote is left open (the fields read so far are
// kept).
bool SplitVfkRecord(std::string_view record, std::vector<VfkField>& fields);

// The records of a file's text in order, each with the number of its first line (from 1).
class VfkRecordReader {
public:
  explicit VfkRecordReader(std::string_view text) : text_(text) {}
  bool Next(std::string& record, int& line);
  size_t Position() const { return pos_; }

private:
  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 0;
};

// The code page a "&HCODEPAGE" value names: true for Windows-1250, false for ISO 8859-2
// (the format's default).
bool VfkCodePageIsWindows1250(const std::string& value);

}  // namespace ulmar
