#include "platform/streams/real48.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <string>

#include "platform/exception.h"

namespace ulmar {
namespace {

using Bytes = Real48::Bytes;

TEST(Real48, KnownBitPatterns) {
  struct Case {
    double value;
    Bytes bytes;
  };
  const Case cases[] = {
      {0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {-1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},
      {0.5, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {3.0, {0x82, 0x00, 0x00, 0x00, 0x00, 0x40}},
      {-2.5, {0x82, 0x00, 0x00, 0x00, 0x00, 0xA0}},
      {100.0, {0x87, 0x00, 0x00, 0x00, 0x00, 0x48}},
      {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
      {3.14159265358979323846, {0x82, 0x21, 0xA2, 0xDA, 0x0F, 0x49}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Real48(c.value).ToBytes(), c.bytes) << c.value;
  }
  // Exact values read back exactly.
  for (const Case& c : cases) {
    if (c.value == std::trunc(c.value * 2) / 2) {
      EXPECT_EQ(double(Real48::FromBytes(c.bytes)), c.value);
    }
  }
}

TEST(Real48, RoundsToNearestWithTiesToEven) {
  const double ulp = std::ldexp(1.0, -39);  // one unit of the fraction at 1.0
  struct Case {
    double in;
    double out;
  };
  const Case cases[] = {
      {1 + ulp / 2, 1.0},                   // a tie goes to the even fraction 0
      {1 + 3 * ulp / 2, 1 + 2 * ulp},       // a tie goes to the even fraction 2
      {1 + ulp / 2 + ulp / 1024, 1 + ulp},  // above the tie rounds up
      {2 - ulp / 4, 2.0},                   // carrying into the exponent
      {-(1 + 3 * ulp / 2), -(1 + 2 * ulp)},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundToReal48(c.in), c.out) << c.in;
  EXPECT_EQ(Real48(2 - ulp / 4).ToBytes(), (Bytes{0x82, 0, 0, 0, 0, 0}));
}

Bytes RandomPattern(std::mt19937_64& rng) {
  std::uniform_int_distribution<int> byte(0, 255);
  Bytes b;
  for (auto& x : b) x = static_cast<uint8_t>(byte(rng));
  return b;
}

TEST(Real48, RoundTripsEveryPatternAndKeepsTwelveDigits) {
  std::mt19937_64 rng(48);
  for (int i = 0; i < 20000; ++i) {
    Bytes b = RandomPattern(rng);
    if (b[0] == 0) b[0] = 1;
    const Real48 r = Real48::FromBytes(b);
    EXPECT_EQ(Real48(double(r)).ToBytes(), b);
  }
  std::uniform_real_distribution<double> mantissa(-1e6, 1e6);
  for (int i = 0; i < 20000; ++i) {
    const double v = mantissa(rng);
    EXPECT_LE(std::fabs(RoundToReal48(v) - v), std::fabs(v) * std::ldexp(1.0, -40)) << v;
  }
}

// The value of a pattern by its definition: (1 + fraction / 2^39) * 2^(exponent - 129).
TEST(Real48, ReadsEveryPatternAsItsDefinitionSays) {
  std::mt19937_64 rng(6);
  for (int i = 0; i < 20000; ++i) {
    Bytes b = RandomPattern(rng);
    if (i < 512) b[0] = static_cast<uint8_t>(i % 256);  // every exponent, 0 among them
    uint64_t fraction = b[5] & 0x7F;
    for (int k = 4; k >= 1; --k) fraction = fraction << 8 | b[k];
    const double magnitude =
        b[0] == 0 ? 0.0 : std::ldexp(1 + std::ldexp(double(fraction), -39), b[0] - 129);
    const double expected = b[0] != 0 && (b[5] & 0x80) ? -magnitude : magnitude;
    EXPECT_EQ(double(Real48::FromBytes(b)), expected) << i;
  }
}

// A double rounds in integers, an 80-bit value in floating point: both give the same bytes
// (or the same error) for doubles of every exponent, ties and carries into the exponent
// among them.
TEST(Real48, DoubleRoundsAsTheSameValueReadAsExtended) {
  std::mt19937_64 rng(52);
  const uint64_t low_bits[] = {0, 0x1000, 0x0FFF, 0x1001, 0x1FFF};  // the 13 bits dropped
  for (int i = 0; i < 60000; ++i) {
    uint64_t bits = rng();
    if (i % 3 == 0) bits = (bits & ~uint64_t{0x1FFF}) | low_bits[i / 3 % 5];
    if (i % 7 == 0) bits |= uint64_t{0x7FFFFFFFFFFF} << 13 & ((uint64_t{1} << 52) - 1);
    const double value = std::bit_cast<double>(bits);
    std::string ours, extended;
    Bytes from_double{}, from_extended{};
    try {
      from_double = Real48(value).ToBytes();
    } catch (const Exception& e) {
      ours = e.what();
    }
    try {
      from_extended = Real48::FromExtended(value).ToBytes();
    } catch (const Exception& e) {
      extended = e.what();
    }
    ASSERT_EQ(ours, extended) << value;
    ASSERT_EQ(from_double, from_extended) << value;
  }
}

TEST(Real48, RangeLimits) {
  EXPECT_EQ(double(Real48::FromBytes({0x00, 0x12, 0x34, 0x56, 0x78, 0x9A})), 0.0);
  EXPECT_EQ(Real48(-0.0).ToBytes(), (Bytes{}));
  EXPECT_EQ(Real48(Real48::kMax).ToBytes(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
  EXPECT_EQ(Real48(Real48::kMinPos).ToBytes(), (Bytes{0x01, 0, 0, 0, 0, 0}));
  EXPECT_NEAR(Real48::kMax, 1.7014118346e38, 1e28);
  EXPECT_EQ(double(Real48(Real48::kMinPos / 4)), 0.0);  // no subnormals
  // 1e20 needs 47 significant bits: the 6-byte sentinel is near it, not equal.
  EXPECT_NE(RoundToReal48(1e20), 1e20);
  EXPECT_NEAR(RoundToReal48(1e20), 1e20, 1e20 * std::ldexp(1.0, -40));
  EXPECT_THROW(Real48(1e39), EOverflow);
  EXPECT_THROW(Real48(-INFINITY), EOverflow);
  EXPECT_THROW(Real48(std::nan("")), EInvalidOp);
}

}  // namespace
}  // namespace ulmar
