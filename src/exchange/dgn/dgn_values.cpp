/*
 * Turns raw fields of a design file into native values: longs, floating-point numbers, names,
 * colours and fonts. The functions share no state and can be called in any order. None of them
 * checks a length, so the caller must have 4 readable bytes for DgnLong and 8 for VaxToIeee.
 * Unknown character codes and font numbers fall back to a default instead of failing.
 */
#include "exchange/dgn/dgn_values.h"

#include <cstring>

namespace ulmar {

uint32_t SwapLong(uint32_t raw) { return (raw << 16) | (raw >> 16); }

int32_t DgnLong(const uint8_t* p) {
  const uint32_t high = p[0] | (uint32_t(p[1]) << 8);
  const uint32_t low = p[2] | (uint32_t(p[3]) << 8);
  // Bytes 01 00 02 00 give high 1 and low 2, so the result is 0x00010002 = 65538.
  return static_cast<int32_t>((high << 16) | low);
}

double VaxToIeee(const uint8_t* p) {
  uint16_t w[4];
  for (int i = 0; i < 4; ++i) w[i] = static_cast<uint16_t>(p[2 * i] | (p[2 * i + 1] << 8));
  const uint16_t sign = w[0] & 0x8000;
  w[0] &= 0x7FFF;
  uint64_t v = (uint64_t(w[0]) << 48) | (uint64_t(w[1]) << 32) | (uint64_t(w[2]) << 16) | w[3];
  // The VAX exponent has 8 bits and the IEEE one 11, so exponent and fraction move down three
  // places. The sign was taken off first and goes back to the top bit afterwards.
  v >>= 3;
  uint16_t top = static_cast<uint16_t>(v >> 48);
  // 0x37E0 adds 894 to the exponent field, the difference of the two biases: for 1.0 the first
  // word 0x4080 is shifted to 0x0810 and becomes 0x3FF0. Without the test, eight zero bytes would
  // come out as 2^-129 instead of 0.
  if (top != 0) top = static_cast<uint16_t>(top + 0x37E0);
  top |= sign;
  v = (uint64_t(top) << 48) | (v & 0xFFFFFFFFFFFFull);
  double d;
  std::memcpy(&d, &v, sizeof d);
  return d;
}

namespace {

char RadixChar(int code) {
  if (code == 0) return ' ';
  if (code >= 1 && code <= 26) return static_cast<char>('A' + code - 1);
  if (code == 27) return '$';
  if (code == 28) return '.';
  if (code >= 30 && code <= 39) return static_cast<char>('0' + code - 30);
  return ' ';
}

// Three base-40 digits, the first character highest: 1683 = 1 * 1600 + 2 * 40 + 3 gives "ABC".
// Words from 64000 up give a first code of 40, which becomes a space.
void Radix3(uint16_t w, std::string& out) {
  out += RadixChar(w / 1600);
  out += RadixChar((w / 40) % 40);
  out += RadixChar(w % 40);
}

const uint8_t kBarvy[256] = {
    15, 8, 2, 11, 14, 12, 6,  10, 13, 0, 11, 14, 9,  5,  0,  10,  // 0
    15, 8, 2, 11, 14, 12, 6,  10, 15, 8, 9,  11, 14, 12, 6,  10,  // 16
    15, 8, 2, 11, 14, 12, 6,  10, 15, 8, 9,  11, 14, 12, 6,  10,  // 32
    0,  8, 2, 11, 14, 12, 6,  10, 0,  8, 9,  11, 14, 12, 6,  10,  // 48
    0,  8, 2, 11, 14, 5,  6,  10, 0,  8, 9,  11, 14, 5,  6,  10,  // 64
    0,  8, 2, 11, 14, 5,  6,  10, 0,  8, 9,  11, 14, 5,  6,  10,  // 80
    0,  8, 2, 11, 14, 5,  6,  10, 0,  8, 9,  11, 14, 5,  6,  10,  // 96
    7,  8, 2, 11, 14, 5,  6,  10, 7,  8, 9,  11, 14, 5,  6,  10,  // 112
    7,  8, 2, 11, 14, 5,  6,  10, 7,  8, 9,  11, 14, 5,  6,  10,  // 128
    7,  5, 2, 11, 14, 5,  6,  10, 7,  5, 9,  11, 14, 5,  6,  10,  // 144
    13, 5, 2, 11, 14, 5,  6,  10, 13, 5, 9,  11, 14, 5,  6,  10,  // 160
    13, 5, 2, 11, 14, 5,  14, 10, 13, 5, 9,  11, 14, 5,  14, 10,  // 176
    13, 5, 2, 11, 14, 5,  14, 10, 13, 5, 9,  11, 14, 5,  14, 10,  // 192
    13, 5, 2, 11, 14, 5,  14, 10, 13, 5, 9,  11, 14, 5,  14, 10,  // 208
    13, 5, 2, 11, 14, 5,  14, 10, 13, 5, 9,  11, 14, 5,  14, 10,  // 224
    13, 5, 2, 11, 14, 5,  14, 10, 13, 5, 9,  11, 14, 5,  0,  0,   // 240
};

}  // namespace

std::string RadixToAscii(uint16_t first, uint16_t second) {
  std::string out;
  Radix3(first, out);
  Radix3(second, out);
  return out;
}

int16_t DgnColor(uint8_t index) { return kBarvy[index]; }

void DgnFont(int32_t dgn_font, uint8_t& fenra_font, double& slant_degrees) {
  // Set before the switch because only fonts 23, 30 and 31 have a slant of their own.
  slant_degrees = 0;
  switch (dgn_font) {
    case 1:
    case 3:
    case 32: fenra_font = 8; break;
    case 2: fenra_font = 4; break;
    case 7: fenra_font = 9; break;
    case 23:
      fenra_font = 8;
      slant_degrees = 8;
      break;
    case 30:
      fenra_font = 5;
      slant_degrees = -15;
      break;
    case 31:
      fenra_font = 5;
      slant_degrees = 15;
      break;
    case 42: fenra_font = 1; break;
    case 43: fenra_font = 6; break;
    default: fenra_font = 5; break;
  }
}

}  // namespace ulmar
