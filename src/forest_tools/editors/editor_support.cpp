#include "forest_tools/editors/editor_support.h"

#include "platform/files/paths.h"
#include "render/geometry_interprets/drawing_helpers.h"
#include "render/symbols/library_names.h"
#include "render/symbols/point_symbols.h"
#include "shell/input/input_events.h"

namespace ulmar {

bool MouseModelPoint(TDevice* device, TUlmarMessage* message, double& x, double& y) {
  auto* mouse = dynamic_cast<TUlmarMouseEvent*>(message);
  if (!mouse || !device || !device->Projection()) return false;
  x = device->Projection()->GetModelX(mouse->X);
  y = device->Projection()->GetModelY(mouse->Y);
  return true;
}

ElementPtr<TFenraSymbols> LoadLoopSymbols(TDevice* device) {
  const std::string directory = SymbolLibraryDirectory();
  if (!FileExists(LibraryFilePath(directory, "Fonty.txt"))) return nullptr;
  ElementPtr<TFenraSymbols> symbols(New<TFenraSymbols>());
  symbols->Load(directory);
  symbols->SetDevice(device);
  return symbols;
}

TDevice* XORPen(TDevice* device, TColor color, int width) {
  if (!device) return nullptr;
  Pen(device, color, width, psSolid, pmXor);
  Brush(device, 0, bsClear);
  return device;
}

}  // namespace ulmar
