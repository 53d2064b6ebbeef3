// The raster output device writes what is drawn into a new GeoTIFF that GDAL reads with the
// size, georeference and type it was given.
#include "cartography/rasters/raster_device.h"

#include "cartography_test_support.h"
#include "model/core/property_text.h"
#include "platform/canvas/picture_io.h"
#include "platform/files/paths.h"
#include "render/page/page.h"
#include "support/scratch_dir.h"
#include "support/tool_run.h"

namespace ulmar::test {
namespace {

using testing::DifferingPixels;
using testing::RunTool;
using testing::ScratchDir;

class RasterDeviceTest : public CoordsTest {
protected:
  ScratchDir dir;
};

TEST_F(RasterDeviceTest, PixelSizesSetTheRowsAndColumns) {
  ElementPtr<TFenRaster_Device> device(New<TFenRaster_Device>());
  // RAS_dX is the extent down the raster and RAS_dY the one across it, so the X pixel size sets
  // the height, 100 / 0.5 = 200 rows, and the Y pixel size the width, 250 / 2 = 125 columns.
  device->RAS_dX = 100;
  device->RAS_dY = 250;
  SetPropStringByName(device.get(), "RAS_PixelSizeX", "0.5");
  SetPropStringByName(device.get(), "RAS_PixelSizeY", "2");
  EXPECT_EQ(device->RAS_Height, 200);
  EXPECT_EQ(device->RAS_Width, 125);
}

TEST_F(RasterDeviceTest, WritesAGeoreferencedRasterOfItsTypes) {
  struct {
    int Typ, Compress;
    const char* Type;
  } cases[] = {{kRasRgb, 5, "ColorInterp=Red"},
               {kRasGrey, 32773, "ColorInterp=Gray"},
               {kRasBilevel, 4, "NBITS=1"}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Type);
    std::string file = dir.File("map" + std::to_string(n++) + ".tif");
    ElementPtr<TFenRaster_Device> device(New<TFenRaster_Device>());
    device->RAS_FileName = FromHostPath(file);
    device->RAS_X1 = 1100000;
    device->RAS_Y1 = 599000;
    device->RAS_dX = 60;
    device->RAS_dY = 100;
    device->RAS_Width = 50;
    device->RAS_Height = 30;
    device->RAS_TYP = c.Typ;
    device->RAS_Compress = c.Compress;
    // The view is the grid negated with its axes swapped: x runs from -(599000 + 100) to -599000
    // and y from -(1100000 + 60) to -1100000. Over 50 columns and 30 rows this makes pixels of 2
    // by 2 units, which gdalinfo must report below.
    device->ModelView = {-599100, -1100060, -599000, -1100000};
    device->Reset();
    // The page is the raster, its projection the model view.
    EXPECT_EQ(device->Page()->Rect.Right, 50);
    EXPECT_EQ(device->Page()->Rect.Bottom, 30);
    EXPECT_EQ(device->Projection()->GetPageX(-599100), 0);
    EXPECT_EQ(device->Projection()->GetPageY(-1100000), 0);
    // Two bands, drawn in order: a black bar on white, then red.
    TBitmap top(50, 20), bottom(50, 10);
    for (int y = 5; y < 10; ++y)
      for (int x = 10; x < 40; ++x) top.SetPixelRGB(x, y, 0);
    // Red is 0x0000FF here, with the red part in the low byte. A grey or bilevel file cannot hold
    // it as a colour, so their band is white and the pixel comparison can stay exact.
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 50; ++x) bottom.SetPixelRGB(x, y, c.Typ == kRasRgb ? 0x0000FF : 0xFFFFFF);
    device->DrawDevice(0, 0, &top);
    device->DrawDevice(0, 20, &bottom);
    // Closing comes before the GDAL tools read the file; afterwards the device no longer holds a
    // raster.
    device->Close();
    EXPECT_EQ(device->GetRaster(), nullptr);

    std::string info = RunTool("gdalinfo '" + file + "'").Output;
    EXPECT_NE(info.find("Size is 50, 30"), std::string::npos) << info;
    EXPECT_NE(info.find("Origin = (-599100.000000000000000,-1100000.000000000000000)"),
              std::string::npos)
        << info;
    EXPECT_NE(info.find("Pixel Size = (2.000000000000000,-2.000000000000000)"), std::string::npos)
        << info;
    EXPECT_NE(info.find(c.Type), std::string::npos) << info;

    TBitmap expected(50, 30);
    // The second band starts at row 20, so rows 20 to 29 of the expected picture come from rows 0
    // to 9 of bottom.
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 50; ++x)
        expected.SetPixelRGB(x, y, y < 20 ? top.Pixel(x, y) : bottom.Pixel(x, y - 20));
    SavePng(expected, dir.File("expected.png"));
    // The one-bit file stores black as 1, so the scale turns sample 0 into 255 and sample 1 into 0
    // before the comparison with the drawn picture.
    std::string scale = c.Typ == kRasBilevel ? " -scale 0 1 255 0" : "";
    auto r = RunTool("gdal_translate -q -of PNM" + scale + " '" + file + "' '" +
                     dir.File("got.pnm") + "'");
    ASSERT_EQ(r.Status, 0) << r.Output;
    EXPECT_EQ(DifferingPixels(dir.File("expected.png"), dir.File("got.pnm")), 0);
  }
}

}  // namespace
}  // namespace ulmar::test
