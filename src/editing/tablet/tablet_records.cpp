/*
 * Turns the digitizer's raw bytes into readings in two steps: a framer gathers bytes over
 * successive calls of Feed and hands each finished record to a callback, and a decoder reads
 * coordinates and button out of that record. The binary framer measures its records with the
 * layout the decoder reads by, so SetLayout comes before Feed and both need the same layout. Byte
 * and character positions count from 1, and 0 stands for a field that is absent.
 */
#include "editing/tablet/tablet_records.h"

#include <algorithm>

#include "model/text/text_helpers.h"
#include "platform/numbers/float_text.h"

namespace ulmar {
namespace {

uint8_t ByteAt(const std::string& record, size_t number) {
  return number >= 1 && number <= record.size() ? static_cast<uint8_t>(record[number - 1]) : 0;
}

// Joins the bytes with the most significant first: with 7 bits per byte, 0x03 then 0x05 gives 3 *
// 128 + 5 = 389. A BitsPerByte outside 1 to 8 counts as 8.
double Coordinate(const std::string& record, const TabletBinaryLayout& l, uint8_t first,
                  bool negative) {
  const int bits = l.BitsPerByte >= 1 && l.BitsPerByte <= 8 ? l.BitsPerByte : 8;
  const uint32_t low = (1u << bits) - 1;
  int64_t value = 0;
  for (int k = 0; k < l.ByteCount; ++k) {
    // From the most significant byte on.
    const int index = l.LowFirst ? l.ByteCount - 1 - k : k;
    uint32_t byte = ByteAt(record, size_t{first} + index);
    // The masks go by place in the record, not by significance, and a mask of 0 means no masking.
    if (index == 0 && l.FirstByteMask) byte &= l.FirstByteMask;
    if (index == l.ByteCount - 1 && l.LastByteMask) byte &= l.LastByteMask;
    value = (value << bits) + (byte & low);
  }
  return static_cast<double>(negative ? -value : value);
}

// The end is exclusive: start 3 and end 7 take characters 3 to 6.
bool NumberField(const std::string& record, int32_t start, int32_t end, double& value) {
  if (start < 1 || end <= start) return false;
  const std::string text = BezVnejsichMezer(record.substr(start - 1, end - start));
  return TryStrToFloat(text, value);
}

}  // namespace

size_t BinaryRecordLength(const TabletBinaryLayout& l) {
  size_t length = 1;
  length = std::max<size_t>(length, l.ButtonByte);
  // Y counts only when X is present, as in the decoder. X at 2 and Y at 4 with two bytes each need
  // 5 bytes.
  if (l.XByte) {
    length = std::max<size_t>(length, size_t{l.XByte} + std::max<size_t>(l.ByteCount, 1) - 1);
    length = std::max<size_t>(length, size_t{l.YByte} + std::max<size_t>(l.ByteCount, 1) - 1);
  }
  length = std::max<size_t>(length, l.XSignByte);
  length = std::max<size_t>(length, l.YSignByte);
  return length;
}

TabletReading DecodeBinaryRecord(const std::string& record, const TabletBinaryLayout& l) {
  TabletReading r;
  r.Released = (l.ProximityMask & ByteAt(record, 1)) == 0;
  if (l.ButtonByte && l.ButtonMask) {
    uint32_t button = ByteAt(record, l.ButtonByte) & l.ButtonMask;
    // Shifts out the mask's trailing zeros: mask 0x3C and byte 0x28 give button 10. A mask of 0
    // would loop forever, hence the test above.
    for (uint32_t mask = l.ButtonMask; !(mask & 1); mask >>= 1) button >>= 1;
    r.Button = static_cast<int32_t>(button);
  }
  if (l.XByte) {
    bool xNegative = l.XSignByte && (ByteAt(record, l.XSignByte) & l.XSignMask);
    bool yNegative = l.YSignByte && (ByteAt(record, l.YSignByte) & l.YSignMask);
    // Here a clear bit means negative; a coordinate without a sign byte stays positive.
    if (!l.ActiveHigh) {
      xNegative = l.XSignByte && !xNegative;
      yNegative = l.YSignByte && !yNegative;
    }
    r.X = Coordinate(record, l, l.XByte, xNegative);
    r.Y = Coordinate(record, l, l.YByte, yNegative);
  }
  return r;
}

bool DecodeTextRecord(const std::string& record, const TabletConfig& c, TabletReading& r) {
  if (!NumberField(record, c.XStart, c.XEnd, r.X)) return false;
  if (!NumberField(record, c.YStart, c.YEnd, r.Y)) return false;
  r.Button = 0;
  if (c.BStart >= 1 && c.BEnd > c.BStart) {
    const int32_t end = c.ButtonIsChar ? c.BStart + 1 : c.BEnd;
    int64_t button = 0;
    const std::string text = BezVnejsichMezer(record.substr(c.BStart - 1, end - c.BStart));
    if (TryStrToInt(text, button) && button >= INT32_MIN && button <= INT32_MAX)
      r.Button = static_cast<int32_t>(button);
  }
  return true;
}

void BinaryRecordFramer::SetLayout(const TabletBinaryLayout& layout) {
  layout_ = layout;
  length_ = BinaryRecordLength(layout);
  // A part gathered under the old length cannot be finished under the new one.
  Clear();
}

void BinaryRecordFramer::Feed(const std::string& bytes,
                              const std::function<void(const std::string&)>& complete) {
  for (char c : bytes) {
    const uint8_t byte = static_cast<uint8_t>(c);
    if (byte & layout_.SyncMask) {
      record_.assign(1, c);  // a record cut short by this sync byte is dropped
      inside_ = true;
    } else if (inside_) {
      record_ += c;
    } else {
      continue;
    }
    // Tested after the sync byte too, so a record of one byte completes at once.
    if (inside_ && record_.size() == length_) {
      complete(record_);
      record_.clear();
      inside_ = false;
    }
  }
}

void TextRecordFramer::Feed(const std::string& bytes,
                            const std::function<void(const std::string&)>& complete) {
  for (char c : bytes) {
    if (c == '\n' || c == '\r') {
      complete(record_);
      record_.clear();
    } else if (record_.size() <= limit_) {
      // Keeps up to limit_ + 1 characters, so an overlong record still differs in size from one
      // that just fits.
      record_ += c;
    }
  }
}

}  // namespace ulmar
