// TIFF rasters: only the strips or tiles that hold a sampled pixel are decoded.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <list>
#include <unordered_map>
#include <utility>

#include <geo_normalize.h>
#include <geotiff.h>
#include <geovalues.h>
#include <xtiffio.h>

#include "platform/application/memory_status.h"
#include "platform/canvas/color.h"
#include "platform/raster/raster_source.h"
#include "platform/raster/tiff_io.h"
#include "platform/raster/world_file.h"

namespace ulmar {

namespace {

// Decoded blocks of every open raster share one budget: a twentieth of the physical memory,
// at least 64 MB, as a map viewer pans and zooms over the same rasters again and again.
size_t BlockCacheBudget() {
  // Computed once for the process: 1 GB of memory would give 51 MB, so it is raised to 64 MB.
  static const size_t budget =
      std::max<size_t>(size_t(64) << 20, size_t(GlobalMemoryStatus().dwTotalPhys / 20));
  return budget;
}
// Bytes of the cached blocks of all open TIFF sources; each block counts as the full block_bytes_
// of its raster, which the destructor relies on.
std::atomic<size_t> cached_block_bytes{0};

// Owns the TIFF handle. Read must succeed before Sample, as it checks the layout and sets the
// block sizes that Sample and Value index by. Sample changes the cache and the handle's state, so
// one object must not be used by two threads at once.
class TTiffSource : public TRasterSource {
public:
  explicit TTiffSource(TIFF* tif) : tif_(tif) {}
  ~TTiffSource() override {
    // Gives this raster's share back to the common budget; if Read failed, the cache is empty and
    // the share is 0.
    cached_block_bytes -= cache_.size() * block_bytes_;
    TIFFClose(tif_);
  }

