#pragma once
// Programs of the block-structured language built by hand, over the line-script tests'
// small world: WORLD\'Object model'\R with children A (I=1), B (I=3) and C (I=5).
#include <string>
#include <vector>

#include "line/line_script_test_support.h"
#include "script/block/block_builder.h"

namespace ulmar::test {

// The outcome of one evaluation: the value as DescribeValue gives it, or "R<n>" for a
// TRunTimeError, "E<n>" for a TLangError of the operators and "ZeroDivide" for the
// platform's float division error. The tree is freed.
std::string Evaluate(TKelOperator* root);

class BlockProgramTest : public LineScriptTest {
protected:
  void TearDown() override;

  // A new program (debug twins when `debug`), kept until the test ends.
  TKelProgram* NewProgram(bool debug = false);
  // WORLD\'Object model'\R, then the names as child steps.
  TKelOperator* PathToR(TKelBlock* block, const std::vector<std::string>& names = {});
  // The program's variable after the run.
  TTypeElement* Global(const std::string& name);
  int StackCount() { return program->GetStack()->Size(); }

  BlockBuilder b;
  ElementPtr<TKelProgram> program;
};

// Records every message the debug program sends it; may raise at a breakpoint line.
class TRecordingObserver : public TOwnerEntity {
  ULMAR_CLASS(TRecordingObserver, TOwnerEntity)

  void HandleMessage(TUlmarMessage*& message, bool& handled) override;

  std::vector<std::string> Seen;  // "83", "86:<line>", "85:<line>:<text>", ...
  int32_t StopAtLine = -1;
  // The names on this block's name stack at the last breakpoint.
  TWeakRef<TKelBlock> Watched;
  std::vector<std::string> NamesAtBreak;
};

// What stops a run from the observer.
class StopRun : public Exception {
public:
  StopRun() : Exception("stop") {}
};

}  // namespace ulmar::test
