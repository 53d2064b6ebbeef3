#pragma once
// Cohen-Sutherland classification and clipping of a segment against a device rectangle,
// used when lines are drawn into pixels. Here all four edges of the rectangle belong to it.
#include <cstdint>

#include "platform/canvas/pixel_geometry.h"

namespace ulmar {

// The sides of a device rectangle, in this order.
enum hranice : uint8_t { leva, prava, dolni, horni };
// A set of hranice as a bit mask: leva = 1, prava = 2, dolni = 4, horni = 8.
using kod_oblasti = uint8_t;

constexpr kod_oblasti HraniceBit(hranice h) { return static_cast<kod_oblasti>(1u << h); }

// The outcode of an integer point; the edges of r belong to the inside.
kod_oblasti OutcodeOf(const TRect& r, int64_t x, int64_t y);

void RelRegionLine(const TRect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool& all_inside,
                   bool& may_cross);

// The part of the segment inside r. The ends may come back exchanged: the result is an
// undirected segment. When visible is false the ends mean nothing.
void ClipLine(const TRect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t& cx1,
              int32_t& cy1, int32_t& cx2, int32_t& cy2, bool& visible);

}  // namespace ulmar
