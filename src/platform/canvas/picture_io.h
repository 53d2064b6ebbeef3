#pragma once
// Pictures from files: BMP, PNG, JPEG and GIF read into 24-bit bitmaps, PNG, BMP and JPEG
// written.
// Paths are host paths (UTF-8).
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/canvas/bitmap.h"
#include "platform/exception.h"

namespace ulmar {

ULMAR_DECLARE_EXCEPTION(EInvalidGraphic, Exception);  // not a picture, or a damaged one

// A picture decoded from a compressed format; the canvas draws its bitmap.
class TDecodedImage : public TGraphic {
public:
  TDecodedImage(TGraphicFormat format, std::unique_ptr<TBitmap> bitmap)
      : format_(format), bitmap_(std::move(bitmap)) {}
  int Width() const override { return bitmap_->Width(); }
  int Height() const override { return bitmap_->Height(); }
  TGraphicFormat Format() const override { return format_; }
  const TBitmap& AsBitmap() const override { return *bitmap_; }

private:
  TGraphicFormat format_;
  std::unique_ptr<TBitmap> bitmap_;
};

// The format is recognised by the file's signature, not by its extension.
std::unique_ptr<TGraphic> LoadGraphic(const std::string& path);
std::unique_ptr<TGraphic> DecodeGraphic(std::span<const uint8_t> data);
std::unique_ptr<TBitmap> LoadBitmapFile(const std::string& path);

void SavePng(const TBitmap& bitmap, const std::string& path);
void SaveBmp(const TBitmap& bitmap, const std::string& path);
// Quality 1 to 100 (anything else: libjpeg's default, 75); grayscale keeps only the light.
void SaveJpeg(const TBitmap& bitmap, const std::string& path, int quality = 0,
              bool grayscale = false);

}  // namespace ulmar
