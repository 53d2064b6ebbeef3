/*
 * Joins the lines of a VFK text into records and cuts each record into fields. The reader advances
 * one position through a text it merely views, so that text has to outlive it. Continued lines are
 * joined before the split, which lets a quoted text run over several lines.
 */
#include "cadastre_tools/imports/vfk_records.h"

namespace ulmar {

namespace {

constexpr char kContinuation = '\xA4';  // "¤" in ISO 8859-2 and in Windows-1250

}  // namespace

bool SplitVfkRecord(std::string_view record, std::vector<VfkField>& fields) {
  fields.clear();
  size_t pos = 0;
  while (true) {
    VfkField field;
    if (pos < record.size() && record[pos] == '"') {
      field.quoted = true;
      ++pos;
      bool closed = false;
      while (pos < record.size()) {
        const char c = record[pos++];
        if (c != '"') {
          field.text += c;
          continue;
        }
        // In "a""b";c the quote after a is followed by another, so one quote is kept and the text
        // goes on to a"b.
        if (pos < record.size() && record[pos] == '"') {
          field.text += '"';
          ++pos;
          continue;
        }
        if (pos >= record.size() || record[pos] == ';') {
          closed = true;
          break;
        }
        field.text += c;  // a quote inside a text that was not doubled
      }
      if (!closed) {
        fields.push_back(std::move(field));
        return false;
      }
    } else {
      const size_t end = record.find(';', pos);
      const size_t stop = end == std::string_view::npos ? record.size() : end;
      field.text.assign(record.substr(pos, stop - pos));
      pos = stop;
    }
    fields.push_back(std::move(field));
    // Checked before the ";" is skipped, so "a;" yields a second, empty field and an empty record
    // yields one empty field.
    if (pos >= record.size()) return true;
    ++pos;  // the ";"
  }
}

bool VfkRecordReader::Next(std::string& record, int& line) {
  record.clear();
  if (pos_ >= text_.size()) return false;
  line = line_ + 1;
  while (pos_ < text_.size()) {
    size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view part = text_.substr(pos_, end - pos_);
    // On a last line without a break this lands one past the size, hence the comparisons by order,
    // not equality.
    pos_ = end + 1;
    ++line_;
    // The carriage return goes first, or the mark would not be the last character in text with
    // CRLF breaks.
    if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
    if (!part.empty() && part.back() == kContinuation) {
      part.remove_suffix(1);
      record.append(part);
      record += ' ';  // the mark and the line break read as one blank, as GDAL reads them
      continue;
    }
    record.append(part);
    break;
  }
  return true;
}

bool VfkCodePageIsWindows1250(const std::string& value) {
  return value.find("1250") != std::string::npos;
}

}  // namespace ulmar
