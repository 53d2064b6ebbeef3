#pragma once
// The host window's editing tools, which the shell cannot make itself (the editing subsystem
// lies above it): the area selector in place of the shell's stand picker, so that a click
// still selects the stand group (else the parcel part) under it, the level line editor of the
// sample forest's stand outlines and the raster editor, which takes the raster files dropped
// on the map. They join the window's action list and tool bar. The cadastre import joins the
// project menu for the same reason.
#include <string>

namespace ulmar {

class THostWindow;

// The level whose lines the border editor edits: the stand outlines of the forest plan's map.
inline constexpr const char* kBorderLevel = "WORLD.ObjectModel.DATA.Layers.LIN_DET";
// The project's rasters, as the start script makes them.
inline constexpr const char* kRasterLevel = "WORLD.ObjectModel.RASTERS";

void AddEditingActions(THostWindow& window);

// Where the VFK import puts the cadastre in "DATA": the parcel model (unless the data hold
// one), its owners and, in "Layers", the parcel areas and boundaries.
inline constexpr const char* kParcelModelName = "PARCELY";
inline constexpr const char* kOwnersName = "MAJITELE";
inline constexpr const char* kParcelAreaLayer = "ARE_PAR";
inline constexpr const char* kParcelLineLayer = "LIN_PAR";

// "Importovat VFK..." in the project menu: a file dialog, then ImportVfk.
void AddCadastreImport(THostWindow& window);
// The VFK file (an internal path) into the project's cadastre; the map shows the parcels and
// the protocol what came in. False (the cadastre as it was, a message shown) on failure.
bool ImportVfk(THostWindow& window, const std::string& file);

}  // namespace ulmar
