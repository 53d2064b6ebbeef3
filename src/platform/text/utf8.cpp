/*
 * Converts text between single-byte Windows-1250 and UTF-8 through one constant table for the
 * bytes from 0x80 up. Towards UTF-8 a byte indexes the table directly; on the way back the table
 * is searched for the code point. Code points below 0x80 bypass the table in both directions.
 * Utf8ToAnsi validates sequences itself and replaces what it can't convert, while
 * FirstCharacterOutsideAnsi steps through the text with DecodeUtf8 and stops at the first
 * character that has no byte.
 */
#include "platform/text/utf8.h"

#include <array>
#include <cstdio>

namespace ulmar {
namespace {

// Code points of the bytes 0x80..0xFF; the undefined ones are their C1 controls.
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Three bytes are enough because the table holds 16-bit values. 0x20AC is written as E2 82 AC.
void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// The code point at `at` and the length of its sequence; a malformed byte is itself.
char32_t DecodeUtf8(const std::string& s, size_t at, size_t& length) {
  // Plain char may be signed, and a negative value would spoil the shifts and comparisons below.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(at);
  const size_t n = lead < 0x80         ? 1
                   : (lead >> 5) == 6  ? 2
                   : (lead >> 4) == 14 ? 3
                   : (lead >> 3) == 30 ? 4
                                       : 1;
  // A sequence that would run past the end yields its lead byte with length 1, so nothing beyond
  // the text is read and the caller still advances.
  if (n == 1 || at + n > s.size()) {
    length = 1;
    return lead;
  }
  // The mask keeps the payload bits of the lead byte: 0x1F for n = 2, 0x0F for n = 3, 0x07 for n =
  // 4.
  char32_t code = lead & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) code = (code << 6) | (byte(at + i) & 0x3F);
  length = n;
  return code;
}

}  // namespace

char32_t AnsiToUnicode(char c) {
  const auto b = static_cast<unsigned char>(c);
  // Byte 0x8A takes index 10, which is 0x0160.
  return b < 0x80 ? b : kHigh[b - 0x80];
}

char UnicodeToAnsi(char32_t u) {
  if (u < 0x80) return static_cast<char>(u);
  for (size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == u) return static_cast<char>(0x80 + i);
  // The same '?' also comes back for a real question mark, so callers must tell the two apart
  // themselves.
  return '?';
}

std::string AnsiToUtf8(std::string_view cp1250) {
  std::string out;
  out.reserve(cp1250.size() + cp1250.size() / 4);
  for (char c : cp1250) AppendUtf8(out, AnsiToUnicode(c));
  return out;
}

// The flag is set to true but never reset, so the caller must start it at false; several calls can
// then share one flag.
std::string Utf8ToAnsi(std::string_view utf8, bool* lost) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  const size_t n = utf8.size();
  while (i < n) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    int extra;
    char32_t u;
    // The smallest code point that needs this length. A smaller result is an overlong form, such
    // as C0 80 for zero, and is rejected.
    char32_t min;
    if ((b & 0xE0) == 0xC0) {
      extra = 1, u = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, u = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, u = b & 0x07, min = 0x10000;
    } else {  // a stray continuation byte or an invalid lead
      out += '?';
      if (lost) *lost = true;
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++j) {
      // j stays on the byte that does not fit, so C5 41 becomes "?A" and the letter is not
      // swallowed.
      if (j >= n || (static_cast<unsigned char>(utf8[j]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      u = (u << 6) | (static_cast<unsigned char>(utf8[j]) & 0x3F);
    }
    // A broken sequence costs one '?' and resumes at the first byte that did not fit.
    if (!ok || u < min || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) {
      out += '?';
      if (lost) *lost = true;
      i = j;
      continue;
    }
    const char c = UnicodeToAnsi(u);
    // u is at least 0x80 here, so '?' can only mean a missing character; a real question mark took
    // the ASCII branch.
    if (c == '?' && lost) *lost = true;
    out += c;
    i = j;
  }
  return out;
}

std::string FirstCharacterOutsideAnsi(const std::string& utf8) {
  int line = 1;
  for (size_t at = 0, length = 0; at < utf8.size(); at += length) {
    const char32_t code = DecodeUtf8(utf8, at, length);
    if (code == U'\n') ++line;
    // A literal '?' is excluded first, since its byte looks the same as the failure value.
    if (code != U'?' && UnicodeToAnsi(code) == '?') {
      char text[48];
      // At least four hex digits: a Greek alpha on the second line gives "U+03B1 (2)".
      std::snprintf(text, sizeof text, "U+%04X (%d)", unsigned(code), line);
      return text;
    }
  }
  return {};
}

}  // namespace ulmar
