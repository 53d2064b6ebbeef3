/*
 * Creates forms through a replaceable factory kept in one static variable, which is built on first
 * use.
 */
#include "platform/canvas/canvas_form.h"

#include <utility>

namespace ulmar {

namespace {

TCanvasFormFactory& Factory() {
  static TCanvasFormFactory factory;
  return factory;
}

}  // namespace

TCanvasForm::TCanvasForm(int clientWidth, int clientHeight) : image_(clientWidth, clientHeight) {}

void TCanvasForm::SetClientSize(int width, int height) { image_.SetSize(width, height); }

std::unique_ptr<TCanvasForm> CreateCanvasForm() {
  if (Factory()) {
    // A factory that returns null is not an error: control falls through to the plain form.
    if (std::unique_ptr<TCanvasForm> form = Factory()()) return form;
  }
  return std::make_unique<TCanvasForm>();
}

void SetCanvasFormFactory(TCanvasFormFactory factory) { Factory() = std::move(factory); }

}  // namespace ulmar
