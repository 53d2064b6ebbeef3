#pragma once
// The world a benchmark runs in: a headless user, messages delivered and freed, no protocol
// output, and the packages it needs loaded, all once however often it is asked for.
#include <initializer_list>
#include <string>

#include "model/core/world_hooks.h"
#include "model/package.h"
#include "platform/application/user_service.h"

namespace ulmar::bench {

inline void SetUpQuietWorld(std::initializer_list<RegisterClassesFunction> packages) {
  static const bool done = [packages] {
    static HeadlessUserService user;
    SetUserService(&user);
    InstallWorldHooks();
    SetProtocolHook([](const std::string&) {});
    LoadPackage(packages);
    return true;
  }();
  (void)done;
}

}  // namespace ulmar::bench
