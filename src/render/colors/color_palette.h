#pragma once
// Palettes: named colours in order, the child's index being the palette index, and the
// system palette that gives the colour codes' indexes their colours.
#include <array>
#include <string>

#include "model/core/owner_entity.h"
#include "platform/canvas/color.h"

namespace ulmar {

// Children are TIntegerElement, each named by its colour's name and holding a TColor.
class TColorPalette : public TOwnerEntity {
  ULMAR_CLASS(TColorPalette, TOwnerEntity)

  // "R,G,B[,name]": a missing part is 0, each number is taken as its low byte, the name is
  // "Color" when none is given; a part that is no number raises EConvertError.
  void NextRGBColor(const std::string& text);
  // Named "Color " and the number of colours before it.
  void NextColor(TColor color);
  void AddColorName(TColor color, const std::string& name);
  // 0 for an index that names no colour; PutColor of such an index does nothing.
  TColor GetColor(int index);
  void PutColor(int index, TColor color);
  std::string GetColorName(int index);

  static void DescribeProperties(PropertyBuilder<TColorPalette>& b);
};

// The 16 built-in colours.
extern const std::array<TColor, 16> OrigColorTab;
// The file the system palette was read from; empty for the built-in colours.
extern std::string PaletFile;

// The system palette, made with the built-in colours on first use.
TColorPalette* SystemColorPalette();
// Whether the palette is the system palette; none is made by asking.
bool IsSystemColorPalette(const TColorPalette* palette);
// A new system palette of the 16 built-in colours, named "Color 0" ... "Color 15".
void InitSystemColorPalette();
// Frees the system palette (at the end of the program).
void FreeSystemColorPalette();
// Replaces the system palette with the colours of a palette file and remembers its name.
// A file that cannot be opened clears PaletFile and keeps the palette; so does a file
// without one readable line, which would leave no colour at all. Whether it was read.
bool NactiBarvickuZeSouboru(const std::string& fileName);

}  // namespace ulmar
