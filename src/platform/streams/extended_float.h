#pragma once
// The 80-bit extended float of the platform's streams, converted exactly from double and
// rounded to nearest even back to double, without relying on the host's long double.
//
// Layout, little-endian: bytes 0-7 the 64-bit significand with its explicit integer bit
// (bit 63), bytes 8-9 the 15-bit biased exponent (bias 16383) and the sign in bit 15.
#include <array>
#include <cstdint>

namespace ulmar {

struct Extended80 {
  std::array<uint8_t, 10> bytes{};

  uint64_t Significand() const;
  uint16_t SignExponent() const;  // sign in bit 15, biased exponent below
  static Extended80 FromParts(uint64_t significand, uint16_t sign_exponent);
  friend bool operator==(const Extended80&, const Extended80&) = default;
};

// Exact: every double, signed zeros, subnormals, infinities and NaN payloads included.
Extended80 DoubleToExtended(double value);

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
