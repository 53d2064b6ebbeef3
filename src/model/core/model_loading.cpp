#include "model/core/model_loading.h"

namespace ulmar {
namespace {
// Nested loads (a model that loads another) count.
thread_local int loading_depth = 0;
// The user's choice for the whole process.
bool scripts_trusted = false;
}  // namespace

bool ModelLoading() { return loading_depth > 0; }
bool LoadedScriptsTrusted() { return scripts_trusted; }
void SetLoadedScriptsTrusted(bool on) { scripts_trusted = on; }
TModelLoadingScope::TModelLoadingScope() { ++loading_depth; }
TModelLoadingScope::~TModelLoadingScope() { --loading_depth; }

}  // namespace ulmar
