#pragma once
// The forms that drawing devices draw on, as windows of the GUI model: the window's canvas
// control shows the bitmap that the device draws into, and the form's caption, visibility
// and client size are the window's.
#include <memory>
#include <string>

#include "platform/canvas/canvas_form.h"
#include "platform/gui/forms.h"

namespace ulmar {

class TGuiCanvasForm : public TCanvasForm {
public:
  explicit TGuiCanvasForm(int clientWidth = 640, int clientHeight = 480);
  ~TGuiCanvasForm() override;

  TForm& Window() { return *window_; }
  void SetCaption(const std::string& caption) override;
  void SetVisible(bool visible) override;
  void SetClientSize(int width, int height) override;
  // The drawing is done: the window shows the pixels anew.
  void Refresh();

private:
  std::unique_ptr<TForm> window_;
};

// New drawing devices get windows of the GUI model (true) or headless forms (false).
void UseGuiCanvasForms(bool use);

}  // namespace ulmar
