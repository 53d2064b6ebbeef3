// GIF through giflib: the first image on the logical screen, transparent pixels in the
// background colour (white when the file has none).
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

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

// giflib has no text for some of its failures (a file cut short in places gives code 0).
[[noreturn]] void Bad(int error) {
  const char* reason = GifErrorString(error);
  throw EInvalidGraphic(reason ? std::string("Poškozený soubor GIF: ") + reason
                               : std::string("Poškozený soubor GIF"));
}
[[noreturn]] void Bad(const GifFileType* gif) { Bad(gif->Error); }

}  // namespace

std::unique_ptr<TBitmap> DecodeGif(std::span<const uint8_t> data) {
  Reader reader{data};
  int error = 0;
  std::unique_ptr<GifFileType, Closer> gif(DGifOpen(&reader, Read, &error));
  if (!gif) Bad(error);
  // Records are read up to the first image only: the frames after it, however many and
  // large, are neither allocated nor decoded.
  GraphicsControlBlock control{};
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  for (GifRecordType type = UNDEFINED_RECORD_TYPE; type != IMAGE_DESC_RECORD_TYPE;) {
    if (DGifGetRecordType(gif.get(), &type) != GIF_OK) Bad(gif.get());
    if (type == TERMINATE_RECORD_TYPE) throw EInvalidGraphic("Soubor GIF neobsahuje obrázek");
    if (type != EXTENSION_RECORD_TYPE) continue;
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK) Bad(gif.get());
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] == 4)
      DGifExtensionToGCB(4, block + 1, &control);
    while (block)
      if (DGifGetExtensionNext(gif.get(), &block) != GIF_OK) Bad(gif.get());
  }
  if (DGifGetImageDesc(gif.get()) != GIF_OK) Bad(gif.get());
  const GifImageDesc& desc = gif->Image;
  if (desc.Width <= 0 || desc.Height <= 0 || desc.Left < 0 || desc.Top < 0)
    throw EInvalidGraphic("Poškozený soubor GIF");
  const int width = std::max<int>(gif->SWidth, desc.Left + desc.Width);
  const int height = std::max<int>(gif->SHeight, desc.Top + desc.Height);
  const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
  if (!map) throw EInvalidGraphic("Soubor GIF nemá paletu");
  const uint32_t background =
      gif->SColorMap ? Entry(gif->SColorMap, gif->SBackGroundColor, 0xFFFFFF) : 0xFFFFFF;
  if (!PictureFitsInMemory(width, height)) throw EOutOfResources("Obrázek GIF je příliš velký");
  // The first row (row 0 in either order) is read before the picture is allocated: a file
  // cut short after its descriptor costs nothing, whatever size it declares.
  std::vector<GifPixelType> line(size_t(desc.Width));
  if (DGifGetLine(gif.get(), line.data(), desc.Width) != GIF_OK) Bad(gif.get());
  bool line_read = true;
  auto bitmap = std::make_unique<TBitmap>(width, height);
  if (background != 0xFFFFFF) {  // new bitmaps are white
    for (int x = 0; x < width; ++x) bitmap->SetPixelRGB(x, 0, background);
    for (int y = 1; y < height; ++y)
      std::memcpy(bitmap->ScanLine(y), bitmap->ScanLine(0), size_t(width) * 3);
  }
  // Interlaced rows come in four passes: every 8th from 0, every 8th from 4, every 4th
  // from 2, every 2nd from 1.
  constexpr int kFirst[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
  const int passes = desc.Interlace ? 4 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const int step = desc.Interlace ? kStep[pass] : 1;
    for (int row = desc.Interlace ? kFirst[pass] : 0; row < desc.Height; row += step) {
      if (!line_read && DGifGetLine(gif.get(), line.data(), desc.Width) != GIF_OK) Bad(gif.get());
      line_read = false;
      for (int x = 0; x < desc.Width; ++x) {
        if (line[size_t(x)] == control.TransparentColor) continue;
        bitmap->SetPixelRGB(desc.Left + x, desc.Top + row, Entry(map, line[size_t(x)], 0));
      }
    }
  }
  return bitmap;
}

}  // namespace ulmar::codecs
