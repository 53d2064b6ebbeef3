/*
 * Passes the bytes of an XML file on to a sink and mends faults on the way, without building a
 * tree. Scan finds each construct and leaves tags and references to StartTag, EndTag and
 * Reference, which note changes as offsets into the current bytes; the lambda pass then applies
 * them in order. A construct cut off by the end of the bytes is undone and left for the next call.
 * The open elements, the line number and the flags last between calls, so one object serves one
 * file, read from its start in order.
 */
#include "exchange/xml/lenient_xml_input.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace ulmar {
namespace {

// Classes of bytes, looked up: the scanning is most of what this does.
enum : unsigned char { kBlank = 1, kEndsName = 2, kStopsText = 4 };
// Built at compile time. The classes are bits because a byte can be in several: '<' both ends a
// name and stops text, and a blank also ends a name.
constexpr std::array<unsigned char, 256> kClasses = [] {
  std::array<unsigned char, 256> t{};
  for (const char c : {' ', '\t', '\r', '\n'})
    t[static_cast<unsigned char>(c)] |= kBlank | kEndsName;
  for (const char c : {'>', '/', '<', '=', '"', '\''})
    t[static_cast<unsigned char>(c)] |= kEndsName;
  for (const char c : {'<', '&'}) t[static_cast<unsigned char>(c)] |= kStopsText;
  return t;
}();

bool IsBlank(char c) { return kClasses[static_cast<unsigned char>(c)] & kBlank; }
// Ends a name in a tag.
bool EndsName(char c) { return kClasses[static_cast<unsigned char>(c)] & kEndsName; }
bool StopsText(char c) { return kClasses[static_cast<unsigned char>(c)] & kStopsText; }

// Digits, '-' and '.' cannot begin a name. Bytes from 0x80 up are accepted without decoding, since
// the encoding is not known here.
bool StartsName(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_' || b == ':' || b >= 0x80;
}

// The gaps leave out most control characters, the surrogates D800 to DFFF, and FFFE and FFFF.
bool IsXmlCharacter(unsigned long cp) {
  return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
         (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

bool IsNumericReference(std::string_view name) {
  if (name.size() < 2 || name[0] != '#') return false;
  const bool hex = name[1] == 'x';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  // Seven digits are enough for the highest code point, 1114111, and keep the sum within 32 bits:
  // seven hex digits reach 268435455 at most. Longer references are refused even if they only have
  // leading zeros.
  if (digits.empty() || digits.size() > 7) return false;
  unsigned long cp = 0;
  for (char c : digits) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) return false;
    // For "#x41" this gives 4 * 16 + 1 = 65, a valid character. "#0" gives 0, which is none, so
    // its ampersand is later escaped.
    cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(d);
  }
  return IsXmlCharacter(cp);
}

// The predefined entity that the name is in some letter case, or empty.
std::string_view Predefined(std::string_view name) {
  static constexpr std::string_view kNames[] = {"lt", "gt", "amp", "apos", "quot"};
  for (std::string_view n : kNames) {
    if (n.size() != name.size()) continue;
    bool same = true;
    // Setting bit 0x20 turns an ASCII capital into its small letter, so "AMP" matches "amp".
    for (size_t k = 0; k < n.size() && same; ++k) same = (name[k] | 0x20) == n[k];
    if (same) return n;
  }
  return {};
}

size_t Find(const char* data, size_t size, size_t from, std::string_view what) {
  const std::string_view all(data, size);
  return from > size ? std::string_view::npos : all.find(what, from);
}

// The end of a declaration ("<!DOCTYPE ...>") from its start: quotes and an internal
// subset in brackets read past; npos while it does not end.
size_t DeclarationEnd(const char* data, size_t size, size_t i, bool& subset) {
  int brackets = 0;
  char quote = 0;
  // Starts after "<!". In <!DOCTYPE a [<!ENTITY b "]>">]> the quotes hide the first "]>", the
  // inner '>' is passed over while a bracket is open, and the last '>' ends the declaration.
  for (size_t j = i + 2; j < size; ++j) {
    const char c = data[j];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '[') {
      ++brackets;
      // Scan hands in entities_declared_ here; once it is set, Reference lets named references
      // through for expat to resolve.
      subset = true;
    } else if (c == ']') {
      if (brackets > 0) --brackets;
    } else if (c == '>' && brackets == 0) {
      return j + 1;
    }
  }
  return std::string_view::npos;
}

