// Any bytes handed to the model file loaders: an error or a tree, never a crash, and no
// element left behind. A loaded tree is saved and loaded again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exchange/exchange_classes.h"
#include "exchange/stream/model_stream_loader.h"
#include "exchange/stream/model_stream_saver.h"
#include "model/core/element_handles.h"
#include "model/core/world_hooks.h"
#include "model/package.h"
#include "platform/application/user_service.h"
#include "platform/exception.h"

// g++ traces float comparisons too; the runtime has no use for them.
extern "C" void __sanitizer_cov_trace_cmpf(float, float) {}
extern "C" void __sanitizer_cov_trace_cmpd(double, double) {}

namespace {

void Prepare() {
  static ulmar::HeadlessUserService user;
  ulmar::SetUserService(&user);
  ulmar::LoadPackage({ulmar::RegisterExchangeClasses});
  ulmar::SetProtocolHook([](const std::string&) {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool prepared = (Prepare(), true);
  (void)prepared;
  const size_t live = ulmar::LiveElementCount();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    ulmar::TElement* root = ulmar::LoadModelStream(bytes, "fuzz.ulm");
    if (root) {
      const ulmar::Bytes saved = ulmar::ModelStreamBytes(root, "fuzz.ulm");
      root->Free();
      const std::string again(saved.begin(), saved.end());
      if (ulmar::TElement* reloaded = ulmar::LoadModelStream(again, "fuzz.ulm")) reloaded->Free();
    }
  } catch (const ulmar::Exception&) {
  }
  if (ulmar::LiveElementCount() != live) std::abort();  // a load left elements behind
  return 0;
}
