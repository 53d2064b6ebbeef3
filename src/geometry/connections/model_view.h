#pragma once
// What the geometry needs of a projection (which belongs to the rendering subsystem, above
// it): the model rectangle it shows, read through the published properties ModelMinX,
// ModelMinY, ModelMaxX and ModelMaxY that every projection has.
#include "geometry/plane/double_coord.h"

namespace ulmar {

class TElement;

// False (the view untouched) when the element publishes no readable model view.
bool GetProjectionModelView(TElement* projection, TDoubleRect& view);

}  // namespace ulmar