std::string Collapsed(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (IsBlank(c)) {
      if (!out.empty() && out.back() == ' ') continue;
      c = ' ';
    }
    out += c;
  }
  return out;
}

}  // namespace

int64_t LenientXmlInput::LineAt(const char* data, size_t at) const {
  // Counts in the bytes of the file, not in what was passed on, and relies on line_ still
  // belonging to data[0].
  return line_ + std::count(data, data + at, '\n');
}

LenientXmlInput::Result LenientXmlInput::Reference(const char* data, size_t size, bool final,
                                                   size_t& i) {
  size_t j = i + 1;
  while (j < size && j - i <= 40 && data[j] != ';' && !EndsName(data[j]) && data[j] != '&') ++j;
  // A name may have up to 40 bytes. Only while it is within that length can more bytes still
  // complete it; beyond it the ampersand is decided on at once.
  if (j >= size && !final && j - i <= 40) return Result::kMore;
  const bool ended = j < size && data[j] == ';';
  const std::string_view name(data + i + 1, ended ? j - i - 1 : 0);
  // Valid numeric references go through unchanged. With a document type of its own any name that
  // begins properly does too, even "&LT;", since the file may declare it.
  if (ended && !name.empty() &&
      (IsNumericReference(name) || (entities_declared_ && StartsName(name[0])))) {
    i = j + 1;
    return Result::kDone;
  }
  const std::string_view known = ended ? Predefined(name) : std::string_view{};
  if (!known.empty()) {
    // "&AMP;" is rewritten as "&amp;", while a name already in small letters needs no edit.
    if (known != name) edits_.push_back({i, j + 1 - i, "&" + std::string(known) + ";"});
    i = j + 1;
  } else {
    // Only the ampersand is replaced and stepped over, so "a & b" becomes "a &amp; b" and what
    // follows is scanned as usual.
    edits_.push_back({i, 1, "&amp;"});
    ++i;
  }
  return Result::kDone;
}

LenientXmlInput::Result LenientXmlInput::EndTag(const char* data, size_t size, bool final,
                                                size_t& i) {
  size_t j = i + 2;
  while (j < size && !EndsName(data[j])) ++j;
  const std::string_view name(data + i + 2, j - i - 2);
  while (j < size && data[j] != '>' && data[j] != '<') ++j;
  if (j >= size && !final) return Result::kMore;
  // A closing tag without '>' ends before the next '<' or at the end of the file, so the following
  // tag is not swallowed.
  const size_t end = j < size && data[j] == '>' ? j + 1 : j;
  if (open_.empty()) {
    edits_.push_back({i, end - i, ""});
  } else {
    // The tag is rewritten when its name differs or its '>' is missing: with b open, "</B>"
    // becomes "</b>", while "</b >" is passed as it stands.
    if (name != open_.back() || data[end - 1] != '>')
      edits_.push_back({i, end - i, "</" + open_.back() + ">"});
    open_.pop_back();
  }
  i = end;
  return Result::kDone;
}

