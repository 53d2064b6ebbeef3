#pragma once
// The expression compilers: the four precedence levels, paths through the element tree,
// and calls of the program's routines and of registered tools. Each DoIt compiles one
// construct from the lexer's next token and hands back the operator tree it built.
#include "script/compiler/compiler.h"

namespace ulmar {

using OperatorPtr = ElementPtr<TKelOperator>;

// simple-expression [relation simple-expression]; relations do not chain.
class TExpressionCompiler : public TCompiler {
public:
  using TCompiler::TCompiler;
  OperatorPtr DoIt();
};

// [+|-] term {(OR|+|-) term}; a leading minus negates the first term only.
class TSimpleExpCompiler : public TCompiler {
public:
  using TCompiler::TCompiler;
  OperatorPtr DoIt();
};

// factor {(AND|MOD|DIV|*|/) factor}
class TTermCompiler : public TCompiler {
public:
  using TCompiler::TCompiler;
  OperatorPtr DoIt();
};

class TFactorCompiler : public TCompiler {
public:
  using TCompiler::TCompiler;
  OperatorPtr DoIt();
};

// A variable, NIL, a routine call or ACTIVEELEMENT, and steps that touch each other:
// .property, .Tool(...), \child, \\owner, [n], \\[n].
class TPathCompiler : public TCompiler {
public:
  using TCompiler::TCompiler;
  OperatorPtr DoIt();

private:
  bool ContinuesPath() const;
  static bool IsStep(uint8_t code);
  // The step whose token was just read.
  OperatorPtr Step(OperatorPtr base, uint8_t code);
  // A named step whose name must begin at the noted position.
  OperatorPtr NameStep(OperatorPtr base, uint8_t code, int32_t line, int32_t pos);
};

// Name(arguments) of a declared routine, its arguments checked against its header.
class TFuncCallerCompiler : public TCompiler {
public:
  using TCompiler::TCompiler;
  OperatorPtr DoIt();
};

// Tool(Prop: value, value, ...) with `input` as the tool's input.
class TToolCompiler : public TCompiler {
public:
  using TCompiler::TCompiler;
  OperatorPtr DoIt(OperatorPtr input);
};

// The value of a literal between its quotes.
std::string LiteralText(const std::string& word);
// A whole-number constant's value: error 1 "celé číslo" at the token when it does not fit.
int32_t IntegerConstant(TCompiler& compiler, const std::string& word);
// A real literal beyond the float range is a compile error at its token.
double RealConstant(TCompiler& compiler, const std::string& word);
// Whether a value of the types may be stored into a place of the target's types.
bool AssignableTypes(unsigned target, unsigned value);

}  // namespace ulmar
