// Any bytes as the text of a program: a compile error or a program, never a crash, and no
// element left behind when the program is freed.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/core/element_handles.h"
#include "model/core/world_hooks.h"
#include "model/package.h"
#include "platform/application/user_service.h"
#include "platform/exception.h"
#include "script/compiler/program_compiler.h"
#include "script/script_classes.h"

// g++ traces float comparisons too; the runtime has no use for them.
extern "C" void __sanitizer_cov_trace_cmpf(float, float) {}
extern "C" void __sanitizer_cov_trace_cmpd(double, double) {}

namespace {

void Prepare() {
  static ulmar::HeadlessUserService user;
  ulmar::SetUserService(&user);
  ulmar::LoadPackage({ulmar::RegisterScriptClasses});
  ulmar::SetProtocolHook([](const std::string&) {});
}

std::vector<std::string> Lines(const uint8_t* data, size_t size) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n')
      lines.emplace_back();
    else
      lines.back() += static_cast<char>(data[i]);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool prepared = (Prepare(), true);
  (void)prepared;
  const size_t live = ulmar::LiveElementCount();
  for (const bool debug : {false, true}) {
    try {
      ulmar::TProgramCompiler compiler(debug);
      compiler.SetSource(Lines(data, size));
      compiler.DoIt();
      ulmar::ElementPtr<ulmar::TKelProgram> program = compiler.TakeOutput();
    } catch (const ulmar::Exception&) {
    }
  }
  if (ulmar::LiveElementCount() != live) std::abort();  // a compilation left elements behind
  return 0;
}
