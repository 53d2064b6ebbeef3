#pragma once
// Forms and frames, and the GUI service that shows them. A form's size is its client area
// (the window system adds its frame and the menu bar around it). ShowModal hands the form
// to the service until it has a modal result: the Qt backend runs a loop of the real
// window, the headless service asks its responder, which may click buttons, type texts and
// return the result, as a user would.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/exception.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/controls.h"

namespace ulmar {

class TMainMenu;
class TPopupMenu;
class TCommonDialog;
class TPaintBox;
class TCanvas;

ULMAR_DECLARE_EXCEPTION(EInvalidOperation, Exception);

enum class TCloseAction : uint8_t { caNone, caHide, caMinimize };
enum class TFormBorderStyle : uint8_t {
  bsNone,
  bsSingle,
  bsSizeable,
  bsDialog,
  bsToolWindow,
  bsSizeToolWin
};
enum class TFormStyle : uint8_t { fsNormal, fsStayOnTop };

struct TSizeConstraints {
  int MinWidth = 0;  // 0: no limit
  int MinHeight = 0;
  int MaxWidth = 0;
  int MaxHeight = 0;
};

class TForm : public TWinControl {
public:
  explicit TForm(TComponent* owner = nullptr);
  ~TForm() override;

  TSizeConstraints Constraints() const { return constraints_; }
  // The size moves into the new limits at once.
  void SetConstraints(const TSizeConstraints& constraints);
  TFormBorderStyle BorderStyle = TFormBorderStyle::bsSizeable;
  TFormStyle FormStyle = TFormStyle::fsNormal;
  bool KeyPreview = false;

  // Forms are hidden until shown.
  void SetVisible(bool visible) override;
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Shows the form modally; its modal result. A visible form cannot be made modal.
  int ShowModal();
  bool Modal() const { return modal_; }
  int ModalResult() const { return modal_result_; }
  void SetModalResult(int result);
  // A modal form gets mrCancel (its run ends when the close query agrees); another asks the
  // close query, then OnClose, and hides. Whether it closed or got its result.
  bool Close();
  // Asks OnCloseQuery; whether the form may close.
  bool CloseQuery();
  // Ends a modal run that has its result: the close query may refuse, which clears the
  // result. Whether the run ends.
  bool CloseModal();

  TControl* ActiveControl() const { return active_control_; }
  void SetActiveControl(TControl* control);
  // The enabled default button (Enter) and cancel button (Esc).
  TButton* DefaultButton() const;
  TButton* CancelButton() const;
  // Activation, as when the window comes to the front.
  void Activate();

  // The tab order: the controls that Tab stops at and that can take input, in the order
  // they lie on their containers, depth first. The one after `from` (before it backward),
  // round the form, the first (or last) without `from`; none when nothing stops.
  TControl* FindNextControl(TControl* from, bool forward) const;
  // Moves the focus as Tab (backward: shift+Tab) does.
  void SelectNext(bool forward = true);

  // The form's own drawing surface, filling its client area behind the other controls; made
  // on first use.
  TPaintBox& Surface();
  TCanvas& Canvas();

  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* menu);
  // Action lists whose shortcuts the form runs.
  void AddActionList(TActionList* list);
  const std::vector<TActionList*>& ActionLists() const { return action_lists_; }

  // A key pressed on the form: first the shortcuts of the menu and the action lists, then
  // (with KeyPreview) the form's OnKeyDown, then the active control's; Enter and Esc click
  // the default and the cancel button, and Tab moves the focus. Whether anything took it.
  bool UserKeyDown(uint16_t key, TShiftState shift);
  // The user resizes the window (the constraints apply).
  void UserResize(int width, int height) { SetBounds(Left(), Top(), width, height); }
  // The user closes the window with its close box.
  bool UserClose() { return Close(); }
  // A live size or move of the window by the user begins and ends (the window system
  // reports both; the Qt backend takes them from the pauses between resizes).
  void UserStartSizeMove();
  void UserEndSizeMove();
  bool SizeMoving() const { return size_moving_; }

  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  std::function<void(TComponent& sender, bool& canClose)> OnCloseQuery;
  std::function<void(TComponent& sender, TCloseAction& action)> OnClose;
  TNotifyEvent OnStartSizeMove;
  TNotifyEvent OnEndSizeMove;
  // Asked before each change of the size: the first may refuse it, the second may narrow
  // the limits for this change.
  std::function<void(TComponent& sender, int& width, int& height, bool& resize)> OnCanResize;
  std::function<void(TComponent& sender, int& minWidth, int& minHeight, int& maxWidth,
                     int& maxHeight)>
      OnConstrainedResize;

