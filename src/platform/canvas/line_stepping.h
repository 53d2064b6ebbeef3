#pragma once
// One-pixel lines stepped in integers, clipped before stepping so that far coordinates cost
// only the visible pixels. The pixels are those of the whole line, wherever the clip is.
#include <array>
#include <cstdint>

#include "platform/canvas/drawing_tools.h"
#include "platform/canvas/pixel_geometry.h"
#include "platform/canvas/span.h"

namespace ulmar {

// On/off runs of a styled cosmetic pen, in pixel steps along the major axis.
struct DashPattern {
  std::array<uint8_t, 6> Runs{};
  int Count = 0;
  int Period = 0;
  bool On(int64_t step) const;
};

// The pattern of a style, nullptr for the styles that draw solid.
const DashPattern* DashPatternOf(TPenStyle style);

// Appends the pixels from a up to b (b excluded) that lie in clip. Pattern steps are
// counted from phase at a. Returns the number of steps of the line (its major length).
int64_t StepLine(TPoint a, TPoint b, const TRect& clip, const DashPattern* dash, int64_t phase,
                 SpanList& out);

}  // namespace ulmar
