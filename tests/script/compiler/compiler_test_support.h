#pragma once
// Programs compiled from their text over the line-script tests' small world (R with A, B
// and C in the object model, the probe and mark tools), run, and their outcome read back.
#include <string>
#include <vector>

#include "line/line_script_test_support.h"
#include "script/compiler/program_compiler.h"

namespace ulmar::test {

// "PROGRAM T;", the routines, "BEGIN", the statements one a line, "END."
std::vector<std::string> ProgramText(const std::vector<std::string>& statements,
                                     const std::vector<std::string>& routines = {});

class CompilerTest : public LineScriptTest {
protected:
  void TearDown() override;

  // "ok", or "E<code>@<line>:<column>:<message>" of the compile error.
  std::string Compile(const std::vector<std::string>& lines, bool debug = false);
  // Compiles (the program is kept in `program`) and runs; "" or the texts the run showed,
  // and for a debug program "R<code>" of the run-time error that ended it.
  std::string CompileAndRun(const std::vector<std::string>& lines, bool debug = false);
  // The variable of the name of a debug program after the run.
  TTypeElement* Global(const std::string& name);

  ElementPtr<TKelProgram> program;
};

}  // namespace ulmar::test