  void SetBounds(int left, int top, int width, int height) override;

protected:
  void ConstrainSize(int& width, int& height) const override;

private:
  friend class TControl;
  TSizeConstraints constraints_;
  bool modal_ = false;
  bool size_moving_ = false;
  int modal_result_ = mrNone;
  TControl* active_control_ = nullptr;
  TMainMenu* menu_ = nullptr;
  TPaintBox* surface_ = nullptr;
  std::vector<TActionList*> action_lists_;
};

// A container of controls made to be placed on forms.
class TFrame : public TWinControl {
public:
  explicit TFrame(TComponent* owner);
};

// Shows forms, runs modal ones, the common dialogs and popup menus.
class GuiService {
public:
  virtual ~GuiService() = default;
  virtual void ShowForm(TForm& form) = 0;
  virtual void HideForm(TForm& form) = 0;
  // Returns when the form has a modal result that its close query accepted, with it.
  virtual int RunModal(TForm& form) = 0;
  // Whether the user accepted the dialog.
  virtual bool ExecuteDialog(TCommonDialog& dialog) = 0;
  virtual void Popup(TPopupMenu& menu, int x, int y) = 0;
};

// The service in use, never null; the headless one unless a backend is installed.
GuiService& Gui();
// Installs a service (not owned); nullptr restores the headless one.
void SetGuiService(GuiService* service);

// The headless service. Modal forms go to the responders queued, then to the default
// responder; without one, the user presses Enter (the default button, when it is enabled)
// and else closes the window. A responder that leaves the form without a result returns
// its own (mrNone: the window is closed, mrCancel). Dialogs go to the dialog responder
// (default: cancelled). Everything shown is recorded.
class HeadlessGui : public GuiService {
public:
  using Responder = std::function<int(TForm& form)>;
  using DialogResponder = std::function<bool(TCommonDialog& dialog)>;

  void ShowForm(TForm& form) override;
  void HideForm(TForm& form) override;
  int RunModal(TForm& form) override;
  bool ExecuteDialog(TCommonDialog& dialog) override;
  void Popup(TPopupMenu& menu, int x, int y) override;

  void QueueResponder(Responder responder) { queued_.push_back(std::move(responder)); }
  void SetDefaultResponder(Responder responder) { default_ = std::move(responder); }
  void QueueDialogResponder(DialogResponder responder) {
    queued_dialogs_.push_back(std::move(responder));
  }
  void SetDialogResponder(DialogResponder responder) { dialog_ = std::move(responder); }

  // Names of the forms shown modally, the dialogs run and the menus popped up, in order.
  const std::vector<std::string>& ModalForms() const { return modal_forms_; }
  const std::vector<std::string>& Dialogs() const { return dialogs_; }
  const std::vector<std::string>& Popups() const { return popups_; }
  int ShownCount() const { return shown_; }

  // The user presses Enter on the form: the enabled default button is clicked.
  static int PressEnter(TForm& form);

private:
  std::vector<Responder> queued_;
  size_t next_ = 0;
  Responder default_;
  std::vector<DialogResponder> queued_dialogs_;
  size_t next_dialog_ = 0;
  DialogResponder dialog_;
  std::vector<std::string> modal_forms_;
  std::vector<std::string> dialogs_;
  std::vector<std::string> popups_;
  int shown_ = 0;
};

// Installs a fresh headless service and an empty clipboard for its lifetime (tests), restoring
// the previous ones.
class ScopedHeadlessGui {
public:
  ScopedHeadlessGui();
  ~ScopedHeadlessGui();
  HeadlessGui& operator*() { return gui_; }
  HeadlessGui* operator->() { return &gui_; }
  ScopedHeadlessGui(const ScopedHeadlessGui&) = delete;
  ScopedHeadlessGui& operator=(const ScopedHeadlessGui&) = delete;

private:
  HeadlessGui gui_;
  GuiService* previous_;
  HeadlessClipboard clipboard_;
  ClipboardService* previous_clipboard_;
};

}  // namespace ulmar
