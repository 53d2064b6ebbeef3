// Image lists and the pictures of tree and list views: indices kept per node and item, and
// every change of them counted as one of the view's structure, which a backend redraws on.
#include <gtest/gtest.h>

#include "platform/gui/forms.h"
#include "platform/gui/image_list.h"
#include "platform/gui/views.h"

namespace ulmar {
namespace {

// Every pixel is written, so a test may sample any coordinate and find the colour there.
TBitmap Filled(int width, int height, TColor color) {
  TBitmap bitmap(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.SetPixelRGB(x, y, color);
  return bitmap;
}

// Add gives back the index of the new picture, counted from 0, and that index is what Image takes.
TEST(ImageList, KeepsCopiesByIndexAndANewSizeDropsThem) {
  TImageList images;
  EXPECT_EQ(images.Width(), 16);
  EXPECT_EQ(images.TransparentColor, clNone);
  TBitmap red = Filled(16, 16, clRed);
  EXPECT_EQ(images.Add(red), 0);
  EXPECT_EQ(images.Add(Filled(16, 16, clBlue)), 1);
  // The source changes after Add; a list that kept a reference to it would now give clLime at
  // index 0.
  red.SetPixelRGB(0, 0, clLime);
  EXPECT_EQ(images.Image(0).Pixel(0, 0), clRed) << "a copy";
  EXPECT_EQ(images.Image(1).Pixel(5, 5), clBlue);
  // Two pictures make 0 and 1 the valid indices, so 2 is the first one past the end.
  EXPECT_THROW(images.Image(2), std::out_of_range);
  // An index handed out before a change of size names no picture afterwards; the list has to be
  // filled again.
  images.SetSize(20, 10);
  EXPECT_EQ(images.Count(), 0);
  EXPECT_EQ(images.Height(), 10);
}

class ImageViewsTest : public ::testing::Test {
protected:
  // Members are built in this order and destroyed in reverse, so the GUI is there before the form
  // and outlives it.
  ScopedHeadlessGui gui;
  TForm form;
  TImageList images;
};

TEST_F(ImageViewsTest, TreeNodesCarryTheirPicturesAndEachChangeIsShownAnew) {
  auto& tree = form.Create<TTreeView>("Tree");
  TTreeNode& top = tree.AddChild(nullptr, "top");
  TTreeNode& child = tree.AddChild(&top, "child");
  EXPECT_EQ(top.ImageIndex(), -1);
  EXPECT_EQ(top.SelectedIndex(), -1);
  EXPECT_EQ(tree.Images(), nullptr);
  // The steps run in order, each on the state the one before left: "same list" counts as no change
  // only because "list" has just set it.
  const struct {
    const char* what;
    std::function<void()> change;
    bool counts;
  } cases[] = {
      {"list", [&] { tree.SetImages(&images); }, true},
      {"same list", [&] { tree.SetImages(&images); }, false},
      {"image", [&] { child.SetImageIndex(2); }, true},
      {"same image", [&] { child.SetImageIndex(2); }, false},
      {"selected image", [&] { child.SetSelectedIndex(3); }, true},
      {"no list", [&] { tree.SetImages(nullptr); }, true},
  };
  for (const auto& step : cases) {
    SCOPED_TRACE(step.what);
    // Just the difference is compared, so a change may move the counter by any amount.
    const uint64_t before = tree.Structure();
    step.change();
    EXPECT_EQ(tree.Structure() != before, step.counts);
  }
  // Taking the list away in the last step leaves the indices on the nodes.
  EXPECT_EQ(child.ImageIndex(), 2);
  EXPECT_EQ(child.SelectedIndex(), 3);
  EXPECT_EQ(top.ImageIndex(), -1);
}

TEST_F(ImageViewsTest, ListItemsCarryTheirPictures) {
  auto& view = form.Create<TListView>("List");
  uint64_t before = view.Structure();
  view.SetImages(&images);
  EXPECT_EQ(view.Images(), &images);
  EXPECT_NE(view.Structure(), before);
  TListItem item{"a", {}, 0};
  EXPECT_EQ(item.ImageIndex, -1);
  item.ImageIndex = 4;
  view.AddItem(item);
  // Read again after AddItem, so that the last comparison sees the effect of SetItem alone.
  before = view.Structure();
  item.ImageIndex = 1;
  view.SetItem(0, item);
  EXPECT_EQ(view.Item(0).ImageIndex, 1);
  EXPECT_NE(view.Structure(), before);
}

}  // namespace
}  // namespace ulmar
