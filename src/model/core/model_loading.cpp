#include "model/core/model_loading.h"

namespace ulmar {
namespace {
// Nested loads (a model that loads another) count.
thread_local int loading_depth = 0;
}  // namespace

bool ModelLoading() { return loading_depth > 0; }
TModelLoadingScope::TModelLoadingScope() { ++loading_depth; }
TModelLoadingScope::~TModelLoadingScope() { --loading_depth; }

}  // namespace ulmar
