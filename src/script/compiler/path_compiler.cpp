/*
 * Compiles element paths from left to right, each step taking the operator built so far as its
 * base. DoIt first settles the start, which is NIL, a variable, a function call or a step from
 * ACTIVEELEMENT, and then adds steps for as long as the next character continues the path. Step
 * compiles bracketed positions itself and leaves names to NameStep, which passes a name followed
 * by a parenthesis on to the tool compiler.
 */
#include "script/compiler/expression_compiler.h"

namespace ulmar {

bool TPathCompiler::IsStep(uint8_t code) {
  return code == tcDot || code == tcLBracket || code == tcElementDivider ||
         code == tcOwnerDivider || code == tcOwnerBracket;
}

bool TPathCompiler::ContinuesPath() const {
  // Looks at the next unread character without skipping blanks, so in "a .b" the path ends after
  // a.
  const char c = StopLetter();
  return c != '\0' &&
         (c == '.' || c == '[' || c == c_.PreComp.EDivider()[0] || c == c_.PreComp.ODivider()[0]);
}

OperatorPtr TPathCompiler::DoIt() {
  Nesting nesting(*this);
  std::string word;
  const uint8_t code = NextWord(word);
  const int32_t line = PreComp().RealLine, pos = PreComp().RealPos;
  OperatorPtr path;
  bool stepped = false;  // the start was a step from ACTIVEELEMENT
  // ACTIVEELEMENT, the start of paths that name no variable
  auto active = [&] { return OperatorPtr(ExistsVariable("ACTIVEELEMENT")); };
  if (code == tcNil) {
    path.reset(Builder().Nil());
  } else if (code == tcIdentifier) {
    const bool call = StopLetter() == '(';
    if (!call) path.reset(ExistsVariable(word));
    if (call && ExistsFunction(word)) {
      Hold();
      path = TFuncCallerCompiler(c_).DoIt();
    } else if (!path) {
      // A name that is kept only cut could never be found again: it is no property either.
      if (!call && word.size() > kNameLength) ErrorAtToken(1, "identifikátor");
      // A word that is neither variable nor function is read again as if a dot stood before it:
      // "Width" then means the property Width of ACTIVEELEMENT.
      PreComp().Rewind(line, pos);
      path = NameStep(active(), tcDot, line, pos);
      stepped = true;
    }
  } else if (IsStep(code)) {
    PreComp().Rewind(line, pos);
    path = active();
    nesting.Deeper();
    path = Step(std::move(path), NextWord());
    stepped = true;
  } else {
    ErrorAtToken(3);
  }
  // Only an element may be stepped from; a start that was already a step is one.
  bool checkStart = !stepped;
  while (ContinuesPath()) {
    const uint8_t next = NextWord();
    if (!IsStep(next)) {
      Hold();
      break;
    }
    // One fitting type bit is enough. An integer variable followed by a step ends in error 9.
    if (checkStart && !(Types(path.get()) & (TypeBit(_Other) | TypeBit(_Pointer)))) ErrorAtToken(9);
    checkStart = false;
    nesting.Deeper();
    path = Step(std::move(path), next);
  }
  return path;
}

OperatorPtr TPathCompiler::Step(OperatorPtr base, uint8_t code) {
  if (code == tcLBracket || code == tcOwnerBracket) {
    BlockBuilder& b = Builder();
    // Only a term is read, so a sum needs its own parentheses: "[(i + 1)]" compiles, while "[i +
    // 1]" stops at the plus.
    OperatorPtr position = TTermCompiler(c_).DoIt();
    if (!(Types(position.get()) & (TypeBit(_Integer) | TypeBit(_Byte)))) ErrorAtToken(8);
    if (NextWord() != tcRBracket) ErrorHere(1, "]");
    if (code == tcLBracket) return OperatorPtr(b.ChildAt(base.release(), position.release()));
    return OperatorPtr(b.OwnerAt(base.release(), position.release()));
  }
  return NameStep(std::move(base), code, PreComp().Line, PreComp().Pos);
}

OperatorPtr TPathCompiler::NameStep(OperatorPtr base, uint8_t code, int32_t line, int32_t pos) {
  const std::string expected = code == tcDot ? "název property" : "jméno prvku";
  std::string word;
  const uint8_t token = NextWord(word);
  // A quoted name may hold characters that an identifier cannot, such as blanks.
  std::string name = token == tcLiteral ? LiteralText(word) : word;
  // The noted position is where the name has to begin. A blank or comment in between moves RealPos
  // or RealLine on, so "a. b" is refused.
  const bool touching = PreComp().RealLine == line && PreComp().RealPos == pos;
  if (!touching || (token != tcIdentifier && token != tcLiteral) || name.empty())
    throw TCompilerError(1, line, pos, expected);
  BlockBuilder& b = Builder();
  switch (code) {
    case tcDot:
      if (StopLetter() == '(') {
        // The name is put back because the tool compiler reads it itself.
        Hold();
        return TToolCompiler(c_).DoIt(std::move(base));
      }
      return OperatorPtr(b.Prop(base.release(), name));
    case tcElementDivider: return OperatorPtr(b.Child(base.release(), name));
    default: return OperatorPtr(b.Owner(base.release(), name));
  }
}

}  // namespace ulmar
