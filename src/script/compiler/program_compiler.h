#pragma once
// The entry point of the block-structured language: a whole program text into one
// run-time program, and the declarations of its procedures and functions with their
// parameters, nested routines and bodies. The first error ends the compilation with a
// TCompilerError and leaves no program behind.
#include <memory>
#include <string>
#include <vector>

#include "script/compiler/statement_compiler.h"

namespace ulmar {

class TFuncDeclarationCompiler : public TCommandCompiler {
public:
  using TCommandCompiler::TCommandCompiler;
  // One routine, added to the routines of the enclosing scope's block.
  TKelProc* DoIt();

  // Routine declarations while the next token starts one, each followed by ";"; each goes
  // to the routines of the innermost scope's block.
  void RoutinesOf();

private:
  void Parameters(std::vector<BlockParam>& params);
  void ParameterType(BlockParam& param, const std::string& expected);
};

class TProgramCompiler {
public:
  explicit TProgramCompiler(bool debug = false);
  ~TProgramCompiler();

  void SetSource(const std::vector<std::string>& lines);
  const std::vector<std::string>& GetSource() const;
  TPreCompiler& PreComp() { return compilation_->PreComp; }

  // Compiles; a second compilation while one runs (from a handler of the messages that
  // the lexer lets through) is refused with an Exception.
  void DoIt();
  // The compiled program, none after an error; the caller takes it over.
  TKelProgram* Output() const { return output_.get(); }
  ElementPtr<TKelProgram> TakeOutput() { return std::move(output_); }

  static bool Compiling();

private:
  std::unique_ptr<TCompilation> compilation_;
  ElementPtr<TKelProgram> output_;
};

// Whether a text whose first line is this is a program, as the script window decides.
bool IsProgramText(const std::string& firstLine);

}  // namespace ulmar
