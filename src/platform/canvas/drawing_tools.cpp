#include "platform/canvas/drawing_tools.h"

#include <cstdlib>

namespace ulmar {

namespace {

// a * b / c rounded half away from zero, the platform's MulDiv (0 when c is 0).
int MulDiv(int a, int b, int c) {
  if (c == 0) return 0;
  const int64_t num = int64_t(a) * b;
  const int64_t den = c;
  const int64_t q = (std::llabs(num) * 2 + std::llabs(den)) / (std::llabs(den) * 2);
  return int(((num < 0) != (den < 0)) ? -q : q);
}

}  // namespace

int TFont::Size() const {
  if (height_ < 0) return -MulDiv(height_, 72, PixelsPerInch);
  return MulDiv(height_, 72, PixelsPerInch);
}

void TFont::SetSize(int points) { height_ = -MulDiv(points, PixelsPerInch, 72); }

}  // namespace ulmar
