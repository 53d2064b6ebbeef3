// GIF through giflib: the first image on the logical screen, transparent pixels in the
// background colour (white when the file has none).
#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "platform/canvas/picture_codecs.h"
#include "platform/canvas/picture_io.h"

namespace ulmar::codecs {

namespace {

struct Reader {
  std::span<const uint8_t> data;
  size_t at = 0;
};

int Read(GifFileType* gif, GifByteType* buffer, int length) {
  auto* r = static_cast<Reader*>(gif->UserData);
  const size_t n = std::min(size_t(std::max(length, 0)), r->data.size() - r->at);
  std::memcpy(buffer, r->data.data() + r->at, n);
  r->at += n;
  return int(n);
}

struct Closer {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

uint32_t Entry(const ColorMapObject* map, int index, uint32_t fallback) {
  if (!map || index < 0 || index >= map->ColorCount) return fallback;
  const GifColorType& c = map->Colors[index];
  return uint32_t(c.Red) | (uint32_t(c.Green) << 8) | (uint32_t(c.Blue) << 16);
}

}  // namespace

std::unique_ptr<TBitmap> DecodeGif(std::span<const uint8_t> data) {
  Reader reader{data};
  int error = 0;
  std::unique_ptr<GifFileType, Closer> gif(DGifOpen(&reader, Read, &error));
  if (!gif) throw EInvalidGraphic(std::string("Poškozený soubor GIF: ") + GifErrorString(error));
  if (DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount < 1)
    throw EInvalidGraphic(std::string("Poškozený soubor GIF: ") + GifErrorString(gif->Error));
  const SavedImage& frame = gif->SavedImages[0];
  const GifImageDesc& desc = frame.ImageDesc;
  const int width = std::max<int>(gif->SWidth, desc.Left + desc.Width);
  const int height = std::max<int>(gif->SHeight, desc.Top + desc.Height);
  if (desc.Width <= 0 || desc.Height <= 0 || !frame.RasterBits)
    throw EInvalidGraphic("Poškozený soubor GIF");
  const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
  if (!map) throw EInvalidGraphic("Soubor GIF nemá paletu");
  GraphicsControlBlock control{};
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  DGifSavedExtensionToGCB(gif.get(), 0, &control);
  const uint32_t background =
      gif->SColorMap ? Entry(gif->SColorMap, gif->SBackGroundColor, 0xFFFFFF) : 0xFFFFFF;
  auto bitmap = std::make_unique<TBitmap>(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap->SetPixelRGB(x, y, background);
  // DGifSlurp has already put interlaced rows in their places.
  for (int i = 0; i < desc.Height; ++i) {
    const GifByteType* src = frame.RasterBits + size_t(i) * size_t(desc.Width);
    for (int x = 0; x < desc.Width; ++x) {
      if (src[x] == control.TransparentColor) continue;
      bitmap->SetPixelRGB(desc.Left + x, desc.Top + i, Entry(map, src[x], 0));
    }
  }
  return bitmap;
}

}  // namespace ulmar::codecs
