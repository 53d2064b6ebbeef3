// JPEG through libjpeg, decoded straight to blue-green-red rows and encoded from them. libjpeg
// reports errors by a jump out of its calls, so nothing with a destructor lives in the frame it
// jumps to.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "platform/canvas/picture_codecs.h"
#include "platform/canvas/picture_io.h"

namespace ulmar::codecs {

namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, err->message);
  std::longjmp(err->jump, 1);
}

void OnMessage(j_common_ptr, int) {}  // warnings are not the user's concern

// Reads the header and the pixels into bitmap (created here once the size is known).
// Returns false with the message filled in when libjpeg gave up.
bool Decode(std::span<const uint8_t> data, TBitmap*& bitmap, ErrorManager& err, bool& too_big) {
  jpeg_decompress_struct info;
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = OnError;
  err.base.emit_message = OnMessage;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  // Judged by the header, before libjpeg starts: a progressive file's start allocates and
  // walks the coefficients of the whole picture, however few bytes the file really has.
  if (info.image_width > (1u << 20) || info.image_height > (1u << 20) ||
      uint64_t(info.image_width) * info.image_height > (uint64_t(1) << 28) ||
      !PictureFitsInMemory(info.image_width, info.image_height)) {
    too_big = true;
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&info);
  try {
    bitmap = new TBitmap(int(info.output_width), int(info.output_height));
  } catch (...) {
    too_big = true;
    jpeg_destroy_decompress(&info);
    return false;
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = bitmap->ScanLine(int(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

// Encodes into a buffer of libjpeg's (freed by the caller); false when libjpeg gave up.
bool Encode(const TBitmap& bitmap, int quality, bool grayscale, unsigned char*& out,
            unsigned long& size, ErrorManager& err) {
  jpeg_compress_struct info;
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = OnError;
  err.base.emit_message = OnMessage;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = JDIMENSION(bitmap.Width());
  info.image_height = JDIMENSION(bitmap.Height());
  info.input_components = 3;
  info.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&info);
  if (grayscale) jpeg_set_colorspace(&info, JCS_GRAYSCALE);
  if (quality >= 1 && quality <= 100) jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(bitmap.ScanLine(int(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

std::vector<uint8_t> EncodeJpeg(const TBitmap& bitmap, int quality, bool grayscale) {
  if (bitmap.Width() <= 0 || bitmap.Height() <= 0)
    throw EInvalidGraphic("Prázdný obrázek nelze uložit jako JPEG");
  ErrorManager err{};
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const bool ok = Encode(bitmap, quality, grayscale, out, size, err);
  std::vector<uint8_t> bytes;
  if (ok) bytes.assign(out, out + size);
  std::free(out);
  if (!ok) throw EInvalidGraphic(std::string("Obrázek JPEG nelze zapsat: ") + err.message);
  return bytes;
}

std::unique_ptr<TBitmap> DecodeJpeg(std::span<const uint8_t> data) {
  ErrorManager err{};
  TBitmap* raw = nullptr;
  bool too_big = false;
  const bool ok = Decode(data, raw, err, too_big);
  std::unique_ptr<TBitmap> bitmap(raw);
  if (too_big) throw EOutOfResources("Obrázek JPEG je příliš velký");
  if (!ok) throw EInvalidGraphic(std::string("Poškozený soubor JPEG: ") + err.message);
  return bitmap;
}

}  // namespace ulmar::codecs
