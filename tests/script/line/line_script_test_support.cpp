/*
 * These classes are a small kit for line-script tests: element and tool classes that scripts can
 * name, and a fixture that builds a fresh tree around them. SetUp registers the classes, empties
 * the static recordings, notes the live element count and builds the tree. Run then feeds lines to
 * a new interpreter with R active. TProbe and TMark write to static vectors, so a test can read
 * what ran after the tools are gone. TearDown frees the world first and compares the count last.
 */
#include "line/line_script_test_support.h"

#include "model/core/world_hooks.h"
#include "model/package.h"
#include "model/world/world.h"
#include "script/script_classes.h"

namespace ulmar::test {

ULMAR_DEFINE_CLASS(TTestElem, "line_script_test")
ULMAR_DEFINE_CLASS(TProbe, "line_script_test")
ULMAR_DEFINE_CLASS(TProbeSequence, "line_script_test")
ULMAR_DEFINE_CLASS(TEcho, "line_script_test")
ULMAR_DEFINE_CLASS(TMark, "line_script_test")

std::vector<TProbe::Run> TProbe::Runs;
std::vector<std::string> TMark::Log;

void TTestElem::DescribeProperties(PropertyBuilder<TTestElem>& b) {
  b.Integer("I", &TTestElem::I, &TTestElem::I);
  b.String("S", &TTestElem::S, &TTestElem::S);
  b.Element<TElement>("Ref", &TTestElem::Ref, &TTestElem::Ref);
}

std::string TProbe::PositionalName(int n) {
  switch (n) {
    case 0: return "Value";
    case 1: return "Amount";
    default: return "";
  }
}

void TProbe::DoIt() {
  inherited::DoIt();
  // The input is kept as a handle, so the record stays comparable even when the element no longer
  // exists.
  Runs.push_back({HandleOf(GetInput()), Value, Amount});
  auto* output = New<TTestElem>();
  output->SetName("output of " + Value);
  output->I = Amount;
  // The probe becomes the owner of its output here; SetOutput then names an element that already
  // has a parent.
  AddElement(output);
  SetOutput(output);
}

void TProbeSequence::AfterConstruction() {
  inherited::AfterConstruction();
  AddTool(New<TProbe>());
}

void TProbe::DescribeProperties(PropertyBuilder<TProbe>& b) {
  b.String("Value", &TProbe::Value, &TProbe::Value);
  b.Integer("Amount", &TProbe::Amount, &TProbe::Amount);
}

void TEcho::DoIt() {
  inherited::DoIt();
  Result = Value;
}

void TEcho::DescribeProperties(PropertyBuilder<TEcho>& b) {
  b.String("Value", &TEcho::Value, &TEcho::Value);
}

void TMark::DoIt() {
  inherited::DoIt();
  Log.push_back(Tag);
}

void TMark::DescribeProperties(PropertyBuilder<TMark>& b) {
  b.String("Tag", &TMark::Tag, &TMark::Tag);
}

void LineScriptTest::SetUp() {
  LoadPackage({RegisterScriptClasses});
  // SetUp runs for every test, but the static initializer registers the classes once per process.
  static const bool registered = [] {
    RegisterUlmarClass(TTestElem::StaticClass());
    RegisterToolClass<TProbe>();
    RegisterToolClass<TProbeSequence>();
    RegisterToolClass<TEcho>();
    RegisterToolClass<TMark>();
    return true;
  }();
  (void)registered;
  TProbe::Runs.clear();
  TMark::Log.clear();
  // Counted before main, R and the children exist, so that TearDown expects each of them to be
  // gone.
  live_at_start_ = LiveElementCount();
  main = New<TBasicMainTool>();
  R = New<TTestElem>();
  R->SetName("R");
  World->GetObjectModel()->AddElement(R);
  AddChildren();
}

void LineScriptTest::AddChildren() {
  A = Child("A");
  A->I = 1;
  B = Child("B");
  B->I = 3;
  C = Child("C");
  C->I = 5;
}

void LineScriptTest::TearDown() {
  FreeWorld();
  app->ClearMessages();
  SetProtocolHook(nullptr);
  SetProcessMessagesHook(nullptr);
  EXPECT_EQ(LiveElementCount(), live_at_start_) << "elements leaked or freed twice";
}

TTestElem* LineScriptTest::Child(const char* name) {
  auto* child = New<TTestElem>();
  child->SetName(name);
  // R owns the child; the fixture's A, B and C are plain pointers into R's tree.
  R->AddElement(child);
  return child;
}

TCommandLine* LineScriptTest::NewInterpreter() {
  auto* interpreter = New<TCommandLine>();
  interpreter->ByDDE = true;
  interpreter->SetActiveElement(R);
  return interpreter;
}

std::vector<std::string> LineScriptTest::Run(const std::vector<std::string>& lines) {
  // The holder frees the interpreter on return, after its result lines have been copied into the
  // returned vector.
  ElementPtr<TCommandLine> interpreter(NewInterpreter());
  interpreter->SetLines(lines);
  interpreter->DoIt();
  return interpreter->GetResultLines();
}

}  // namespace ulmar::test
