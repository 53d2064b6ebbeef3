#pragma once
// A list of pictures by index, all of one size: the images that combo boxes, tree views and
// list views draw beside their items.
#include <memory>
#include <vector>

#include "platform/canvas/bitmap.h"
#include "platform/canvas/color.h"

namespace ulmar {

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

  // Pixels of this colour are not drawn (clNone: every pixel is).
  TColor TransparentColor = clNone;

private:
  int width_ = 16;
  int height_ = 16;
  std::vector<std::unique_ptr<TBitmap>> images_;
};

}  // namespace ulmar
