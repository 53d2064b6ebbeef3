/*
 * Keeps the spelling of each keyword and operator symbol in a table indexed by the enumeration
 * value, and turns a word into its value by searching that table in order.
 */
#include "script/condition/condition_keywords.h"

#include "platform/text/text_case.h"

namespace ulmar {

// The order must follow TKeyWord entry by entry, since GetKeyWord casts the index found here to
// the enumeration.
const std::array<std::string, _stop + 1> KeyWord = {
    "",
    "CONTAINSTEXT",
    "STARTSTEXT",
    "ENDSTEXT",
    "FINDTOLEVEL",
    "CLASS",
    "ANCESTOR",
    "EXISTSPROP",
    "ROUND",
    "TRUNC",
    "COS",
    "SIN",
    "ARCTAN",
    "EXP",
    "FRAC",
    "LN",
    "SQR",
    "SQRT",
    "ODD",
    "ABS",
    "NOT",
    "AND",
    "OR",
    "MOD",
    "DIV",
    "<",
    ">",
    "=",
    "<=",
    ">=",
    "<>",
    "+",
    "-",
    "*",
    "/",
    "TOBOOLEAN",
    "TOCHAR",
    "TOBYTE",
    "TOFLOAT",
    "TOSTRING",
    "TOINTEGER",
    "IS",
    "NIL",
    "",
};

TKeyWord GetKeyWord(const std::string& text) {
  const std::string upper = UpperCase(text);
  // The bounds leave out both empty entries, so an empty text falls through to _start.
  for (int k = _CONTAINSTEXT; k < _stop; ++k)
    if (KeyWord[k] == upper) return static_cast<TKeyWord>(k);
  return _start;
}

}  // namespace ulmar
