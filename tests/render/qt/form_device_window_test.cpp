/*
 * Draws an area and a line through a form device into its Qt window and checks the result twice:
 * in the form's own image, and in a PNG grabbed from the window's surface and loaded back. Drawing
 * lies between the CLEAR action and Close, and Refresh comes before either picture is read.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <vector>

#include "geometry/shapes/poly_elements.h"
#include "platform/gui/canvas_forms.h"
#include "platform/gui/paint_box.h"
#include "platform/gui/qt/qt_gui.h"
#include "qt_test_support.h"
#include "render/devices/form_device.h"
#include "render_test_support.h"

namespace ulmar::test {
namespace {

class FormDeviceWindow : public RenderTest {
protected:
  ScopedQtGui gui;
};

TEST_F(FormDeviceWindow, AModelDrawnByTheFormDeviceShowsInItsWindowAndIsWrittenAsAPicture) {
  ElementPtr<TFormDevice> device = MakeElement<TFormDevice>();
  auto* form = dynamic_cast<TGuiCanvasForm*>(device->Form());
  ASSERT_NE(form, nullptr);
  device->SetCaption("Mapa");
  device->SetVisible(true);
  TForm& window = form->Window();
  EXPECT_EQ(WidgetOf(window)->windowTitle(), "Mapa");
  EXPECT_TRUE(WidgetOf(window)->isVisible());

  device->Projection()->ChangeProjection({0, 0}, 96 * 1000 / 25.4, device->Page());
  // Set before CLEAR, as this is the white expected at pixel (2, 2).
  device->Page()->SetColor(clWhite);
  device->DoAction("CLEAR");
  TPen pen;
  pen.Color = clBlack;
  device->SetPen(pen);
  TBrush brush;
  brush.Color = RGB(0, 128, 0);
  device->SetBrush(brush);
  auto area = MakeShape<TAreaElement>({{-100, -80}, {120, -60}, {40, 110}, {-100, -80}});
  device->Polygon(area.get());
  pen.Color = RGB(0, 0, 255);
  pen.Width = 3;
  device->SetPen(pen);
  auto line = MakeShape<TPolyLineElement>({{-150, 100}, {150, 100}, {150, -100}});
  device->Polyline(line.get());
  device->Close();
  form->Refresh();

  // Model point (20, 0) lies inside the area, whose edges cross y = 0 at about x = -41 and x = 92,
  // and away from the blue line.
  const int cx = device->Projection()->GetPageX(20), cy = device->Projection()->GetPageY(0);
  EXPECT_EQ(form->Image().Pixel(cx, cy), uint32_t(RGB(0, 128, 0)));
  const QImage shot = WidgetOf(window.Surface())->grab().toImage();
  const std::string path = ScreenshotPath("form_device.png");
  ASSERT_TRUE(shot.save(QString::fromStdString(path), "PNG"));
  const QImage back(QString::fromStdString(path));
  // Equal sizes let cx and cy name the same pixel in both pictures.
  ASSERT_EQ(back.size(), QSize(form->Image().Width(), form->Image().Height()));
  EXPECT_EQ(back.pixelColor(cx, cy), QColor(0, 128, 0));
  EXPECT_EQ(back.pixelColor(2, 2), QColor(255, 255, 255));
}

}  // namespace
}  // namespace ulmar::test
