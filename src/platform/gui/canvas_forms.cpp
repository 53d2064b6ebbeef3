/*
 * Keeps a canvas form and a GUI window in step: the setters run the base class first and then
 * repeat the change on the window, whose surface shows the form's bitmap. UseGuiCanvasForms
 * decides which factory makes the forms that follow.
 */
#include "platform/gui/canvas_forms.h"

#include "platform/gui/paint_box.h"

namespace ulmar {

TGuiCanvasForm::TGuiCanvasForm(int clientWidth, int clientHeight)
    : TCanvasForm(clientWidth, clientHeight), window_(std::make_unique<TForm>()) {
  window_->SetName("CanvasForm");
  window_->Surface().ShowBitmap(&Image());
  window_->SetBounds(0, 0, clientWidth, clientHeight);
}

TGuiCanvasForm::~TGuiCanvasForm() {
  // The surface lets go of the bitmap while both still exist; the base class part goes only after
  // this body.
  window_->Surface().ShowBitmap(nullptr);
  window_.reset();
}

void TGuiCanvasForm::SetCaption(const std::string& caption) {
  TCanvasForm::SetCaption(caption);
  window_->SetCaption(caption);
}

void TGuiCanvasForm::SetVisible(bool visible) {
  TCanvasForm::SetVisible(visible);
  window_->SetVisible(visible);
  if (visible) Refresh();
}

void TGuiCanvasForm::SetClientSize(int width, int height) {
  TCanvasForm::SetClientSize(width, height);
  // The window keeps its position; only its size follows.
  window_->SetBounds(window_->Left(), window_->Top(), width, height);
  Refresh();
}

void TGuiCanvasForm::Refresh() { window_->Surface().Invalidate(); }

void UseGuiCanvasForms(bool use) {
  if (use)
    SetCanvasFormFactory([] { return std::make_unique<TGuiCanvasForm>(); });
  else
    SetCanvasFormFactory(nullptr);
}

}  // namespace ulmar
