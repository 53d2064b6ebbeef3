#include "platform/gui/image_list.h"

namespace ulmar {

void TImageList::SetSize(int width, int height) {
  width_ = width;
  height_ = height;
  images_.clear();
}

int TImageList::Add(const TBitmap& image) {
  images_.push_back(std::make_unique<TBitmap>(image));
  return Count() - 1;
}

}  // namespace ulmar
