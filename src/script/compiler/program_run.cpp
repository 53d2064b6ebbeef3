/*
 * Compiles a program text, stores the result in the world's object model in place of the former
 * one, then looks it up there by name and runs it. With debug settings, an observer is attached
 * before the run; it turns the program's stop messages into callbacks with the watched values and
 * passes its run-time errors on.
 */
#include "script/compiler/program_run.h"

#include "model/core/owner_entity.h"
#include "model/world/world.h"
#include "platform/application/user_service.h"
#include "script/compiler/debug_managers.h"
#include "script/compiler/program_compiler.h"

namespace ulmar {

namespace {

constexpr const char* kProgramName = "PROGRAM";

void FreeStoredProgram(TObjectModel* model) {
  if (TElement* old = model->FindElementName(kProgramName)) model->FreeElement(old);
}

}  // namespace

// Hears the debug program's stops and reads the watches there.
class TProgramRunDebugger : public TOwnerEntity {
  ULMAR_CLASS(TProgramRunDebugger, TOwnerEntity)

  void Attach(TDBKelProgram* program, const ProgramDebug& debug) {
    // Only the address is kept, so the caller's debug settings must outlive the run.
    debug_ = &debug;
    breaks_.reset(New<TBreakpointManager>());
    breaks_->SetInput(program);
    for (int32_t line : debug.breakpoints) breaks_->SetNextNum(line);
    breaks_->DoIt();
    watches_.reset(New<TWatchManager>());
    watches_->SetInput(program);
    program->SetObserver(this);
    program_ = program;
  }
  void HandleMessage(TUlmarMessage*& message, bool& handled) override {
    // An observed program leaves its run-time errors to the observer: they go where the
    // program would have put them.
    if (auto* error = dynamic_cast<TErrorMessage*>(message)) {
      handled = true;
      TDBKelProgram* program = program_.Get();
      if (!program || !program->ErrorReport) return ShowMessage(error->Text);
      program->ErrorReport(error->Text +
                           (error->LineNum >= 0 ? " " + std::to_string(error->LineNum) : ""));
      return;
    }
    auto* stop = dynamic_cast<TLineMessage*>(message);
    if (!stop || message->Message != tm_BreakpointReached) return;
    handled = true;
    if (!debug_->onBreak) return;
    std::vector<std::string> values;
    // Each watch adds one value, an empty string when it has none, so values[i] belongs to
    // watches[i].
    for (const std::string& name : debug_->watches) {
      ElementPtr<TTypeElement> value(watches_->GetVarValue(name));
      values.push_back(value ? value->GetAsString() : std::string());
    }
    debug_->onBreak(stop->LineNum, values);
  }

private:
  const ProgramDebug* debug_ = nullptr;
  TWeakRef<TDBKelProgram> program_;
  ElementPtr<TBreakpointManager> breaks_;
  ElementPtr<TWatchManager> watches_;
};
ULMAR_DEFINE_CLASS(TProgramRunDebugger, "kel_program_run")

int RunProgramText(const std::vector<std::string>& lines, const ReportLine& report,
                   bool errorsToReport, const ProgramDebug* debug) {
  report("Compiling...");
  if (TProgramCompiler::Compiling()) {
    // a handler of the messages that a compilation lets through asked for another run
    report("    [Error]...A program is being compiled already");
    return 1;
  }
  TObjectModel* model = World->GetObjectModel();
  // Freed before compiling, so a compile error leaves the old program gone as well; a run refused
  // above keeps it.
  FreeStoredProgram(model);
  std::string error;
  {
    TProgramCompiler compiler(debug != nullptr);
    compiler.SetSource(lines);
    try {
      compiler.DoIt();
      ElementPtr<TKelProgram> program = compiler.TakeOutput();
      program->SetName(kProgramName);
      model->AddElement(program.release());
    } catch (const TCompilerError& e) {
      // The numbers make this text non-empty even when the message is empty, and the check below
      // relies on that to detect the failure.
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
  // Declared outside the branch so that the observer lives until the run is over; the program
  // itself stays in the model afterwards.
  ElementPtr<TProgramRunDebugger> debugger;
  if (auto* program = dynamic_cast<TKelProgram*>(model->FindElementName(kProgramName))) {
    if (errorsToReport) program->ErrorReport = report;
    if (auto* twin = dynamic_cast<TDBKelProgram*>(program); twin && debug) {
      debugger.reset(New<TProgramRunDebugger>());
      debugger->Attach(twin, *debug);
    }
    try {
      program->DoIt();
      // A run can fail in two ways: DoIt returns with LastError set, or it throws. A thrown
      // error's text goes to the report whatever errorsToReport says.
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
