#pragma once
// The device on a form of its own: headless, or a window when the GUI layer has installed
// its form factory.
#include <memory>

#include "platform/canvas/canvas_form.h"
#include "render/devices/canvas_device.h"

namespace ulmar {

class TFormDevice : public TCanvasDevice {
  ULMAR_CLASS(TFormDevice, TCanvasDevice)

  void AfterConstruction() override;
  // A new form; the device draws on its canvas.
  virtual void CreateForm();
  TCanvasForm* Form() const { return form_.get(); }

  void SetVisible(bool visible) override;
  void SetCaption(const std::string& caption) override;

protected:
  void BeforeDestruction() override;

private:
  std::unique_ptr<TCanvasForm> form_;
};

}  // namespace ulmar
