/*
 * Checks reading, drawing, creating and copying of raster files against the GDAL command-line
 * tools, which serve as the independent reference. Pattern files are made in a scratch directory,
 * opened through TRasterFile, and the drawn or copied pixels are compared with what gdal_translate
 * makes of the same input. TRasterFile keeps S-JTSK coordinates, whose X and Y are GDAL's northing
 * and easting with the sign changed, so the tests convert between the two systems again and again.
 */
#include "platform/raster/raster_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/canvas/picture_io.h"
#include "platform/files/paths.h"
#include "support/file_size_limit.h"
#include "support/raster_pattern.h"
#include "support/scratch_dir.h"
#include "support/tool_run.h"

namespace ulmar {
namespace {

using testing::DifferingPixels;
using testing::FileSizeLimit;
using testing::MakePatternGeoTiff;
using testing::RunTool;
using testing::ScratchDir;
using testing::WritePattern;
using namespace testing::pattern;

// One kind of GeoTIFF: Kind, Tiled and Compress tell GDAL how to write it, while RasTyp and
// Compres are what TRasterFile must report for it. Compres is the number of the TIFF compression
// tag, for example 5 for LZW and 32773 for PackBits.
struct Case {
  const char* Name;
  const char* Kind;  // "rgb", "grey", "palette", "bilevel"
  bool Tiled;
  const char* Compress;  // gdal's COMPRESS
  int16_t RasTyp;
  uint16_t Compres;
};

// The copy test picks rows from this table by index (4, 6 and 1), so a new row belongs at the end.
const Case kCases[] = {
    {"rgb_strip_none", "rgb", false, "NONE", kRasRgb, 1},
    {"rgb_tiled_lzw", "rgb", true, "LZW", kRasRgb, 5},
    {"grey_strip_packbits", "grey", false, "PACKBITS", kRasGrey, 32773},
    {"grey_tiled_none", "grey", true, "NONE", kRasGrey, 1},
    {"palette_strip_lzw", "palette", false, "LZW", kRasPalette, 5},
    {"palette_tiled_packbits", "palette", true, "PACKBITS", kRasPalette, 32773},
    {"bilevel_strip_g4", "bilevel", false, "CCITTFAX4", kRasBilevel, 4},
    {"bilevel_tiled_none", "bilevel", true, "NONE", kRasBilevel, 1},
    {"bilevel_strip_packbits", "bilevel", false, "PACKBITS", kRasBilevel, 32773},
};

// Tiles are 64 by 32, unequal so that mixed-up sides show, and both multiples of 16 as TIFF
// demands. Strips have seven rows, so several are needed for the image. One-bit files need
// NBITS=1, or GDAL would store whole bytes.
std::string MakeGeoTiff(const ScratchDir& dir, const Case& c) {
  const std::string kind = c.Kind;
  return MakePatternGeoTiff(
      dir.Path().string(), c.Name, kind,
      std::string("-co COMPRESS=") + c.Compress +
          (c.Tiled ? " -co TILED=YES -co BLOCKXSIZE=64 -co BLOCKYSIZE=32" : " -co BLOCKYSIZE=7") +
          (kind == "bilevel" ? " -co NBITS=1" : ""));
}

TEST(RasterFile, OpensGeoTiffsOfEveryKindWithTheirProperties) {
  ScratchDir dir;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    std::string tif = MakeGeoTiff(dir, c);
    // A fresh object for each case, so no property can be left over from the file before.
    TRasterFile raster;
    raster.SetFileName(FromHostPath(tif));
    raster.OpenRas(raster.FileName(), 1, 2);
    EXPECT_TRUE(raster.IsOpen());
    EXPECT_EQ(raster.Width(), kWidth);
    EXPECT_EQ(raster.Height(), kHeight);
    EXPECT_EQ(raster.RasTyp(), c.RasTyp);
    EXPECT_EQ(raster.Compres(), c.Compres);
    EXPECT_EQ(raster.Tiled(), c.Tiled);
    // S-JTSK: the corner of the smallest X and Y, extents along X (rows) and Y (columns).
    EXPECT_DOUBLE_EQ(raster.X1(), -kTop);
    // Changing the sign swaps the ends of the axis: the smallest Y lies at the right edge of the
    // image, so the width is added to the left edge before negating.
    EXPECT_DOUBLE_EQ(raster.Y1(), -(kLeft + kWidth * kPixel));
    EXPECT_DOUBLE_EQ(raster.Dx(), kHeight * kPixel);
    EXPECT_DOUBLE_EQ(raster.Dy(), kWidth * kPixel);
    EXPECT_DOUBLE_EQ(raster.HorzRes(), kPixel);
    EXPECT_GT(raster.FileSize(), 0);
    raster.CloseRas(0);
    EXPECT_FALSE(raster.IsOpen());
  }
}

// A rectangle in GDAL's coordinates, with Y growing northward, and the size in pixels of the
// bitmap it is drawn into.
struct Window {
  double MinX, MinY, MaxX, MaxY;
  int W, H;
};

// Windows inside the raster: the whole, a zoom in (pixels grow), a zoom out (subsampled).
const Window kWindows[] = {
    {kLeft, kTop - kHeight* kPixel, kLeft + kWidth* kPixel, kTop, kWidth, kHeight},
    {kLeft + 100, kTop - 150, kLeft + 180, kTop - 90, 240, 180},
    {kLeft + 20, kTop - 390, kLeft + 580, kTop - 10, 70, 47},
};

// The place rectangle undoes the S-JTSK conversion: Y1 is -(left + width), so -Y1 - Dy is the left
// edge again, and -X1 - Dx is the bottom one. Drawing and GDAL must then pick the same source
// pixel for every target pixel.
TEST(RasterFile, DrawnWindowsEqualGdalNearestNeighbour) {
  ScratchDir dir;
  for (const Case& c : kCases) {
    std::string tif = MakeGeoTiff(dir, c);
    TRasterFile raster;
    raster.OpenRas(FromHostPath(tif));
    // The model rectangle the raster element gives a georeferenced raster.
    TRasterPlace place{-raster.Y1() - raster.Dy(), -raster.X1() - raster.Dx(), raster.Dy(),
                       raster.Dx()};
    int n = 0;
    // With pixels of 2 units, the second window stretches 40 source columns over 240, six target
    // pixels for each. The third takes 280 columns down to 70, every fourth, but 190 rows down to
    // 47, which is no whole step, so the choice of the nearest row matters.
    for (const Window& w : kWindows) {
      SCOPED_TRACE(std::string(c.Name) + " window " + std::to_string(n));
      TBitmap tile(w.W, w.H);
      raster.DrawWindow(place, w.MinX, w.MinY, w.MaxX, w.MaxY, tile);
      std::string mine = dir.File(std::string(c.Name) + std::to_string(n) + "_mine.png");
      // GDAL's PNG driver cannot write the scaled one-bit values; PNM can.
      std::string gdal = dir.File(std::string(c.Name) + std::to_string(n) +
                                  (std::string(c.Kind) == "bilevel" ? "_gdal.pgm" : "_gdal.png"));
      SavePng(tile, mine);
      char projwin[160];
      // GDAL wants the upper left corner first and then the lower right one, so MaxY comes before
      // MinY.
      std::snprintf(projwin, sizeof projwin, "-projwin %.6f %.6f %.6f %.6f -outsize %d %d", w.MinX,
                    w.MaxY, w.MaxX, w.MinY, w.W, w.H);
      std::string kind = c.Kind;
      // The comparison is on visible colours: palette indexes are expanded, and the bits 0 and 1
      // are stretched to 0 and 255.
      std::string extra = kind == "palette"   ? " -expand rgb"
                          : kind == "bilevel" ? " -scale 0 1 0 255"
                                              : "";
      std::string format = kind == "bilevel" ? "PNM " : "PNG ";
      auto r = RunTool("gdal_translate -q -r near -of " + format + std::string(projwin) + extra +
                       " '" + tif + "' '" + gdal + "'");
      // Without this stop a failed run would go on to compare a picture that was never written.
      ASSERT_EQ(r.Status, 0) << r.Output;
      EXPECT_EQ(DifferingPixels(mine, gdal), 0);
      ++n;
    }
  }
}

// A picture has no georeference of its own here; it comes from a small text file beside it. Both
// readers decode the same picture, so the loss in the JPEG does not count as a difference.
TEST(RasterFile, PicturesTakeTheirWorldFile) {
  ScratchDir dir;
  std::string ppm = dir.File("colour.ppm");
  WritePattern(ppm, false);
  for (std::string ext : {"png", "jpg", "bmp"}) {
    SCOPED_TRACE(ext);
    std::string picture = dir.File("photo." + ext);
    RunTool("convert '" + ppm + "' " + (ext == "bmp" ? "BMP3:" : "") + "'" + picture + "'");
    // The world file takes the first and last letter of the extension plus w: pgw, jgw and bpw.
    std::string world = dir.File(std::string("photo.") + ext[0] + ext[2] + "w");
    // The lines are pixel width, two rotations, negative pixel height, and the centre of the upper
    // left pixel. Half a pixel, 1 unit, leads from the centre to the corner: -599999 - 1 = -600000
    // and -1100001 + 1 = -1100000, hence the X1 of 1100000 below.
    std::ofstream(world) << "2\n0\n0\n-2\n-599999\n-1100001\n";
    TRasterFile raster;
    raster.OpenRas(FromHostPath(picture));
    EXPECT_EQ(raster.RasTyp(), kRasRgb);
    EXPECT_EQ(raster.Width(), kWidth);
    EXPECT_DOUBLE_EQ(raster.X1(), 1100000);
    EXPECT_DOUBLE_EQ(raster.Y1(), 600000 - kWidth * kPixel);
    EXPECT_DOUBLE_EQ(raster.Dx(), kHeight * kPixel);
    // GDAL reads the same world file: the same window must give the same pixels.
    TRasterPlace place{-raster.Y1() - raster.Dy(), -raster.X1() - raster.Dx(), raster.Dy(),
                       raster.Dx()};
    const Window& w = kWindows[1];
    TBitmap tile(w.W, w.H);
    raster.DrawWindow(place, w.MinX, w.MinY, w.MaxX, w.MaxY, tile);
    SavePng(tile, dir.File("mine.png"));
    char projwin[160];
    std::snprintf(projwin, sizeof projwin, "-projwin %.6f %.6f %.6f %.6f -outsize %d %d", w.MinX,
                  w.MaxY, w.MaxX, w.MinY, w.W, w.H);
    auto r = RunTool("gdal_translate -q -r near -of PNG " + std::string(projwin) + " '" + picture +
                     "' '" + dir.File("gdal.png") + "'");
    ASSERT_EQ(r.Status, 0) << r.Output;
    EXPECT_EQ(DifferingPixels(dir.File("mine.png"), dir.File("gdal.png")), 0);
  }
}

// With neither tags nor a world file, the corner is 0, 0 and a pixel is one unit. Dx still runs
// along the rows and so equals the height, Dy the width.
TEST(RasterFile, WithoutGeoreferenceThePixelsAreTheExtent) {
  ScratchDir dir;
  std::string ppm = dir.File("colour.ppm");
  WritePattern(ppm, false);
  RunTool("convert '" + ppm + "' '" + dir.File("plain.png") + "'");
  TRasterFile raster;
  raster.OpenRas(FromHostPath(dir.File("plain.png")));
  EXPECT_EQ(raster.X1(), 0);
  EXPECT_EQ(raster.Y1(), 0);
  EXPECT_EQ(raster.Dx(), kHeight);
  EXPECT_EQ(raster.Dy(), kWidth);
  EXPECT_EQ(raster.HorzRes(), 1);
  EXPECT_EQ(raster.VertRes(), 1);
}

TEST(RasterFile, FailuresAreReportedAndLeaveItClosed) {
  ScratchDir dir;
  // The first four bytes are a valid little-endian TIFF signature, so the file has to be refused
  // at a later step than the signature. The length is given because the text contains a zero byte,
  // which would otherwise end it after three characters.
  ScratchDir::Put(dir.File("garbage.tif"), std::string("II*\0garbage that is no directory", 32));
  ScratchDir::Put(dir.File("text.png"), "not a picture at all");
  ScratchDir::Put(dir.File("scan.ras"), std::string(64, '\x01'));
  struct {
    std::string File, Error;
  } cases[] = {{"missing.tif", "File not found"},
               {"garbage.tif", "not a valid raster"},
               {"text.png", "not a valid raster"},
               {"scan.ras", "not a valid raster"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    TRasterFile raster;
    EXPECT_THROW(raster.OpenRas(FromHostPath(dir.File(c.File))), ERasterError);
    EXPECT_FALSE(raster.IsOpen());
    // The reason must stay readable after the exception, on an object that is closed.
    EXPECT_NE(raster.ErrorStr().find(c.Error), std::string::npos) << raster.ErrorStr();
  }
}

// What gdalinfo says of a file: its size, origin, pixel size, type and CRS.
struct GdalInfo {
  std::string Text;
  bool Has(const std::string& s) const { return Text.find(s) != std::string::npos; }
};

// The exit status is dropped; a failed run shows up as text that the Has checks do not find.
GdalInfo ReadGdalInfo(const std::string& file) {
  return {RunTool("gdalinfo '" + file + "'").Output};
}

TEST(RasterFile, CreatedRastersAreReadByGdal) {
  ScratchDir dir;
  struct {
    int16_t RasTyp;
    uint16_t Compres;
    const char* Type;
  } cases[] = {{kRasRgb, 5, "Type=Byte, ColorInterp=Red"},
               {kRasGrey, 1, "Type=Byte, ColorInterp=Gray"},
               {kRasBilevel, 4, "NBITS=1"},
               {kRasPalette, 32773, "ColorInterp=Palette"}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Type);
    std::string file = dir.File("out" + std::to_string(n++) + ".tif");
    TRasterFile raster;
    // Size, type and compression are set before CreateRas, while the georeference is set on the
    // created raster and must still reach the file by the time it closes.
    raster.SetHeight(40);
    raster.SetWidth(60);
    raster.SetRasTyp(c.RasTyp);
    raster.SetCompres(c.Compres);
    raster.CreateRas(FromHostPath(file));
    raster.SetX1(1100000);
    raster.SetY1(599000);
    raster.SetDx(80);
    raster.SetDy(240);
    // Rows are passed as one 32-bit value per pixel whatever the type, even for one-bit rasters,
    // where the values are just 0 and 1.
    std::vector<uint32_t> row(60);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 60; ++x)
        row[size_t(x)] = c.RasTyp == kRasBilevel ? (x + y) % 2 : uint32_t(x * 4 + y);
      raster.WriteRow(y, row);
    }
    // GDAL reads the file from disk, so it has to be closed first.
    raster.CloseRas(0);
    GdalInfo info = ReadGdalInfo(file);
    EXPECT_TRUE(info.Has("Size is 60, 40")) << info.Text;
    // The left edge is -(599000 + 240) = -599240 and the top -1100000. The pixel is 240 / 60 = 4
    // wide and 80 / 40 = 2 high.
    EXPECT_TRUE(info.Has("Origin = (-599240.000000000000000,-1100000.000000000000000)"))
        << info.Text;
    EXPECT_TRUE(info.Has("Pixel Size = (4.000000000000000,-2.000000000000000)")) << info.Text;
    // Krovak is the projection of S-JTSK. The test sets no coordinate system, so CreateRas or
    // CloseRas has to add it unasked.
    EXPECT_TRUE(info.Has("Krovak")) << info.Text;
    EXPECT_TRUE(info.Has(c.Type)) << info.Text;
    // Our own reader gets the georeference back.
    TRasterFile back;
    back.OpenRas(FromHostPath(file));
    EXPECT_DOUBLE_EQ(back.X1(), 1100000);
    EXPECT_DOUBLE_EQ(back.Y1(), 599000);
    EXPECT_DOUBLE_EQ(back.Dy(), 240);
    EXPECT_EQ(back.RasTyp(), c.RasTyp);
  }
}

