#pragma once
// Entities of XML text: the five named ones and numeric character references.
#include <string>

namespace ulmar {

// The double quote, ampersand, apostrophe, less-than and greater-than signs as the entities
// quot, amp, apos, lt and gt.
std::string StrToXML(const std::string& text);
// Text for element content: only the ampersand and the two angle brackets.
std::string TextToXML(const std::string& text);
// Attribute values between double quotes: the ampersand, the angle brackets and the quote.
std::string AttributeToXML(const std::string& text);
// The five named entities (their names in any case) and numeric references ("&#233;",
// "&#xE9;") of characters that Windows-1250 has, as their characters; any other entity is
// kept as it stands.
std::string XMLToStr(const std::string& text);

}  // namespace ulmar
