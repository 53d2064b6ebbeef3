/*
 * Writes a raster file row by row from the top. The RAS_ fields and ModelView are filled in first;
 * Reset then creates the file and the page, DrawDevice adds rows, and Close fills the remainder
 * with white and frees the raster. next_row_, the first row not yet written, links these steps,
 * and row_ is the buffer they share.
 */
#include "cartography/rasters/raster_device.h"

#include <cmath>

#include "platform/canvas/color.h"
#include "render/page/page.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFenRaster_Device, "e_RasterDevice")

void TFenRaster_Device::DescribeProperties(PropertyBuilder<TFenRaster_Device>& b) {
  using D = TFenRaster_Device;
  b.String("RAS_FileName", &D::RAS_FileName, &D::RAS_FileName);
  b.Integer("RAS_Width", &D::RAS_Width, &D::RAS_Width);
  b.Integer("RAS_Height", &D::RAS_Height, &D::RAS_Height);
  b.Float("RAS_X1", &D::RAS_X1, &D::RAS_X1);
  b.Float("RAS_Y1", &D::RAS_Y1, &D::RAS_Y1);
  b.Float("RAS_dX", &D::RAS_dX, &D::RAS_dX);
  b.Float("RAS_dY", &D::RAS_dY, &D::RAS_dY);
  b.Float("RAS_PixelSizeX", &D::RAS_PixelSizeX, &D::SetPixelSizeX);
  b.Float("RAS_PixelSizeY", &D::RAS_PixelSizeY, &D::SetPixelSizeY);
  b.Integer("RAS_TYP", &D::RAS_TYP, &D::RAS_TYP);
  b.Integer("RAS_Compress", &D::RAS_Compress, &D::RAS_Compress);
  b.Integer<uint8_t>("MaxBlack", &D::MaxBlack, &D::MaxBlack);
}

void TFenRaster_Device::SetPixelSizeX(double size) {
  RAS_PixelSizeX = size;
  // RAS_dX runs down the rows, so this size determines the height: 500 metres at 0.5 give 1000
  // rows. The extent must be set first, as changing it later does not recompute the pixels.
  if (size > 0) RAS_Height = int32_t(std::lround(RAS_dX / size));
}

void TFenRaster_Device::SetPixelSizeY(double size) {
  RAS_PixelSizeY = size;
  if (size > 0) RAS_Width = int32_t(std::lround(RAS_dY / size));
}

void TFenRaster_Device::BeforeDestruction() {
  Close();
  inherited::BeforeDestruction();
}

void TFenRaster_Device::Reset() {
  // A repeated Reset finishes the previous file before starting another.
  Close();
  raster_ = New<TRaster>();
  raster_->SetWarmUp(true);
  TRasterFile* file = raster_->RasterFile();
  // SetWarmUp reports lack of memory through Error, so it is turned into an exception for the
  // caller here.
  if (!file) throw ERasterError(raster_->GetErrorText());
  file->SetHeight(RAS_Height);
  file->SetWidth(RAS_Width);
  // Bits a pixel: 1 for bilevel, 24 for RGB and 8 for every other type.
  file->SetBitPix(int16_t(RAS_TYP == kRasBilevel ? 1 : RAS_TYP == kRasRgb ? 24 : 8));
  file->SetRasTyp(int16_t(RAS_TYP));
  file->SetDefCol(0);
  file->SetCompres(uint16_t(RAS_Compress));
  file->CreateRas(RAS_FileName);
  file->SetX1(RAS_X1);
  file->SetY1(RAS_Y1);
  file->SetDx(RAS_dX);
  file->SetDy(RAS_dY);
  next_row_ = 0;
  // A negative width gives an empty buffer instead of wrapping to a huge size.
  row_.assign(size_t(std::max(RAS_Width, 0)), 0);
  SetupPage(nullptr);
}

void TFenRaster_Device::SetupPage(TElement*) {
  T_Page* page = Page();
  TPageProjection* projection = Projection();
  if (!page || !projection) return;
  page->SetRect(0, 0, RAS_Width, RAS_Height);
  page->SetClipRegion({0, 0, RAS_Width, RAS_Height});
  // Width pairs with RAS_dY and height with RAS_dX: 1000 pixels over 500 metres are 2 pixels a
  // metre. The test also keeps zero extents out of the division.
  if (RAS_dX > 0 && RAS_dY > 0) page->SetResolution(RAS_Width / RAS_dY, RAS_Height / RAS_dX);
  projection->ChangeProjectionByRect(ModelView, page);
}

uint32_t TFenRaster_Device::ValueOf(uint32_t rgb) const {
  if (RAS_TYP == kRasRgb) return rgb;
  // The weights add up to 100, so white stays 255. In bilevel output with MaxBlack at 128, grey
  // 128 becomes 1 and grey 129 becomes 0.
  const uint32_t grey = (GetRValue(rgb) * 30u + GetGValue(rgb) * 59u + GetBValue(rgb) * 11u) / 100u;
  if (RAS_TYP == kRasBilevel) return grey <= MaxBlack ? 1 : 0;
  return grey;
}

void TFenRaster_Device::WriteBlankRowsTo(int32_t end) {
  if (!raster_ || !raster_->RasterFile()) return;
  std::fill(row_.begin(), row_.end(), ValueOf(0xFFFFFF));
  // With next_row_ at 10 and end at 25, rows 10 to 24 are written; an end at or before next_row_
  // writes nothing.
  for (; next_row_ < std::min(end, RAS_Height); ++next_row_)
    raster_->RasterFile()->WriteRow(next_row_, row_);
}

void TFenRaster_Device::DrawDevice(int32_t x, int32_t y, const TGraphic* graphic) {
  if (!raster_ || !raster_->RasterFile() || !graphic) return;
  const TBitmap& bitmap = graphic->AsBitmap();
  WriteBlankRowsTo(y);
  // Skips bitmap rows already in the file: with 40 rows written and y = 30, drawing starts at
  // bitmap row 10. A negative y likewise skips the part above the page.
  for (int32_t row = std::max(next_row_ - y, 0); row < bitmap.Height(); ++row) {
    if (y + row >= RAS_Height) break;
    // Refilled for each row, so columns the bitmap does not cover are white and nothing remains
    // from the row before.
    std::fill(row_.begin(), row_.end(), ValueOf(0xFFFFFF));
    for (int32_t col = 0; col < bitmap.Width(); ++col) {
      const int32_t at = x + col;
      if (at >= 0 && at < RAS_Width) row_[size_t(at)] = ValueOf(bitmap.Pixel(col, row));
    }
    raster_->RasterFile()->WriteRow(y + row, row_);
    next_row_ = y + row + 1;
  }
}

void TFenRaster_Device::Close() {
  if (!raster_) return;
  // An Exception while filling must not keep the raster from being freed, as Close also runs
  // during destruction.
  try {
    WriteBlankRowsTo(RAS_Height);
  } catch (const Exception&) {
  }
  TRaster* raster = raster_;
  // Cleared before the raster is freed, so a further Close returns at once.
  raster_ = nullptr;
  raster->Free();
}

}  // namespace ulmar
