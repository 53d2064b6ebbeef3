#pragma once
// Registration of every class of the element model, folder by folder, in the order the
// system registers them; called once by LoadPackage.

namespace ulmar {

void RegisterModelClasses();

}  // namespace ulmar
