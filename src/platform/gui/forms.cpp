#include "platform/gui/forms.h"

#include <algorithm>

#include "platform/gui/dialogs.h"
#include "platform/gui/menus.h"
#include "platform/gui/paint_box.h"

namespace ulmar {
namespace {

GuiService* installed = nullptr;

HeadlessGui& BuiltInGui() {
  static HeadlessGui gui;
  return gui;
}

}  // namespace

GuiService& Gui() { return installed ? *installed : BuiltInGui(); }
void SetGuiService(GuiService* service) { installed = service; }

TForm::TForm(TComponent* owner) : TWinControl(owner) {
  TControl::SetVisible(false);
  SetBounds(0, 0, 320, 240);
}

TForm::~TForm() {
  BeginDestroy();
  active_control_ = nullptr;
}

void TForm::SetConstraints(const TSizeConstraints& constraints) {
  constraints_ = constraints;
  SetBounds(Left(), Top(), Width(), Height());
}

void TForm::SetBounds(int left, int top, int width, int height) {
  if ((OnCanResize || OnConstrainedResize) && (width != Width() || height != Height())) {
    bool resize = true;
    Fire(OnCanResize, *this, width, height, resize);
    if (!resize) {
      width = Width();
      height = Height();
    }
    TSizeConstraints c = constraints_;
    Fire(OnConstrainedResize, *this, c.MinWidth, c.MinHeight, c.MaxWidth, c.MaxHeight);
    if (c.MaxWidth > 0) width = std::min(width, c.MaxWidth);
    if (c.MaxHeight > 0) height = std::min(height, c.MaxHeight);
    width = std::max(width, c.MinWidth);
    height = std::max(height, c.MinHeight);
  }
  TWinControl::SetBounds(left, top, width, height);
}

void TForm::ConstrainSize(int& width, int& height) const {
  TControl::ConstrainSize(width, height);
  const TSizeConstraints& c = constraints_;
  if (c.MaxWidth > 0) width = std::min(width, c.MaxWidth);
  if (c.MaxHeight > 0) height = std::min(height, c.MaxHeight);
  width = std::max(width, c.MinWidth);
  height = std::max(height, c.MinHeight);
}

void TForm::UserStartSizeMove() {
  if (size_moving_) return;
  size_moving_ = true;
  Fire(OnStartSizeMove, *this);
}

void TForm::UserEndSizeMove() {
  if (!size_moving_) return;
  size_moving_ = false;
  Fire(OnEndSizeMove, *this);
}

void TForm::SetVisible(bool visible) {
  if (visible == Visible()) return;
  TControl::SetVisible(visible);
  if (visible) {
    Gui().ShowForm(*this);
    Fire(OnShow, *this);
    Activate();
  } else {
    Gui().HideForm(*this);
    Fire(OnHide, *this);
  }
}

int TForm::ShowModal() {
  if (Visible() || modal_) throw EInvalidOperation("Cannot make a visible window modal");
  modal_ = true;
  modal_result_ = mrNone;
  int result = mrNone;
  try {
    SetVisible(true);
    result = Gui().RunModal(*this);
  } catch (...) {
    modal_ = false;
    SetVisible(false);
    throw;
  }
  modal_result_ = result;
  modal_ = false;
  SetVisible(false);
  return result;
}

void TForm::SetModalResult(int result) {
  if (result == modal_result_) return;
  modal_result_ = result;
  Changed();  // a backend's modal loop ends on it
}

bool TForm::CloseQuery() {
  bool can_close = true;
  Fire(OnCloseQuery, *this, can_close);
  return can_close;
}

bool TForm::Close() {
  // A modal form only gets its result; the modal run asks the close query when it ends.
  if (modal_) {
    if (modal_result_ == mrNone) SetModalResult(mrCancel);
    return true;
  }
  if (!CloseQuery()) return false;
  TCloseAction action = TCloseAction::caHide;
  Fire(OnClose, *this, action);
  if (action == TCloseAction::caNone) return false;
  Hide();
  return true;
}

bool TForm::CloseModal() {
  if (modal_result_ == mrNone) return false;
  TCloseAction action = TCloseAction::caHide;
  if (CloseQuery())
    Fire(OnClose, *this, action);
  else
    action = TCloseAction::caNone;
  if (action == TCloseAction::caNone) {
    modal_result_ = mrNone;
    return false;
  }
  return true;
}

void TForm::SetActiveControl(TControl* control) {
  if (control == active_control_) return;
  if (control && control->ParentForm() != this) return;
  TControl* left = active_control_;
  active_control_ = control;
  Changed();
  // The controls left, innermost first; a handler may free any of them, or the form.
  std::vector<std::weak_ptr<const void>> lives;
  std::vector<TControl*> exits;
  for (TControl* c = left; c && c != this; c = c->Parent()) {
    bool holds_new = false;
    for (TControl* n = control; n && !holds_new; n = n->Parent()) holds_new = n == c;
    if (holds_new) break;
    exits.push_back(c);
    lives.push_back(c->LifeToken());
  }
  for (size_t i = 0; i < exits.size(); ++i)
    if (!lives[i].expired()) Fire(exits[i]->OnExit, *exits[i]);
}

namespace {

TButton* FindButton(const TWinControl& container, bool wants_default) {
  for (TControl* c : container.Controls()) {
    if (auto* button = dynamic_cast<TButton*>(c)) {
      if ((wants_default ? button->Default() : button->Cancel) && button->CanReceiveInput())
        return button;
    } else if (auto* inner = dynamic_cast<TWinControl*>(c)) {
      if (TButton* found = FindButton(*inner, wants_default)) return found;
    }
  }
  return nullptr;
}

}  // namespace

TButton* TForm::DefaultButton() const { return FindButton(*this, true); }
TButton* TForm::CancelButton() const { return FindButton(*this, false); }

void TForm::Activate() { Fire(OnActivate, *this); }

TPaintBox& TForm::Surface() {
  if (!surface_) {
    surface_ = &Create<TPaintBox>("");
    surface_->SetAlign(TAlign::alClient);
  }
  return *surface_;
}

TCanvas& TForm::Canvas() { return Surface().Canvas(); }

void TForm::SetMenu(TMainMenu* menu) {
  if (menu == menu_) return;
  menu_ = menu;
  Changed();
}

void TForm::AddActionList(TActionList* list) {
  if (std::find(action_lists_.begin(), action_lists_.end(), list) == action_lists_.end())
    action_lists_.push_back(list);
}

bool TForm::UserKeyDown(uint16_t key, TShiftState shift) {
  if (!CanReceiveInput()) return false;
  const TShortCut shortcut = ulmar::ShortCut(key, shift);
  if (menu_ && menu_->ExecuteShortCut(shortcut)) return true;
  for (TActionList* list : action_lists_)
    if (list->ExecuteShortCut(shortcut)) return true;
  if (KeyPreview) {
    Fire(OnKeyDown, *this, key, shift);
    if (key == 0) return true;
  }
  if (active_control_ && active_control_ != this && active_control_->KeyDown(key, shift) &&
      key == 0)
    return true;
  if (key == VK_RETURN && shift == 0)
    if (TButton* button = DefaultButton()) return button->UserClick();
  if (key == VK_ESCAPE && shift == 0)
    if (TButton* button = CancelButton()) return button->UserClick();
  if (key == VK_TAB && (shift == 0 || shift == ssShift)) {
    SelectNext(shift == 0);
    return true;
  }
  return false;
}

namespace {

// Every control that can take input, in tab order, stops or not.
void CollectInputControls(const TWinControl& container, std::vector<TControl*>& order) {
  for (TControl* c : container.Controls()) {
    if (!c->CanReceiveInput()) continue;
    order.push_back(c);
    if (auto* inner = dynamic_cast<TWinControl*>(c)) CollectInputControls(*inner, order);
  }
}

}  // namespace

TControl* TForm::FindNextControl(TControl* from, bool forward) const {
  std::vector<TControl*> order;
  CollectInputControls(*this, order);
  if (!forward) std::reverse(order.begin(), order.end());
  // From a control that Tab does not stop at, the search goes on from its place.
  const auto at = std::find(order.begin(), order.end(), from);
  const size_t start = at == order.end() ? order.size() - 1 : size_t(at - order.begin());
  for (size_t step = 1; step <= order.size(); ++step) {
    TControl* c = order[(start + step) % order.size()];
    if (c->TabStop()) return c;
  }
  return nullptr;
}

void TForm::SelectNext(bool forward) {
  if (TControl* next = FindNextControl(active_control_, forward)) next->SetFocus();
}

TFrame::TFrame(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 320, 240); }

