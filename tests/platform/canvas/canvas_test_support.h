#pragma once
// Small helpers for reading pixels back in the canvas tests.
#include <set>
#include <string>
#include <utility>

#include "platform/canvas/bitmap.h"
#include "platform/canvas/pixel_geometry.h"

namespace ulmar::test {

using PixelSet = std::set<std::pair<int, int>>;  // (x, y)

// Pixels whose colour differs from background.
inline PixelSet PixelsNot(const TBitmap& b, uint32_t background = 0xFFFFFF) {
  PixelSet set;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.Pixel(x, y) != background) set.insert({x, y});
  return set;
}

inline PixelSet PixelsOf(const TBitmap& b, uint32_t colour) {
  PixelSet set;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.Pixel(x, y) == colour) set.insert({x, y});
  return set;
}

// Bounding box of a pixel set (empty rectangle for an empty set).
inline TRect BoxOf(const PixelSet& set) {
  if (set.empty()) return {};
  TRect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (const auto& [x, y] : set) {
    r.Left = std::min(r.Left, x);
    r.Top = std::min(r.Top, y);
    r.Right = std::max(r.Right, x + 1);
    r.Bottom = std::max(r.Bottom, y + 1);
  }
  return r;
}

inline PixelSet RectPixels(const TRect& r) {
  PixelSet set;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) set.insert({x, y});
  return set;
}

// A bitmap filled with a recognisable, non-uniform picture, so that XOR tests see changes.
inline void PaintNoise(TBitmap& b, uint32_t seed = 1) {
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      seed = seed * 1664525u + 1013904223u;
      b.SetPixelRGB(x, y, seed >> 8);
    }
}

}  // namespace ulmar::test
