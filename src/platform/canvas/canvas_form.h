#pragma once
// A form that a drawing device draws on: caption, visibility and a client area with a
// bitmap canvas. Headless it only keeps its state and pixels; the GUI layer installs a
// factory whose forms show the same bitmap in a window.
#include <functional>
#include <memory>
#include <string>

#include "platform/canvas/bitmap.h"
#include "platform/canvas/canvas.h"

namespace ulmar {

class TCanvasForm {
public:
  explicit TCanvasForm(int clientWidth = 640, int clientHeight = 480);
  virtual ~TCanvasForm() = default;
  TCanvasForm(const TCanvasForm&) = delete;
  TCanvasForm& operator=(const TCanvasForm&) = delete;

  const std::string& Caption() const { return caption_; }
  virtual void SetCaption(const std::string& caption) { caption_ = caption; }
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible) { visible_ = visible; }
  // The new client area is white.
  virtual void SetClientSize(int width, int height);
  TBitmap& Image() { return image_; }
  TCanvas& Canvas() { return image_.Canvas(); }

private:
  std::string caption_;
  bool visible_ = false;
  TBitmap image_;
};

using TCanvasFormFactory = std::function<std::unique_ptr<TCanvasForm>()>;
// The form of a new form device; headless forms unless a factory is installed.
std::unique_ptr<TCanvasForm> CreateCanvasForm();
// Installs the factory (the GUI layer); nullptr returns to headless forms.
void SetCanvasFormFactory(TCanvasFormFactory factory);

}  // namespace ulmar
