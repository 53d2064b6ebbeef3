#pragma once

namespace ulmar {

// The block exporters and the forest-map export, in their order.
void RegisterExportClasses();

}  // namespace ulmar