  // Accepts 1, 2, 4 or 8 bits of grey or palette, and 8-bit RGB with an optional fourth sample;
  // other layouts raise.
  void Read(const std::string& host_path) {
    uint32_t w = 0, h = 0;
    uint16_t bps = 1, spp = 1, photometric = 0, planar = PLANARCONFIG_CONTIG, compression = 1;
    if (!TIFFGetField(tif_, TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(tif_, TIFFTAG_IMAGELENGTH, &h))
      Invalid();
    TIFFGetFieldDefaulted(tif_, TIFFTAG_BITSPERSAMPLE, &bps);
    TIFFGetFieldDefaulted(tif_, TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetFieldDefaulted(tif_, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif_, TIFFTAG_COMPRESSION, &compression);
    if (!TIFFGetField(tif_, TIFFTAG_PHOTOMETRIC, &photometric)) Invalid();
    if (w == 0 || h == 0 || w > 1u << 30 || h > 1u << 30) Invalid();
    // Value expects the samples of a pixel side by side, so separate planes pass only with one
    // sample.
    if (planar != PLANARCONFIG_CONTIG && spp > 1) Invalid();
    width_ = int(w);
    height_ = int(h);
    compression_ = compression;
    bps_ = bps;
    spp_ = spp;
    if (photometric == PHOTOMETRIC_YCBCR && compression == COMPRESSION_JPEG) {
      // libtiff then decodes to RGB. This comes before the size queries below, since subsampled
      // YCbCr has other row and block sizes.
      TIFFSetField(tif_, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
      photometric = PHOTOMETRIC_RGB;
    }
    if (spp == 1 && (bps == 1 || bps == 2 || bps == 4 || bps == 8) &&
        (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE)) {
      rastyp_ = bps == 1 ? kRasBilevel : kRasGrey;
      one_is_white_ = photometric == PHOTOMETRIC_MINISBLACK;
      max_grey_ = (1 << bps) - 1;
    } else if (spp == 1 && (bps == 1 || bps == 2 || bps == 4 || bps == 8) &&
               photometric == PHOTOMETRIC_PALETTE) {
      // Two colours in one bit are still a one-bit raster.
      rastyp_ = bps == 1 ? kRasBilevel : kRasPalette;
      uint16_t *r, *g, *b;
      // The three tables belong to libtiff and hold 16-bit entries, of which the high byte is
      // kept.
      if (!TIFFGetField(tif_, TIFFTAG_COLORMAP, &r, &g, &b)) Invalid();
      for (int i = 0; i < (1 << bps); ++i)
        palette_.push_back(RGB(uint8_t(r[i] >> 8), uint8_t(g[i] >> 8), uint8_t(b[i] >> 8)));
    } else if ((spp == 3 || spp == 4) && bps == 8 && photometric == PHOTOMETRIC_RGB) {
      rastyp_ = kRasRgb;
    } else {
      Invalid();
    }
    tiled_ = TIFFIsTiled(tif_);
    if (tiled_) {
      uint32_t tw = 0, th = 0;
      TIFFGetField(tif_, TIFFTAG_TILEWIDTH, &tw);
      TIFFGetField(tif_, TIFFTAG_TILELENGTH, &th);
      if (tw == 0 || th == 0) Invalid();
      block_w_ = int(tw);
      block_h_ = int(th);
      block_row_bytes_ = size_t(TIFFTileRowSize(tif_));
      block_bytes_ = size_t(TIFFTileSize(tif_));
    } else {
      uint32_t rows = 0;
      TIFFGetFieldDefaulted(tif_, TIFFTAG_ROWSPERSTRIP, &rows);
      block_w_ = width_;
      // A missing tag defaults to the largest uint32_t, meaning one strip: in a 500-row raster it
      // becomes 500. 0 becomes 1, as Sample divides by it.
      block_h_ = int(std::clamp<uint32_t>(rows, 1, h));
      block_row_bytes_ = size_t(TIFFScanlineSize(tif_));
      block_bytes_ = size_t(TIFFStripSize(tif_));
    }
    // A strip or tile is decoded whole: a damaged size must not ask for gigabytes.
    constexpr size_t kLargestBlock = size_t(1) << 28;
    if (block_bytes_ > kLargestBlock) Invalid();
    size_t pixel_bits = size_t(bps) * spp;
    // Rows and blocks must be large enough for the pixels that Sample reads: 10 one-bit pixels
    // need 10 bits, and a 2-byte row has 16.
    if (block_row_bytes_ * 8 < size_t(block_w_) * pixel_bits ||
        block_bytes_ < block_row_bytes_ * size_t(block_h_))
      Invalid();
    ReadGeoreference(host_path);
  }

  // Splits both lists into runs that fall in one block, so the block is looked up once for each
  // pair of runs. With blocks 256 wide, columns 250 to 260 make the runs 250-255 and 256-260.
  void Sample(const std::vector<int>& cols, const std::vector<int>& rows,
              std::vector<uint32_t>& values) override {
    // Rounded up: 1000 columns in 256-wide tiles make 4 across, so block row 2, column 1 has index
    // 9. A strip spans the whole width, so its index is its block row.
    const int blocks_across = (width_ + block_w_ - 1) / block_w_;
    size_t j0 = 0;
    while (j0 < rows.size()) {
      if (rows[j0] < 0 || rows[j0] >= height_) {
        ++j0;
        continue;
      }
      int block_row = rows[j0] / block_h_;
      size_t j1 = j0;
      while (j1 < rows.size() && rows[j1] >= 0 && rows[j1] < height_ &&
             rows[j1] / block_h_ == block_row)
        ++j1;
      size_t i0 = 0;
      while (i0 < cols.size()) {
        if (cols[i0] < 0 || cols[i0] >= width_) {
          ++i0;
          continue;
        }
        int block_col = cols[i0] / block_w_;
        size_t i1 = i0;
        while (i1 < cols.size() && cols[i1] >= 0 && cols[i1] < width_ &&
               cols[i1] / block_w_ == block_col)
          ++i1;
        uint32_t index = uint32_t(block_row) * uint32_t(blocks_across) + uint32_t(block_col);
        // The reference holds only until the next Block call, which may drop this block.
        const std::vector<uint8_t>& block = Block(index);
        const int left = block_col * block_w_;
        for (size_t j = j0; j < j1; ++j) {
          const uint8_t* line =
              block.data() + size_t(rows[j] - block_row * block_h_) * block_row_bytes_;
          uint32_t* out = values.data() + j * cols.size();
          // One byte a pixel, the common case, without the general reading's branches.
          if (bps_ == 8 && spp_ == 1) {
            for (size_t i = i0; i < i1; ++i) out[i] = line[cols[i] - left];
          } else {
            for (size_t i = i0; i < i1; ++i) out[i] = Value(line, cols[i] - left);
          }
        }
        i0 = i1;
      }
      j0 = j1;
    }
  }

private:
  [[noreturn]] static void Invalid() { throw ERasterError("not a valid raster"); }

  uint32_t Value(const uint8_t* line, int x) const {
    if (bps_ == 8) {
      const uint8_t* p = line + size_t(x) * spp_;
      return spp_ == 1 ? p[0] : RGB(p[0], p[1], p[2]);
    }
    // Samples narrower than a byte are packed from the high bit: with 2 bits, x = 5 starts at bit
    // 10, in byte 1, and is shifted right by 4.
    size_t bit = size_t(x) * bps_;
    int shift = 8 - bps_ - int(bit % 8);
    return (line[bit / 8] >> shift) & ((1u << bps_) - 1);
  }

  // GeoTIFF tags win over a world file; with neither, Present stays false.
  void ReadGeoreference(const std::string& host_path) {
    uint16_t count = 0;
    double* scale = nullptr;
    double* ties = nullptr;
    uint16_t tie_count = 0;
    if (TIFFGetField(tif_, TIFFTAG_GEOPIXELSCALE, &count, &scale) && count >= 2 &&
        TIFFGetField(tif_, TIFFTAG_GEOTIEPOINTS, &tie_count, &ties) && tie_count >= 6 &&
        scale[0] > 0 && scale[1] > 0) {
      georef_.Present = true;
      georef_.PixelSizeX = scale[0];
      georef_.PixelSizeY = scale[1];
      // Moves the tie point to pixel (0, 0): a tie at pixel (10, 20) on (-700000, -1000000) with
      // scale 0.5 gives (-700005, -999990).
      georef_.UpperLeftX = ties[3] - ties[0] * scale[0];
      georef_.UpperLeftY = ties[4] + ties[1] * scale[1];
      if (GTIF* gtif = GTIFNew(tif_)) {
        unsigned short raster_type = RasterPixelIsArea;
        if (GTIFKeyGetSHORT(gtif, GTRasterTypeGeoKey, &raster_type, 0, 1) == 1 &&
            raster_type == RasterPixelIsPoint) {
          // Here the tie marks a pixel's centre, so the corner lies half a pixel to the left and
          // up.
          georef_.UpperLeftX -= scale[0] / 2;
          georef_.UpperLeftY += scale[1] / 2;
        }
        GTIFFree(gtif);
      }
      return;
    }
    if (auto world = ReadWorldFileFor(host_path)) {
      georef_ = {true, world->UpperLeftX, world->UpperLeftY, world->PixelSizeX, world->PixelSizeY};
    }
  }

  // A decoded strip or tile, kept while the cache has room: neighbouring windows (panning,
  // the tiles of one view) meet the same blocks. A short block is zero-filled.
  const std::vector<uint8_t>& Block(uint32_t index) {
    auto found = cache_.find(index);
    if (found != cache_.end()) {
      // splice moves the node to the front without invalidating the iterator kept in the entry.
      lru_.splice(lru_.begin(), lru_, found->second.second);
      return found->second.first;
    }
    // Only its own blocks are let go: another raster's stay until it reads more.
    while (!lru_.empty() && cached_block_bytes + block_bytes_ > BlockCacheBudget()) {
      cache_.erase(lru_.back());
      lru_.pop_back();
      cached_block_bytes -= block_bytes_;
    }
    std::vector<uint8_t> buffer(block_bytes_, 0);
    tmsize_t got = tiled_
                       ? TIFFReadEncodedTile(tif_, index, buffer.data(), tmsize_t(buffer.size()))
                       : TIFFReadEncodedStrip(tif_, index, buffer.data(), tmsize_t(buffer.size()));
    // Thrown before the block is listed or counted, so a failed read leaves no entry behind.
    if (got < 0) throw ERasterError("damaged raster: " + LastTiffError());
    lru_.push_front(index);
    // A raster with nothing left to drop still adds its block, so the total can pass the budget.
    cached_block_bytes += block_bytes_;
    auto& entry = cache_[index];
    entry.first = std::move(buffer);
    entry.second = lru_.begin();
    return entry.first;
  }

  TIFF* tif_;
  std::list<uint32_t> lru_;
  std::unordered_map<uint32_t, std::pair<std::vector<uint8_t>, std::list<uint32_t>::iterator>>
      cache_;
  int bps_ = 8, spp_ = 1;
  int block_w_ = 0, block_h_ = 0;
  size_t block_row_bytes_ = 0, block_bytes_ = 0;
};

}  // namespace

std::unique_ptr<TRasterSource> OpenTiffSource(const std::string& host_path) {
  TIFF* tif = OpenTiff(host_path, "r");
  if (!tif) throw ERasterError("not a valid raster");
  // The source owns the handle from here on, so its destructor closes it when Read raises.
  auto source = std::make_unique<TTiffSource>(tif);
  source->Read(host_path);
  return source;
}

}  // namespace ulmar