TEST(RasterFile, CopyFromKeepsEveryPixelAndTheGeoreference) {
  ScratchDir dir;
  // A palette in strips, a Group 4 bilevel and tiled LZW colour.
  for (const Case& c : {kCases[4], kCases[6], kCases[1]}) {
    SCOPED_TRACE(c.Name);
    std::string tif = MakeGeoTiff(dir, c);
    TRasterFile source;
    source.OpenRas(FromHostPath(tif));
    TRasterFile copy;
    std::string target = dir.File(std::string("copy_") + c.Name + ".tif");
    // Only the name is set; size, type and georeference have to come from the source.
    copy.SetFileName(FromHostPath(target));
    copy.CopyFrom(source, 0, 0, source.Width(), source.Height());
    std::string kind = c.Kind;
    std::string extra = kind == "palette"   ? " -expand rgb"
                        : kind == "bilevel" ? " -scale 0 1 0 255"
                                            : "";
    // Both files go to PNM, which is uncompressed, so just the pixels are compared and not how
    // they were stored.
    RunTool("gdal_translate -q -of PNM" + extra + " '" + tif + "' '" + dir.File("a.pnm") + "'");
    // Our bilevel copy is min-is-white: gdal scales its values the other way round.
    std::string copy_extra = kind == "palette"   ? " -expand rgb"
                             : kind == "bilevel" ? " -scale 0 1 255 0"
                                                 : "";
    RunTool("gdal_translate -q -of PNM" + copy_extra + " '" + target + "' '" + dir.File("b.pnm") +
            "'");
    EXPECT_EQ(DifferingPixels(dir.File("a.pnm"), dir.File("b.pnm")), 0);
    TRasterFile back;
    // The copy is read back while its writer still exists and without a CloseRas, so CopyFrom must
    // leave a finished file behind.
    back.OpenRas(FromHostPath(target));
    EXPECT_DOUBLE_EQ(back.X1(), source.X1());
    EXPECT_DOUBLE_EQ(back.Y1(), source.Y1());
    EXPECT_EQ(back.RasTyp(), source.RasTyp());
  }
}

TEST(RasterFile, ARasterThatCannotBeWrittenOutSaysSoWhenItCloses) {
  ScratchDir dir;
  TRasterFile raster;
  raster.SetWidth(100);
  raster.SetHeight(60);
  raster.SetRasTyp(kRasGrey);
  raster.CreateRas(FromHostPath(dir.File("full.tif")));
  std::vector<uint32_t> row(100, 7);
  // Its one strip reaches the file only when it closes.
  FileSizeLimit limit(4096);
  // The rows amount to 100 * 60 = 6000 bytes, more than the limit of 4096. WriteRow stands outside
  // the expectation, so it must accept them without an error; the failure may surface only at the
  // close.
  for (int y = 0; y < 60; ++y) raster.WriteRow(y, row);
  EXPECT_THROW(raster.CloseRas(0), ERasterError);
  EXPECT_NE(raster.ErrorStr().find("Cannot write"), std::string::npos) << raster.ErrorStr();
}

}  // namespace
}  // namespace ulmar
