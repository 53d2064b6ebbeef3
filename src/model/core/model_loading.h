#pragma once
// The element model's loading state. While a model file is being read, the loader replays
// stored properties into new elements; such writes restore state only and must not act
// outside the model: no file is renamed, no attribute or date is changed on disk, no
// directory is read. Loaders hold a TModelLoadingScope for as long as they read.
namespace ulmar {

bool ModelLoading();

// Whether a script file that data names may run: a renderer of a model read from a file
// whose script file is set afterwards. Off unless the user turns it on (`--trust-scripts`
// of the programs); the scripts the user runs are not data and always run.
bool LoadedScriptsTrusted();
void SetLoadedScriptsTrusted(bool on);

class TModelLoadingScope {
public:
  TModelLoadingScope();
  ~TModelLoadingScope();
  TModelLoadingScope(const TModelLoadingScope&) = delete;
  TModelLoadingScope& operator=(const TModelLoadingScope&) = delete;
};

}  // namespace ulmar
