#pragma once
// Published properties read and written by name, in one text form per type kind: how
// scripts, tool parameters, model files and the property editor reach any property.
//
// Reading: integer as decimal (unsigned for 32-bit unsigned types), char as the character,
// enumeration by its declared name, set as the unsigned decimal of its bits, float in the
// general form with DecimalSeparator(), strings as they are, element references as their
// handle (0 for none), methods as "0;0", every other kind as empty text.
// Writing: see SetPropByString.
#include <string>

#include "model/classes/published_property.h"

namespace ulmar {

class TElement;

inline constexpr const char* kErrOrdValue = "Err Ord Value";

int GetPropCount(const TElement* instance);
std::string GetPropName(const TElement* instance, int index);  // "" outside the list
// The first property whose name equals `name` after ASCII upper-casing of both; -1 for none.
int GetPropIndex(const TElement* instance, const std::string& name);
TTypeKind GetPropType(const TElement* instance, int index);  // tkUnknown outside the list
// The property record of index, none outside the list.
const PropInfo* GetPropRecord(const TElement* instance, int index);

// The text form of the property; "" without a reader. A reader that fails gives
// "Err Ord Value" for an ordinal kind and "" for a reference; other failures go through.
std::string FillWithData(TElement* instance, const PropInfo* property);
// Writes the property from text; nothing without an instance, a property or a writer.
//   integer, class: decimal, 0 for text that is no number; 32-bit unsigned types take their
//     whole range; a class value is a handle, refused when it names no live element of the
//     declared class
//   char: the first character, #0 for empty text
//   enumeration: an ordinal in the type's range, or a value's name in any letter case; an
//     unknown name or an ordinal outside the range leaves the property unchanged
//   set: a decimal number, the bits; other text leaves it unchanged
//   float: StrToExtended, 0 for text that does not parse
//   strings: the text; method: only "0;0" (none) is accepted
// A writer that raises shows "Error filling property <name> by string <text>" and the
// error goes no further, except the writer of a command, whose error reaches the caller.
// The result tells whether the value was written.
bool SetPropByString(TElement* instance, const PropInfo* property, const std::string& text);

// Whether writing the text stores its value rather than a stand-in: an integer a decimal
// (or hex) number of the type's range, a float a number (not empty text, "NAN" or "INF"),
// an enumeration, set or method a text SetPropByString accepts. Every other kind takes any
// text.
bool PropertyTakesText(const PropInfo& property, const std::string& text);

std::string GetPropString(TElement* instance, int index);
void SetPropString(TElement* instance, int index, const std::string& text);
std::string GetPropStringByName(TElement* instance, const std::string& name);
// Whether the property exists (written or not).
bool SetPropStringByName(TElement* instance, const std::string& name, const std::string& text);
// The element held by a class-kind property with a reader, else none.
TElement* GetObjectPropByName(TElement* instance, const std::string& name);
// Writes the element into a class-kind property with a writer; whether that happened.
bool SetObjectPropByName(TElement* instance, const std::string& name, TElement* object);

}  // namespace ulmar
