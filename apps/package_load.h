#pragma once
// The whole package: every folder's classes registered in the subsystem order, as the
// system's programs run it.
namespace ulmar {
void LoadWholePackage();
}
