#pragma once

namespace ulmar {

// The block exporters, in their order.
void RegisterExportClasses();

}  // namespace ulmar
