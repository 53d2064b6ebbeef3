#pragma once
// The area clipper: one ring of integer pixel points clipped against an axis-parallel
// rectangle, one side after the other (Sutherland-Hodgman), so that no coordinate far
// outside the surface reaches the canvas.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/canvas/pixel_geometry.h"

namespace ulmar {

// OrezavacPloch -- "area clipper"
class TOrezavacPloch {
public:
  // Takes the caller's ring (moved in, no copy); none sets the error flag.
  TOrezavacPloch(const TRect& rect, std::optional<std::vector<TPoint>> points);

  // Left keeps x >= Left, top y >= Top, right x <= Right, bottom y <= Bottom; crossings lie
  // on x = Left, y = Top, x = Right and y = Bottom + 1. Only sides that some point crosses
  // are processed; each result of 3 or more points is closed.
  void Orezavej();
  // The clipper's own result; none after an error.
  const std::vector<TPoint>* DejPoleVelikostAPocet() const;
  // A copy for the caller; empty after an error.
  std::vector<TPoint> DejKopiiPoleVelikostAPocet() const;
  void ZrusBuffry();
  bool Error() const { return error_; }

private:
  enum Side { kLeft, kTop, kRight, kBottom };
  bool Inside(Side side, TPoint p) const;
  TPoint Crossing(Side side, TPoint prev, TPoint cur) const;
  void ClipSide(Side side);
  void PridejBodInt(TPoint p);
  void SrovnejPocatekAKonec();
  void PrehodPole();

  bool sides_[4] = {false, false, false, false};
  TRect rect_;
  std::vector<TPoint> input_;
  std::vector<TPoint> output_;
  size_t capacity_ = 0;
  bool has_ring_ = false;
  bool error_ = false;
};

}  // namespace ulmar
