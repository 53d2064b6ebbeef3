#pragma once
// The procedure tool that gives scripts the colour of a colour code.
#include <cstdint>
#include <string>

#include "model/tools/tool.h"

namespace ulmar {

// Result: the Windows colour (decimal) that the colour code aColor draws with, or with
// WinFenra the code as its negative 15-bit RGB form, a signed 16-bit decimal. A code beyond
// 16 bits keeps its low 16 bits, as the code's field does.
class TPaletteColorToRGB : public TResultTool {
  ULMAR_CLASS(TPaletteColorToRGB, TResultTool)

  int32_t aColor = 0;
  bool WinFenra = false;

  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TPaletteColorToRGB>& b);
};

}  // namespace ulmar
