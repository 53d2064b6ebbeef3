#pragma once
// The raster editor of the map window: files dropped on the map become rasters of the
// raster level when they open with a georeference, the rasters of a folder can replace
// those of the level, a click shows the raster dialog for the rasters under it, and a raster
// is shifted by two picked points into a shifted copy of its file.
#include <cstdint>
#include <string>
#include <vector>

#include "editing/editors/graphic_editor.h"

namespace ulmar {

class TRaster;
class TRasterDialog;

class TRasterManipulator : public TGraphicEditor {
  ULMAR_CLASS(TRasterManipulator, TGraphicEditor)

  std::string RasterLayerName;
  std::string Directory;
  int32_t DropRastersCount = 0;
  // The first and the second point of a shift (model coordinates).
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;

  void AfterConstruction() override;
  void BeforeDestruction() override;
  void RegisterCursors() override;
  void On_Activate() override;
  void HandleMessage(TUlmarMessage*& message, bool& handled) override;
  void On_tm_MouseUp(TUlmarMessage*& message, bool& handled) override;
  // The shifted raster's rectangle and the two points.
  void XORDraw() override;

  // Posts the file's drop to the manipulator itself.
  void AddRasterFile(const std::string& name);
  void on_tm_DropFile(TUlmarMessage*& message, bool& handled);
  // Replaces the rasters of the level with the georeferenced ones of Directory, those
  // outside the device's view inactive.
  void ReadRastersForDevice();
  void SetRastersForDevice(bool run);
  void SetRastersForDeviceDirectory(const std::string& directory);
  // Writes the input raster's shifted copy and puts the raster on it.
  void DoShift();
  // Frees the rasters of the level (all or one), telling the owners.
  void FreeAllRasters();
  bool FreeRaster(const std::string& name);

  // 0 no shift, 1 the first point is awaited, 2 the second, 3 the confirming click; it
  // chooses the cursor of the same index.
  int32_t GetSelStatus() const { return sel_status_; }
  void SetSelStatus(int32_t status);
  TDevice* GetAuxDevice() const { return GetDevice(); }
  void SetAuxDevice(TDevice* device) { SetDevice(device); }
  TEntity* RasterLevel() { return FindLevel(RasterLayerName); }
  // Rasters of the level whose rectangle holds the point, in the level's order.
  std::vector<TRaster*> RastersAt(double x, double y);

  static void DescribeProperties(PropertyBuilder<TRasterManipulator>& b);

private:
  void DropFile(const std::string& name);
  void ShowDialogAt(double x, double y);
  void EnterShift(TRaster* raster);
  void LeaveShift();
  void StepShift(double x, double y);
  void RemoveRasters(TEntity* level, TRaster* only);

  int32_t sel_status_ = 0;
  ElementPtr<TRectEntity> shifted_area_;  // the data of the last shift's kind 35
};

}  // namespace ulmar
