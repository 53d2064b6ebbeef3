/*
 * Writes and reads a binary component stream in which each value is a type tag followed by its
 * payload, multi-byte numbers being little-endian. TWriter picks a compact tag for ordinary
 * values, while WriteValueItem keeps the tag stored in a StreamValue, so what ReadValueItem
 * decoded can be written back under the same type. TReader mostly peeks at the tag through
 * NextValue and consumes it only once it fits the request. Both sides work sequentially on one
 * underlying writer or reader, so calls must follow the order of the data. Failures surface as
 * EWriteError or EReadError.
 */
#include "platform/streams/component_stream.h"

#include <cstring>
#include <limits>

#include "platform/text/text_case.h"
#include "platform/text/utf8.h"

namespace ulmar {

// The tags that ReadInt64 accepts; SkipValue relies on this to recognise the optional order number
// of a collection item.
bool IsIntegerValue(TValueType type) {
  return type == vaInt8 || type == vaInt16 || type == vaInt32 || type == vaInt64;
}

// The tags whose payload ReadString can turn into text; vaIdent is left to ReadIdent.
bool IsStringValue(TValueType type) {
  return type == vaString || type == vaLString || type == vaWString || type == vaUTF8String;
}

// ---------------------------------------------------------------------------------------
// TWriter

void TWriter::WriteSignature(std::string_view signature) {
  // ReadSignature and ReadRawSignature take exactly four bytes, so another length would shift
  // everything after it.
  if (signature.size() != 4) throw EWriteError(kStreamWriteError);
  out_.Write(signature);
}

void TWriter::WriteIntegerThrough(int32_t value) {
  uint8_t bytes[kMostIntegerBytes];
  out_.Write(bytes, PutInteger(bytes, value));
}

void TWriter::WriteInt64(int64_t value) {
  // Values that fit 32 bits take the shorter integer forms, which ReadInt64 accepts as well.
  // 2147483647 still goes to WriteInteger, while 2147483648 gets the vaInt64 tag and eight bytes.
  if (value >= std::numeric_limits<int32_t>::min() &&
      value <= std::numeric_limits<int32_t>::max()) {
    WriteInteger(static_cast<int32_t>(value));
  } else {
    WriteValue(vaInt64);
    out_.WriteLE<int64_t>(value);
  }
}

void TWriter::WriteFloat(double value) { WriteExtended(DoubleToExtended(value)); }

void TWriter::WriteExtendedThrough(const Extended80& value) {
  WriteValue(vaExtended);
  out_.Write(value.bytes.data(), value.bytes.size());
}

void TWriter::WriteShortBytes(TValueType type, std::string_view bytes) {
  // The length is stored in one byte, so 255 is the limit; the check comes before any output, and
  // a refused text leaves the stream unchanged.
  if (bytes.size() > 255) throw EWriteError(kStreamWriteError);
  // When tag, length and text fit the window together they are placed directly: "abc" needs 5
  // bytes. Otherwise the three parts are written one by one, with the same bytes as the result.
  if (uint8_t* at = out_.Room(bytes.size() + 2)) {
    at[0] = type;
    at[1] = static_cast<uint8_t>(bytes.size());
    // An empty view may carry a null pointer, which memcpy must not be given even for zero bytes.
    if (!bytes.empty()) std::memcpy(at + 2, bytes.data(), bytes.size());
    out_.Advance(bytes.size() + 2);
    return;
  }
  WriteValue(type);
  out_.WriteByte(static_cast<uint8_t>(bytes.size()));
  out_.Write(bytes);
}

void TWriter::WriteLongBytes(TValueType type, std::string_view bytes) {
  if (bytes.size() > std::numeric_limits<uint32_t>::max()) throw EWriteError(kStreamWriteError);
  WriteValue(type);
  out_.WriteLE<uint32_t>(static_cast<uint32_t>(bytes.size()));
  out_.Write(bytes);
}

void TWriter::WriteString(std::string_view value) {
  // 255 bytes still fit the one-byte length of vaString; from 256 on, the four-byte length of
  // vaLString is needed.
  if (value.size() <= 255) {
    WriteShortBytes(vaString, value);
  } else {
    WriteLongBytes(vaLString, value);
  }
}

void TWriter::WriteChar(char value) { WriteShortBytes(vaString, std::string_view(&value, 1)); }

void TWriter::WriteBoolean(bool value) { WriteValue(value ? vaTrue : vaFalse); }

// These four names are stored as bare tags without text, and ReadIdent turns the tags back into
// its own fixed spellings. Other names are limited to 255 bytes by WriteShortBytes.
void TWriter::WriteIdent(std::string_view ident) {
  if (SameText(ident, "False")) {
    WriteValue(vaFalse);
  } else if (SameText(ident, "True")) {
    WriteValue(vaTrue);
  } else if (SameText(ident, "nil")) {
    WriteValue(vaNil);
  } else if (SameText(ident, "Null")) {
    WriteValue(vaNull);
  } else {
    WriteShortBytes(vaIdent, ident);
  }
}

// Writes the value under the type it carries, without choosing a shorter one. A value that does
// not fit its type breaks out of the switch to the throw at the end, before its tag is written:
// 200 as vaInt8 raises an error instead of becoming -56.
void TWriter::WriteValueItem(const StreamValue& value) {
  switch (value.Type) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil: WriteValue(value.Type); return;
    case vaInt8:
      if (value.Integer < -128 || value.Integer > 127) break;
      WriteValue(vaInt8);
      out_.WriteByte(static_cast<uint8_t>(static_cast<int8_t>(value.Integer)));
      return;
    case vaInt16:
      if (value.Integer < -32768 || value.Integer > 32767) break;
      WriteValue(vaInt16);
      out_.WriteLE<int16_t>(static_cast<int16_t>(value.Integer));
      return;
    case vaInt32:
      if (value.Integer < std::numeric_limits<int32_t>::min() ||
          value.Integer > std::numeric_limits<int32_t>::max()) {
        break;
      }
      WriteValue(vaInt32);
      out_.WriteLE<int32_t>(static_cast<int32_t>(value.Integer));
      return;
    case vaInt64:
    case vaCurrency:
      WriteValue(value.Type);
      out_.WriteLE<int64_t>(value.Integer);
      return;
    case vaExtended: WriteExtended(value.Extended); return;
    case vaSingle:
      WriteValue(vaSingle);
      out_.WriteLE<float>(static_cast<float>(value.Float));
      return;
    case vaDate:
      WriteValue(vaDate);
      out_.WriteLE<double>(value.Float);
      return;
    case vaString:
    case vaIdent: WriteShortBytes(value.Type, value.Text); return;
    case vaLString:
    case vaBinary:
    case vaUTF8String: WriteLongBytes(value.Type, value.Text); return;
    case vaWString:
      // Text holds raw UTF-16LE bytes here, but the stored length counts two-byte units: 6 bytes
      // are written with a length of 3. An odd size cannot be expressed that way.
      if (value.Text.size() % 2 != 0 ||
          value.Text.size() / 2 > std::numeric_limits<uint32_t>::max()) {
        break;
      }
      WriteValue(vaWString);
      out_.WriteLE<uint32_t>(static_cast<uint32_t>(value.Text.size() / 2));
      out_.Write(value.Text);
      return;
    case vaSet:
      // An empty name would look like the terminator of the set and cut it short. All names are
      // checked before the tag goes out, so a bad one leaves no partial set behind.
      for (const std::string& name : value.Names) {
        if (name.empty() || name.size() > 255) throw EWriteError(kStreamWriteError);
      }
      WriteValue(vaSet);
      for (const std::string& name : value.Names) {
        out_.WriteByte(static_cast<uint8_t>(name.size()));
        out_.Write(name);
      }
      // A zero length ends the set; ReadValueItem stops at it.
      out_.WriteByte(0);
      return;
    case vaList:
    case vaCollection: break;
  }
  throw EWriteError(kStreamWriteError);
}

