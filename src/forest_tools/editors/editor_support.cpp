/*
 * Shared groundwork for the loop editors: resolving levels and indexing them, turning mouse events
 * into model points, and preparing symbols and a pen for drawing.
 */
#include "forest_tools/editors/editor_support.h"

#include "geometry/index/qtree_tools.h"
#include "platform/files/paths.h"
#include "render/geometry_interprets/drawing_helpers.h"
#include "render/symbols/library_names.h"
#include "render/symbols/point_symbols.h"
#include "shell/input/input_events.h"

namespace ulmar {

// Replaces only the level references; trees built earlier still cover the old levels until Index
// or Reset.
void LoopLevels::Resolve(TGraphicEditor& editor) {
  det = editor.FindLevel(det_path);
  slu = editor.FindLevel(slu_path);
}

void LoopLevels::Index(TGraphicEditor& editor, bool with_det) {
  if (!slu.Get()) return;
  editor.StartProgress("Příprava vrstev...", 0, 0);
  const bool quiet = editor.GetNoProgress();
  if (with_det) det_qt.reset(det.Get() ? IndexChildren(det.Get(), "DET QT", quiet) : nullptr);
  slu_qt.reset(IndexChildren(slu.Get(), "SLU QT", quiet));
  editor.EndProgress();
}

void LoopLevels::Reset() {
  det_qt.reset();
  slu_qt.reset();
}

bool MouseModelPoint(TDevice* device, TUlmarMessage* message, double& x, double& y) {
  auto* mouse = dynamic_cast<TUlmarMouseEvent*>(message);
  // Every check comes before the first write, so x and y change together or not at all.
  if (!mouse || !device || !device->Projection()) return false;
  x = device->Projection()->GetModelX(mouse->X);
  y = device->Projection()->GetModelY(mouse->Y);
  return true;
}

ElementPtr<TFenraSymbols> LoadLoopSymbols(TDevice* device) {
  const std::string directory = SymbolLibraryDirectory();
  // Tested before anything is made, so a null result costs no allocation.
  if (!FileExists(LibraryFilePath(directory, "Fonty.txt"))) return nullptr;
  ElementPtr<TFenraSymbols> symbols(New<TFenraSymbols>());
  symbols->Load(directory);
  symbols->SetDevice(device);
  return symbols;
}

TDevice* XORPen(TDevice* device, TColor color, int width) {
  if (!device) return nullptr;
  // XOR drawing undoes itself: the same shape drawn twice restores the pixels, and the clear brush
  // leaves interiors alone.
  Pen(device, color, width, psSolid, pmXor);
  Brush(device, 0, bsClear);
  return device;
}

}  // namespace ulmar
