/*
 * Converts a description's height and spacing to metres, then divides the height by the cap to get
 * metres per font unit.
 */
#include "render/strokes/stroke_text.h"

namespace ulmar {

TStrokeUnits StrokeUnits(const TStrokeText& text, uint8_t cap, double scale, double virtual_scale) {
  TStrokeUnits u;
  const double h = text.Height;
  const double s = text.Spacing;
  // Height is the font-unit factor itself here: 0.1 with a cap of 40 gives 4 m.
  if (!text.SizeModes() && text.Mode == 1) {
    u.HeightMetres = cap * h;
    u.kH = h;
    u.Sm = s;
    return u;
  }
  if (text.SizeModes() && text.Mode == 2) {
    u.HeightMetres = MeritkoNaMetry(h, virtual_scale);
    u.Sm = MeritkoNaMetry(s, virtual_scale);
  } else if (text.SizeModes() && text.Mode != 0) {
    u.HeightMetres = h;
    u.Sm = s;
  } else {
    u.HeightMetres = BodyNaMetry(h, scale);
    u.Sm = BodyNaMetry(s, scale);
  }
  u.kH = cap == 0 ? 0 : u.HeightMetres / cap;
  return u;
}

}  // namespace ulmar