LenientXmlInput::Result LenientXmlInput::StartTag(const char* data, size_t size, bool final,
                                                  size_t& i) {
  size_t j = i + 1;
  while (j < size && !EndsName(data[j])) ++j;
  const std::string_view name(data + i + 1, j - i - 1);
  auto skip_blanks = [&] {
    while (j < size && IsBlank(data[j])) ++j;
  };
  for (;;) {
    skip_blanks();
    if (j >= size) {
      if (!final) return Result::kMore;
      // The file ended between attributes. The element is closed in place and so does not go on
      // open_, which would close it a second time.
      edits_.push_back({j, 0, "/>"});
      i = j;
      return Result::kDone;
    }
    const char c = data[j];
    if (c == '>') {
      // Only a tag ending in '>' or cut off by the next '<' leaves its element open; "/>" returns
      // without touching open_.
      open_.emplace_back(name);
      i = j + 1;
      return Result::kDone;
    }
    if (c == '/') {
      // With the slash as the last byte it cannot yet be told whether "/>" or a stray slash
      // follows.
      if (j + 1 >= size && !final) return Result::kMore;
      if (j + 1 < size && data[j + 1] == '>') {
        i = j + 2;
        return Result::kDone;
      }
      edits_.push_back({j, 1, ""});  // a stray slash
      ++j;
      continue;
    }
    if (c == '<') {  // the tag never ended: it ends before the next one
      edits_.push_back({j, 0, ">"});
      open_.emplace_back(name);
      i = j;
      return Result::kDone;
    }
    // An attribute.
    const size_t attribute = j;
    while (j < size && !EndsName(data[j])) ++j;
    if (j == attribute) {  // a quote where a name belongs
      // An '=' without a name before it comes here too. Stepping over the byte is what keeps the
      // loop moving.
      edits_.push_back({j, 1, ""});
      ++j;
      continue;
    }
    const std::string_view attribute_name(data + attribute, j - attribute);
    skip_blanks();
    if (j >= size && !final) return Result::kMore;
    if (j >= size || data[j] != '=') {
      drops_.push_back({std::string(attribute_name), true, j});
      // The blanks after the name go with it, as j already stands at the next token; the loop goes
      // on from there.
      edits_.push_back({attribute, j - attribute, ""});
      continue;
    }
    ++j;
    skip_blanks();
    if (j >= size && !final) return Result::kMore;
    const char quote = j < size ? data[j] : 0;
    if (quote != '"' && quote != '\'') {
      // Noted before it is known that the value is whole. That is allowed, because Scan cuts the
      // list back when kMore is returned.
      drops_.push_back({std::string(attribute_name), true, j});
      // The value runs to a blank, an angle bracket or "/>". A slash inside it belongs to it, so
      // a=x/y goes as a whole, while <td w=5/> becomes <td />.
      while (j < size && !IsBlank(data[j]) && data[j] != '>' && data[j] != '<' &&
             !(data[j] == '/' && j + 1 < size && data[j + 1] == '>'))
        ++j;
      if (j >= size && !final) return Result::kMore;
      edits_.push_back({attribute, j - attribute, ""});
      continue;
    }
    // Remembers where the edits of this value begin, to take them back if the file ends inside it.
    const size_t edits_before = edits_.size();
    ++j;
    while (j < size && data[j] != quote) {
      if (data[j] == '<') {
        // A bare '<' is not allowed in an attribute value and expat would stop at it.
        edits_.push_back({j, 1, "&lt;"});
        ++j;
      } else if (data[j] == '&') {
        if (Reference(data, size, final, j) == Result::kMore) return Result::kMore;
      } else {
        ++j;
      }
    }
    if (j >= size) {
      if (!final) return Result::kMore;
      // The edit below replaces everything from the attribute on. Edits inside that range would
      // overlap it, and pass needs them in ascending order without overlap.
      edits_.resize(edits_before);
      drops_.push_back({std::string(attribute_name), false, size});
      edits_.push_back({attribute, size - attribute, "/>"});
      i = size;
      return Result::kDone;
    }
    ++j;  // the closing quote
  }
}

