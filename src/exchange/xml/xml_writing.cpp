/*
 * Decides what can be written as XML and in which encoding, and prepares single lines for it.
 * ChosenDeclaration opens the encoding first; TreeFault then checks a whole tree against it,
 * before anything is written; WithReferences handles each line during the writing. Names are held
 * to stricter rules than texts, because a name cannot contain a character reference.
 */
#include "exchange/xml/xml_writing.h"

#include <utility>
#include <vector>

#include "exchange/xml/xml_elements.h"
#include "platform/numbers/float_text.h"
#include "platform/text/utf8.h"

namespace ulmar {
namespace {

bool IsNameCharacter(char c, bool first) {
  const auto b = static_cast<unsigned char>(c);
  if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_' || b == ':') return true;
  // Bytes from 0x80 up are judged by their Unicode code: 0xC0 to 0x2AF without the multiplication
  // and division signs. Byte 0x8A, U+0160, passes, while U+02C7 does not. The middle dot may stand
  // anywhere but first.
  if (b >= 0x80) {
    const char32_t u = AnsiToUnicode(c);
    if (u == 0xB7) return !first;
    return u >= 0xC0 && u < 0x2B0 && u != 0xD7 && u != 0xF7;
  }
  return !first && ((b >= '0' && b <= '9') || b == '-' || b == '.');
}

}  // namespace

std::string_view AttributeName(std::string_view stored) {
  // Only one sign is removed, and a lone "@" gives an empty name, which IsXmlName refuses. The
  // result points into the caller's text and lives no longer than that.
  return !stored.empty() && stored[0] == '@' ? stored.substr(1) : stored;
}

bool IsXmlName(const std::string& name) {
  if (name.empty()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (!IsNameCharacter(name[i], i == 0)) return false;
  return true;
}

int ForbiddenCharacter(const std::string& text) {
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    // Code 0 is a possible result, so callers must compare with 0 and not test for truth.
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') return b;
  }
  return -1;
}

std::string ChosenDeclaration(const std::string& wanted, const std::string& fallback,
                              XmlOutputEncoding& encoding) {
  // The text must be longer than 7 characters, the length of "<?xml?>", so that its start and end
  // cannot overlap and something stands between them.
  const bool declaration = wanted.rfind("<?xml", 0) == 0 && wanted.size() > 7 &&
                           wanted.compare(wanted.size() - 2, 2, "?>") == 0 &&
                           wanted.find('\n') == std::string::npos && ForbiddenCharacter(wanted) < 0;
  if (declaration) {
    const std::string name = DeclaredEncoding(wanted);
    // A declaration without an encoding means UTF-8, the default of XML. If the encoding cannot be
    // opened, the fallback is both opened and returned, so the declaration and the bytes agree.
    if (encoding.Open(name.empty() ? "UTF-8" : name)) return wanted;
  }
  encoding.Open(DeclaredEncoding(fallback));
  return fallback;
}

std::string TreeFault(TXML_NodeElement* root, const XmlOutputEncoding& encoding) {
  // Applied to names only: in texts and values WithReferences can replace a character the encoding
  // lacks.
  auto unheld = [&](const std::string& name) {
    for (const char c : name)
      if (!encoding.Holds(c)) return true;
    return false;
  };
  auto character = [](int code) { return "znak č. " + IntToStr(code); };
  std::vector<TXML_NodeElement*> pending{root};
  while (!pending.empty()) {
    TXML_NodeElement* node = pending.back();
    pending.pop_back();
    const std::string where = " (prvek \"" + node->Name + "\")";
    if (!IsXmlName(node->Name) || unheld(node->Name))
      return "Název prvku \"" + node->Name + "\" nelze zapsat do XML";
    if (const int c = ForbiddenCharacter(node->GetText()); c >= 0)
      return "Text obsahuje " + character(c) + ", který XML nepřipouští" + where;
    std::string fault;
    node->ForEachAttribute([&](std::string_view stored, std::string_view value) {
      // The first fault is kept; the remaining attributes are still visited but pass through here.
      if (!fault.empty()) return;
      const std::string name(AttributeName(stored));
      if (!IsXmlName(name) || unheld(name))
        fault = "Název atributu \"" + name + "\" nelze zapsat do XML" + where;
      else if (const int c = ForbiddenCharacter(std::string(value)); c >= 0)
        fault =
            "Atribut \"" + name + "\" obsahuje " + character(c) + ", který XML nepřipouští" + where;
    });
    if (!fault.empty()) return fault;
    const std::vector<TXML_NodeElement*> children = node->ChildNodes();
    // Pushed in reverse, so that nodes come off the stack in document order and the fault returned
    // is the first one in the file.
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
  return "";
}

// Works on the whole line, markup included, so names must have been checked beforehand. Where the
// encoding lacks U+010D, that character becomes "&#269;".
std::string WithReferences(const std::string& line, const XmlOutputEncoding& encoding) {
  std::string out;
  out.reserve(line.size());
  for (const char c : line) {
    if (encoding.Holds(c))
      out += c;
    else
      out += "&#" + IntToStr(static_cast<int64_t>(AnsiToUnicode(c))) + ";";
  }
  return out;
}

}  // namespace ulmar
