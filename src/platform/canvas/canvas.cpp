#include "platform/canvas/canvas.h"

namespace ulmar {

void TCanvas::SetLogPixels(int x, int y) {
  log_pixels_x_ = x > 0 ? x : 96;
  log_pixels_y_ = y > 0 ? y : 96;
  font_.PixelsPerInch = log_pixels_y_;
}

TRect TCanvas::ClipRect() const {
  const TSize size = SurfaceSize();
  const TRect bounds{0, 0, size.cx, size.cy};
  return clip_ ? IntersectRect(*clip_, bounds) : bounds;
}

void TCanvas::MoveTo(int x, int y) { pen_pos_ = {x, y}; }

void TCanvas::CopyStateFrom(const TCanvas& other) {
  pen_ = other.pen_;
  brush_ = other.brush_;
  font_ = other.font_;
  pen_pos_ = other.pen_pos_;
  fill_mode_ = other.fill_mode_;
  log_pixels_x_ = other.log_pixels_x_;
  log_pixels_y_ = other.log_pixels_y_;
  clip_ = other.clip_;
}

}  // namespace ulmar
