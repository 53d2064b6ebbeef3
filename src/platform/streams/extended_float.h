#pragma once
// The 80-bit extended float of the platform's streams, converted exactly from double and
// rounded to nearest even back to double, without relying on the host's long double.
//
// Layout, little-endian: bytes 0-7 the 64-bit significand with its explicit integer bit
// (bit 63), bytes 8-9 the 15-bit biased exponent (bias 16383) and the sign in bit 15.
#include <array>
#include <bit>
#include <cstdint>

#include "platform/streams/binary_io.h"

namespace ulmar {

struct Extended80 {
  std::array<uint8_t, 10> bytes{};

  uint64_t Significand() const { return LoadLE<uint64_t>(bytes.data()); }
  // Sign in bit 15, biased exponent below.
  uint16_t SignExponent() const { return LoadLE<uint16_t>(bytes.data() + 8); }
  static Extended80 FromParts(uint64_t significand, uint16_t sign_exponent) {
    Extended80 e;
    StoreLE<uint64_t>(e.bytes.data(), significand);
    StoreLE<uint16_t>(e.bytes.data() + 8, sign_exponent);
    return e;
  }
  // Either zero.
  bool IsZero() const { return (SignExponent() & 0x7FFF) == 0 && Significand() == 0; }
  bool IsNaN() const { return (SignExponent() & 0x7FFF) == 0x7FFF && (Significand() << 1) != 0; }
  friend bool operator==(const Extended80&, const Extended80&) = default;
};

namespace extended_detail {
// Subnormals, infinities and NaNs.
Extended80 RareDoubleToExtended(uint64_t bits);
}  // namespace extended_detail

// Exact: every double, signed zeros, subnormals, infinities and NaN payloads included.
// Inline for the normal numbers: a save widens every coordinate it writes.
inline Extended80 DoubleToExtended(double value) {
  constexpr int kRebias = 16383 - 1023;
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const uint16_t sign = (bits >> 63) ? 0x8000 : 0;
  if (exponent == 0 || exponent == 0x7FF) {
    if ((bits << 1) == 0) return Extended80::FromParts(0, sign);  // either zero, as often
    return extended_detail::RareDoubleToExtended(bits);
  }
  return Extended80::FromParts((uint64_t{1} << 63) | (bits << 11),
                               static_cast<uint16_t>(sign | (exponent + kRebias)));
}

// Rounds to nearest, ties to even. Beyond the double range the result is an infinity, below
// it a subnormal or a signed zero. NaNs keep their sign and the top of their payload and
// come back quiet; the encodings the FPU refuses (an exponent without the integer bit:
// unnormals, pseudo-infinities, pseudo-NaNs) give the default NaN, as loading them does.
double ExtendedToDouble(const Extended80& value);

// The host's long double, at its full precision where it is the 80-bit format (elsewhere
// through double). Infinities and NaNs go through double.
Extended80 LongDoubleToExtended(long double value);
long double ExtendedToLongDouble(const Extended80& value);

}  // namespace ulmar
