#pragma once
// The pen, brush and pixel length the geometry renderers set on their device.
#include "render/devices/device.h"
#include "render/page/projection.h"

namespace ulmar {

// The model length of n device pixels; 0 without a projection.
inline double Pixels(TDevice* d, int n) {
  return d && d->Projection() ? d->Projection()->GetModelLength(n) : 0;
}

inline void Pen(TDevice* d, TColor color, int width, TPenStyle style = psSolid,
                TPenMode mode = pmCopy) {
  d->SetPen(TPen{color, width, style, mode});
}

inline void Brush(TDevice* d, TColor color, TBrushStyle style) {
  d->SetBrush(TBrush{color, style});
}

}  // namespace ulmar
