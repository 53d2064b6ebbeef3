#pragma once
// What the forest map editors share: the loop editors' status, the mouse point in model
// units, the loop levels, the point symbols of the symbol library for the overlay, and an XOR pen.
#include <cstdint>
#include <string>

#include "editing/editors/graphic_editor.h"
#include "geometry/index/qtree.h"
#include "model/core/element.h"
#include "platform/canvas/drawing_tools.h"

namespace ulmar {

class TDevice;
class TFenraSymbols;
class TUlmarMessage;

// The loop-symbol editor uses the first three, the half-loop editor ssFind and the last three.
enum TSluckovaniStatus : int32_t {
  ssFind = 0,
  ssAngle = 1,
  ssPosition = 2,
  ssFirst = 3,
  ssSecond = 4,
  ssOld = 5,
};

// The DET and SLU levels of the loop editors: their paths, the levels they name and the quad
// trees over them.
struct LoopLevels {
  std::string det_path;
  std::string slu_path;
  TWeakRef<TEntity> det;
  TWeakRef<TEntity> slu;
  ElementPtr<TRectEntityQTree> det_qt;
  ElementPtr<TRectEntityQTree> slu_qt;

  // Both paths resolved anew by the editor.
  void Resolve(TGraphicEditor& editor);
  // The trees, only while the SLU level is there: over it, and over the DET level when
  // `with_det` and it is there (else none).
  void Index(TGraphicEditor& editor, bool with_det);
  void Reset();
};

// The model point of a mouse event; false (the point kept) for another message or without a
// projection.
bool MouseModelPoint(TDevice* device, TUlmarMessage* message, double& x, double& y);

// The point symbols of "Fonty.txt" in the symbol-library directory, drawing on the device;
// none when that file does not exist.
ElementPtr<TFenraSymbols> LoadLoopSymbols(TDevice* device);

// The device with a solid XOR pen of width `width` and a clear brush; none without a device.
TDevice* XORPen(TDevice* device, TColor color, int width = 1);

}  // namespace ulmar
