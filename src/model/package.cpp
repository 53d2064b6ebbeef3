#include "model/package.h"

#include "model/model_classes.h"

namespace ulmar {
namespace {
bool loaded = false;
}

void LoadPackage(std::initializer_list<RegisterClassesFunction> higherFolders) {
  if (loaded) return;
  loaded = true;
  RegisterModelClasses();
  for (RegisterClassesFunction registerClasses : higherFolders) registerClasses();
}

bool PackageLoaded() { return loaded; }

}  // namespace ulmar
