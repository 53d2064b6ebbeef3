/*
 * Converts between Windows-1250, the encoding of the texts in memory, and the encodings of XML
 * files. For reading, SingleByteEncoding makes the byte map that expat asks for, IsUtf8 checks raw
 * bytes, and Utf8ToWindows1250 turns expat's UTF-8 back through a reverse table built once. For
 * writing, XmlOutputEncoding::Open prepares the output bytes of each of the 256 characters, so
 * Convert is a lookup per character; Open must have succeeded first.
 */
#include "exchange/xml/xml_encodings.h"

#include <iconv.h>

#include <cstdint>
#include <vector>

#include "platform/text/text_case.h"
#include "platform/text/utf8.h"

namespace ulmar {
namespace {

// The bytes of one code point in the encoding, empty when it has none.
class Converter {
public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  // False when the input does not convert whole.
  bool Run(std::string_view in, std::string& out) {
    // Back to the initial state, so that a failed or cut conversion before leaves nothing behind
    // for this one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // Enough for the single characters converted here; a longer result would make iconv fail and
    // Run return false.
    char buffer[64];
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    char* dst = buffer;
    size_t room = sizeof buffer;
    if (iconv(cd_, &src, &left, &dst, &room) == static_cast<size_t>(-1) || left != 0) return false;
    // Stateful encodings may still owe a closing shift sequence, which this call writes out.
    if (iconv(cd_, nullptr, nullptr, &dst, &room) == static_cast<size_t>(-1)) return false;
    out.assign(buffer, dst);
    return true;
  }

private:
  iconv_t cd_;
};

// Windows-1250 byte of every code point below the table's end that the code page has (0 for
// none: expat hands over no U+0000).
constexpr char32_t kTableEnd = 0x2200;
const std::vector<unsigned char>& ReverseTable() {
  // Built on the first call and shared afterwards; initialisation of a local static is safe across
  // threads.
  static const std::vector<unsigned char> table = [] {
    std::vector<unsigned char> t(kTableEnd, 0);
    for (int b = 1; b < 256; ++b) {
      const char32_t u = AnsiToUnicode(static_cast<char>(b));
      if (u < kTableEnd) t[u] = static_cast<unsigned char>(b);
    }
    return t;
  }();
  return table;
}

}  // namespace

bool IsWindows1250Name(std::string_view name) {
  const std::string upper = UpperCase(std::string(name));
  return upper == "WINDOWS-1250" || upper == "CP1250" || upper == "X-CP1250" || upper == "MS-EE";
}

bool SingleByteEncoding(const std::string& name, std::array<int, 256>& map) {
  if (IsWindows1250Name(name)) {
    for (int b = 0; b < 256; ++b) map[b] = static_cast<int>(AnsiToUnicode(static_cast<char>(b)));
    return true;
  }
  Converter to_utf32("UTF-32LE", name.c_str());
  if (!to_utf32.ok()) return false;
  std::string out;
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    // A byte stands for a character only if it converts alone to exactly one UTF-32 unit of four
    // bytes. In ISO-8859-2 the byte 0xE8 gives 0D 01 00 00, read low byte first as 0x10D.
    if (!to_utf32.Run(std::string_view(&byte, 1), out) || out.size() != 4) {
      map[b] = -1;
      continue;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(out.data());
    map[b] = static_cast<int>(p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24));
  }
  // expat reads markup only in encodings that hold ASCII as itself.
  for (int b = 0; b < 128; ++b)
    if (map[b] != b) return false;
  return true;
}

