/*
 * Moves pictures between files and bitmaps. Reading takes the whole file into memory, picks a
 * decoder by the leading bytes and returns either the bitmap itself, for BMP, or a TDecodedImage
 * that owns it. Saving encodes completely in memory before the file is touched, so an encoder that
 * throws leaves the old file as it was.
 */
#include "platform/canvas/picture_io.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/canvas/picture_codecs.h"
#include "platform/streams/binary_io.h"

namespace ulmar {

namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EInOutError("Soubor nelze otevřít: " + path);
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw EInOutError("Chyba čtení souboru: " + path);
  return data;
}

// Through a temporary file renamed over the old one, as models are saved: a full disk
// leaves the old picture whole.
void WriteFile(const std::string& path, const std::vector<uint8_t>& data) {
  try {
    WriteWholeFile(path, data);
  } catch (const EStreamError& e) {
    throw EInOutError(std::string("Soubor nelze zapsat: ") + e.what());
  }
}

// The length is compared first, so data shorter than the signature, empty data included, is a
// mismatch and memcmp stays inside it. strlen measures the signature, which therefore cannot hold
// a zero byte.
bool StartsWith(std::span<const uint8_t> data, const char* magic) {
  const size_t n = std::strlen(magic);
  return data.size() >= n && std::memcmp(data.data(), magic, n) == 0;
}

}  // namespace

std::unique_ptr<TGraphic> DecodeGraphic(std::span<const uint8_t> data) {
  if (StartsWith(data, "BM")) return codecs::DecodeBmp(data);
  if (StartsWith(data, "\x89PNG\r\n\x1a\n"))
    return std::make_unique<TDecodedImage>(TGraphicFormat::Png, codecs::DecodePng(data));
  if (StartsWith(data, "\xFF\xD8\xFF"))
    return std::make_unique<TDecodedImage>(TGraphicFormat::Jpeg, codecs::DecodeJpeg(data));
  if (StartsWith(data, "GIF87a") || StartsWith(data, "GIF89a"))
    return std::make_unique<TDecodedImage>(TGraphicFormat::Gif, codecs::DecodeGif(data));
  throw EInvalidGraphic("Neznámý formát obrázku");
}

std::unique_ptr<TGraphic> LoadGraphic(const std::string& path) {
  const std::vector<uint8_t> data = ReadFile(path);
  return DecodeGraphic(data);
}

std::unique_ptr<TBitmap> LoadBitmapFile(const std::string& path) {
  std::unique_ptr<TGraphic> graphic = LoadGraphic(path);
  if (auto* bitmap = dynamic_cast<TBitmap*>(graphic.get())) {
    // Ownership passes to the result without copying pixels; release keeps graphic from deleting
    // the same bitmap on return.
    graphic.release();
    return std::unique_ptr<TBitmap>(bitmap);
  }
  // The wrapper owns its bitmap and dies on return, so the pixels are copied out.
  return std::make_unique<TBitmap>(graphic->AsBitmap());
}

void SavePng(const TBitmap& bitmap, const std::string& path) {
  WriteFile(path, codecs::EncodePng(bitmap));
}

void SaveBmp(const TBitmap& bitmap, const std::string& path) {
  WriteFile(path, codecs::EncodeBmp(bitmap));
}

void SaveJpeg(const TBitmap& bitmap, const std::string& path, int quality, bool grayscale) {
  WriteFile(path, codecs::EncodeJpeg(bitmap, quality, grayscale));
}

}  // namespace ulmar
