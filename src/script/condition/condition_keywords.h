#pragma once
// The keywords and symbols of the condition language.
#include <array>
#include <string>

namespace ulmar {

enum TKeyWord : int {
  _start,
  _CONTAINSTEXT,
  _STARTSTEXT,
  _ENDSTEXT,
  _FINDTOLEVEL,
  _CLASS,
  _ANCESTOR,
  _EXISTSPROP,
  _ROUND,
  _TRUNC,
  _COS,
  _SIN,
  _ARCTAN,
  _EXP,
  _FRAC,
  _LN,
  _SQR,
  _SQRT,
  _ODD,
  _ABS,
  _NOT,
  _AND,
  _OR,
  _MOD,
  _DIV,
  _SMALLER,
  _GREATER,
  _EQUAL,
  _SE,
  _GE,
  _NE,
  _ADD,
  _SUBTRACT,
  _MULTIPL,
  _DIVIDE,
  _TOBOOLEAN,
  _TOCHAR,
  _TOBYTE,
  _TOFLOAT,
  _TOSTRING,
  _TOINTEGER,
  _IS,
  _NIL,
  _stop,
};

// The texts by keyword; _start and _stop are empty.
extern const std::array<std::string, _stop + 1> KeyWord;

// The keyword whose text equals the text upper-cased (letters a to z only), _start for none.
TKeyWord GetKeyWord(const std::string& text);

}  // namespace ulmar