// ---------------------------------------------------------------------------------------
// TReader

void TReader::PropValueError() { throw EReadError(kInvalidPropertyValue); }

void TReader::ReadSignature() {
  // Testing Remaining first makes a stream shorter than four bytes fail as an invalid format, not
  // as a read error.
  if (in_.Remaining() < 4 || in_.ReadString(4) != kComponentStreamSignature) {
    throw EReadError(kInvalidStreamFormat);
  }
}

std::string TReader::ReadRawSignature() { return in_.ReadString(4); }

// Leaves the tag in place, so callers can choose a reader by type and the chosen reader still
// finds it.
TValueType TReader::NextValue() {
  const int b = in_.Peek();
  if (b < 0) throw EReadError(kStreamReadError);
  return static_cast<TValueType>(b);
}

TValueType TReader::ReadValue() { return static_cast<TValueType>(in_.ReadByte()); }

void TReader::CheckValue(TValueType expected) {
  // A mismatched tag stays unread, so the position is unchanged when the error is raised.
  if (NextValue() != expected) PropValueError();
  in_.ReadByte();
}

int32_t TReader::ReadInteger() {
  switch (NextValue()) {
    // The cast to int8_t restores the sign: byte 0xFF becomes -1, not 255.
    case vaInt8: in_.ReadByte(); return static_cast<int8_t>(in_.ReadByte());
    case vaInt16: in_.ReadByte(); return in_.ReadLE<int16_t>();
    case vaInt32: in_.ReadByte(); return in_.ReadLE<int32_t>();
    default: PropValueError();
  }
}

