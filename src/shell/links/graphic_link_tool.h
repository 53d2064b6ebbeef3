#pragma once
// The controller of the host's map frame: it owns the screen device that draws into the
// frame's bitmap and the universal renderer over the displayed element, runs one drawing
// pass at a time (requests during a pass break it and leave one redraw pending), and turns
// the view commands, keys and resizes into new projections announced to the host.
#include <functional>
#include <string>

#include "render/universal/universal_interpret.h"
#include "shell/frames/image_canvas_device.h"
#include "shell/frames/tool_frames.h"
#include "shell/links/extended_link_tool.h"

namespace ulmar {

class TGraphicLinkTool : public TExtendedLinkTool {
  ULMAR_CLASS(TGraphicLinkTool, TExtendedLinkTool)

  std::function<void(TElement*)> OnSelect;
  std::function<void(double, double, double)> OnProjectionChanged;  // centre X, Y, scale
  std::function<void(double, double)> OnAreaChanged;
  std::function<void(double, double)> OnLengthChanged;
  // Where the status texts of tool selection go; none: they go nowhere.
  std::function<void(const std::string&)> OnText;

  // The constructor's virtual part: the device, the renderer bound to it, the tools.
  void AfterConstruction() override;
  // Lets go of the envelope, not of what it shows.
  void BeforeDestruction() override;

  TUlmarGraphic_Frame* GFrame() const { return gframe_.Get(); }
  // The frame posts its input to the tool and its bitmap becomes the device's.
  void SetGFrame(TUlmarGraphic_Frame* frame);
  void StartSizeMove();
  void EndSizeMove();

  virtual void CreateDevice();
  virtual void LinkDeviceToGFrame();
  virtual void CreateInterpret();
  virtual void LinkInterpretToDevice();
  virtual void CreateTools() {}

  TPageProjection* GetProjection() const;
  TImageCanvasDevice* ImageDevice() const;
  TColor GetPageColor();
  void SetPageColor(TColor color);
  TInterpretScript* GetInterpretScript();
  void SetInterpretScript(TElement* script);
  std::string GetActiveToolName();
  void SetActiveToolName(const std::string& name);
  std::string GetActiveToolClassName();
  void SetActiveToolClassName(const std::string& name);

  // The view commands of the host and of scripts.
  void SetNewThematic(TElement* element);
  void SetBreakReView(bool);
  // Redraw requests never own their data: delivering one never frees a model element.
  void SetElementForReView(TElement* element);
  void SetElementForKillReView(TElement* element) { SetElementForReView(element); }
  void SetElementForProjection(TElement* element);
  void SetElementForPattern(TElement* element);
  void SetReViewByElement(TElement* element);
  void SetShiftView(const std::string& direction);
  void SetZoom(const std::string& direction);
  void SetViewAll(bool all);
  // The scale multiplied by `factor` about the pixel, whose model point stays under it (the
  // wheel: a notch away from the user zooms in by 1.5).
  void ZoomAt(int32_t x, int32_t y, double factor);
  void SetNoResetReviewByElement(bool no_reset);
  // The view's centre goes to the model point under the mouse (F7).
  void CentreOnMouse();
  // Fits the view to the whole input; a failure leaves the view.
  void ShowAll();

  // The displayed element goes into a new envelope "Obálka" and the view fits it; the old
  // envelope goes, never the element it showed.
  void SetInput(TElement* element) override;
  // Unless idle, a redraw.
  void DoIt() override;
  void SetText(const std::string& text) override {
    if (OnText) OnText(text);
  }
  void BeginUpdate() override;
  void EndUpdate() override;

  int32_t GetCursor() override;
  void SetCursor(int32_t cursor) override;

  void HandleMessage(TUlmarMessage*& message, bool& handled) override;
  void on_tm_QuitTask(TUlmarMessage*& message, bool& handled) override;
  void on_tm_Done(TUlmarMessage*& message, bool& handled) override;
  void On_tm_Cursor(TUlmarMessage*& message, bool& handled) override;
  void On_tm_Keydown(TUlmarMessage*& message, bool& handled) override;
  void On_tm_Review(TUlmarMessage*& message, bool& handled) override;
  void On_tm_ReviewByElement(TUlmarMessage*& message, bool& handled) override;
  void On_tm_Resize(bool& handled) override;
  virtual void On_tm_RePaint(TUlmarMessage*& message, bool& handled);
  virtual void on_tm_ShowAll(TUlmarMessage*& message, bool& handled);
  virtual void On_tm_ChangeThematic(TUlmarMessage*& message, bool& handled);

  static void DescribeProperties(PropertyBuilder<TGraphicLinkTool>& b);

protected:
  TImage* Image() const;
  // Kind 36 and then 56 with the projection, both to the tool itself.
  void PostViewChanged();
  // The scale multiplied by `factor`, then the new view announced.
  void ScaleBy(double factor);
  void Redraw(TUlmarMessage*& message, bool& handled, bool by_element);
  // The end of a pass: a pending quit completes, else a pending redraw is asked for.
  void FinishPass();

private:
  TComponentRef<TUlmarGraphic_Frame> gframe_;
  int32_t saved_width_ = 0;
  int32_t saved_height_ = 0;
};

}  // namespace ulmar
