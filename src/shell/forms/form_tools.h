#pragma once
// The tools that own a window: a frame, a form, a modal dialog and a group window of tool
// forms. Their published properties forward to the window (0 or false without one), and
// their form events run script files by posting kind 107 with the file's name to the main
// tool. A freed tool's window goes with it and its queued messages are dropped.
#include <cstdint>
#include <string>

#include "shell/forms/control_tool.h"
#include "shell/forms/ulmar_forms.h"
#include "shell/forms/window_tool.h"
#include "shell/tools/interface_tool.h"

namespace ulmar {

class TUlmarFrame : public TWindowTool<TInterfaceTool> {
  ULMAR_CLASS(TUlmarFrame, TInterfaceTool)

  // The constructor's virtual part: CreateFrame.
  void AfterConstruction() override;
  void BeforeDestruction() override;
  // A plain frame that the tool frees while no component owns it.
  virtual void CreateFrame();

  TFrame* Frame() const { return frame_.Get(); }
  TControl* Window() const override { return Frame(); }
  void SetFrame(TFrame* frame) { frame_ = frame; }
  void SetOwner(TComponent* owner);
  // Only a container takes the frame.
  void SetParent(TControl* parent);

  static void DescribeProperties(PropertyBuilder<TUlmarFrame>& b);

private:
  TComponentRef<TFrame> frame_;
};

class TFormTool : public TWindowTool<TInterfaceTool> {
  ULMAR_CLASS(TFormTool, TInterfaceTool)

  bool ManualSetting = false;
  std::string OnCloseScript;
  std::string OnResizeScript;
  std::string OnConstrainedResizeScript;
  std::string OnShowScript;

  // The constructor's virtual part: CreateForm.
  void AfterConstruction() override;
  // Frees the form.
  void BeforeDestruction() override;

  TULMARForm* Form() const { return form_.Get(); }
  TControl* Window() const override { return Form(); }
  // A tool form owned by the tool, its events hooked to the handlers below.
  virtual void CreateForm();
  virtual void on_tm_DropFile(TUlmarMessage*& message, bool& handled);
  virtual void on_tm_Show(TUlmarMessage*& message, bool& handled);
  virtual void on_tm_Hide(TUlmarMessage*& message, bool& handled);
  virtual void OnFormCanResize(int& width, int& height, bool& resize);
  virtual void OnFormConstrainedResize(int& minWidth, int& minHeight, int& maxWidth,
                                       int& maxHeight);
  virtual void OnFormResize();
  // Always lets the form close.
  virtual void OnFormCloseQuery(bool& canClose);
  virtual void OnFormShow();

  void HandleMessage(TUlmarMessage*& message, bool& handled) override;
  // The sub-tool's control or frame goes onto the form, also of one made by class name.
  TTool* AddTool(TTool* tool) override;
  TElement* CreateTool(const std::string& className, const std::string& name) override;
  int32_t GetCursor() override { return 0; }
  void SetCursor(int32_t) override {}

  std::string GetCaption();
  void SetCaption(const std::string& caption);
  bool GetAutosize();
  void SetAutosize(bool value);
  bool GetAcceptDropFiles();
  void SetAcceptDropFiles(bool accept);
  bool GetStayOnTop();
  void SetStayOnTop(bool value);

  static void DescribeProperties(PropertyBuilder<TFormTool>& b);

protected:
  // Takes the form the tool owns and frees.
  void SetForm(TULMARForm* form) { form_ = form; }
  // Posts kind 107 with the script's name to the main tool; nothing for "". With `pump`, what
  // is pending runs before the call returns.
  void RunScript(const std::string& script, bool pump);

private:
  TComponentRef<TULMARForm> form_;
};

class TUlmarDialog : public TFormTool {
  ULMAR_CLASS(TUlmarDialog, TFormTool)

  int32_t Result = 0;  // 0 not run, 1 OK, 2 Storno or closed
  bool DontShowForm = false;
  bool Modified = false;
  std::string StatusScript;

  // A dialog form whose show event alone is hooked.
  void CreateForm() override;
  // Shows the form modally (not at all with DontShowForm, which answers 1).
  void DoIt() override;
  // Runs StatusScript (subclasses call it when their state changes).
  void SendStatus();

  TUlmarDialog_Form* DialogForm() const;
  std::string GetOKText();
  void SetOKText(const std::string& text);
  std::string GetStornoText();
  void SetStornoText(const std::string& text);

  static void DescribeProperties(PropertyBuilder<TUlmarDialog>& b);
};

class TControlGroup : public TFormTool {
  ULMAR_CLASS(TControlGroup, TFormTool)

  void CreateForm() override;
  // Kind 2 quits; every other kind goes to the sub-tools in order, but never back to its
  // sender, until one handles it.
  void HandleMessage(TUlmarMessage*& message, bool& handled) override;
  // Shows or hides the sub-tools (54, 55), not the group's own form.
  void SetVisible(bool visible) override;
};

}  // namespace ulmar
