/*
 * Registers the model's own classes on the first load, then the passed functions in order,
 * skipping those that `registered` already holds.
 */
#include "model/package.h"

#include <algorithm>
#include <vector>

#include "model/model_classes.h"

namespace ulmar {
namespace {
bool loaded = false;
std::vector<RegisterClassesFunction> registered;  // the higher folders already registered
}  // namespace

void LoadPackage(std::initializer_list<RegisterClassesFunction> higherFolders) {
  if (!loaded) {
    loaded = true;
    RegisterModelClasses();
  }
  for (RegisterClassesFunction registerClasses : higherFolders) {
    if (std::find(registered.begin(), registered.end(), registerClasses) != registered.end())
      continue;
    // Noted before the call, so a nested LoadPackage naming the same function skips it.
    registered.push_back(registerClasses);
    registerClasses();
  }
}

bool PackageLoaded() { return loaded; }

}  // namespace ulmar
