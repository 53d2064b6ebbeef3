#pragma once
// The statement compilers: one statement of the block-structured language into its
// program line. TCommandCompiler reads the first token and hands the statement to the
// compiler of its kind; declarations build no line unless they give an initial value.
#include "script/compiler/expression_compiler.h"

namespace ulmar {

using LinePtr = ElementPtr<TKelLine>;

class TCommandCompiler : public TCompiler {
public:
  using TCompiler::TCompiler;
  // None for an empty statement or a declaration without a value.
  LinePtr DoIt();

  // Statements up to the closing keyword, each followed by ";", into the block.
  void StatementsUntil(TKelBlock* block, uint8_t closing);
  // The block of the innermost scope, where declarations go.
  TKelBlock* ScopeBlock() { return GetCBlockInfo()->Block; }
  // The builder with the source line of the statement being compiled.
  BlockBuilder& At(int32_t line);
};

class TBeginCompiler : public TCommandCompiler {
public:
  using TCommandCompiler::TCommandCompiler;
  LinePtr DoIt();
};

class TIfCompiler : public TCommandCompiler {
public:
  using TCommandCompiler::TCommandCompiler;
  LinePtr DoIt();
};

class TWhileCompiler : public TCommandCompiler {
public:
  using TCommandCompiler::TCommandCompiler;
  LinePtr DoIt();
};

class TRepeatCompiler : public TCommandCompiler {
public:
  using TCommandCompiler::TCommandCompiler;
  LinePtr DoIt();
};

class TTryCompiler : public TCommandCompiler {
public:
  using TCommandCompiler::TCommandCompiler;
  LinePtr DoIt();
};

class TForCompiler : public TCommandCompiler {
public:
  using TCommandCompiler::TCommandCompiler;
  LinePtr DoIt();
};

class TCaseCompiler : public TCommandCompiler {
public:
  using TCommandCompiler::TCommandCompiler;
  LinePtr DoIt();

private:
  TTypeElement* Label();
};

// Procedure calls, declarations, assignments and call statements.
class TOtherCompiler : public TCommandCompiler {
public:
  using TCommandCompiler::TCommandCompiler;
  LinePtr DoIt();

private:
  // The names from `first` (read at the position, its separator after it), their type and
  // an initial value.
  LinePtr Declaration(const std::string& first, uint8_t separator, int32_t line, int32_t pos);

  int32_t first_line_ = 0;
};

// A condition that must be able to yield a truth value: error 1 "logický výraz".
OperatorPtr CompileCondition(TCompiler& compiler, TCompilation& c);

}  // namespace ulmar
