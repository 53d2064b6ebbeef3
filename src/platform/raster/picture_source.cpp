// BMP, PNG, JPEG and GIF rasters: the picture is decoded whole into a 24-bit bitmap.
#include "platform/canvas/picture_io.h"
#include "platform/raster/raster_source.h"
#include "platform/raster/world_file.h"

namespace ulmar {

namespace {

// Holds the whole picture in memory as RGB values, so ToRgb passes them through unchanged and
// Sample reads no file.
class TPictureSource : public TRasterSource {
public:
  explicit TPictureSource(std::unique_ptr<TBitmap> bitmap) : bitmap_(std::move(bitmap)) {
    // The size is read from bitmap_, as the bitmap parameter is empty after the move.
    width_ = bitmap_->Width();
    height_ = bitmap_->Height();
    rastyp_ = kRasRgb;
  }
  void SetGeoreference(const TRasterGeoreference& g) { georef_ = g; }

  void Sample(const std::vector<int>& cols, const std::vector<int>& rows,
              std::vector<uint32_t>& values) override {
    for (size_t j = 0; j < rows.size(); ++j) {
      if (rows[j] < 0 || rows[j] >= height_) continue;
      for (size_t i = 0; i < cols.size(); ++i) {
        if (cols[i] < 0 || cols[i] >= width_) continue;
        values[j * cols.size() + i] = bitmap_->Pixel(cols[i], rows[j]);
      }
    }
  }

private:
  std::unique_ptr<TBitmap> bitmap_;
};

}  // namespace

std::unique_ptr<TRasterSource> OpenPictureSource(const std::string& host_path) {
  std::unique_ptr<TBitmap> bitmap;
  try {
    bitmap = LoadBitmapFile(host_path);
  } catch (const Exception&) {
    // A load failure becomes ERasterError, the type that TRasterFile::OpenRas catches and records
    // for ErrorStr.
    throw ERasterError("not a valid raster");
  }
  auto source = std::make_unique<TPictureSource>(std::move(bitmap));
  // Without a world file the georeference stays not Present, and TRasterFile falls back to pixel
  // units.
  if (auto world = ReadWorldFileFor(host_path)) {
    source->SetGeoreference(
        {true, world->UpperLeftX, world->UpperLeftY, world->PixelSizeX, world->PixelSizeY});
  }
  return source;
}

}  // namespace ulmar
