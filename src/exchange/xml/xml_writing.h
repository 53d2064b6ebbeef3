#pragma once
// What the XML writer checks before it writes, so that it never writes what an XML parser
// refuses: names, characters that XML 1.0 has no place for, and the declaration it writes
// with the encoding that declaration names.
#include <string>
#include <string_view>

#include "exchange/xml/xml_encodings.h"

namespace ulmar {

class TXML_NodeElement;

// A name of XML 1.0 in Windows-1250 text: ASCII name characters and the Latin letters.
bool IsXmlName(const std::string& name);
// The name an attribute is written with: without the "@" that the reader puts before the
// names it keeps apart.
std::string_view AttributeName(std::string_view stored);
// The first character (as its code) that XML 1.0 does not allow anywhere, not even as a
// reference (the controls other than tab, line feed and carriage return); -1 for none.
int ForbiddenCharacter(const std::string& text);

// The declaration to write for the one wanted (the default when the wanted one is no
// declaration or names an encoding that cannot be written), with its encoding opened; one
// without an encoding is UTF-8.
std::string ChosenDeclaration(const std::string& wanted, const std::string& fallback,
                              XmlOutputEncoding& encoding);

// Why the tree under the node cannot be written, or empty: a name that is none, a name the
// encoding cannot hold, a forbidden character in a text or value. Walks without recursion.
std::string TreeFault(TXML_NodeElement* root, const XmlOutputEncoding& encoding);

// The line with every character the encoding lacks as a numeric reference.
std::string WithReferences(const std::string& line, const XmlOutputEncoding& encoding);

}  // namespace ulmar
