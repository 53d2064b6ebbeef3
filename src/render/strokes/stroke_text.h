#pragma once
// The text description a stroke font draws from: the fields of the sister product's text
// record that the font reads and writes. The renderers fill it from that record (which
// lies in a later subsystem) and read back what the font sets.
#include <cstdint>
#include <string>

#include "geometry/plane/double_coord.h"

namespace ulmar {

// The code pages of the sister product's texts, in their ordinals.
enum TStrokeCodePage : uint8_t { scpIBM = 0, scpLatin2 = 1, scpKamenickych = 2, scpWindows = 3 };

struct TStrokeText {
  int16_t Druh = 0;    // kind code, selects a text style
  int16_t Barva = 0;   // colour code
  int16_t Znacka = 0;  // line kind
  uint8_t Font = 0;
  double Height = 0;
  double WidthCoef = 1;
  double Angle = 0;  // direction, radians
  double Slant = 0;  // radians
  double Spacing = 0;
  uint8_t Flags = 0;  // bit 2: keep the pen width; bit 3: the size modes apply
  uint8_t Mode = 0;   // 0 points, 1 metres, 2 map millimetres
  uint8_t CodePage = scpIBM;
  std::string Veta;  // the text
  TDoubleCoord VychoziBod;
  TDoubleRect Rect;  // the text element's rectangle, set by CalculateOpsanyObdelnik

  bool SizeModes() const { return (Flags & 0x08) != 0; }
  bool KeepPen() const { return (Flags & 0x04) != 0; }
};

// Metres per font unit vertically (kH), the spacing in metres (Sm) and the text height in
// metres, by the flags and the mode; `scale` is the projection's scale number, `virtual_scale`
// its virtual scale. kH is 0 for a cap of 0.
struct TStrokeUnits {
  double kH = 0;
  double Sm = 0;
  double HeightMetres = 0;
};
TStrokeUnits StrokeUnits(const TStrokeText& text, uint8_t cap, double scale, double virtual_scale);

// One typographic (Didot) point in metres at scale 1.
inline constexpr double kPointMetres = 0.000376;
inline double BodyNaMetry(double points, double scale) { return scale * kPointMetres * points; }
inline double MetryNaBody(double metres, double scale) {
  return scale == 0 ? 0 : metres / (scale * kPointMetres);
}
inline double MeritkoNaMetry(double mm, double virtual_scale) { return virtual_scale * mm / 1000; }
inline double MetryNaMeritko(double metres, double virtual_scale) {
  return virtual_scale == 0 ? 0 : metres * 1000 / virtual_scale;
}

}  // namespace ulmar
