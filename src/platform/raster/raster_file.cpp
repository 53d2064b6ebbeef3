/*
 * Keeps one raster file, read through source_ or written through the libtiff handle writer_, and
 * converts between its S-JTSK georeference and the file's model coordinates. Reading goes from
 * OpenRas to SampleWindow, which maps output pixels to source pixels, and on to DrawWindow, which
 * colours them. Writing goes from CreateRas through WriteRow to CloseRas, which adds the
 * georeference and finishes the file. Size, kind and compression must be set before CreateRas, the
 * georeference after it.
 */
#include "platform/raster/raster_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include <geo_normalize.h>
#include <geotiff.h>
#include <geovalues.h>
#include <xtiffio.h>

#include "platform/canvas/color.h"
#include "platform/files/paths.h"
#include "platform/raster/tiff_io.h"

namespace ulmar {

namespace {

// The sister product's own formats have no published layout.
bool IsForeignFormat(const std::string& host_path) {
  std::string ext = std::filesystem::path(host_path).extension().string();
  for (char& c : ext) c = char(std::toupper(static_cast<unsigned char>(c)));
  return ext == ".RAS" || ext == ".RAK" || ext == ".CIT";
}

}  // namespace

TRasterFile::TRasterFile() = default;

// Only an explicit CloseRas reports a failed final write; here the error is swallowed, since a
// destructor must not throw.
TRasterFile::~TRasterFile() {
  try {
    CloseRas(0);
  } catch (const Exception&) {
  }
}

void TRasterFile::Fail(const std::string& text) {
  error_ = text;
  throw ERasterError(text);
}

void TRasterFile::OpenRas(const std::string& name, int, int) {
  CloseRas(0);
  if (!name.empty()) file_name_ = name;
  auto host = ToHostPath(file_name_);
  if (!host || !std::filesystem::is_regular_file(*host)) Fail("File not found: " + file_name_);
  if (IsForeignFormat(*host)) Fail("not a valid raster");
  try {
    source_ = OpenRasterSource(*host);
  } catch (const ERasterError& e) {
    Fail(e.Message());
  }
  error_.clear();
  std::error_code ec;
  file_size_ = int64_t(std::filesystem::file_size(*host, ec));
  width_ = source_->Width();
  height_ = source_->Height();
  rastyp_ = source_->RasTyp();
  compres_ = source_->Compression();
  // Bits a pixel as served, not as stored: a 4-bit grey TIFF counts as 8 and RGB with a fourth
  // sample as 24.
  bitpix_ = int16_t(rastyp_ == kRasBilevel ? 1 : rastyp_ == kRasRgb ? 24 : 8);
  const auto& g = source_->Georeference();
  if (g.Present) {
    // Model coordinates are EPSG:5514's easting and northing: S-JTSK Y and X negated.
    dy_ = g.PixelSizeX * width_;
    dx_ = g.PixelSizeY * height_;
    // With UpperLeftX -701000 and 2000 columns of 0.5, dy_ is 1000 and y1_ is 700000: the right
    // edge of the picture has the smallest S-JTSK Y.
    y1_ = -(g.UpperLeftX + dy_);
    x1_ = -g.UpperLeftY;
    horz_res_ = g.PixelSizeX;
    vert_res_ = g.PixelSizeY;
  } else {
    x1_ = y1_ = 0;
    dx_ = height_;
    dy_ = width_;
    horz_res_ = vert_res_ = 1;
  }
}

void TRasterFile::CloseRas(int) {
  source_.reset();
  if (writer_) {
    WriteGeoreference();
    TIFF* tif = writer_;
    // Cleared first, so that a throwing Fail leaves the raster closed and a later CloseRas does
    // not touch the handle again.
    writer_ = nullptr;
    // The last strip and the directory reach the file here: a full disk shows now.
    const bool written = TIFFFlush(tif) == 1;
    TIFFClose(tif);
    if (!written) Fail("Cannot write " + file_name_ + ": " + LastTiffError());
  }
}

void TRasterFile::CreateRas(const std::string& name) {
  CloseRas(0);
  if (!name.empty()) file_name_ = name;
  auto host = ToHostPath(file_name_);
  if (!host) Fail("Cannot create " + file_name_);
  if (width_ <= 0 || height_ <= 0 || width_ > (1 << 30) || height_ > (1 << 30))
    Fail("Invalid raster size");
  int compression = compres_ == 0 ? COMPRESSION_NONE : compres_;
  bool bilevel = rastyp_ == kRasBilevel;
  if ((compression == COMPRESSION_CCITTFAX3 || compression == COMPRESSION_CCITTFAX4) && !bilevel)
    Fail("CCITT compression needs a one-bit raster");
  if (!TIFFIsCODECConfigured(uint16_t(compression))) Fail("Unknown compression");
  // Mode "w" empties an existing file, so the size, kind and codec checks come before it.
  TIFF* tif = OpenTiff(*host, "w");
  if (!tif) Fail("Cannot create " + file_name_ + ": " + LastTiffError());
  int spp = rastyp_ == kRasRgb ? 3 : 1;
  int bps = bilevel ? 1 : 8;
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(width_));
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(height_));
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(bps));
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(spp));
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, uint16_t(compression));
  uint16_t photometric = bilevel               ? PHOTOMETRIC_MINISWHITE
                         : rastyp_ == kRasRgb  ? PHOTOMETRIC_RGB
                         : rastyp_ == kRasGrey ? PHOTOMETRIC_MINISBLACK
                                               : PHOTOMETRIC_PALETTE;
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, photometric);
  if (photometric == PHOTOMETRIC_PALETTE) {
    std::vector<uint16_t> r(256), g(256), b(256);
    const std::vector<uint32_t>& palette = create_palette_;
    for (int i = 0; i < 256; ++i) {
      // Entries past the given palette become greys; a plain CreateRas, with no palette, gets the
      // full grey ramp.
      uint32_t c =
          size_t(i) < palette.size() ? palette[size_t(i)] : RGB(uint8_t(i), uint8_t(i), uint8_t(i));
      // 257 spreads 8 bits over 16: 255 becomes 65535, and 128 becomes 32896, whose high byte is
      // 128 again for TTiffSource::Read.
      r[size_t(i)] = uint16_t(GetRValue(c) * 257);
      g[size_t(i)] = uint16_t(GetGValue(c) * 257);
      b[size_t(i)] = uint16_t(GetBValue(c) * 257);
    }
    TIFFSetField(tif, TIFFTAG_COLORMAP, r.data(), g.data(), b.data());
  }
  // Strip and scanline sizes follow from the tags above, so both are asked for after them.
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
  writer_ = tif;
  row_.assign(size_t(TIFFScanlineSize(tif)), 0);
  bitpix_ = int16_t(bps * spp);
  // X1, Y1, Dx and Dy must be set after this point to count; with Dx or Dy left at 0 no
  // georeference is written.
  x1_ = y1_ = dx_ = dy_ = 0;
  error_.clear();
}

