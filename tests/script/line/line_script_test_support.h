#pragma once
// A small world for line-script tests: a root R with children A (I=1), B (I=3) and C (I=5)
// in the object model, tools that record what they were given, and a trace that scripts
// append to through the Mark tool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/core/owner_entity.h"
#include "model/tools/technology.h"
#include "model/tools/tool.h"
#include "model/world/basic_main_tool.h"
#include "platform/application/application.h"
#include "platform/application/user_service.h"
#include "script/line/command_line.h"

namespace ulmar::test {

class TTestElem : public TOwnerEntity {
  ULMAR_CLASS(TTestElem, TOwnerEntity)

  int32_t I = 0;
  std::string S;
  TElement* Ref = nullptr;  // not held

  static void DescribeProperties(PropertyBuilder<TTestElem>& b);
};

// Positional parameters Value and Amount; makes an output element that it holds as a child.
class TProbe : public TTool {
  ULMAR_CLASS(TProbe, TTool)

  std::string Value;
  int32_t Amount = 0;

  static std::string PositionalName(int n);
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TProbe>& b);

  struct Run {
    THandle input = 0;
    std::string value;
    int32_t count = 0;
  };
  static std::vector<Run> Runs;
};

// A sequence whose one step is a probe.
class TProbeSequence : public TSeqTechnology {
  ULMAR_CLASS(TProbeSequence, TSeqTechnology)

  void AfterConstruction() override;
};

// Its Result is its Value.
class TEcho : public TResultTool {
  ULMAR_CLASS(TEcho, TResultTool)

  std::string Value;
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TEcho>& b);
};

// Appends its Tag to the trace.
class TMark : public TTool {
  ULMAR_CLASS(TMark, TTool)

  std::string Tag;
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TMark>& b);
  static std::vector<std::string> Log;
};

class LineScriptTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the lines with result lines on and R as the active element; the result lines.
  std::vector<std::string> Run(const std::vector<std::string>& lines);
  // A new interpreter set up as Run sets it up; the caller frees it.
  TCommandLine* NewInterpreter();
  TTestElem* Child(const char* name);
  // A (I=1), B (I=3) and C (I=5) as R's children.
  void AddChildren();

  ScopedApplication app;
  ScopedHeadlessUser user;
  TBasicMainTool* main = nullptr;
  TTestElem* R = nullptr;
  TTestElem* A = nullptr;
  TTestElem* B = nullptr;
  TTestElem* C = nullptr;

private:
  size_t live_at_start_ = 0;
};

}  // namespace ulmar::test
