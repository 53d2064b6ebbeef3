/*
 * Turns lists of source lines into a compiled program, runs it and reduces the outcome to one
 * string a test can compare. ProgramText builds the text, Compile leaves its result in `program`,
 * and CompileAndRun and Global work on that same program. Global finds a variable only after a
 * debug compile, because it searches the debug records of the slots.
 */
#include "compiler_test_support.h"

#include "platform/text/text_case.h"

namespace ulmar::test {

std::vector<std::string> ProgramText(const std::vector<std::string>& statements,
                                     const std::vector<std::string>& routines) {
  std::vector<std::string> lines{"PROGRAM T;"};
  lines.insert(lines.end(), routines.begin(), routines.end());
  lines.push_back("BEGIN");
  lines.insert(lines.end(), statements.begin(), statements.end());
  lines.push_back("END.");
  return lines;
}

void CompilerTest::TearDown() {
  program.reset();
  LineScriptTest::TearDown();
}

std::string CompilerTest::Compile(const std::vector<std::string>& lines, bool debug) {
  // Dropped first, so that a failed compile leaves `program` empty and not holding the previous
  // one.
  program.reset();
  TProgramCompiler compiler(debug);
  compiler.SetSource(lines);
  try {
    compiler.DoIt();
  } catch (const TCompilerError& e) {
    EXPECT_EQ(compiler.Output(), nullptr);
    return "E" + std::to_string(e.Code) + "@" + std::to_string(e.SourceLine) + ":" +
           std::to_string(e.Column) + ":" + e.Message();
  }
  program = compiler.TakeOutput();
  return program ? "ok" : "no program";
}

std::string CompilerTest::CompileAndRun(const std::vector<std::string>& lines, bool debug) {
  const std::string outcome = Compile(lines, debug);
  if (outcome != "ok") return outcome;
  program->Run();
  std::string shown;
  for (const std::string& text : user->Texts()) shown += (shown.empty() ? "" : "|") + text;
  // a debug program reports its error to its observer, not in a box
  if (debug && program->LastError != 0) shown += "R" + std::to_string(program->LastError);
  return shown;
}

TTypeElement* CompilerTest::Global(const std::string& name) {
  const std::string upper = AnsiUpperCase(name);
  for (int slot = 0; slot < program->VarCount(); ++slot)
    if (auto* info = dynamic_cast<TDBVarInfo*>(program->GetVarInfo(slot)))
      if (info->VarName == upper) return program->GetVariable(slot);
  ADD_FAILURE() << name << " is no variable of a debug program";
  return nullptr;
}

}  // namespace ulmar::test
