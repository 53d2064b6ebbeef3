#pragma once
// The model rectangle that what lies below an element covers: every geometry and every
// raster whose file can be opened (a raster is placed by its file, so it is activated).
#include "geometry/plane/double_coord.h"
#include "model/core/element.h"

namespace ulmar {

// Grows r by every shape and raster below the element; any tells whether one was found
// (r is taken over by the first).
void GrowByShapes(TElement* element, TDoubleRect& r, bool& any);

}  // namespace ulmar
