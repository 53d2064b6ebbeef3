/*
 * Holds the canvas behaviour that does not depend on the surface; RowLines goes through the
 * virtual MoveTo and LineTo.
 */
#include "platform/canvas/canvas.h"

namespace ulmar {

void TCanvas::SetLogPixels(int x, int y) {
  log_pixels_x_ = x > 0 ? x : 96;
  log_pixels_y_ = y > 0 ? y : 96;
  // Font sizes in points are converted with the vertical resolution, so the two must change
  // together.
  font_.PixelsPerInch = log_pixels_y_;
}

TRect TCanvas::ClipRect() const {
  const TSize size = SurfaceSize();
  const TRect bounds{0, 0, size.cx, size.cy};
  return clip_ ? IntersectRect(*clip_, bounds) : bounds;
}

void TCanvas::MoveTo(int x, int y) { pen_pos_ = {x, y}; }

void TCanvas::RowLines(std::span<const Span> spans) {
  for (const Span& s : spans) {
    MoveTo(s.X0, s.Y);
    LineTo(s.X1, s.Y);
  }
}

}  // namespace ulmar
