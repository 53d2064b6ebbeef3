/*
 * Exports the map in one run: it finds the model rectangle, fits whole pixels to it, creates a
 * raster device for the result and lets the interpret draw into that device. ExportRectangle
 * chooses the area and DoIt does the rest. An empty area, a device that can't be set up and a run
 * without strips are reported through Error and a protocol text.
 */
#include "cartography/rasters/raster_export_tool.h"

#include <algorithm>
#include <cmath>

#include "cartography/rasters/model_extent.h"
#include "cartography/rasters/raster_device.h"
#include "model/core/message_kinds.h"
#include "model/core/world_hooks.h"
#include "platform/canvas/color.h"
#include "platform/exception.h"
#include "render/page/page.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TRasTest, "e_RasterDevice")

void TRasTest::DescribeProperties(PropertyBuilder<TRasTest>& b) {
  using T = TRasTest;
  b.String("FileName", &T::FileName, &T::FileName);
  // The map window's own renderer and device: links of a running window, not kept in files.
  b.Element<TUniversalInterpret>("Interpret", &T::GetInterpret, &T::SetInterpret).StoredNever();
  b.Element<TBitmapDevice>("Device", &T::GetDevice, &T::SetDevice).StoredNever();
  b.Boolean("Align", &T::Align, &T::Align);
  b.Integer("Rows", &T::Rows, &T::Rows);
  b.Float("PixelSizeH", &T::PixelSizeH, &T::PixelSizeH);
  b.Float("PixelSizeV", &T::PixelSizeV, &T::PixelSizeV);
  b.Boolean("ByModel", &T::ByModel, &T::ByModel);
  b.Boolean("ByDevice", &T::ByDevice, &T::ByDevice);
  b.Integer("MaxSize", &T::MaxSize, &T::MaxSize);
  b.Boolean("UseMaxSize", &T::UseMaxSize, &T::UseMaxSize);
  b.Integer("Rastyp", &T::Rastyp, &T::Rastyp);
  b.Integer("Compress", &T::Compress, &T::Compress);
  b.Integer<uint8_t>("MaxBlack", &T::MaxBlack, &T::MaxBlack);
}

bool TRasTest::ExportRectangle(TDoubleRect& r) {
  bool any = false;
  // A device with a projection takes precedence over ByModel; without one, ByDevice has no effect
  // and ByModel is tried.
  if (ByDevice && GetDevice() && GetDevice()->Projection()) {
    r = GetDevice()->Projection()->GetModelView();
    any = true;
  } else if (ByModel && GetInterpret()) {
    GrowByShapes(GetInterpret()->GetInput(), r, any);
  }
  // A rectangle without area is refused, since it would give a raster with no rows or columns.
  return any && r.MaxX > r.MinX && r.MaxY > r.MinY;
}

void TRasTest::DoIt() {
  TTool::DoIt();
  Error = 0;
  TUniversalInterpret* interpret = GetInterpret();
  TDoubleRect r;
  // Written as !(size > 0) so that NaN is refused along with zero and negative sizes.
  if (!interpret || !(PixelSizeH > 0) || !(PixelSizeV > 0) || !ExportRectangle(r)) {
    Error = kErrorNothingToDraw;
    PostProtocolText("Export rastru " + FileName + ": není co kreslit");
    return;
  }
  // Pixels of a side: whole, counted from the aligned edges when Align is on.
  double h = PixelSizeH, v = PixelSizeV;
  const TDoubleRect asked = r;
  double width = 0, height = 0;
  for (int pass = 0; pass < 8; ++pass) {
    // Each pass starts from the requested rectangle, so rounding to one pixel size does not pile
    // up on that of another.
    r = asked;
    if (Align)
      r = {std::floor(r.MinX / h) * h, std::floor(r.MinY / v) * v, std::ceil(r.MaxX / h) * h,
           std::ceil(r.MaxY / v) * v};
    // The small allowance absorbs rounding errors: a quotient of 300.0000000001 stays 300 pixels
    // instead of becoming 301.
    width = std::ceil((r.MaxX - r.MinX) / h - 1e-9);
    height = std::ceil((r.MaxY - r.MinY) / v - 1e-9);
    // The longer side sets one factor for both pixel sizes, which keeps their ratio. 25000 pixels
    // against a MaxSize of 10000 give 2.5, so a pixel of 1 metre grows to just over 2.5.
    const double over = std::max(width, height) / MaxSize;
    if (!UseMaxSize || MaxSize <= 0 || over <= 1) break;
    // Aligning can add a pixel, so the next pass may have to grow them once more.
    h *= over * (1 + 1e-9);
    v *= over * (1 + 1e-9);
  }
  // The rectangle is rebuilt from whole pixels, anchored at its left and top edges. Without Align,
  // a width of 10.4 metres at 1 metre a pixel takes 11 columns, and MaxX moves to MinX + 11.
  r.MaxX = r.MinX + width * h;
  r.MinY = r.MaxY - height * v;
  PostTextMsg(tm_ShowText, "Export rastru " + FileName, nullptr);

  ElementPtr<TFenRaster_Device> device(New<TFenRaster_Device>());
  device->RAS_FileName = FileName;
  device->RAS_Width = int32_t(width);
  device->RAS_Height = int32_t(height);
  // S-JTSK is the model negated: the corner of the smallest X and Y is the model's maximum.
  device->RAS_X1 = -r.MaxY;
  device->RAS_Y1 = -r.MaxX;
  device->RAS_dX = r.MaxY - r.MinY;
  device->RAS_dY = r.MaxX - r.MinX;
  // S-JTSK X runs vertically in the model, hence the crossed sizes. The fields are assigned
  // directly, as the setters would recompute the width and height.
  device->RAS_PixelSizeX = v;
  device->RAS_PixelSizeY = h;
  device->RAS_TYP = Rastyp;
  device->RAS_Compress = Compress;
  device->MaxBlack = MaxBlack;
  device->ModelView = r;
  try {
    device->Reset();
  } catch (const std::exception& e) {
    Error = kErrorNoRaster;
    PostProtocolText("Export rastru " + FileName + ": " + e.what());
    return;
  }
  Rows = device->RAS_Height;
  device->Page()->SetColor(clWhite);  // the paper under the map
  interpret->SetTile(true);
  interpret->Reset(device.get());
  interpret->DoIt();
  TTileDevice* strips = interpret->GetTileDevice();
  // The run still goes on to close the device, so the file is completed with its undrawn rows
  // white.
  if (!strips || strips->TilesCount == 0) {
    Error = kErrorNoBitmap;
    PostProtocolText("Err BMP: " + FileName);
  }
  interpret->Close();
  device->Close();
}

}  // namespace ulmar