// The answer is true also when the bytes merely stop inside a character; partial_end then tells
// the caller to join the rest to the next piece or, at the end of the data, to refuse it.
bool IsUtf8(std::string_view bytes, bool& partial_end) {
  partial_end = false;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    char32_t cp = 0;
    // 0xC0 and 0xC1 are left out as lead bytes, since they could begin only overlong forms of
    // ASCII.
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + length > n) {
      for (size_t k = i + 1; k < n; ++k)
        if ((p[k] & 0xC0) != 0x80) return false;
      partial_end = true;
      return true;
    }
    for (size_t k = 1; k < length; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // Refuses overlong forms, surrogates and values above U+10FFFF: E0 80 80 has the right shape
    // but gives 0, which is below 0x800.
    if ((length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    i += length;
  }
  return true;
}

void Utf8ToWindows1250::Convert(std::string& out, const char* utf8, size_t size, bool collapse) {
  // `size` kToZero: up to the terminating zero.
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  const std::vector<unsigned char>& table = ReverseTable();
  auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  size_t i = 0;
  while (i < size) {
    // Runs of plain ASCII at once.
    size_t j = i;
    if (collapse) {
      while (j < size && p[j] < 0x80 && p[j] != 0 && !blank(p[j])) ++j;
    } else {
      while (j < size && p[j] < 0x80 && p[j] != 0) ++j;
    }
    if (j > i) out.append(utf8 + i, j - i);
    // A zero byte ends the text in both modes; with kToZero it is the only end, as no index
    // reaches that size.
    if (j >= size || p[j] == 0) break;
    i = j;
    const unsigned char c = p[i];
    if (c < 0x80) {  // a blank
      // Looking at the end of `out` joins blank runs that were split between two calls.
      if (out.empty() || out.back() != ' ') out += ' ';
      ++i;
      continue;
    }
    char32_t cp = 0;
    size_t length = 1;
    if (c >= 0xF0) {
      length = 4;
      cp = c & 0x07;
    } else if (c >= 0xE0) {
      length = 3;
      cp = c & 0x0F;
    } else {
      length = 2;
      cp = c & 0x1F;
    }
    size_t k = 1;
    // Stops at a zero as well, so a cut character does not lead past the terminator. For C4 8D the
    // value is (4 << 6) | 0x0D = 0x10D, which the table turns into the byte 0xE8.
    for (; k < length && i + k < size && p[i + k] != 0; ++k) cp = (cp << 6) | (p[i + k] & 0x3F);
    i += k;
    const unsigned char b = cp < kTableEnd ? table[cp] : 0;
    // Stays set for the life of the object, so one check at the end covers the whole text.
    if (b == 0) lost_ = true;
    out += b == 0 ? '?' : static_cast<char>(b);
  }
}

bool XmlOutputEncoding::Open(const std::string& name) {
  start_.clear();
  if (IsWindows1250Name(name)) {
    for (int b = 0; b < 256; ++b) bytes_[b] = std::string(1, static_cast<char>(b));
    return true;
  }
  const std::string upper = UpperCase(name);
  // UTF-16 without an order named: little-endian, after a byte-order mark.
  const bool marked = upper == "UTF-16";
  // Each character is converted separately, so the byte order is named here and the mark is kept
  // once in start_ instead of coming with every character.
  Converter from_utf8(marked ? "UTF-16LE" : name.c_str(), "UTF-8");
  if (!from_utf8.ok()) return false;
  if (marked) start_ = "\xFF\xFE";
  for (int b = 0; b < 256; ++b) {
    const std::string utf8 = AnsiToUtf8(std::string(1, static_cast<char>(b)));
    // An empty entry is what Holds reports as missing; clearing also removes what an earlier Open
    // left there.
    if (!from_utf8.Run(utf8, bytes_[b])) bytes_[b].clear();
  }
  // Markup is ASCII: an encoding that does not hold it is no encoding to write.
  for (const char c : std::string_view("<>/=\"&#;?xml 0123456789\r\n"))
    if (!Holds(c)) return false;
  return true;
}

std::string XmlOutputEncoding::Convert(std::string_view text) const {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (const char c : text) out += bytes_[static_cast<unsigned char>(c)];
  return out;
}

// Takes the text between the quotes after the first "encoding": encoding='utf-8' gives utf-8.
// Anything but spaces and equals signs before the quote, or a missing closing quote, gives an
// empty result.
std::string DeclaredEncoding(std::string_view declaration) {
  const size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return "";
  size_t i = at + 8;
  while (i < declaration.size() && (declaration[i] == ' ' || declaration[i] == '=')) ++i;
  if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\'')) return "";
  const size_t end = declaration.find(declaration[i], i + 1);
  if (end == std::string_view::npos) return "";
  return std::string(declaration.substr(i + 1, end - i - 1));
}

}  // namespace ulmar
