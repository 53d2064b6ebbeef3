#pragma once
// The hatch samples of a hatch choice: one small picture per hatch code of the symbol library,
// drawn as a user area filled with that hatch, beside the code in a combo box.
#include <memory>
#include <string>
#include <vector>

#include "model/tools/tool.h"
#include "platform/canvas/bitmap.h"

namespace ulmar {

class TComboBox;

// The pictures of a combo box's items: an item's object number is its picture's index.
class TImageList {
public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Drops every picture.
  void SetSize(int width, int height);
  int Count() const { return static_cast<int>(images_.size()); }
  const TBitmap& Image(int index) const { return *images_.at(size_t(index)); }
  // A copy of the picture; its index.
  int Add(const TBitmap& image);

private:
  int width_ = 16;
  int height_ = 16;
  std::vector<std::unique_ptr<TBitmap>> images_;
};

class TPrepareARESymbols : public TTool {
  ULMAR_CLASS(TPrepareARESymbols, TTool)

  // The hatch codes of "Srafy.txt" in the symbol-library directory; none without the file.
  void FillARESymbolsList(std::vector<std::string>& list);
  // The combo box's items: "1" on a plain picture first, then each code of `list` on the
  // picture of its hatch, image i + 1 for the code at i. Nothing without codes.
  void FillComboBoxEx(TComboBox& combo, TImageList& images, const std::vector<std::string>& list,
                      int width, int height);
};

}  // namespace ulmar
