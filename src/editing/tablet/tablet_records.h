#pragma once
// The tablet's records: binary records framed by their sync bytes and decoded by the layout,
// text records ended by CR or LF and read by the template's fields.
#include <cstdint>
#include <functional>
#include <string>

#include "editing/tablet/tablet_config.h"

namespace ulmar {

struct TabletReading {
  double X = 0;
  double Y = 0;
  int32_t Button = 0;
  bool Released = false;
};

// How many bytes a record needs for every byte the layout reads (at least the sync byte).
size_t BinaryRecordLength(const TabletBinaryLayout& layout);

// Decodes one record. Every coordinate byte adds its low BitsPerByte bits (the first- and
// last-byte masks applied first); a sign byte of 0 means no sign. A record shorter than the
// layout needs reads its missing bytes as 0.
TabletReading DecodeBinaryRecord(const std::string& record, const TabletBinaryLayout& layout);

// Reads a text record by the template's fields; false when X or Y is no number.
bool DecodeTextRecord(const std::string& record, const TabletConfig& config,
                      TabletReading& reading);

// Cuts a byte stream into records. A record starts at a byte with a sync bit and is complete
// when it holds as many bytes as the layout reads, so a record split between blocks is kept
// and the last record of a block is not held back until the next one; a record that the next
// sync byte cuts short is dropped, and bytes outside a record are skipped.
class BinaryRecordFramer {
public:
  void SetLayout(const TabletBinaryLayout& layout);
  void Clear() {
    record_.clear();
    inside_ = false;
  }
  void Feed(const std::string& bytes, const std::function<void(const std::string&)>& complete);

private:
  TabletBinaryLayout layout_;
  size_t length_ = 1;
  std::string record_;
  bool inside_ = false;
};

// Cuts a character stream into text records at CR and LF, carrying a part over between
// blocks. A record longer than `limit` is not kept beyond it (it can never match).
class TextRecordFramer {
public:
  void SetLimit(size_t limit) { limit_ = limit; }
  void Clear() { record_.clear(); }
  void Feed(const std::string& bytes, const std::function<void(const std::string&)>& complete);

private:
  size_t limit_ = 0;
  std::string record_;
};

}  // namespace ulmar
