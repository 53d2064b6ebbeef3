#pragma once
// Frames bound to one tool. The plain frame hands files dropped on it to its tool; the
// graphic frame holds the image that its tool's device draws into and turns every mouse,
// drag and resize event of the image into an element message for the tool, so that all
// interaction runs through the tool's message handlers. The tool is held weakly: a frame
// outliving its tool posts nothing.
#include <string>
#include <vector>

#include "model/tools/tool.h"
#include "platform/gui/forms.h"

namespace ulmar {

class TUlmar_Frame : public TFrame {
public:
  explicit TUlmar_Frame(TComponent* owner);

  TTool* Tool() const { return tool_.Get(); }
  virtual void SetTool(TTool* tool) { tool_ = tool; }
  bool AcceptDropFiles() const { return AcceptFiles(); }
  virtual void SetAcceptDropFiles(bool accept) { SetAcceptFiles(accept); }

protected:
  TWeakRef<TTool> tool_;

private:
  // Each file posts kind 76 with its path from the tool to the tool and is shown to the user.
  void FilesDropped(const std::vector<std::string>& files);
};

class TUlmarGraphic_Frame : public TUlmar_Frame {
public:
  explicit TUlmarGraphic_Frame(TComponent* owner);

  TImage* Image = nullptr;  // client-aligned, stretched

  // Only a device tool binds; any other leaves the earlier binding.
  void SetTool(TTool* tool) override;
  // A live size or move of the host window: the bitmap grows white meanwhile, and the tool
  // hears of the new size once, when it ends.
  void StartSizeMove();
  void EndSizeMove();

  bool SizeMove() const { return size_move_; }
  bool WindowActive() const { return window_active_; }
  bool Dragging() const { return dragging_; }

protected:
  void Resize() override;

private:
  void ResizeImage();
  void Post(int32_t kind, TMouseButton button, TShiftState shift, int x, int y);

  bool size_move_ = false;
  int last_width_ = 0;
  int last_height_ = 0;
  bool window_active_ = false;
  bool dragging_ = false;
  bool drag_over_seen_ = false;
  TShiftState last_shift_ = 0;
};

}  // namespace ulmar