size_t LenientXmlInput::Scan(const char* data, size_t size, bool final, Sink& sink) {
  size_t i = 0, from = 0;
  // Passes what lies before `to`, with the edits of the constructs read whole.
  auto pass = [&](size_t to) {
    // Between edits the bytes go out straight from the caller's buffer; from marks how much of it
    // is done.
    for (const Edit& e : edits_) {
      if (e.at > from) sink.Pass(data + from, e.at - from);
      if (!e.inserted.empty()) sink.Pass(e.inserted.data(), e.inserted.size());
      // The line ends of what is dropped stay, so that expat counts lines as the file has them.
      const std::string ends(std::count(data + e.at, data + e.at + e.dropped, '\n'), '\n');
      if (!ends.empty()) sink.Pass(ends.data(), ends.size());
      from = e.at + e.dropped;
    }
    edits_.clear();
    // Line numbers are worked out here, while the offsets still refer to the current bytes.
    for (const Drop& d : drops_) sink.DroppedAttribute(d.name, d.no_quote, LineAt(data, d.at));
    drops_.clear();
    if (to > from) sink.Pass(data + from, to - from);
    from = std::max(from, to);
  };
  // A construct that may still end is taken again with the next bytes.
  size_t edits_mark = 0, drops_mark = 0;
  auto stop = [&](size_t at) {
    // Takes back what the unfinished construct noted; those offsets would mean nothing in the next
    // call, where it is read again from its first byte.
    edits_.resize(edits_mark);
    drops_.resize(drops_mark);
    pass(at);
    // Has to follow pass, which reports the dropped attributes with the old line_. From here line_
    // belongs to the first byte that was not taken.
    line_ = LineAt(data, at);
    return at;
  };
  if (!started_) {
    // Deciding on the declaration takes its first bytes whole.
    if (size < 9 && !final) return 0;
    // The mark is only stepped over for the comparison; from stays 0, so it is still passed on.
    if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) i = 3;
    if (size - i >= 6 && std::memcmp(data + i, "<?xml", 5) == 0 && IsBlank(data[i + 5])) {
      const size_t end = Find(data, size, i, "?>");
      // Nothing has been passed and started_ is still false, so the next call makes this decision
      // again with more bytes.
      if (end == std::string_view::npos && !final) return 0;
      if (end != std::string_view::npos) {
        declaration_ = Collapsed(std::string_view(data + i, end + 2 - i));
        i = end + 2;
      }
    }
    started_ = true;
  }
  while (i < size) {
    edits_mark = edits_.size();
    drops_mark = drops_.size();
    if (open_.empty()) {
      // Outside the root: markup only.
      const void* lt = std::memchr(data + i, '<', size - i);
      const size_t at = lt ? static_cast<const char*>(lt) - data : size;
      // Blanks and text before, between and after top-level markup are dropped; their line ends
      // are kept by pass.
      if (at > i) edits_.push_back({i, at - i, ""});
      i = at;
      if (!lt) break;
    } else {
      while (i < size && !StopsText(data[i])) ++i;
      // Plain text need not wait for more bytes, so all of it is taken at once.
      if (i >= size) break;
      if (data[i] == '&') {
        const size_t at = i;
        if (Reference(data, size, final, i) == Result::kMore) return stop(at);
        continue;
      }
    }
    // data[i] == '<'
    edits_mark = edits_.size();
    const size_t at = i;
    // Nine bytes are the length of "<![CDATA[", the longest opening told apart below; with fewer,
    // a section could be taken for a declaration.
    if (size - i < 9 && !final) return stop(at);
    const std::string_view rest(data + i, std::min<size_t>(size - i, 9));
    const char second = rest.size() > 1 ? rest[1] : 0;
    // Tags first: they are nearly all the markup there is.
    if (second == '/') {
      if (EndTag(data, size, final, i) == Result::kMore) return stop(at);
      continue;
    }
    if (StartsName(second)) {
      if (StartTag(data, size, final, i) == Result::kMore) return stop(at);
      continue;
    }
    size_t end = std::string_view::npos;
    if (rest.starts_with("<!--")) {
      end = Find(data, size, i + 4, "-->");
      if (end != std::string_view::npos) end += 3;
    } else if (rest.starts_with("<![CDATA[")) {
      end = Find(data, size, i + 9, "]]>");
      if (end != std::string_view::npos) end += 3;
    } else if (rest.starts_with("<?")) {
      end = Find(data, size, i + 2, "?>");
      if (end != std::string_view::npos) end += 2;
      // A declaration after the file's start is no instruction expat takes.
      if (end != std::string_view::npos && rest.starts_with("<?xml") &&
          (rest.size() < 6 || IsBlank(rest[5]) || rest[5] == '?'))
        edits_.push_back({at, end - at, ""});
    } else if (second == '!') {
      end = DeclarationEnd(data, size, i, entities_declared_);
    } else {
      // In "a < b" within an element the sign becomes "&lt;" and the scan goes on after it.
      edits_.push_back({i, 1, "&lt;"});
      ++i;
      continue;
    }
    if (end == std::string_view::npos) {
      // A comment, section or instruction is taken only once its end is there, so the bytes
      // offered have to grow until it is.
      if (!final) return stop(at);
      end = size;  // expat says what is wrong
    }
    i = end;
  }
  // All constructs were read whole here, so the marks move to the end and stop keeps every edit.
  edits_mark = edits_.size();
  drops_mark = drops_.size();
  if (!final) return stop(size);
  pass(size);
  // The innermost element is closed first: with a and then b open, "</b>" goes out before "</a>".
  for (auto name = open_.rbegin(); name != open_.rend(); ++name) {
    const std::string tag = "</" + *name + ">";
    sink.Pass(tag.data(), tag.size());
  }
  open_.clear();
  line_ = LineAt(data, size);
  return size;
}

}  // namespace ulmar
