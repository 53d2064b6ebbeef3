#pragma once
// The raster object: one raster file opened or created, its properties, its georeference in
// S-JTSK and the drawing of a model window of it into a bitmap tile by nearest neighbour.
// File names are the system's paths ("\" separators, any letter case).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/bitmap.h"
#include "platform/raster/raster_source.h"

typedef struct tiff TIFF;

namespace ulmar {

// A raster's rectangle in model coordinates.
struct TRasterPlace {
  double MinX = 0, MinY = 0, Width = 0, Height = 0;
};

class TRasterFile {
public:
  TRasterFile();
  ~TRasterFile();
  TRasterFile(const TRasterFile&) = delete;
  TRasterFile& operator=(const TRasterFile&) = delete;

  bool IsOpen() const { return source_ != nullptr || writer_ != nullptr; }
  const std::string& FileName() const { return file_name_; }
  void SetFileName(const std::string& name) { file_name_ = name; }

  int32_t Width() const { return width_; }
  void SetWidth(int32_t v) { width_ = v; }
  int32_t Height() const { return height_; }
  void SetHeight(int32_t v) { height_ = v; }
  int16_t BitPix() const { return bitpix_; }
  void SetBitPix(int16_t v) { bitpix_ = v; }
  int16_t RasTyp() const { return rastyp_; }
  void SetRasTyp(int16_t v) { rastyp_ = v; }
  // TIFF compression codes: 1 (or 0) none, 5 LZW, 32773 PackBits, 3 CCITT G3, 4 CCITT G4,
  // 7 JPEG, 8 Deflate.
  uint16_t Compres() const { return compres_; }
  void SetCompres(uint16_t v) { compres_ = v; }
  int32_t DefCol() const { return defcol_; }
  void SetDefCol(int32_t v) { defcol_ = v; }

  // S-JTSK X and Y of the corner with the smallest coordinates and the extents along X
  // (rows) and Y (columns), metres. A raster without a georeference has X1 = Y1 = 0 and
  // the extents of its pixels.
  double X1() const { return x1_; }
  void SetX1(double v) { x1_ = v; }
  double Y1() const { return y1_; }
  void SetY1(double v) { y1_ = v; }
  double Dx() const { return dx_; }
  void SetDx(double v) { dx_ = v; }
  double Dy() const { return dy_; }
  void SetDy(double v) { dy_ = v; }
  int32_t CoordOri() const { return coord_ori_; }
  void SetCoordOri(int32_t v) { coord_ori_ = v; }

  const std::string& ErrorStr() const { return error_; }
  bool Tiled() const { return source_ && source_->Tiled(); }
  int64_t FileSize() const { return file_size_; }
  // Metres a pixel (1 without a georeference).
  double VertRes() const { return vert_res_; }
  double HorzRes() const { return horz_res_; }

  // Failures throw ERasterError and leave the text in ErrorStr.
  void OpenRas(const std::string& name, int mode = 1, int flags = 2);
  // A created raster is written out here; a failed write throws ERasterError.
  void CloseRas(int flags = 0);
  // A new TIFF of Width x Height of RasTyp and Compres; the georeference given through X1,
  // Y1, Dx, Dy before CloseRas is written as GeoTIFF tags in S-JTSK (EPSG:5514).
  void CreateRas(const std::string& name);
  // Values of the raster's kind: 0/1 (1 black), grey 0..255 (255 white), palette index,
  // 0x00BBGGRR.
  void WriteRow(int y, const std::vector<uint32_t>& values);
  // Every pixel of an open raster into a new file of this one's file name, closed.
  void CopyFrom(TRasterFile& source, int x, int y, int width, int height);
  // The same, the copy left open: a georeference put before CloseRas replaces the source's.
  void CopyPixelsFrom(TRasterFile& source);

  // Draws the window (model coordinates) of the raster placed at `place` into the whole of
  // `tile` by nearest neighbour; pixels of the tile outside the raster keep their colour.
  void DrawWindow(const TRasterPlace& place, double min_x, double min_y, double max_x, double max_y,
                  TBitmap& tile);
  // The values of the window, as DrawWindow samples them (tiles of one-bit rasters).
  void SampleWindow(const TRasterPlace& place, double min_x, double min_y, double max_x,
                    double max_y, int out_width, int out_height, std::vector<uint32_t>& values,
                    uint32_t outside);
  uint32_t ToRgb(uint32_t value) const { return source_ ? source_->ToRgb(value) : value; }

private:
  [[noreturn]] void Fail(const std::string& text);
  void WriteGeoreference();

  std::string file_name_;
  int32_t width_ = 0, height_ = 0;
  int16_t bitpix_ = 0, rastyp_ = 0;
  uint16_t compres_ = 1;
  int32_t defcol_ = 0;
  double x1_ = 0, y1_ = 0, dx_ = 0, dy_ = 0;
  int32_t coord_ori_ = 0;
  std::string error_;
  int64_t file_size_ = 0;
  double vert_res_ = 0, horz_res_ = 0;
  std::unique_ptr<TRasterSource> source_;
  TIFF* writer_ = nullptr;
  std::vector<uint8_t> row_;
  std::vector<uint32_t> create_palette_;  // of a palette raster being copied
};

}  // namespace ulmar
