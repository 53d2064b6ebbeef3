#pragma once
// The decoders and encoders behind picture_io.h, one file per format.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/canvas/bitmap.h"

namespace ulmar::codecs {

std::unique_ptr<TBitmap> DecodeBmp(std::span<const uint8_t> data);
std::unique_ptr<TBitmap> DecodePng(std::span<const uint8_t> data);
std::unique_ptr<TBitmap> DecodeJpeg(std::span<const uint8_t> data);
std::unique_ptr<TBitmap> DecodeGif(std::span<const uint8_t> data);

std::vector<uint8_t> EncodeBmp(const TBitmap& bitmap);
std::vector<uint8_t> EncodePng(const TBitmap& bitmap);
// Quality 1 to 100, anything else libjpeg's default; grayscale stores one channel.
std::vector<uint8_t> EncodeJpeg(const TBitmap& bitmap, int quality, bool grayscale);

}  // namespace ulmar::codecs
