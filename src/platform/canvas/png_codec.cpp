// PNG through libpng's simplified interface: any PNG is composed onto white and read as
// 8-bit blue-green-red; bitmaps are written as 8-bit RGB.
#include <png.h>

#include <cstring>

#include "platform/canvas/picture_codecs.h"
#include "platform/canvas/picture_io.h"

namespace ulmar::codecs {

std::unique_ptr<TBitmap> DecodePng(std::span<const uint8_t> data) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data.data(), data.size()))
    throw EInvalidGraphic(std::string("Poškozený soubor PNG: ") + image.message);
  image.format = PNG_FORMAT_BGR;
  std::unique_ptr<TBitmap> bitmap;
  try {
    if (!PictureFitsInMemory(image.width, image.height))
      throw EOutOfResources("Obrázek PNG je příliš velký");
    bitmap = std::make_unique<TBitmap>(int(image.width), int(image.height));
  } catch (...) {
    png_image_free(&image);
    throw;
  }
  const png_color white{255, 255, 255};
  if (bitmap->Width() == 0 || !png_image_finish_read(&image, &white, bitmap->ScanLine(0),
                                                     png_int_32(bitmap->RowStride()), nullptr)) {
    png_image_free(&image);
    throw EInvalidGraphic(std::string("Poškozený soubor PNG: ") + image.message);
  }
  return bitmap;
}

std::vector<uint8_t> EncodePng(const TBitmap& bitmap) {
  if (bitmap.Width() == 0) throw EInvalidGraphic("Prázdný obrázek nelze uložit");
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(bitmap.Width());
  image.height = png_uint_32(bitmap.Height());
  image.format = PNG_FORMAT_BGR;
  const png_int_32 stride = png_int_32(bitmap.RowStride());
  // Room for the worst case, so the image is compressed once (asking for the size first
  // compresses it twice).
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, bitmap.ScanLine(0), stride, nullptr))
    throw EInvalidGraphic(std::string("Chyba zápisu PNG: ") + image.message);
  out.resize(size);
  return out;
}

}  // namespace ulmar::codecs
