#pragma once
// The hatch samples of a hatch choice: one small picture per hatch code of the symbol library,
// drawn as a user area filled with that hatch, beside the code in a combo box.
#include <memory>
#include <string>
#include <vector>

#include "model/tools/tool.h"
#include "platform/canvas/bitmap.h"
#include "platform/gui/image_list.h"

namespace ulmar {

class TComboBox;

class TPrepareARESymbols : public TTool {
  ULMAR_CLASS(TPrepareARESymbols, TTool)

  // The hatch codes of "Srafy.txt" in the symbol-library directory; none without the file.
  void FillARESymbolsList(std::vector<std::string>& list);
  // The combo box's items: "1" on a plain picture first, then each code of `list` on the
  // picture of its hatch, image i + 1 for the code at i, the pictures put into the box's
  // image list. Only cleared without an image list or without codes.
  void FillComboBoxEx(TComboBox& combo, const std::vector<std::string>& list, int width,
                      int height);
};

}  // namespace ulmar
