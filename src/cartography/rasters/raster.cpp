/*
 * Ties a picture file to a rectangle in the model in two stages: warming up creates the raster
 * object, and activating opens the file in it and places the rectangle. Failures met while
 * activating end up in Error rather than as exceptions from the raster server. The getters of file
 * data ask the open file only while active_ is set and otherwise give zero or false.
 */
#include "cartography/rasters/raster.h"

#include <cmath>
#include <new>

#include "model/text/path_helpers.h"
#include "platform/files/paths.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TRaster, "e_Rasters")

bool UseRasters = true;

void TRaster::DescribeProperties(PropertyBuilder<TRaster>& b) {
  // Activation is the host's to ask for each time: a file may be gone by the next load.
  b.Boolean("Active", &TRaster::GetActive, &TRaster::SetActive).StoredNever();
  b.Boolean("WarmUp", &TRaster::GetWarmUp, &TRaster::SetWarmUp).StoredNever();
  b.Integer("Color", &TRaster::Color, &TRaster::Color);
  b.Integer("RCS", &TRaster::GetRCS, &TRaster::SetRCS).StoredNever();
  b.Integer("FileSize", &TRaster::GetFileSize, nullptr).StoredNever();
  b.Integer("RasTyp", &TRaster::GetRasTyp, nullptr).StoredNever();
  b.Integer("Compres", &TRaster::GetCompres, nullptr).StoredNever();
  b.Boolean("Tiled", &TRaster::GetTiled, nullptr).StoredNever();
  b.Integer("PixelWidth", &TRaster::GetPixelWidth, nullptr).StoredNever();
  b.Integer("PixelHeight", &TRaster::GetPixelHeight, nullptr).StoredNever();
  b.Float("VertRes", &TRaster::GetVertRes, nullptr).StoredNever();
  b.Float("HorizRes", &TRaster::GetHorizRes, nullptr).StoredNever();
  b.Boolean("GeoRaster", &TRaster::GetGeoRaster, nullptr).StoredNever();
  // Reading gives the plain field, while writing goes through a setter that also resizes the
  // rectangle of an active raster without georeference.
  b.Integer("HorizDPI", &TRaster::HorizDPI_, &TRaster::SetHorizDPI);
  b.Integer("VertDPI", &TRaster::VertDPI_, &TRaster::SetVertDPI);
  // A failure is of the moment (a drive not mounted): it is not kept in the model file.
  b.Integer("Error", &TRaster::Error, &TRaster::Error).StoredNever();
  b.String("ErrorText", &TRaster::GetErrorText, nullptr).StoredNever();
}

void TRaster::BeforeDestruction() {
  SetActive(false);
  inherited::BeforeDestruction();
}

std::string TRaster::GetFileName() { return file_name_; }

// The old file is closed before the name changes. If the new one can't be opened, the element ends
// up inactive, even though it was active before.
void TRaster::SetFileName(const std::string& name) {
  const bool was_active = active_;
  SetActive(false);
  file_name_ = name;
  if (was_active) SetActive(true);
}

void TRaster::SetWarmUp(bool warm) {
  if (warm) {
    // Warming up twice keeps the existing object, and with it any file open in it.
    if (raster_) return;
    try {
      raster_ = std::make_unique<TRasterFile>();
    } catch (const std::bad_alloc&) {
      Error = 1;
      raster_.reset();
    }
    return;
  }
  if (raster_ && Error != 1) {
    try {
      // An Exception from closing is swallowed so that the object is still released below.
      if (raster_->IsOpen()) raster_->CloseRas(0);
    } catch (const Exception&) {
    }
  }
  raster_.reset();
}

