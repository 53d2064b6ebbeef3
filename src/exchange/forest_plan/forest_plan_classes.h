#pragma once

namespace ulmar {

// The forest-plan exchange loader.
void RegisterForestPlanClasses();

}  // namespace ulmar
