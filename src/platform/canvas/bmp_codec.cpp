// Uncompressed BMP files: the platform's own picture format, read at 1, 4, 8, 24 and 32 bits
// and written at 24 bits. Every offset and size from the file is checked against its length.
#include <cstring>

#include "platform/canvas/picture_codecs.h"
#include "platform/canvas/picture_io.h"

namespace ulmar::codecs {

namespace {

// Turns BMP bytes into a bitmap, and a bitmap back into a 24-bit BMP. Decoding settles the header,
// the palette and the pixel range first, so the row loop needs no further length checks. U16 and
// U32 read little-endian values without a bounds check, so the caller must have proved the length
// beforehand.
uint32_t U16(std::span<const uint8_t> d, size_t at) { return d[at] | (uint32_t(d[at + 1]) << 8); }
uint32_t U32(std::span<const uint8_t> d, size_t at) { return U16(d, at) | (U16(d, at + 2) << 16); }
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

[[noreturn]] void Bad() { throw EInvalidGraphic("Poškozený soubor BMP"); }

}  // namespace

std::unique_ptr<TBitmap> DecodeBmp(std::span<const uint8_t> d) {
  // The core header ends at byte 26, so this covers every read in its branch; the longer header
  // gets its own length check.
  if (d.size() < 26) Bad();
  const uint32_t bits_at = U32(d, 10), header = U32(d, 14);
  int64_t width, height;
  uint32_t bpp, compression = 0, used = 0;
  size_t entry = 4;
  if (header == 12) {  // the old core header
    width = U16(d, 18);
    height = int16_t(U16(d, 20));
    bpp = U16(d, 24);
    entry = 3;
  } else if (header >= 40 && d.size() >= 14 + size_t(header)) {
    width = int32_t(U32(d, 18));
    height = int32_t(U32(d, 22));
    bpp = U16(d, 28);
    compression = U32(d, 30);
    used = U32(d, 46);
  } else {
    Bad();
  }
  // A negative height marks rows stored from the top. In 64 bits even the lowest 32-bit value can
  // be negated without overflow.
  const bool top_down = height < 0;
  if (top_down) height = -height;
  if (width <= 0 || height <= 0 || width > (1 << 20) || height > (1 << 20)) Bad();
  if (!(bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32)) Bad();
  if (compression == 3 && bpp == 32 && header >= 52) {
    if (U32(d, 54) != 0xFF0000 || U32(d, 58) != 0xFF00 || U32(d, 62) != 0xFF) Bad();
  } else if (compression != 0) {
    throw EInvalidGraphic("Nepodporovaná komprese BMP");
  }
  std::vector<uint32_t> palette;
  if (bpp <= 8) {
    // Zero stands for the full palette of the depth, 16 entries at 4 bits.
    const size_t colours = used ? used : (size_t(1) << bpp);
    if (colours > 256) Bad();
    const size_t at = 14 + size_t(header) + (compression == 3 ? 12 : 0);
    if (at + colours * entry > d.size()) Bad();
    for (size_t i = 0; i < colours; ++i) {
      const size_t p = at + i * entry;
      palette.push_back(uint32_t(d[p + 2]) | (uint32_t(d[p + 1]) << 8) | (uint32_t(d[p]) << 16));
    }
  }
  // Rows are padded to four bytes: 3 pixels at 24 bits are 72 bits, rounded up to 96, so 12 bytes.
  const size_t stride = ((size_t(width) * bpp + 31) / 32) * 4;
  // bits_at is tested first so that the subtraction cannot wrap around.
  if (bits_at > d.size() || stride * size_t(height) > d.size() - bits_at) Bad();
  auto bitmap = std::make_unique<TBitmap>(int(width), int(height));
  for (int64_t row = 0; row < height; ++row) {
    const uint8_t* src = d.data() + bits_at + stride * size_t(top_down ? row : height - 1 - row);
    uint8_t* dst = bitmap->ScanLine(int(row));
    if (bpp == 24) {
      std::memcpy(dst, src, size_t(width) * 3);
      continue;
    }
    for (int64_t x = 0; x < width; ++x) {
      if (bpp == 32) {
        std::memcpy(dst + x * 3, src + x * 4, 3);
        continue;
      }
      const size_t bit = size_t(x) * bpp;
      // The leftmost pixel sits in the highest bits: at 4 bits, x = 3 gives bit 12, so byte 1
      // shifted by 0, its low half.
      const uint32_t index = (src[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
      // The palette may be shorter than the depth allows; indices past its end become black.
      bitmap->SetPixelRGB(int(x), int(row), index < palette.size() ? palette[index] : 0);
    }
  }
  return bitmap;
}

std::vector<uint8_t> EncodeBmp(const TBitmap& bitmap) {
  const size_t stride = bitmap.RowStride();
  const size_t image = stride * size_t(bitmap.Height());
  std::vector<uint8_t> out;
  out.reserve(54 + image);
  out.push_back('B');
  out.push_back('M');
  Put32(out, uint32_t(54 + image));
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, uint32_t(bitmap.Width()));
  Put32(out, uint32_t(bitmap.Height()));
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);
  Put32(out, uint32_t(image));
  Put32(out, 3780);  // 96 pixels per inch
  Put32(out, 3780);
  Put32(out, 0);
  Put32(out, 0);
  // The positive height written above means bottom row first.
  for (int row = bitmap.Height() - 1; row >= 0; --row) {
    const uint8_t* src = bitmap.ScanLine(row);
    out.insert(out.end(), src, src + stride);
  }
  return out;
}

}  // namespace ulmar::codecs