void HeadlessGui::ShowForm(TForm&) { ++shown_; }
void HeadlessGui::HideForm(TForm&) {}

int HeadlessGui::PressEnter(TForm& form) {
  if (TButton* button = form.DefaultButton()) button->UserClick();
  return form.ModalResult();
}

int HeadlessGui::RunModal(TForm& form) {
  modal_forms_.push_back(form.Name());
  // A form whose close query keeps refusing would never end a headless run.
  for (int attempt = 0; attempt < 100; ++attempt) {
    Responder* responder = next_ < queued_.size() ? &queued_[next_++] : nullptr;
    if (!responder && default_) responder = &default_;
    const int answer = responder ? (*responder)(form) : PressEnter(form);
    if (form.ModalResult() == mrNone) {
      if (answer == mrNone)
        form.Close();
      else
        form.SetModalResult(answer);
    }
    if (form.CloseModal()) return form.ModalResult();
  }
  throw EInvalidOperation("The modal window " + form.Name() + " could not be closed");
}

bool HeadlessGui::ExecuteDialog(TCommonDialog& dialog) {
  dialogs_.push_back(dialog.Kind());
  if (next_dialog_ < queued_dialogs_.size()) return queued_dialogs_[next_dialog_++](dialog);
  return dialog_ ? dialog_(dialog) : false;
}

void HeadlessGui::Popup(TPopupMenu& menu, int, int) { popups_.push_back(menu.Name()); }

ScopedHeadlessGui::ScopedHeadlessGui() : previous_(installed), previous_clipboard_(&Clipboard()) {
  installed = &gui_;
  SetClipboardService(&clipboard_);
}
ScopedHeadlessGui::~ScopedHeadlessGui() {
  installed = previous_;
  SetClipboardService(previous_clipboard_);
}

}  // namespace ulmar
