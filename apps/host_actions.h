#pragma once
// The host window's editing tools, which the shell cannot make itself (the editing subsystem
// lies above it): the area selector in place of the shell's stand picker, so that a click
// still selects the stand group (else the parcel part) under it, the level line editor of the
// sample forest's stand outlines and the raster editor, which takes the raster files dropped
// on the map. They join the window's action list and tool bar.
namespace ulmar {

class THostWindow;

// The level whose lines the border editor edits: the stand outlines of the forest plan's map.
inline constexpr const char* kBorderLevel = "WORLD.ObjectModel.DATA.Layers.LIN_DET";
// The project's rasters, as the start script makes them.
inline constexpr const char* kRasterLevel = "WORLD.ObjectModel.RASTERS";

void AddEditingActions(THostWindow& window);

}  // namespace ulmar
