#pragma once
// The raster manipulator as a tool action of the map window. The level and the directory
// also reach a living tool, and the raster calls are forwarded to it (none without a tool).
#include <string>

#include "shell/actions/ulmar_actions.h"

namespace ulmar {

class TRasterManipulator;
class TStrings;

class TRasterManipulatorAction : public TToolAction {
public:
  using TToolAction::TToolAction;
  void CreateTool() override;

  const std::string& ed_RasterLayerName() const { return raster_layer_name_; }
  void Set_ed_RasterLayerName(const std::string& name);
  // The tool's directory while it lives.
  std::string ed_RasterDirectory() const;
  void Set_ed_RasterDirectory(const std::string& directory);

  void AddRasterFile(const std::string& name);
  void AddRastersForView();
  void FreeAllRasters();
  bool FreeRaster(const std::string& name);  // true without a tool
  // Cleared, then the names of the rasters of the tool's level in order.
  void FillRastersList(TStrings& list);

protected:
  std::string ClassName() const override { return "TRasterManipulatorAction"; }

private:
  TRasterManipulator* Manipulator() const;

  std::string raster_layer_name_;
  std::string raster_directory_;
};

}  // namespace ulmar