int64_t TReader::ReadInt64() {
  if (NextValue() == vaInt64) {
    in_.ReadByte();
    return in_.ReadLE<int64_t>();
  }
  // Shorter integers are widened; any tag that is not an integer is refused by ReadInteger.
  return ReadInteger();
}

// Accepts integers as well as vaExtended, but not vaSingle or vaDate. Integers beyond 2^53 in
// magnitude may be rounded by the conversion.
double TReader::ReadFloat() {
  if (NextValue() == vaExtended) return ExtendedToDouble(ReadExtended());
  return static_cast<double>(ReadInt64());
}

Extended80 TReader::ReadExtended() {
  CheckValue(vaExtended);
  Extended80 e;
  in_.Read(e.bytes.data(), e.bytes.size());
  return e;
}

std::string TReader::ReadShortBytes() { return in_.ReadString(in_.ReadByte()); }

// The stored length counts units of the given size, and the result holds the raw bytes. Dividing
// the remaining size avoids a multiplication: with 15 bytes left and units of 2, at most 7 units
// are accepted.
std::string TReader::ReadLongBytes(uint64_t unit) {
  const uint64_t count = in_.ReadLE<uint32_t>();
  // Checked before anything is allocated: a damaged length must not ask for gigabytes.
  if (count > in_.Remaining() / unit) throw EReadError(kStreamReadError);
  return in_.ReadString(static_cast<size_t>(count * unit));
}

namespace {

// UTF-16LE units to Windows-1250, '?' for what the code page lacks or a broken pair.
std::string WideToAnsi(std::string_view utf16le) {
  std::string out;
  out.reserve(utf16le.size() / 2);
  // Steps by whole units; an odd trailing byte is ignored.
  for (size_t i = 0; i + 1 < utf16le.size(); i += 2) {
    char32_t u = static_cast<uint8_t>(utf16le[i]) | (static_cast<uint8_t>(utf16le[i + 1]) << 8);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < utf16le.size()) {
      const char32_t low =
          static_cast<uint8_t>(utf16le[i + 2]) | (static_cast<uint8_t>(utf16le[i + 3]) << 8);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Joins a surrogate pair into one code point and skips its second half: D83D DE00 gives
        // 0x10000 + 0xF400 + 0x200 = 0x1F600.
        u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    // A surrogate still in this range found no partner. Only that unit is replaced, and the one
    // after it is decoded on its own.
    out.push_back(u >= 0xD800 && u <= 0xDFFF ? '?' : UnicodeToAnsi(u));
  }
  return out;
}

}  // namespace

