/*
 * Connects an action to its raster manipulator. The layer name and directory are kept in the
 * action as well, so they can be set before the tool exists and are handed over when CreateTool
 * makes it. The remaining calls go straight to the tool and do nothing, or give a neutral result,
 * while there is none.
 */
#include "editing/rasters/raster_action.h"

#include "editing/rasters/raster_dialog.h"
#include "editing/rasters/raster_manipulator.h"
#include "platform/gui/controls.h"

namespace ulmar {

void TRasterManipulatorAction::CreateTool() {
  MakeTool<TRasterManipulator>([this](TRasterManipulator& manipulator) {
    manipulator.RasterLayerName = raster_layer_name_;
    manipulator.Directory = raster_directory_;
    manipulator.SetDialog(New<TRasterDialog>());
  });
}

TRasterManipulator* TRasterManipulatorAction::Manipulator() const {
  return ElementAs<TRasterManipulator>(Tool());
}

void TRasterManipulatorAction::Set_ed_RasterLayerName(const std::string& name) {
  raster_layer_name_ = name;
  if (TRasterManipulator* tool = Manipulator()) tool->RasterLayerName = name;
}

std::string TRasterManipulatorAction::ed_RasterDirectory() const {
  // The tool's own value wins, as it may differ from the one last set here; raster_directory_ is
  // not brought up to date.
  if (TRasterManipulator* tool = Manipulator()) return tool->Directory;
  return raster_directory_;
}

void TRasterManipulatorAction::Set_ed_RasterDirectory(const std::string& directory) {
  raster_directory_ = directory;
  if (TRasterManipulator* tool = Manipulator()) tool->Directory = directory;
}

void TRasterManipulatorAction::AddRasterFile(const std::string& name) {
  // Without a tool the name is dropped, not kept for a later one.
  if (TRasterManipulator* tool = Manipulator()) tool->AddRasterFile(name);
}

void TRasterManipulatorAction::AddRastersForView() {
  if (TRasterManipulator* tool = Manipulator()) tool->ReadRastersForDevice();
}

void TRasterManipulatorAction::FreeAllRasters() {
  if (TRasterManipulator* tool = Manipulator()) tool->FreeAllRasters();
}

bool TRasterManipulatorAction::FreeRaster(const std::string& name) {
  TRasterManipulator* tool = Manipulator();
  // With no tool there is nothing to free, which counts as success.
  return tool ? tool->FreeRaster(name) : true;
}

void TRasterManipulatorAction::FillRastersList(TStrings& list) {
  // Cleared first, so a missing tool or level gives an empty list and not the previous names.
  list.Clear();
  TRasterManipulator* tool = Manipulator();
  TEntity* level = tool ? tool->RasterLevel() : nullptr;
  if (!level) return;
  for (int i = 0; i < level->ElementsCount(); ++i)
    if (TElement* element = level->Get(i)) list.Add(element->GetName());
}

}  // namespace ulmar
