#pragma once
// The typed value items of the platform's component streams: each value is a one-byte tag
// followed by its data, numbers little-endian. TWriter writes them to a BinaryWriter, TReader
// reads them from a BinaryReader; neither owns the byte stream under it.
//
// TWriter always takes the shortest form: integers as 8, 16 or 32 bits (64 only beyond),
// strings up to 255 bytes as vaString, longer ones as vaLString. TReader accepts every form
// of a kind and checks each length against the bytes that remain, so a damaged stream raises
// EReadError instead of allocating or reading past its end.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/streams/binary_io.h"
#include "platform/streams/extended_float.h"

namespace ulmar {

// The platform's value tags.
enum TValueType : uint8_t {
  vaNull = 0,  // list end
  vaList = 1,  // list begin
  vaInt8 = 2,
  vaInt16 = 3,
  vaInt32 = 4,
  vaExtended = 5,  // 10-byte extended float
  vaString = 6,    // 1-byte length
  vaIdent = 7,     // 1-byte length
  vaFalse = 8,
  vaTrue = 9,
  vaBinary = 10,   // 4-byte length
  vaSet = 11,      // names of 1-byte length, up to an empty one
  vaLString = 12,  // 4-byte length
  vaNil = 13,
  vaCollection = 14,
  vaSingle = 15,    // 4-byte float
  vaCurrency = 16,  // 8-byte integer, ten-thousandths
  vaDate = 17,      // 8-byte double
  vaWString = 18,   // 4-byte count of UTF-16 units
  vaInt64 = 19,
  vaUTF8String = 20,  // 4-byte length
};

// The signature at the start of the platform's component streams.
inline constexpr std::string_view kComponentStreamSignature = "TPF0";

// One value of any tag but a list or a collection, exactly as it stood in the stream, so that
// a value read by its own tag can be converted, skipped or written back byte for byte.
struct StreamValue {
  TValueType Type = vaNull;
  int64_t Integer = 0;             // vaInt8 .. vaInt32, vaInt64, vaCurrency (raw)
  Extended80 Extended;             // vaExtended
  double Float = 0;                // vaSingle, vaDate
  std::string Text;                // vaString, vaLString, vaIdent, vaUTF8String, vaBinary;
                                   // vaWString: the UTF-16LE bytes
  std::vector<std::string> Names;  // vaSet
};

bool IsIntegerValue(TValueType type);  // vaInt8, vaInt16, vaInt32, vaInt64
bool IsStringValue(TValueType type);   // vaString, vaLString, vaWString, vaUTF8String

class TWriter {
public:
  explicit TWriter(BinaryWriter& out) : out_(out) {}

  BinaryWriter& Stream() { return out_; }
  uint64_t Position() const { return out_.Position(); }

  // Four raw bytes, no tag: "TPF0" unless a format of its own is named.
  void WriteSignature(std::string_view signature = kComponentStreamSignature);
  void WriteValue(TValueType type) { out_.WriteByte(type); }
  void WriteListBegin() { WriteValue(vaList); }
  void WriteListEnd() { WriteValue(vaNull); }
  // The smallest of the three forms; written in place while the window has room, as most
  // of a stream's values are.
  void WriteInteger(int32_t value) {
    if (uint8_t* at = out_.Room(kMostIntegerBytes)) {
      out_.Advance(PutInteger(at, value));
      return;
    }
    WriteIntegerThrough(value);
  }
  void WriteInt64(int64_t value);  // the 32-bit forms when the value fits them
  void WriteFloat(double value);   // vaExtended, widened exactly
  void WriteExtended(const Extended80& value) {
    if (uint8_t* at = out_.Room(value.bytes.size() + 1)) {
      at[0] = vaExtended;
      std::memcpy(at + 1, value.bytes.data(), value.bytes.size());
      out_.Advance(value.bytes.size() + 1);
      return;
    }
    WriteExtendedThrough(value);
  }
  void WriteString(std::string_view value);
  void WriteChar(char value);     // a string of length 1
  void WriteBoolean(bool value);  // vaTrue / vaFalse
  // "False", "True", "nil" and "Null" (any case) have tags of their own; EWriteError for an
  // identifier longer than 255 bytes.
  void WriteIdent(std::string_view ident);
  // A value read with TReader::ReadValueItem, in the form it had.
  void WriteValueItem(const StreamValue& value);

private:
  static constexpr size_t kMostIntegerBytes = 5;
  // The tag and the bytes of the smallest form at `at`; how many they are.
  static size_t PutInteger(uint8_t* at, int32_t value) {
    if (value >= -128 && value <= 127) {
      at[0] = vaInt8;
      at[1] = static_cast<uint8_t>(static_cast<int8_t>(value));
      return 2;
    }
    if (value >= -32768 && value <= 32767) {
      at[0] = vaInt16;
      StoreLE<int16_t>(at + 1, static_cast<int16_t>(value));
      return 3;
    }
    at[0] = vaInt32;
    StoreLE<int32_t>(at + 1, value);
    return kMostIntegerBytes;
  }
  void WriteIntegerThrough(int32_t value);
  void WriteExtendedThrough(const Extended80& value);
  void WriteShortBytes(TValueType type, std::string_view bytes);
  void WriteLongBytes(TValueType type, std::string_view bytes);
  BinaryWriter& out_;
};

class TReader {
public:
  explicit TReader(BinaryReader& in) : in_(in) {}

  BinaryReader& Stream() { return in_; }
  uint64_t Position() const { return in_.Position(); }
  uint64_t Size() const { return in_.Size(); }

  // EReadError "Invalid stream format" unless the next four bytes are "TPF0".
  void ReadSignature();
  std::string ReadRawSignature();  // four bytes, whatever they are

  // The tag of the next value, without consuming it; EReadError at the end of the stream.
  TValueType NextValue();
  TValueType ReadValue();
  bool EndOfList() { return NextValue() == vaNull; }
  void ReadListBegin() { CheckValue(vaList); }
  void ReadListEnd() { CheckValue(vaNull); }

  int32_t ReadInteger();      // vaInt8, vaInt16, vaInt32
  int64_t ReadInt64();        // those and vaInt64
  double ReadFloat();         // vaExtended rounded to double, or any integer form
  Extended80 ReadExtended();  // vaExtended as it stands
  // vaString, vaLString, and vaWString / vaUTF8String converted to Windows-1250 ('?' for a
  // character the code page lacks).
  std::string ReadString();
  char ReadChar();          // a vaString of length 1
  bool ReadBoolean();       // vaTrue / vaFalse
  std::string ReadIdent();  // vaIdent, or "False", "True", "nil", "Null" from their tags

  // Any single value but a list or a collection.
  StreamValue ReadValueItem();
  // Passes over one value of any tag, lists and collections included, nested at most
  // kMaxSkipDepth deep.
  void SkipValue();
  static constexpr int kMaxSkipDepth = 64;

private:
  void CheckValue(TValueType expected);
  [[noreturn]] static void PropValueError();
  std::string ReadShortBytes();
  std::string ReadLongBytes(uint64_t unit = 1);
  void SkipValue(int depth);
  BinaryReader& in_;
};

}  // namespace ulmar
