#pragma once

namespace ulmar {

// The forest-map export's tools.
void RegisterForestMapClasses();

}  // namespace ulmar
