#pragma once
// Registration of the script folder's classes, called by LoadPackage after the lower
// folders' own. The compiled condition's operators and creators are not registered: callers
// make them directly. Lower folders reach the condition compiler through the hooks this
// registration installs.
namespace ulmar {

void RegisterScriptClasses();

}  // namespace ulmar
