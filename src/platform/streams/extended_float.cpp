#include "platform/streams/extended_float.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "platform/streams/binary_io.h"

namespace ulmar {

namespace {
constexpr uint64_t kIntegerBit = uint64_t{1} << 63;
constexpr uint64_t kQuietBit = uint64_t{1} << 62;
constexpr int kExtendedBias = 16383;
constexpr int kDoubleBias = 1023;
constexpr uint64_t kDoubleFraction = (uint64_t{1} << 52) - 1;

double FromBits(bool negative, uint64_t magnitude_bits) {
  return std::bit_cast<double>(magnitude_bits | (negative ? uint64_t{1} << 63 : 0));
}
}  // namespace

Extended80 extended_detail::RareDoubleToExtended(uint64_t bits) {
  const uint16_t sign = (bits >> 63) ? 0x8000 : 0;
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const uint64_t fraction = bits & kDoubleFraction;
  if (exponent == 0x7FF) {  // infinity or NaN: the payload moves up unchanged
    return Extended80::FromParts(kIntegerBit | (fraction << 11), sign | 0x7FFF);
  }
  // Subnormal: value = fraction * 2^-1074; normalise so that bit 63 is set.
  const int shift = std::countl_zero(fraction);
  const int unbiased = -1074 + 63 - shift;
  return Extended80::FromParts(fraction << shift,
                               static_cast<uint16_t>(sign | (unbiased + kExtendedBias)));
}

double ExtendedToDouble(const Extended80& value) {
  const uint64_t significand = value.Significand();
  const uint16_t se = value.SignExponent();
  const bool negative = (se & 0x8000) != 0;
  const int exponent = se & 0x7FFF;
  const bool integer_bit = (significand & kIntegerBit) != 0;
  const double default_nan = FromBits(true, uint64_t{0xFFF} << 51);  // the FPU's indefinite

  if (exponent == 0x7FFF) {
    if (!integer_bit) return default_nan;  // pseudo-infinity or pseudo-NaN
    if ((significand & ~kIntegerBit) == 0) {
      return FromBits(negative, uint64_t{0x7FF} << 52);
    }
    const uint64_t payload = ((significand | kQuietBit) & ~kIntegerBit) >> 11;
    return FromBits(negative, (uint64_t{0x7FF} << 52) | payload);
  }
  if (exponent != 0 && !integer_bit) return default_nan;  // unnormal
  if (significand == 0) return FromBits(negative, 0);

  // value = significand * 2^e2, for denormals and pseudo-denormals as well.
  const int e2 = (exponent == 0 ? 1 : exponent) - kExtendedBias - 63;
  const int lead = std::countl_zero(significand);
  const uint64_t m = significand << lead;  // bit 63 set; value = m * 2^(e2 - lead)
  int unbiased = e2 - lead + 63;           // exponent of the leading bit

  if (unbiased > kDoubleBias) return FromBits(negative, uint64_t{0x7FF} << 52);

  // Bits of m dropped: 11 for a normal result, more in the subnormal range.
  int drop = 11;
  if (unbiased < 1 - kDoubleBias) drop += (1 - kDoubleBias) - unbiased;
  if (drop > 64) return FromBits(negative, 0);  // below half of the smallest subnormal

  uint64_t kept;
  uint64_t rest;
  uint64_t half;
  if (drop == 64) {
    kept = 0;
    rest = m;
    half = kIntegerBit;
  } else {
    kept = m >> drop;
    rest = m & ((uint64_t{1} << drop) - 1);
    half = uint64_t{1} << (drop - 1);
  }
  if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;

  if (drop > 11) {
    // Subnormal: the exponent field is 0; a carry into bit 52 makes the smallest normal.
    return FromBits(negative, kept);
  }
  if (kept >> 53) {  // rounding carried out of the significand
    kept >>= 1;
    ++unbiased;
    if (unbiased > kDoubleBias) return FromBits(negative, uint64_t{0x7FF} << 52);
  }
  return FromBits(negative,
                  (static_cast<uint64_t>(unbiased + kDoubleBias) << 52) | (kept & kDoubleFraction));
}

namespace {
constexpr bool kLongDoubleIsExtended = LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384;
// The x87 layout in memory: the stream's ten bytes, then padding.
constexpr bool kLongDoubleIsStreamed = kLongDoubleIsExtended &&
                                       std::endian::native == std::endian::little &&
                                       sizeof(long double) >= 10;
}  // namespace

Extended80 LongDoubleToExtended(long double value) {
  if (!kLongDoubleIsExtended || !std::isfinite(value))
    return DoubleToExtended(static_cast<double>(value));
  // A finite value is held as the stream writes it (a save writes millions of coordinates).
  if constexpr (kLongDoubleIsStreamed) {
    Extended80 e;
    std::memcpy(e.bytes.data(), &value, e.bytes.size());
    return e;
  }
  const uint16_t sign = std::signbit(value) ? 0x8000 : 0;
  const long double magnitude = std::fabs(value);
  if (magnitude == 0) return Extended80::FromParts(0, sign);
  int exponent = 0;
  const long double fraction = std::frexp(magnitude, &exponent);  // in [0.5, 1)
  const int biased = exponent - 1 + kExtendedBias;
  if (biased <= 0) {  // a denormal: exponent field 0, value = significand * 2^(1 - bias - 63)
    const auto significand = static_cast<uint64_t>(std::ldexp(magnitude, kExtendedBias - 1 + 63));
    return Extended80::FromParts(significand, sign);
  }
  const auto significand = static_cast<uint64_t>(std::ldexp(fraction, 64));
  return Extended80::FromParts(significand, static_cast<uint16_t>(sign | biased));
}

long double ExtendedToLongDouble(const Extended80& value) {
  const uint64_t significand = value.Significand();
  const uint16_t se = value.SignExponent();
  const int exponent = se & 0x7FFF;
  const bool integer_bit = (significand & kIntegerBit) != 0;
  // Infinities, NaNs and the encodings the FPU refuses take the double path.
  if (!kLongDoubleIsExtended || exponent == 0x7FFF || (exponent != 0 && !integer_bit))
    return ExtendedToDouble(value);
  const int e2 = (exponent == 0 ? 1 : exponent) - kExtendedBias - 63;
  const long double magnitude = std::ldexp(static_cast<long double>(significand), e2);
  return (se & 0x8000) ? -magnitude : magnitude;
}

}  // namespace ulmar
