#pragma once
// Ellipses inscribed in a box whose right and bottom edges are excluded: pixels whose centres
// lie inside. The outline is the ring between the ellipse and one shrunk by the pen width.
#include "platform/canvas/pixel_geometry.h"
#include "platform/canvas/span.h"

namespace ulmar {

// box must be normalised. outline_width 0 gives no outline (all of it is interior).
void EllipseSpans(const TRect& box, int outline_width, const TRect& clip, SpanList& outline,
                  SpanList& interior);

}  // namespace ulmar
