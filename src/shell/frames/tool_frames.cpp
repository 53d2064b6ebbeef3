#include "shell/frames/tool_frames.h"

#include "model/core/world_hooks.h"
#include "platform/application/user_service.h"
#include "platform/canvas/canvas.h"
#include "render/interprets/interpret.h"

namespace ulmar {

TUlmar_Frame::TUlmar_Frame(TComponent* owner) : TFrame(owner) {
  SetBounds(0, 0, 320, 240);
  OnDropFiles = [this](TComponent&, const std::vector<std::string>& files) { FilesDropped(files); };
}

void TUlmar_Frame::FilesDropped(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    if (TTool* tool = Tool()) tool->PostTextMsg(tm_DropFile, file, tool);
    ShowMessage(file);
  }
}

// ---- the graphic frame ----

TUlmarGraphic_Frame::TUlmarGraphic_Frame(TComponent* owner) : TUlmar_Frame(owner) {
  Image = &Create<TImage>("Image");
  Image->SetBounds(0, 0, 320, 240);
  Image->Stretch = true;
  Image->SetAlign(TAlign::alClient);
  Image->OnMouseDown = [this](TComponent&, TMouseButton button, TShiftState shift, int x, int y) {
    last_shift_ = shift;
    Post(tm_MouseDown, button, shift, x, y);
  };
  Image->OnMouseMove = [this](TComponent&, TShiftState shift, int x, int y) {
    Post(tm_MouseMove, TMouseButton::mbLeft, shift, x, y);
    if (Tool() && (shift & ssLeft)) {
      dragging_ = true;
      last_shift_ = shift;
      Image->BeginDrag(false, 1);
    }
  };
  Image->OnMouseUp = [this](TComponent&, TMouseButton button, TShiftState shift, int x, int y) {
    if (!dragging_) Post(tm_MouseUp, button, shift, x, y);
    if (Tool()) window_active_ = true;
  };
  Image->OnStartDrag = [this](TComponent&) {
    Post(tm_StartDrag, TMouseButton::mbLeft, last_shift_, 0, 0);
  };
  Image->OnDragOver = [this](TComponent&, TComponent*, int x, int y, bool& accept) {
    accept = true;
    if (!Tool()) return;
    drag_over_seen_ = true;
    Post(tm_DragOver, TMouseButton::mbLeft, last_shift_, x, y);
  };
  Image->OnDragDrop = [this](TComponent&, TComponent*, int x, int y) {
    Post(tm_DragDrop, TMouseButton::mbLeft, last_shift_, x, y);
  };
  Image->OnEndDrag = [this](TComponent&, TComponent*, int x, int y) {
    Image->DragCursor = crDrag;
    Post(tm_DragEnd, TMouseButton::mbLeft, last_shift_, x, y);
    // A drag that never went over the image was a click after all.
    if (!drag_over_seen_) Post(tm_MouseUp, TMouseButton::mbLeft, last_shift_, x, y);
    dragging_ = false;
    drag_over_seen_ = false;
  };
}

void TUlmarGraphic_Frame::SetTool(TTool* tool) {
  if (tool && !tool->Is<TDeviceTool>()) return;
  TUlmar_Frame::SetTool(tool);
}

void TUlmarGraphic_Frame::Post(int32_t kind, TMouseButton button, TShiftState shift, int x, int y) {
  auto* tool = static_cast<TDeviceTool*>(Tool());
  if (!tool) return;
  tool->PostMouseEvent(kind, tool, int32_t(button), shift, x, y, window_active_);
}

void TUlmarGraphic_Frame::Resize() {
  ResizeImage();
  TUlmar_Frame::Resize();
}

void TUlmarGraphic_Frame::ResizeImage() {
  if (!Visible()) return;
  const int width = Image->Width(), height = Image->Height();
  if (width == last_width_ && height == last_height_) return;
  try {
    Image->Bitmap().SetSize(Image->Bitmap().Width(), height);
    Image->Bitmap().SetSize(width, height);
    if (size_move_) return;
    TTool* tool = Tool();
    if (!tool || tool->GetIdle()) return;
    tool->PostMsg(tm_Resize, tool, nullptr, false);
    ProcessPendingMessages();
    last_width_ = width;
    last_height_ = height;
  } catch (const std::exception& e) {
    // The last size stays, so the next resize tries again.
    PostProtocolText(std::string("Změna velikosti okna: ") + e.what());
  }
}

void TUlmarGraphic_Frame::StartSizeMove() {
  size_move_ = true;
  Image->Bitmap().Canvas().Brush().Color = clWhite;
}

void TUlmarGraphic_Frame::EndSizeMove() {
  size_move_ = false;
  ResizeImage();
}

}  // namespace ulmar
