#include "platform/streams/real48.h"

#include <bit>
#include <cmath>

#include "platform/exception.h"

namespace ulmar {

namespace {
constexpr int kBias = 129;
constexpr int kFractionBits = 39;
constexpr uint64_t kFractionOne = uint64_t{1} << kFractionBits;
}  // namespace

const double Real48::kMax = std::ldexp(2.0 - std::ldexp(1.0, -kFractionBits), 255 - kBias);
const double Real48::kMinPos = std::ldexp(1.0, 1 - kBias);

// A double's 52-bit fraction rounded to 39 bits in integers: the same single rounding as
// FromExtended, without the 80-bit arithmetic (the block writers convert every coordinate).
Real48::Real48(double value) {
  constexpr int kDoubleBias = 1023, kDoubleFractionBits = 52;
  constexpr int kDropped = kDoubleFractionBits - kFractionBits;
  constexpr uint64_t kHalf = uint64_t{1} << (kDropped - 1);
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const int exponent = static_cast<int>((bits >> kDoubleFractionBits) & 0x7FF);
  const uint64_t fraction = bits & ((uint64_t{1} << kDoubleFractionBits) - 1);
  if (exponent == 0x7FF) {
    if (fraction != 0) throw EInvalidOp("Invalid floating point operation");
    throw EOverflow("Floating point overflow");
  }
  if (exponent == 0) return;  // zero, or a subnormal far below the smallest 6-byte value
  uint64_t kept = fraction >> kDropped;
  const uint64_t rest = fraction & ((uint64_t{1} << kDropped) - 1);
  if (rest > kHalf || (rest == kHalf && (kept & 1) != 0)) ++kept;
  Pack(exponent - kDoubleBias + kBias, kept, (bits >> 63) != 0);
}

void Real48::Pack(int biased, uint64_t fraction, bool negative) {
  if (fraction == kFractionOne) {
    fraction = 0;
    ++biased;
  }
  if (biased > 255) throw EOverflow("Floating point overflow");
  if (biased < 1) return;  // no subnormals: underflow gives 0
  bytes_[0] = static_cast<uint8_t>(biased);
  for (int i = 1; i <= 5; ++i) {
    bytes_[i] = static_cast<uint8_t>(fraction & 0xFF);
    fraction >>= 8;
  }
  if (negative) bytes_[5] |= 0x80;
}

Real48 Real48::FromExtended(long double value) {
  Real48 r;
  if (std::isnan(value)) throw EInvalidOp("Invalid floating point operation");
  if (std::isinf(value)) throw EOverflow("Floating point overflow");
  if (value == 0) return r;
  const bool negative = value < 0;
  int exponent = 0;
  // |value| = m * 2^exponent with m in [0.5, 1): the leading 1 is the bit of 2^(exponent-1)
  const long double m = std::frexp(std::fabs(value), &exponent);
  --exponent;
  // (2m - 1) * 2^39 is exact in the 64-bit significand; nearbyint ties to even
  const long double fraction = std::nearbyint((2 * m - 1) * static_cast<long double>(kFractionOne));
  r.Pack(exponent + kBias, static_cast<uint64_t>(fraction), negative);
  return r;
}

Real48 Real48::FromBytes(const Bytes& bytes) {
  Real48 r;
  if (bytes[0] == 0) return r;  // any fraction and sign with exponent 0 read as 0
  r.bytes_ = bytes;
  return r;
}

// Every 6-byte value is a normal double with the same fraction: its bits are put together
// directly (the block readers convert millions of coordinates).
Real48::operator double() const {
  if (bytes_[0] == 0) return 0.0;
  uint64_t bits = bytes_[5] & 0x7F;
  for (int i = 4; i >= 1; --i) bits = (bits << 8) | bytes_[i];
  constexpr int kDoubleBias = 1023, kDoubleFractionBits = 52;
  const uint64_t exponent = static_cast<uint64_t>(bytes_[0] - kBias + kDoubleBias);
  const uint64_t sign = static_cast<uint64_t>(bytes_[5] >> 7);
  return std::bit_cast<double>(sign << 63 | exponent << kDoubleFractionBits |
                               bits << (kDoubleFractionBits - kFractionBits));
}

}  // namespace ulmar
