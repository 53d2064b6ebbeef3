#pragma once
// Geometric pens wider than one pixel: each segment a stroke with round caps; the strokes of
// one call are merged row by row, so that every pixel is painted once.
#include <span>
#include <utility>

#include "platform/canvas/pixel_geometry.h"
#include "platform/canvas/span.h"

namespace ulmar {

using Segment = std::pair<TPoint, TPoint>;

// Appends the merged spans of the strokes inside clip, sorted by row and x.
void WideStroke(std::span<const Segment> segments, int width, const TRect& clip, SpanList& out);

// Merges overlapping or touching spans of the same row (sorting them first).
void MergeSpans(SpanList& spans);

}  // namespace ulmar
