#include "platform/streams/extended_float.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace ulmar {
namespace {

uint64_t Bits(double d) { return std::bit_cast<uint64_t>(d); }
double FromBits(uint64_t b) { return std::bit_cast<double>(b); }

struct Pattern {
  uint64_t dbl;          // double bits
  uint64_t significand;  // extended significand
  uint16_t sign_exp;     // extended sign and exponent
};

// Doubles and their exact extended forms, worked out by hand from both layouts.
const Pattern kExact[] = {
    {0x3FF0000000000000, 0x8000000000000000, 0x3FFF},  // 1
    {0xC000000000000000, 0x8000000000000000, 0xC000},  // -2
    {0x3FE0000000000000, 0x8000000000000000, 0x3FFE},  // 0.5
    {0x4008000000000000, 0xC000000000000000, 0x4000},  // 3
    {0x3FB999999999999A, 0xCCCCCCCCCCCCD000, 0x3FFB},  // 0.1
    {0x0000000000000000, 0x0000000000000000, 0x0000},  // +0
    {0x8000000000000000, 0x0000000000000000, 0x8000},  // -0
    {0x0000000000000001, 0x8000000000000000, 0x3BCD},  // smallest subnormal, 2^-1074
    {0x000FFFFFFFFFFFFF, 0xFFFFFFFFFFFFF000, 0x3C00},  // largest subnormal
    {0x0010000000000000, 0x8000000000000000, 0x3C01},  // smallest normal, 2^-1022
    {0x7FEFFFFFFFFFFFFF, 0xFFFFFFFFFFFFF800, 0x43FE},  // largest double
    {0x7FF0000000000000, 0x8000000000000000, 0x7FFF},  // +inf
    {0xFFF0000000000000, 0x8000000000000000, 0xFFFF},  // -inf
    {0x7FF8000000000000, 0xC000000000000000, 0x7FFF},  // quiet NaN
    {0xFFF8000000000123, 0xC000000000091800, 0xFFFF},  // negative NaN with a payload
};

TEST(ExtendedFloat, DoublesWidenExactlyAndComeBackUnchanged) {
  for (const Pattern& p : kExact) {
    const Extended80 e = DoubleToExtended(FromBits(p.dbl));
    EXPECT_EQ(e.Significand(), p.significand) << std::hex << p.dbl;
    EXPECT_EQ(e.SignExponent(), p.sign_exp) << std::hex << p.dbl;
    EXPECT_EQ(Bits(ExtendedToDouble(e)), p.dbl) << std::hex << p.dbl;
  }
  // Byte order of the stored form: significand first, least significant byte first.
  const Extended80 one = DoubleToExtended(1.0);
  const std::array<uint8_t, 10> expected = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
  EXPECT_EQ(one.bytes, expected);
}

// What the saver leaves out: either zero and every NaN, not the subnormals or infinities.
TEST(ExtendedFloat, TellsZerosAndNaNs) {
  for (const Pattern& p : kExact) {
    const double value = FromBits(p.dbl);
    const Extended80 e = DoubleToExtended(value);
    EXPECT_EQ(e.IsZero(), value == 0) << std::hex << p.dbl;
    EXPECT_EQ(e.IsNaN(), std::isnan(value)) << std::hex << p.dbl;
  }
}

// Extended values that no double holds, and the double that nearest-even rounding gives.
TEST(ExtendedFloat, NarrowingRoundsToNearestEven) {
  const Pattern cases[] = {
      {0x3FF0000000000000, 0x8000000000000400, 0x3FFF},  // 1 + 2^-53: tie, stays even
      {0x3FF0000000000002, 0x8000000000000C00, 0x3FFF},  // 1 + 3*2^-53: tie, odd goes up
      {0x3FF0000000000001, 0x8000000000000401, 0x3FFF},  // just above the tie
      {0x3FF0000000000000, 0x80000000000003FF, 0x3FFF},  // just below it
      {0x4000000000000000, 0xFFFFFFFFFFFFFFFF, 0x3FFF},  // carries into the exponent
      {0x7FF0000000000000, 0xFFFFFFFFFFFFFC00, 0x43FE},  // above the largest double: +inf
      {0x7FEFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFBFF, 0x43FE},  // still the largest double
      {0xFFF0000000000000, 0x8000000000000000, 0xC3FF},  // -2^1024: -inf
      {0x7FF0000000000000, 0x8000000000000000, 0x7FFE},  // largest extended exponent
      {0x0000000000000000, 0x8000000000000000, 0x3BCC},  // 2^-1075: tie with 0, even
      {0x0000000000000001, 0xC000000000000000, 0x3BCC},  // 1.5 * 2^-1075
      {0x0000000000000001, 0x8000000000000001, 0x3BCC},  // just above 2^-1075
      {0x0000000000000000, 0xFFFFFFFFFFFFFFFF, 0x3BCB},  // just below 2^-1075
      {0x0010000000000000, 0xFFFFFFFFFFFFF800, 0x3C00},  // subnormal rounding up to normal
      {0x0000000000000002, 0xC000000000000000, 0x3BCD},  // 1.5 * 2^-1074: tie, up to even
      {0x8000000000000000, 0x8000000000000000, 0x8001},  // tiny negative: -0
      {0x0000000000000000, 0x0000000000000001, 0x0000},  // extended denormal
      {0x0000000000000000, 0x8000000000000000, 0x0000},  // pseudo-denormal
      {0x7FF8000000000001, 0x8000000000000800, 0x7FFF},  // signalling NaN comes back quiet
      {0xFFF8000000000000, 0x4000000000000000, 0x3FFF},  // unnormal: the default NaN
      {0xFFF8000000000000, 0x0000000000000000, 0x7FFF},  // pseudo-infinity: the default NaN
      {0xFFF8000000000000, 0x4000000000000000, 0x7FFF},  // pseudo-NaN: the default NaN
  };
  for (const Pattern& c : cases) {
    const Extended80 e = Extended80::FromParts(c.significand, c.sign_exp);
    EXPECT_EQ(Bits(ExtendedToDouble(e)), c.dbl) << std::hex << c.significand << " " << c.sign_exp;
  }
}

// On x86-64 the host's long double is the same 80-bit format and the FPU converts with the
// same rounding: compare against it over random patterns around the double range.
TEST(ExtendedFloat, AgreesWithTheHostFpuWhereItHasOne) {
  if constexpr (LDBL_MANT_DIG != 64 || std::endian::native != std::endian::little) {
    GTEST_SKIP() << "no 80-bit long double on this host";
  } else {
    std::mt19937_64 random(20240611);
    const uint16_t centres[] = {0x3FFF, 0x43FE, 0x43FF, 0x3C00, 0x3BCC, 0x3BB0, 0x0000, 0x7FFF};
    for (int i = 0; i < 200000; ++i) {
      uint64_t significand = random();
      const int kind = static_cast<int>(random() % 8);
      if (kind < 2) significand |= uint64_t{1} << 63;  // mostly normal
      if (kind == 2) significand &= ~uint64_t{0x3FF};  // ties and near ties
      if (kind == 3) significand = (significand & ~uint64_t{0x7FF}) | 0x400;
      const uint16_t centre = centres[random() % std::size(centres)];
      int exponent = centre + static_cast<int>(random() % 64) - 32;
      exponent = std::clamp(exponent, 0, 0x7FFF);
      const uint16_t se = static_cast<uint16_t>(exponent | ((random() & 1) ? 0x8000 : 0));
      const Extended80 e = Extended80::FromParts(significand, se);

      long double host = 0;
      std::memcpy(&host, e.bytes.data(), 10);
      const double expected = static_cast<double>(host);
      const double got = ExtendedToDouble(e);
      ASSERT_EQ(Bits(got), Bits(expected))
          << std::hex << "significand " << significand << " sign/exponent " << se;
    }
    for (int i = 0; i < 200000; ++i) {
      const double d = FromBits(random());
      if (std::isnan(d)) continue;  // loading a signalling NaN into the FPU quiets it
      const long double host = d;
      const Extended80 e = DoubleToExtended(d);
      ASSERT_EQ(std::memcmp(&host, e.bytes.data(), 10), 0) << std::hex << Bits(d);
    }
  }
}

// Values of full extended precision (not doubles) keep every bit both ways: normal ones
// around the whole range, denormals and the signed zeros.
TEST(ExtendedFloat, LongDoublesKeepTheirFullPrecision) {
  if constexpr (LDBL_MANT_DIG != 64 || std::endian::native != std::endian::little) {
    GTEST_SKIP() << "no 80-bit long double on this host";
  } else {
    std::mt19937_64 random(20240612);
    for (int i = 0; i < 100000; ++i) {
      uint64_t significand = random();
      int exponent = static_cast<int>(random() % 0x7FFF);  // no infinities or NaNs
      if (exponent == 0) {
        significand &= ~(uint64_t{1} << 63);  // a denormal
      } else {
        significand |= uint64_t{1} << 63;
      }
      const uint16_t se = static_cast<uint16_t>(exponent | ((random() & 1) ? 0x8000 : 0));
      const Extended80 e = Extended80::FromParts(significand, se);
      long double host = 0;
      std::memcpy(&host, e.bytes.data(), 10);
      const long double got = ExtendedToLongDouble(e);
      ASSERT_EQ(std::memcmp(&got, &host, 10), 0) << std::hex << significand << " " << se;
      ASSERT_EQ(LongDoubleToExtended(host), e) << std::hex << significand << " " << se;
    }
    const long double third = 1.0L / 3;
    EXPECT_NE(static_cast<long double>(static_cast<double>(third)), third);
    EXPECT_EQ(ExtendedToLongDouble(LongDoubleToExtended(third)), third);
    EXPECT_EQ(LongDoubleToExtended(std::numeric_limits<long double>::infinity()),
              DoubleToExtended(std::numeric_limits<double>::infinity()));
  }
}

}  // namespace
}  // namespace ulmar
