#pragma once
// The encodings of XML files beside the system's Windows-1250: the byte maps of single-byte
// encodings that expat does not know itself, the text expat hands over (UTF-8) turned into
// Windows-1250, and the bytes the writer puts out for an encoding it declares.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace ulmar {

// Windows-1250 under its usual names.
bool IsWindows1250Name(std::string_view name);
// The code point of every byte (-1 for a byte the encoding leaves undefined) of a single-byte
// encoding that the C library converts; false for any other.
bool SingleByteEncoding(const std::string& name, std::array<int, 256>& map);
// Whether the bytes are UTF-8 throughout.
bool IsUtf8(std::string_view bytes, bool& partial_end);

// UTF-8 into Windows-1250; a character it has not becomes "?", and is noted.
class Utf8ToWindows1250 {
public:
  void Append(std::string& out, const char* utf8, size_t size) { Convert(out, utf8, size, false); }
  // Blanks (tab, line feed, carriage return, space) as one blank a run, also over the end
  // of what `out` holds.
  void AppendCollapsed(std::string& out, const char* utf8, size_t size) {
    Convert(out, utf8, size, true);
  }
  // Up to the terminating zero.
  void AppendCollapsed(std::string& out, const char* utf8) { Convert(out, utf8, kToZero, true); }
  void Append(std::string& out, const char* utf8) { Convert(out, utf8, kToZero, false); }
  bool Lost() const { return lost_; }

private:
  static constexpr size_t kToZero = static_cast<size_t>(-1);
  void Convert(std::string& out, const char* utf8, size_t size, bool collapse);
  bool lost_ = false;
};

// The bytes of Windows-1250 text in an encoding a file declares.
class XmlOutputEncoding {
public:
  // False for an encoding the C library cannot write.
  bool Open(const std::string& name);
  // Whether the encoding has the character.
  bool Holds(char c) const { return !bytes_[static_cast<unsigned char>(c)].empty(); }
  // Characters it has not must have been replaced before (by references).
  std::string Convert(std::string_view text) const;
  // What the file begins with (the byte-order mark of UTF-16).
  const std::string& Start() const { return start_; }

private:
  std::array<std::string, 256> bytes_;
  std::string start_;
};

// The value of the encoding pseudo-attribute of an XML declaration; empty when it has none.
std::string DeclaredEncoding(std::string_view declaration);

}  // namespace ulmar
