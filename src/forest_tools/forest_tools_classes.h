#pragma once
// Registration of the forest management tools, in the order the system registers them;
// passed to LoadPackage after the lower folders' functions.
namespace ulmar {

void RegisterForestToolsClasses();

}  // namespace ulmar
