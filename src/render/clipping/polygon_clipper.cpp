/*
 * Clips a ring of pixel points to a rectangle by cutting it at the left, top, right and bottom
 * side in turn. The constructor notes the sides that some point lies beyond, and Orezavej runs
 * ClipSide for those alone. After each side PrehodPole makes the output the next input, so the
 * final ring ends up in input_. An error stays set, empties the buffers and leaves no result.
 */
#include "render/clipping/polygon_clipper.h"

#include <cmath>
#include <limits>
#include <utility>

namespace ulmar {

namespace {

int32_t ClampRound(double v) {
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  // Converting NaN or a value outside the range to int32_t is undefined, so these cases are
  // settled before the cast.
  if (std::isnan(v)) return 0;
  if (v <= lo) return std::numeric_limits<int32_t>::min();
  if (v >= hi) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::nearbyint(v));
}

}  // namespace

TOrezavacPloch::TOrezavacPloch(const TRect& rect, std::optional<std::vector<TPoint>> points)
    : rect_(rect) {
  if (!points) {
    error_ = true;
    return;
  }
  input_ = std::move(*points);
  has_ring_ = true;
  capacity_ = input_.size();
  for (const TPoint& p : input_) {
    // A point exactly on an edge is not beyond it and does not cause a pass.
    if (p.X < rect_.Left) sides_[kLeft] = true;
    if (p.Y < rect_.Top) sides_[kTop] = true;
    if (p.X > rect_.Right) sides_[kRight] = true;
    if (p.Y > rect_.Bottom) sides_[kBottom] = true;
  }
}

bool TOrezavacPloch::Inside(Side side, TPoint p) const {
  switch (side) {
    case kLeft: return p.X >= rect_.Left;
    case kTop: return p.Y >= rect_.Top;
    case kRight: return p.X <= rect_.Right;
    case kBottom: return p.Y <= rect_.Bottom;
  }
  return true;
}

TPoint TOrezavacPloch::Crossing(Side side, TPoint prev, TPoint cur) const {
  // Doubles, because the product of two coordinate differences can overflow 32 bits. The points
  // lie on different sides of the edge, so the divisor is never zero. With Left = 0, the edge from
  // (-10, 0) to (10, 20) crosses at (0, 10).
  const double px = prev.X, py = prev.Y, cx = cur.X, cy = cur.Y;
  switch (side) {
    case kLeft:
    case kRight: {
      const double x = side == kLeft ? rect_.Left : rect_.Right;
      return {static_cast<int32_t>(x), ClampRound((x - px) * (cy - py) / (cx - px) + py)};
    }
    case kTop:
    case kBottom: {
      // The bottom crossing lies one row below the rectangle.
      const double y = side == kTop ? double(rect_.Top) : double(rect_.Bottom) + 1;
      // y is a double, so adding 1 to the largest Bottom can't overflow.
      return {ClampRound((y - py) * (cx - px) / (cy - py) + px), ClampRound(y)};
    }
  }
  return cur;
}

void TOrezavacPloch::PridejBodInt(TPoint p) {
  if (output_.size() >= capacity_) {
    error_ = true;
    return;
  }
  output_.push_back(p);
}

void TOrezavacPloch::SrovnejPocatekAKonec() {
  if (output_.size() >= 3 && !(output_.back() == output_.front())) PridejBodInt(output_.front());
}

void TOrezavacPloch::PrehodPole() {
  // The output becomes the input; a new output holds up to twice as many points.
  input_ = std::move(output_);
  // A moved-from vector has unspecified contents, so it is cleared before reuse.
  output_.clear();
  has_ring_ = !input_.empty();
  // Enough for any side: 4 points alternating in and out give at most 6, and the closing point
  // makes 7 of the 8 allowed.
  capacity_ = input_.size() * 2;
  output_.reserve(capacity_);
}

void TOrezavacPloch::ClipSide(Side side) {
  const size_t n = input_.size();
  // Starting from the last point includes the edge that closes the ring. The input must not be
  // empty.
  TPoint prev = input_[n - 1];
  for (size_t i = 0; i < n && !error_; ++i) {
    const TPoint cur = input_[i];
    const bool curIn = Inside(side, cur);
    const bool prevIn = Inside(side, prev);
    if (curIn) {
      // The crossing goes before the point to keep the ring's order.
      if (!prevIn) PridejBodInt(Crossing(side, prev, cur));
      PridejBodInt(cur);
    } else if (prevIn) {
      PridejBodInt(Crossing(side, prev, cur));
    }
    prev = cur;
  }
}

void TOrezavacPloch::Orezavej() {
  if (error_) return;
  output_ = std::move(input_);
  // This round trip also sets the doubled capacity for the first pass and clears has_ring_ for an
  // empty ring.
  PrehodPole();
  for (Side side : {kLeft, kTop, kRight, kBottom}) {
    if (!sides_[side] || !has_ring_) continue;
    ClipSide(side);
    // Leaves before the swap, so an incomplete output is not taken as a ring.
    if (error_) break;
    SrovnejPocatekAKonec();
    PrehodPole();
  }
  output_.clear();
  output_.shrink_to_fit();
  if (error_) ZrusBuffry();
}

const std::vector<TPoint>* TOrezavacPloch::DejPoleVelikostAPocet() const {
  if (error_ || !has_ring_) return nullptr;
  // Points into the clipper, and is valid until ZrusBuffry or its destruction.
  return &input_;
}

std::vector<TPoint> TOrezavacPloch::DejKopiiPoleVelikostAPocet() const {
  if (error_ || !has_ring_) return {};
  return input_;
}

void TOrezavacPloch::ZrusBuffry() {
  input_.clear();
  input_.shrink_to_fit();
  output_.clear();
  output_.shrink_to_fit();
  has_ring_ = false;
}

}  // namespace ulmar
