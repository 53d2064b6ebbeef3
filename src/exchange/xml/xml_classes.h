#pragma once

namespace ulmar {

// The XML reader and writer, their tree and the DTD model.
void RegisterXmlClasses();

}  // namespace ulmar
