/*
 * Draws one area as a solid fill or a hatch, and replaces or frees the hatch library that a
 * renderer holds. FillArea turns the colour code into a colour and picks the way of drawing;
 * symbols above 999 go on to HatchArea, which finds the symbol in the library and fills the rings
 * the device prepares.
 */
#include "render/area_interprets/area_fill.h"

#include <vector>

#include "geometry/shapes/line_chain.h"
#include "geometry/shapes/poly_elements.h"
#include "platform/files/paths.h"
#include "render/colors/color_code.h"
#include "render/devices/device.h"
#include "render/geometry_interprets/drawing_helpers.h"
#include "render/hatches/hatch_symbols.h"
#include "render/params/missing_libraries.h"
#include "render/symbols/library_names.h"

namespace ulmar {

void FreeHatchLibrary(TPlosneZnacky*& held) {
  // The reference lets the holder's own pointer become null, so a second call does nothing.
  if (held) held->Free();
  held = nullptr;
}

void RenewHatchLibrary(TPlosneZnacky*& held, TDevice* device) {
  // The old library goes first: if creating the new one throws, held is null and not a stale
  // pointer.
  FreeHatchLibrary(held);
  held = TPlosneZnacky::Create(LibraryFilePath(SymbolLibraryDirectory(), "Srafy.txt"));
  held->SetDevice(device);
}

void FillArea(TDevice* d, TPlosneZnacky* library, TAreaElement* area, const TAreaFill& fill) {
  auto* lines = ElementAs<TPolyLineAreaElement>(area);
  // The area built from boundary lines is temporary and lives until FillArea ends; drawn only
  // borrows it. If none is made, the original area is drawn.
  ElementPtr<TAreaElement> made(lines ? lines->CreateAreaElement() : nullptr);
  TAreaElement* drawn = made ? made.get() : area;
  const TColor colour = DejBarvicku(static_cast<int16_t>(fill.ColorCode));
  // Tested first, so it wins over the symbol: even Symbol 0 is filled.
  if (fill.UseColor) {
    Brush(d, fill.Color, bsSolid);
    Pen(d, clBlack, 1, psClear);
    d->PolyPolygon(drawn);
  } else if (fill.Symbol > 999) {
    HatchArea(d, library, drawn, fill.Symbol, colour);
  } else if (fill.Symbol > 0) {
    Brush(d, colour, bsSolid);
    Pen(d, clBlack, 1, lines ? psClear : psSolid);
    d->PolyPolygon(drawn);
  }
}

void HatchArea(TDevice* d, TPlosneZnacky* library, TAreaElement* area, int32_t symbol,
               TColor color) {
  if (area->IsHole || !library) return;
  TPlosnaZnacka* z = library->VratZnackuDleKodu(symbol);
  if (!z) {
    // a library that is not there has no symbol; said once, only when a map needs it
    if (!FileExists(library->Name)) ReportMissingLibrary(library->Name);
    return;
  }
  std::vector<TPoint> points;
  std::vector<int32_t> counts;
  int32_t bytes = 0, rings = 0;
  d->PrepareForPolyPolygon(area, points, counts, bytes, rings);
  // The symbol belongs to the library and serves many areas, so its colour is set anew before each
  // fill.
  z->ExternalColor = color;
  // The area's edges along a row are drawn with this pen in the area's colour.
  Pen(d, color, 1);
  z->VyplnPlochu(d, points, counts, rings);
}

}  // namespace ulmar