// Packs one value a pixel into row_ in the file's layout. Rows should come from top to bottom, as
// in CopyPixelsFrom, since libtiff cannot write compressed scanlines in random order.
void TRasterFile::WriteRow(int y, const std::vector<uint32_t>& values) {
  if (!writer_) Fail("Raster not created");
  if (y < 0 || y >= height_ || values.size() < size_t(width_)) Fail("Row out of range");
  // Bilevel pixels are OR-ed in, so the previous row's bits must go first.
  std::fill(row_.begin(), row_.end(), 0);
  for (int x = 0; x < width_; ++x) {
    uint32_t v = values[size_t(x)];
    if (rastyp_ == kRasBilevel) {
      // The leftmost pixel is the high bit: x = 10 sets 0x20 in byte 1.
      if (v) row_[size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
    } else if (rastyp_ == kRasRgb) {
      uint8_t* p = &row_[size_t(x) * 3];
      p[0] = GetRValue(v);
      p[1] = GetGValue(v);
      p[2] = GetBValue(v);
    } else {
      row_[size_t(x)] = uint8_t(v);
    }
  }
  if (TIFFWriteScanline(writer_, row_.data(), uint32_t(y), 0) < 0)
    Fail("Cannot write " + file_name_ + ": " + LastTiffError());
}

// Inverts the arithmetic of OpenRas, tying pixel corner (0, 0) to the upper left: y1_ 700000 with
// dy_ 1000 gives easting -701000, and x1_ 1000000 gives northing -1000000.
void TRasterFile::WriteGeoreference() {
  if (dx_ <= 0 || dy_ <= 0) return;
  double scale[3] = {dy_ / width_, dx_ / height_, 0};
  double ties[6] = {0, 0, 0, -(y1_ + dy_), -x1_, 0};
  TIFFSetField(writer_, TIFFTAG_GEOPIXELSCALE, 3, scale);
  TIFFSetField(writer_, TIFFTAG_GEOTIEPOINTS, 6, ties);
  if (GTIF* gtif = GTIFNew(writer_)) {
    GTIFKeySet(gtif, GTModelTypeGeoKey, TYPE_SHORT, 1, ModelTypeProjected);
    GTIFKeySet(gtif, GTRasterTypeGeoKey, TYPE_SHORT, 1, RasterPixelIsArea);
    GTIFKeySet(gtif, ProjectedCSTypeGeoKey, TYPE_SHORT, 1, 5514);
    GTIFWriteKeys(gtif);
    GTIFFree(gtif);
  }
}

void TRasterFile::CopyFrom(TRasterFile& source, int, int, int, int) {
  CopyPixelsFrom(source);
  CloseRas(0);
}

void TRasterFile::CopyPixelsFrom(TRasterFile& source) {
  if (!source.source_) Fail("Source raster not open");
  TRasterSource& from = *source.source_;
  width_ = from.Width();
  height_ = from.Height();
  rastyp_ = from.RasTyp();
  compres_ = from.Compression();
  // CreateRas refuses a codec that libtiff lacks, and JPEG would change the pixel values again, so
  // both become LZW.
  if (!TIFFIsCODECConfigured(uint16_t(compres_)) || compres_ == COMPRESSION_JPEG)
    compres_ = COMPRESSION_LZW;
  // CreateRas takes the colour map from here; it is emptied afterwards so that a later raster does
  // not inherit it.
  create_palette_ = from.Palette();
  CreateRas(file_name_);
  create_palette_.clear();
  x1_ = source.x1_;
  y1_ = source.y1_;
  // CreateRas has zeroed the extents. For a source in plain pixel units they stay 0, so no
  // georeference tags are written.
  if (source.Dx() > 0 &&
      (source.horz_res_ != 1 || source.vert_res_ != 1 || source.x1_ != 0 || source.y1_ != 0)) {
    dx_ = source.dx_;
    dy_ = source.dy_;
  }
  std::vector<int> cols(static_cast<size_t>(width_));
  for (int x = 0; x < width_; ++x) cols[size_t(x)] = x;
  std::vector<uint32_t> values(static_cast<size_t>(width_));
  for (int y = 0; y < height_; ++y) {
    from.Sample(cols, {y}, values);
    for (auto& v : values) {
      // Bits and greys are rewritten through their colour, as the source may store either end as
      // white: black becomes bit 1, and level 7 of 15 with 0 as black becomes 119.
      if (rastyp_ == kRasBilevel)
        v = from.ToRgb(v) == 0 ? 1 : 0;
      else if (rastyp_ == kRasGrey)
        v = from.ToRgb(v) & 0xFF;
    }
    WriteRow(y, values);
  }
}

void TRasterFile::SampleWindow(const TRasterPlace& place, double min_x, double min_y, double max_x,
                               double max_y, int out_width, int out_height,
                               std::vector<uint32_t>& values, uint32_t outside) {
  if (!source_) Fail("Raster not open");
  values.assign(size_t(out_width) * size_t(out_height), outside);
  if (out_width <= 0 || out_height <= 0 || place.Width <= 0 || place.Height <= 0) return;
  // The source pixel under the centre of each tile column and row; a centre on a pixel
  // edge takes the pixel after it, as GDAL's nearest neighbour does.
  constexpr double kTie = 1e-10;
  std::vector<int> cols(static_cast<size_t>(out_width)), rows(static_cast<size_t>(out_height));
  const double top = place.MinY + place.Height;
  for (int i = 0; i < out_width; ++i) {
    double x = min_x + (i + 0.5) * (max_x - min_x) / out_width;
    // kTie absorbs rounding: with 100 columns over 100 m and 50 output pixels, the first centre
    // lies at 1.0 and takes column 1 even if computed as 0.9999999999999.
    double c = std::floor((x - place.MinX) / place.Width * width_ + kTie);
    // Compared as double before the cast, which is undefined for values beyond int; NaN fails the
    // test and gives -1.
    cols[size_t(i)] = c >= 0 && c < width_ ? int(c) : -1;
  }
  for (int j = 0; j < out_height; ++j) {
    double y = max_y - (j + 0.5) * (max_y - min_y) / out_height;
    // Rows count down from the top edge while y grows upward, so r rises with j, as Sample
    // expects.
    double r = std::floor((top - y) / place.Height * height_ + kTie);
    rows[size_t(j)] = r >= 0 && r < height_ ? int(r) : -1;
  }
  try {
    source_->Sample(cols, rows, values);
  } catch (const ERasterError& e) {
    Fail(e.Message());
  }
}

void TRasterFile::DrawWindow(const TRasterPlace& place, double min_x, double min_y, double max_x,
                             double max_y, TBitmap& tile) {
  // Marks pixels outside the raster; it cannot be mistaken for a value, as those use at most 24
  // bits.
  const uint32_t kOutside = 0xFFFFFFFFu;
  std::vector<uint32_t> values;
  SampleWindow(place, min_x, min_y, max_x, max_y, tile.Width(), tile.Height(), values, kOutside);
  // The colours of values below 256 (every value of a bilevel, grey or palette raster) come
  // from a table made once a window.
  const bool tabled = source_->RasTyp() != kRasRgb;
  std::array<uint32_t, 256> colours{};
  if (tabled)
    for (uint32_t v = 0; v < colours.size(); ++v) colours[v] = source_->ToRgb(v);
  const size_t width = size_t(tile.Width());
  for (int j = 0; j < tile.Height(); ++j) {
    const uint32_t* row = values.data() + size_t(j) * width;
    for (size_t i = 0; i < width; ++i) {
      const uint32_t v = row[i];
      if (v == kOutside) continue;
      tile.SetPixelRGB(int(i), j, tabled && v < colours.size() ? colours[v] : source_->ToRgb(v));
    }
  }
}

}  // namespace ulmar
