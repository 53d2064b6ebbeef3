#include "script/compiler/program_run.h"

#include "model/world/world.h"
#include "script/compiler/program_compiler.h"

namespace ulmar {

namespace {

constexpr const char* kProgramName = "PROGRAM";

void FreeStoredProgram(TObjectModel* model) {
  if (TElement* old = model->FindElementName(kProgramName)) model->FreeElement(old);
}

}  // namespace

int RunProgramText(const std::vector<std::string>& lines, const ReportLine& report,
                   bool errorsToReport) {
  report("Compiling...");
  if (TProgramCompiler::Compiling()) {
    // a handler of the messages that a compilation lets through asked for another run
    report("    [Error]...A program is being compiled already");
    return 1;
  }
  TObjectModel* model = World->GetObjectModel();
  FreeStoredProgram(model);
  std::string error;
  {
    TProgramCompiler compiler;
    compiler.SetSource(lines);
    try {
      compiler.DoIt();
      ElementPtr<TKelProgram> program = compiler.TakeOutput();
      program->SetName(kProgramName);
      model->AddElement(program.release());
    } catch (const TCompilerError& e) {
      error = e.Message() + " " + std::to_string(e.SourceLine) + " " + std::to_string(e.Column);
    }
  }
  if (!error.empty()) {
    report("    [Error]..." + error);
    return 1;
  }
  report("    [OK]...");
  report("Running...");
  bool failed = false;
  if (auto* program = dynamic_cast<TKelProgram*>(model->FindElementName(kProgramName))) {
    if (errorsToReport) program->ErrorReport = report;
    try {
      program->DoIt();
      failed = program->LastError != 0;
    } catch (const Exception& e) {
      report(e.Message());
      failed = true;
    }
  }
  report(failed ? "    [Error]...!" : "    [OK]...Done");
  return failed ? 1 : 0;
}

}  // namespace ulmar
