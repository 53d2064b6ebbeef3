/*
 * Offers the colour-code lookup to scripts: the inputs arrive by property name or by position, and
 * DoIt leaves the answer as decimal text in Result.
 */
#include "render/colors/palette_color_tool.h"

#include "platform/numbers/float_text.h"
#include "render/colors/color_code.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TPaletteColorToRGB, "procedure_tools")

void TPaletteColorToRGB::DescribeProperties(PropertyBuilder<TPaletteColorToRGB>& b) {
  b.Integer("aColor", &TPaletteColorToRGB::aColor, &TPaletteColorToRGB::aColor);
  b.Boolean("WinFenra", &TPaletteColorToRGB::WinFenra, &TPaletteColorToRGB::WinFenra);
}

std::string TPaletteColorToRGB::PositionalName(int n) {
  if (n == 0) return "aColor";
  if (n == 1) return "WinFenra";
  return {};
}

void TPaletteColorToRGB::DoIt() {
  inherited::DoIt();
  // The code is cut to 16 bits and then read as signed: 65535 becomes -1, 65536 becomes 0.
  const auto code = static_cast<int16_t>(static_cast<uint16_t>(aColor));
  Result = WinFenra ? IntToStr(DejBarvickuFenraW(code))
                    : IntToStr(static_cast<int32_t>(DejBarvicku(code)));
}

}  // namespace ulmar
