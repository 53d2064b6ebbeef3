#pragma once
// Registration of the shapefile import's classes.
namespace ulmar {

void RegisterShapefileClasses();

}  // namespace ulmar
