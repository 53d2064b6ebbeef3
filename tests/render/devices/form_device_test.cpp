/*
 * Checks that a form device draws on a canvas form and passes visibility and caption on to it. One
 * test uses the device's default form, the other registers a factory and expects the device to
 * take the form made there, page size included.
 */
#include "render/devices/form_device.h"

#include "render/render_test_support.h"

namespace ulmar::test {
namespace {

using FormDevice = RenderTest;

TEST_F(FormDevice, DrawsOnItsOwnForm) {
  ElementPtr<TFormDevice> device = MakeElement<TFormDevice>();
  TCanvasForm* form = device->Form();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->Visible());
  device->SetVisible(true);
  device->SetCaption("Mapa");
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(form->Caption(), "Mapa");
  EXPECT_EQ(device->Page()->GetWidth(), form->Image().Width());
  device->Projection()->ChangeProjection({0, 0}, 96 * 1000 / 25.4, device->Page());
  device->Page()->SetColor(clGreen);
  device->DoAction("CLEAR");
  EXPECT_EQ(form->Image().Pixel(0, 0), uint32_t(clGreen));
  EXPECT_EQ(form->Image().Pixel(639, 479), uint32_t(clGreen));
}

TEST_F(FormDevice, TheGuiLayerGivesItsForms) {
  struct WindowForm : TCanvasForm {
    using TCanvasForm::TCanvasForm;
    int shown = 0;
    void SetVisible(bool visible) override {
      shown += visible;
      TCanvasForm::SetVisible(visible);
    }
  };
  WindowForm* made = nullptr;
  SetCanvasFormFactory([&] {
    auto form = std::make_unique<WindowForm>(200, 100);
    made = form.get();
    return form;
  });
  ElementPtr<TFormDevice> device = MakeElement<TFormDevice>();
  // The lambda holds made by reference, so the factory is unset before that local goes out of
  // scope; the device already has its form by then.
  SetCanvasFormFactory(nullptr);
  ASSERT_EQ(device->Form(), made);
  device->SetVisible(true);
  EXPECT_EQ(made->shown, 1);
  EXPECT_EQ(device->Page()->Rect, (TRect{0, 0, 200, 100}));
}

}  // namespace
}  // namespace ulmar::test