// Wide and UTF-8 texts are converted to the ANSI code page here, whereas ReadValueItem keeps their
// bytes as stored.
std::string TReader::ReadString() {
  switch (NextValue()) {
    case vaString: in_.ReadByte(); return ReadShortBytes();
    case vaLString: in_.ReadByte(); return ReadLongBytes();
    case vaWString: in_.ReadByte(); return WideToAnsi(ReadLongBytes(2));
    case vaUTF8String: in_.ReadByte(); return Utf8ToAnsi(ReadLongBytes());
    default: PropValueError();
  }
}

char TReader::ReadChar() {
  CheckValue(vaString);
  // A character is a vaString of length one. Tag and length are already consumed when another
  // length is refused.
  if (in_.ReadByte() != 1) PropValueError();
  return static_cast<char>(in_.ReadByte());
}

bool TReader::ReadBoolean() {
  const TValueType t = NextValue();
  if (t != vaTrue && t != vaFalse) PropValueError();
  in_.ReadByte();
  return t == vaTrue;
}

std::string TReader::ReadIdent() {
  // ReadValue consumes the tag, so unlike ReadString this has moved past it when the type is
  // refused.
  switch (ReadValue()) {
    case vaIdent: return ReadShortBytes();
    case vaFalse: return "False";
    case vaTrue: return "True";
    case vaNil: return "nil";
    case vaNull: return "Null";
    default: PropValueError();
  }
}

StreamValue TReader::ReadValueItem() {
  StreamValue v;
  v.Type = NextValue();
  switch (v.Type) {
    case vaList:
    // Lists and collections have no single value to return; SkipValue walks through them instead.
    case vaCollection: PropValueError();
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil: in_.ReadByte(); break;
    case vaInt8:
    case vaInt16:
    case vaInt32: v.Integer = ReadInteger(); break;
    case vaInt64:
    // Both keep the raw 64-bit integer, with no scaling of vaCurrency, so WriteValueItem can store
    // it back exactly.
    case vaCurrency:
      in_.ReadByte();
      v.Integer = in_.ReadLE<int64_t>();
      break;
    case vaExtended: v.Extended = ReadExtended(); break;
    case vaSingle:
      in_.ReadByte();
      v.Float = in_.ReadLE<float>();
      break;
    case vaDate:
      in_.ReadByte();
      v.Float = in_.ReadLE<double>();
      break;
    case vaString:
    case vaIdent:
      in_.ReadByte();
      v.Text = ReadShortBytes();
      break;
    case vaLString:
    case vaBinary:
    case vaUTF8String:
      in_.ReadByte();
      v.Text = ReadLongBytes();
      break;
    case vaWString:
      in_.ReadByte();
      v.Text = ReadLongBytes(2);
      break;
    case vaSet:
      in_.ReadByte();
      // Names are collected in stream order, duplicates included, until a zero length yields the
      // empty name that ends the set.
      for (std::string name = ReadShortBytes(); !name.empty(); name = ReadShortBytes()) {
        v.Names.push_back(std::move(name));
      }
      break;
    default: PropValueError();
  }
  return v;
}

void TReader::SkipValue() { SkipValue(0); }

void TReader::SkipValue(int depth) {
  // Nesting comes from the data, so the limit keeps a deeply nested stream from exhausting the
  // call stack.
  if (depth >= kMaxSkipDepth) PropValueError();
  switch (NextValue()) {
    case vaList:
      in_.ReadByte();
      while (!EndOfList()) SkipValue(depth + 1);
      // The loop stops in front of the end marker, which must be consumed too, or the caller would
      // take it for the end of its own list.
      in_.ReadByte();
      return;
    case vaCollection:
      // Items: an optional integer order, then a list of (raw name, value) pairs.
      in_.ReadByte();
      while (!EndOfList()) {
        if (IsIntegerValue(NextValue())) ReadInt64();
        ReadListBegin();
        while (!EndOfList()) {
          ReadShortBytes();
          SkipValue(depth + 1);
        }
        // Closes the property list of one item; the read after the outer loop closes the
        // collection itself.
        in_.ReadByte();
      }
      in_.ReadByte();
      return;
    // Plain values are decoded and dropped, so skipping applies the same type and length checks as
    // reading.
    default: ReadValueItem();
  }
}

}  // namespace ulmar
