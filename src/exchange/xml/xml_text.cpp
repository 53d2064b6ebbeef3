/*
 * Converts text between its plain form and its XML form, one byte per character in Windows-1250.
 * Writing goes through Escape, which three public functions call with different sets of
 * characters. Reading goes through XMLToStr, which copies the text between ampersands and replaces
 * each reference it recognises, with NumericCharacter and Utf8Of for the numeric ones. No state is
 * kept between calls.
 */
#include "exchange/xml/xml_text.h"

#include <cstdint>
#include <cstdlib>

#include "platform/text/text_case.h"
#include "platform/text/utf8.h"

namespace ulmar {
namespace {

// Ampersand and less-than are escaped whatever the flags say. The text is taken as plain, so a
// reference already in it is escaped again: "&lt;" becomes "&amp;lt;", which XMLToStr turns back
// into "&lt;".
std::string Escape(const std::string& text, bool quot, bool apos, bool gt) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': gt ? out += "&gt;" : out += c; break;
      case '"': quot ? out += "&quot;" : out += c; break;
      case '\'': apos ? out += "&apos;" : out += c; break;
      default: out += c;
    }
  }
  return out;
}

std::string Utf8Of(uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += char(cp);
  } else if (cp < 0x800) {
    s += char(0xC0 | (cp >> 6));
    s += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += char(0xE0 | (cp >> 12));
    s += char(0x80 | ((cp >> 6) & 0x3F));
    s += char(0x80 | (cp & 0x3F));
  } else {
    s += char(0xF0 | (cp >> 18));
    s += char(0x80 | ((cp >> 12) & 0x3F));
    s += char(0x80 | ((cp >> 6) & 0x3F));
    s += char(0x80 | (cp & 0x3F));
  }
  return s;
}

// The Windows-1250 character of a numeric reference; false for a code it has not.
bool NumericCharacter(const std::string& name, std::string& out) {
  if (name.size() < 2 || name[0] != '#') return false;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string digits = name.substr(hex ? 2 : 1);
  // Eight digits, hexadecimal or decimal, fit a 32-bit unsigned long, so strtoul cannot overflow.
  // Leading zeros count towards the eight.
  if (digits.empty() || digits.size() > 8) return false;
  char* end = nullptr;
  const unsigned long cp = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
  // Zero, surrogates and codes above the Unicode range name no character; a digit string that
  // strtoul leaves partly unread is refused too.
  if (*end != 0 || cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  const std::string utf8 = Utf8Of(static_cast<uint32_t>(cp));
  const std::string ansi = Utf8ToAnsi(utf8);
  // The way back must give the same bytes, or a character that was merely replaced by a similar
  // one would pass. For "#233", Utf8Of gives C3 A9, which becomes the one byte E9 and returns to
  // C3 A9.
  if (ansi.size() != 1 || AnsiToUtf8(ansi) != utf8) return false;
  out = ansi;
  return true;
}

}  // namespace

std::string StrToXML(const std::string& text) { return Escape(text, true, true, true); }
std::string TextToXML(const std::string& text) { return Escape(text, false, false, true); }
std::string AttributeToXML(const std::string& text) { return Escape(text, true, false, true); }

std::string XMLToStr(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const size_t amp = text.find('&', i);
    if (amp == std::string::npos) break;
    out.append(text, i, amp - i);
    const size_t semi = text.find(';', amp + 1);
    // A name of at most 32 characters without blanks or another ampersand.
    if (semi == std::string::npos || semi - amp > 33 ||
        text.find_first_of("& \t\r\n<", amp + 1) < semi) {
      // Only the ampersand is consumed, so a reference further on is still found: in "a & b &lt;"
      // the first stays as it is and the second becomes "<".
      out += '&';
      i = amp + 1;
      continue;
    }
    const std::string name = text.substr(amp + 1, semi - amp - 1);
    const std::string lower = LowerCase(name);
    std::string c;
    if (lower == "lt")
      c = "<";
    else if (lower == "gt")
      c = ">";
    else if (lower == "amp")
      c = "&";
    else if (lower == "apos")
      c = "'";
    else if (lower == "quot")
      c = "\"";
    else if (!NumericCharacter(name, c))
      c = text.substr(amp, semi - amp + 1);  // kept as it stands
    // The result is not scanned again, so "&amp;lt;" is decoded once, to "&lt;".
    out += c;
    i = semi + 1;
  }
  if (i < text.size()) out.append(text, i, std::string::npos);
  return out;
}

}  // namespace ulmar
