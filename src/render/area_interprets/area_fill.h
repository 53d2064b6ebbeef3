#pragma once
// One area drawn by its colour and symbol code, as every area renderer draws it: codes up to 0
// draw nothing, 1 to 999 a plain fill in the colour (outlined in black unless the area is
// built from its boundary lines), from 1000 the hatch of that code in the colour.
#include <cstdint>

#include "platform/canvas/color.h"

namespace ulmar {

class TAreaElement;
class TDevice;
class TPlosneZnacky;

struct TAreaFill {
  int32_t ColorCode = 10;  // a colour code, turned into RGB here
  int32_t Symbol = 1;
  bool UseColor = false;  // then Color (RGB) fills the area without an outline
  TColor Color = 0;
};

// The hatch library a renderer holds from Reset to Close: freed, and made anew for "Srafy.txt"
// in the symbol-library directory with the device, or left none.
void RenewHatchLibrary(TPlosneZnacky*& held, TDevice* device);
void FreeHatchLibrary(TPlosneZnacky*& held);

// A failure is left to the caller. A symbol the library lacks draws nothing.
void FillArea(TDevice* device, TPlosneZnacky* library, TAreaElement* area, const TAreaFill& fill);
// The hatch of the code in the colour; nothing for a hole ring or an unknown code.
void HatchArea(TDevice* device, TPlosneZnacky* library, TAreaElement* area, int32_t symbol,
               TColor color);

}  // namespace ulmar
