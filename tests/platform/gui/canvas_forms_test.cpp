/*
 * Checks that a canvas form made while GUI forms are switched on is backed by a real window, and
 * that its caption, visibility, size and pixels reach that window.
 */
#include "platform/gui/canvas_forms.h"

#include <gtest/gtest.h>

#include "platform/gui/paint_box.h"

namespace ulmar {
namespace {

TEST(GuiCanvasForms, DrawingDevicesGetWindowsWhoseCanvasControlShowsTheirPixels) {
  ScopedHeadlessGui gui;
  UseGuiCanvasForms(true);
  std::unique_ptr<TCanvasForm> made = CreateCanvasForm();
  // The switch is global, so it is turned off at once; the next CreateCanvasForm must not make a
  // GUI form.
  UseGuiCanvasForms(false);
  auto* form = dynamic_cast<TGuiCanvasForm*>(made.get());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(dynamic_cast<TGuiCanvasForm*>(CreateCanvasForm().get()), nullptr);  // headless again

  TForm& window = form->Window();
  EXPECT_EQ(window.Width(), 640);
  EXPECT_EQ(window.Height(), 480);
  form->SetCaption("Mapa");
  EXPECT_EQ(window.Caption(), "Mapa");
  form->SetVisible(true);
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(gui->ShownCount(), 1);

  form->Canvas().Brush().Color = clRed;
  form->Canvas().FillRect({10, 10, 20, 20});
  const TPaintBox& surface = window.Surface();
  // The addresses are compared: the window shows the form's own bitmap, so a drawing needs no
  // copying to appear.
  EXPECT_EQ(&surface.Bitmap(), &form->Image());
  EXPECT_EQ(surface.Bitmap().Pixel(15, 15), uint32_t(clRed));

  form->SetClientSize(300, 200);
  EXPECT_EQ(window.Width(), 300);
  EXPECT_EQ(surface.SurfaceWidth(), 300);
  // Sizes pass one way only, from the device to the window.
  window.UserResize(400, 250);  // the device's form keeps its own size
  EXPECT_EQ(form->Image().Width(), 300);
  form->SetVisible(false);
  EXPECT_FALSE(window.Visible());
}

}  // namespace
}  // namespace ulmar
