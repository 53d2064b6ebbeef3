#pragma once
// Writes spans into a bitmap through a pen mode and a brush pattern, a word of pixels at a
// time; each span is clipped to the bitmap once.
#include "platform/canvas/bitmap.h"
#include "platform/canvas/drawing_tools.h"
#include "platform/canvas/span.h"

namespace ulmar {

void PaintSpans(TBitmap& bitmap, const SpanList& spans, uint32_t rgb, TPenMode mode,
                TBrushStyle pattern);

}  // namespace ulmar
