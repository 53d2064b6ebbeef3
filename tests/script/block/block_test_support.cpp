/*
 * Turns runs of hand-built trees into strings that tests can compare. Evaluate gives back the
 * value or the error as text and frees its tree either way. The fixture's methods share one
 * builder and one program; NewProgram replaces both, so PathToR and Global work with its latest
 * call. The observer logs messages as text, and at a line message it snapshots the watched block's
 * names before it may stop the run by throwing.
 */
#include "block_test_support.h"

#include "condition/condition_test_support.h"

namespace ulmar::test {

ULMAR_DEFINE_CLASS(TRecordingObserver, "block_test")

std::string Evaluate(TKelOperator* root) {
  ElementPtr<TKelOperator> owned(root);
  std::string outcome;
  try {
    root->DoIt();
    outcome = DescribeValue(root->GetOutput());
  } catch (const TRunTimeError& error) {
    outcome = "R" + std::to_string(error.Code);
  } catch (const TLangError& error) {
    outcome = "E" + std::to_string(error.Code);
  } catch (const EZeroDivide&) {
    outcome = "ZeroDivide";
  }
  // Runs after a caught error too; the outcome is already a string, so clearing the operator's
  // data cannot change it.
  root->CleanData();
  return outcome;
}

void BlockProgramTest::TearDown() {
  // The program goes before the base class tears down the world it was built over.
  program.reset();
  LineScriptTest::TearDown();
}

TKelProgram* BlockProgramTest::NewProgram(bool debug) {
  b = BlockBuilder(debug);
  program.reset(b.Program("T"));
  return program.get();
}

TKelOperator* BlockProgramTest::PathToR(TKelBlock* block, const std::vector<std::string>& names) {
  TKelOperator* path = b.Child(b.Child(b.Var(block, "WORLD"), "Object model"), "R");
  for (const std::string& name : names) path = b.Child(path, name);
  return path;
}

TTypeElement* BlockProgramTest::Global(const std::string& name) {
  return program->GetVariable(b.SlotOf(program.get(), name));
}

void TRecordingObserver::HandleMessage(TUlmarMessage*& message, bool& handled) {
  handled = true;
  std::string entry = std::to_string(message->Message);
  if (auto* line = dynamic_cast<TLineMessage*>(message))
    entry += ":" + std::to_string(line->LineNum);
  if (auto* error = dynamic_cast<TErrorMessage*>(message))
    entry += ":" + std::to_string(error->LineNum) + ":" + error->Text;
  Seen.push_back(entry);
  auto* line = dynamic_cast<TLineMessage*>(message);
  if (!line) return;
  if (TKelBlock* block = Watched.Get()) {
    NamesAtBreak.clear();
    for (int i = 0; i < block->GetNameStack()->ElementsCount(); ++i)
      NamesAtBreak.push_back(block->GetVarName(i));
  }
  if (line->LineNum == StopAtLine) throw StopRun();
}

}  // namespace ulmar::test