void TRaster::SetActive(bool active) {
  if (!active) {
    SetWarmUp(false);
    active_ = false;
    return;
  }
  // With UseRasters off this returns before Error is touched, so an earlier error code stays.
  if (active_ || !UseRasters) return;
  // Each attempt starts afresh: a raster that failed once works again when it can.
  Error = 0;
  // A relative name, as models keep them beside their rasters, is relative to the root.
  const std::string path = GetAbsolutePath(file_name_);
  // Tested before warming up, so a missing file gets its own code and needs no raster object.
  if (!FileExists(path)) {
    Error = 2;
    return;
  }
  SetWarmUp(true);
  // Error was cleared above, so a positive value here can only come from SetWarmUp.
  if (Error > 0) return;
  try {
    raster_->SetFileName(path);
    raster_->OpenRas(path, 1, 2);
  } catch (const Exception&) {
    Error = 3;
    // active_ is still false here and the rectangle has not been touched, so it keeps its last
    // placement.
    raster_.reset();
    return;
  }
  // Must be set before PlaceRectangle: GetGeoRaster answers false while inactive, and a
  // georeferenced raster would then be placed by its pixels.
  active_ = true;
  PlaceRectangle();
}

void TRaster::PlaceRectangle() {
  TRasterFile& r = *raster_;
  if (GetGeoRaster()) {
    // The axes are swapped and negated. With X1 = 1000, Y1 = 500, Dx = 200 and Dy = 300 the model
    // rectangle runs from (-800, -1200) to (-500, -1000).
    SetByDoubleRect({-r.Y1() - r.Dy(), -r.X1() - r.Dx(), -r.Y1(), -r.X1()});
  } else {
    SetByDoubleRect({r.Y1(), r.X1(), r.Y1() + r.Width(), r.X1() + r.Height()});
  }
}

int32_t TRaster::GetRCS() { return active_ ? raster_->CoordOri() : 0; }

void TRaster::SetRCS(int32_t v) {
  if (active_) raster_->SetCoordOri(v);
}

int32_t TRaster::GetFileSize() { return active_ ? int32_t(raster_->FileSize()) : 0; }
int32_t TRaster::GetRasTyp() { return active_ ? raster_->RasTyp() : 0; }
int32_t TRaster::GetCompres() { return active_ ? raster_->Compres() : 0; }
bool TRaster::GetTiled() { return active_ && raster_->Tiled(); }
int32_t TRaster::GetPixelWidth() { return active_ ? raster_->Width() : 0; }
int32_t TRaster::GetPixelHeight() { return active_ ? raster_->Height() : 0; }
double TRaster::GetVertRes() { return active_ ? raster_->VertRes() : 0; }
double TRaster::GetHorizRes() { return active_ ? raster_->HorzRes() : 0; }

bool TRaster::GetGeoRaster() {
  if (!active_) return false;
  const double h = raster_->HorzRes(), v = raster_->VertRes();
  // A corner away from zero is enough; otherwise the resolutions decide, where the pairs 1, 1 and
  // 0, 0 count as not set. A raster at corner 0, 0 with resolutions of 0.5 is therefore
  // georeferenced.
  return raster_->Y1() != 0 || raster_->X1() != 0 || !((h == 1 && v == 1) || (h == 0 && v == 0));
}

void TRaster::SetHorizDPI(int32_t v) {
  HorizDPI_ = v;
  if (!active_ || GetGeoRaster()) return;
  // Inches to metres: 600 pixels at 300 DPI are 2 inches, so the width becomes 0.0508. Zero DPI
  // falls back to the file's own extent.
  SetWidth(v == 0 ? raster_->Dy() : raster_->Width() / double(v) * 0.0254);
}

void TRaster::SetVertDPI(int32_t v) {
  VertDPI_ = v;
  if (!active_ || GetGeoRaster()) return;
  SetHeight(v == 0 ? raster_->Dx() : raster_->Height() / double(v) * 0.0254);
}

std::string TRaster::GetErrorText() const {
  switch (Error) {
    case 1: return "VADAVA error";
    case 2: return "File not exists";
    case 3: return "File open error";
    default: return "";
  }
}

}  // namespace ulmar
