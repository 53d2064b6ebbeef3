/*
 * Ties the device's canvas to a form that the device owns. The canvas is detached before the form
 * is replaced or freed, so the device is not left pointing into a destroyed form.
 */
#include "render/devices/form_device.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFormDevice, "Device")

void TFormDevice::AfterConstruction() {
  TCanvasDevice::AfterConstruction();
  CreateForm();
}

void TFormDevice::CreateForm() {
  SetCanvas(nullptr);
  form_ = CreateCanvasForm();
  SetCanvas(&form_->Canvas());
}

void TFormDevice::SetVisible(bool visible) {
  Visible = visible;
  if (form_) form_->SetVisible(visible);
}

void TFormDevice::SetCaption(const std::string& caption) {
  if (form_) form_->SetCaption(caption);
}

void TFormDevice::BeforeDestruction() {
  SetCanvas(nullptr);
  form_.reset();
  TCanvasDevice::BeforeDestruction();
}

}  // namespace ulmar
