#pragma once
// The visit stamp of whole-tree walks: a walk draws a new BaseID and marks each element it
// reaches by setting its ID to it, so that an element shared by several containers is
// visited once.
#include <cstdint>

namespace ulmar {

// The current stamp; 0 until the first walk.
extern int32_t BaseID;

// A new stamp in -31999 .. -3: never 0 (the saver's first number), -1 (a fresh element) or
// -2 (the by-value marker), never the previous stamp, and never a value that a live element
// still holds as its ID, so that no element is taken as visited before the walk reaches it.
void ResetBaseID();

// Makes the stamps reproducible (tests); the generator is otherwise seeded once from the
// clock.
void SeedBaseIDGenerator(uint32_t seed);

namespace detail {
inline constexpr int32_t kLowestStamp = 3;  // -3 is the stamp nearest to 0
inline constexpr int32_t kHighestStamp = 31999;
// How many live elements hold each stamp as their ID, by -ID: a new stamp is drawn from
// these instead of from a read of every live element.
inline uint32_t stamp_holders[kHighestStamp + 1]{};
inline void CountStampHolder(int32_t id, uint32_t change) {
  if (id <= -kLowestStamp && id >= -kHighestStamp) stamp_holders[-id] += change;
}
}  // namespace detail

// An element's ID: read as the number it holds; every write, and the end of the element,
// keeps the count of the holders of each stamp.
class TElementID {
public:
  TElementID() = default;
  TElementID(const TElementID&) = delete;
  ~TElementID() { detail::CountStampHolder(value_, ~uint32_t{0}); }
  TElementID& operator=(int32_t value) {
    detail::CountStampHolder(value_, ~uint32_t{0});
    detail::CountStampHolder(value, 1);
    value_ = value;
    return *this;
  }
  TElementID& operator=(const TElementID& other) { return *this = other.value_; }
  operator int32_t() const { return value_; }  // NOLINT: reads as the number it holds

private:
  int32_t value_ = -1;
};

}  // namespace ulmar
