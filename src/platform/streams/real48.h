#pragma once
// The platform's 6-byte real: byte 0 is the exponent biased by 129 (0 means the value 0),
// bytes 1..5 hold a 39-bit fraction (least significant byte first) with an implicit leading
// 1, and the top bit of byte 5 is the sign. Storing a value rounds it to this format, so
// routines that keep their arguments and intermediates in it reproduce its 12 digits.
#include <array>
#include <cstdint>

namespace ulmar {

class Real48 {
public:
  using Bytes = std::array<uint8_t, 6>;

  Real48() = default;
  // Rounds to the nearest 6-byte value (ties to even). Magnitudes below the smallest
  // normal become 0; beyond the largest raise EOverflow; NaN raises EInvalidOp.
  Real48(double value);  // NOLINT: implicit, as assignment to a 6-byte variable rounds
  // The same from an 80-bit value, rounded once (text read into a 6-byte variable).
  static Real48 FromExtended(long double value);

  static Real48 FromBytes(const Bytes& bytes);
  const Bytes& ToBytes() const { return bytes_; }

  operator double() const;  // NOLINT: every 6-byte value is exact in double

  static const double kMax;     // the largest finite value
  static const double kMinPos;  // the smallest positive value

private:
  // The bytes of sign * (1 + fraction / 2^39) * 2^(biased - 129), a fraction of 2^39 carried
  // into the exponent; an exponent past 255 raises EOverflow, one below 1 leaves 0.
  void Pack(int biased, uint64_t fraction, bool negative);

  Bytes bytes_{};
};
static_assert(sizeof(Real48) == 6, "the record layouts count on 6 bytes");

// Rounds as storing into a 6-byte variable does.
inline double RoundToReal48(double value) { return Real48(value); }

}  // namespace ulmar
