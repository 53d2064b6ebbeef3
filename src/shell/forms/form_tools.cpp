/*
 * Gives scripts frames, forms, dialogs and control groups as tools. A frame or form tool makes its
 * window in AfterConstruction, through CreateFrame or CreateForm, and drops it in
 * BeforeDestruction. Form events come in through weakly held handlers and can end in RunScript,
 * which posts the script as a message; show and hide messages go the opposite way, through
 * HandleMessage to SetVisible. A dialog adds a modal run that leaves its answer in Result, and a
 * control group passes messages on to its sub-tools.
 */
#include "shell/forms/form_tools.h"

#include <vector>

#include "model/core/world_hooks.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TUlmarFrame, "t_UlmarFrame")
ULMAR_DEFINE_CLASS(TFormTool, "t_FormTool")
ULMAR_DEFINE_CLASS(TUlmarDialog, "t_UlmarDialog")
ULMAR_DEFINE_CLASS(TControlGroup, "t_ControlGroup")

// ---- the frame tool ----

void TUlmarFrame::DescribeProperties(PropertyBuilder<TUlmarFrame>& b) {
  b.Enum<TAlign>("Align", &TUlmarFrame::GetAlign, &TUlmarFrame::SetAlign);
  b.Integer("Left", &TUlmarFrame::GetLeft, &TUlmarFrame::SetLeft);
  b.Integer("Top", &TUlmarFrame::GetTop, &TUlmarFrame::SetTop);
  b.Integer("Width", &TUlmarFrame::GetWidth, &TUlmarFrame::SetWidth);
  b.Integer("Height", &TUlmarFrame::GetHeight, &TUlmarFrame::SetHeight);
  b.Boolean("Visible", &TUlmarFrame::GetVisible, &TUlmarFrame::SetVisible);
}

void TUlmarFrame::AfterConstruction() {
  inherited::AfterConstruction();
  CreateFrame();
}

void TUlmarFrame::BeforeDestruction() {
  PurgeElementMessages(this);
  TFrame* frame = frame_.Get();
  frame_ = nullptr;
  // A frame that PlaceToolOn or SetOwner gave to an owner is left for that owner to free.
  if (frame && !frame->Owner()) delete frame;
  inherited::BeforeDestruction();
}

void TUlmarFrame::CreateFrame() { frame_ = new TFrame(nullptr); }

void TUlmarFrame::SetOwner(TComponent* owner) {
  if (Frame()) Frame()->SetOwner(owner);
}

void TUlmarFrame::SetParent(TControl* parent) {
  auto* container = dynamic_cast<TWinControl*>(parent);
  if (Frame() && container) Frame()->SetParent(container);
}

// ---- the form tool ----

void TFormTool::DescribeProperties(PropertyBuilder<TFormTool>& b) {
  b.Boolean("ManualSetting", &TFormTool::ManualSetting, &TFormTool::ManualSetting);
  b.String("Caption", &TFormTool::GetCaption, &TFormTool::SetCaption);
  b.Integer("Left", &TFormTool::GetLeft, &TFormTool::SetLeft);
  b.Integer("Top", &TFormTool::GetTop, &TFormTool::SetTop);
  b.Integer("Width", &TFormTool::GetWidth, &TFormTool::SetWidth);
  b.Integer("Height", &TFormTool::GetHeight, &TFormTool::SetHeight);
  b.Boolean("Autosize", &TFormTool::GetAutosize, &TFormTool::SetAutosize);
  b.Boolean("Visible", &TFormTool::GetVisible, &TFormTool::SetVisible).StoredNever();
  b.Boolean("AcceptDropFiles", &TFormTool::GetAcceptDropFiles, &TFormTool::SetAcceptDropFiles);
  b.Boolean("StayOnTop", &TFormTool::GetStayOnTop, &TFormTool::SetStayOnTop);
  b.String("OnCloseScript", &TFormTool::OnCloseScript, &TFormTool::OnCloseScript);
  b.String("OnShowScript", &TFormTool::OnShowScript, &TFormTool::OnShowScript);
  b.String("OnResizeScript", &TFormTool::OnResizeScript, &TFormTool::OnResizeScript);
  b.String("OnConstrainedResizeScript", &TFormTool::OnConstrainedResizeScript,
           &TFormTool::OnConstrainedResizeScript);
}

void TFormTool::AfterConstruction() {
  inherited::AfterConstruction();
  CreateForm();
}

void TFormTool::BeforeDestruction() {
  PurgeElementMessages(this);
  TULMARForm* form = form_.Get();
  // Emptied before the delete: an event of the dying form may still reach this tool, and Form()
  // then gives null, so setters like SetCaption do nothing. Unlike a frame, the form is deleted
  // without asking for an owner.
  form_ = nullptr;
  delete form;
  inherited::BeforeDestruction();
}

void TFormTool::CreateForm() {
  auto* form = new TULMARForm(nullptr);
  form->KeyPreview = true;
  // The handlers reach the tool by its handle: the form may see an event while the tool is
  // being freed.
  TWeakRef<TFormTool> self = this;
  // If the tool is gone, the reference arguments keep the values the form passed in.
  form->OnCloseQuery = [self](TComponent&, bool& canClose) {
    if (TFormTool* tool = self.Get()) tool->OnFormCloseQuery(canClose);
  };
  form->OnCanResize = [self](TComponent&, int& width, int& height, bool& resize) {
    if (TFormTool* tool = self.Get()) tool->OnFormCanResize(width, height, resize);
  };
  form->OnConstrainedResize = [self](TComponent&, int& minW, int& minH, int& maxW, int& maxH) {
    if (TFormTool* tool = self.Get()) tool->OnFormConstrainedResize(minW, minH, maxW, maxH);
  };
  form->OnResize = [self](TComponent&) {
    if (TFormTool* tool = self.Get()) tool->OnFormResize();
  };
  form->OnShow = [self](TComponent&) {
    if (TFormTool* tool = self.Get()) tool->OnFormShow();
  };
  form_ = form;
}

// The inherited handler goes first and may finish the message or set the pointer to null, hence
// the test before Message is read.
void TFormTool::HandleMessage(TUlmarMessage*& message, bool& handled) {
  inherited::HandleMessage(message, handled);
  if (handled || !message) return;
  switch (message->Message) {
    case tm_Show: on_tm_Show(message, handled); break;
    case tm_Hide: on_tm_Hide(message, handled); break;
    case tm_DropFile: on_tm_DropFile(message, handled); break;
    default: break;
  }
}

void TFormTool::on_tm_DropFile(TUlmarMessage*&, bool&) {}

// Marking the message handled also ends its way through a control group: later sub-tools do not
// see it.
void TFormTool::on_tm_Show(TUlmarMessage*&, bool& handled) {
  SetVisible(true);
  handled = true;
}

void TFormTool::on_tm_Hide(TUlmarMessage*&, bool& handled) {
  SetVisible(false);
  handled = true;
}

// Queues the script instead of running it in place. With pump the queue is worked off before
// returning; otherwise the script is left waiting. A script may free this tool, so no member may
// be touched after ProcessPendingMessages. An empty script causes neither a message nor pumping.
void TFormTool::RunScript(const std::string& script, bool pump) {
  if (script.empty()) return;
  PostTextMsg(tm_Run, script, nullptr);
  if (pump) ProcessPendingMessages();
}

void TFormTool::OnFormCanResize(int&, int&, bool& resize) { resize = true; }

void TFormTool::OnFormConstrainedResize(int&, int&, int&, int&) {
  RunScript(OnConstrainedResizeScript, true);
}

void TFormTool::OnFormResize() { RunScript(OnResizeScript, true); }

// The script cannot veto the close: it is just queued, and canClose is already true when the form
// gets its answer.
void TFormTool::OnFormCloseQuery(bool& canClose) {
  canClose = true;
  RunScript(OnCloseScript, false);
}

void TFormTool::OnFormShow() { RunScript(OnShowScript, true); }

TTool* TFormTool::AddTool(TTool* tool) {
  inherited::AddTool(tool);
  if (TULMARForm* form = Form()) PlaceToolOn(tool, *form, form);
  return tool;
}

TElement* TFormTool::CreateTool(const std::string& className, const std::string& name) {
  TElement* made = inherited::CreateTool(className, name);
  if (TULMARForm* form = Form()) PlaceToolOn(dynamic_cast<TTool*>(made), *form, form);
  return made;
}

std::string TFormTool::GetCaption() { return Form() ? Form()->Caption() : std::string(); }
void TFormTool::SetCaption(const std::string& caption) {
  if (Form()) Form()->SetCaption(caption);
}
bool TFormTool::GetAutosize() { return Form() && Form()->AutoSize; }
void TFormTool::SetAutosize(bool value) {
  if (Form()) Form()->AutoSize = value;
}
bool TFormTool::GetAcceptDropFiles() { return Form() && Form()->AcceptDropFiles(); }
void TFormTool::SetAcceptDropFiles(bool accept) {
  if (Form()) Form()->SetAcceptDropFiles(accept);
}
bool TFormTool::GetStayOnTop() { return Form() && Form()->FormStyle == TFormStyle::fsStayOnTop; }
// Switching off gives fsNormal, whatever style the form had before.
void TFormTool::SetStayOnTop(bool value) {
  if (Form()) Form()->FormStyle = value ? TFormStyle::fsStayOnTop : TFormStyle::fsNormal;
}

// ---- the dialog ----

void TUlmarDialog::DescribeProperties(PropertyBuilder<TUlmarDialog>& b) {
  b.Integer("Result", &TUlmarDialog::Result, &TUlmarDialog::Result).StoredNever();
  b.Boolean("DontShowForm", &TUlmarDialog::DontShowForm, &TUlmarDialog::DontShowForm);
  b.Boolean("Modified", &TUlmarDialog::Modified, &TUlmarDialog::Modified).StoredNever();
  b.String("StatusScript", &TUlmarDialog::StatusScript, &TUlmarDialog::StatusScript);
  b.String("OKText", &TUlmarDialog::GetOKText, &TUlmarDialog::SetOKText);
  b.String("StornoText", &TUlmarDialog::GetStornoText, &TUlmarDialog::SetStornoText);
}

// Makes the dialog's own form class in place of the one from TFormTool::CreateForm. Of the form
// events, OnShow is the one wired here.
void TUlmarDialog::CreateForm() {
  auto* form = new TUlmarDialog_Form(nullptr);
  form->SetTool(this);
  form->SetIsPossibleToClose(false);
  TWeakRef<TUlmarDialog> self = this;
  form->OnShow = [self](TComponent&) {
    if (TUlmarDialog* dialog = self.Get()) dialog->OnFormShow();
  };
  SetForm(form);
}

TUlmarDialog_Form* TUlmarDialog::DialogForm() const {
  return dynamic_cast<TUlmarDialog_Form*>(Form());
}

void TUlmarDialog::DoIt() {
  inherited::DoIt();
  // Result is 0 while the dialog is open and when there is no form, 1 for OK and 2 for other
  // answers. DontShowForm skips the window and counts as OK.
  Result = 0;
  if (DontShowForm) {
    Result = 1;
    return;
  }
  TULMARForm* form = Form();
  if (!form) return;
  // Taken before the modal loop, as a local that can still be asked when the tool is gone; writing
  // Result unchecked could hit freed memory.
  const TWeakRef<TUlmarDialog> self = this;
  const int answer = form->ShowModal();
  if (!self.Get()) return;  // a script of the dialog freed it
  // The close box gives Storno, as any answer that is not OK does.
  Result = answer == mrOk ? 1 : 2;
}

void TUlmarDialog::SendStatus() { RunScript(StatusScript, false); }

std::string TUlmarDialog::GetOKText() {
  return DialogForm() ? DialogForm()->b_OK->Caption() : std::string();
}
void TUlmarDialog::SetOKText(const std::string& text) {
  if (DialogForm()) DialogForm()->b_OK->SetCaption(text);
}
std::string TUlmarDialog::GetStornoText() {
  return DialogForm() ? DialogForm()->b_Storno->Caption() : std::string();
}
void TUlmarDialog::SetStornoText(const std::string& text) {
  if (DialogForm()) DialogForm()->b_Storno->SetCaption(text);
}

// ---- the control group ----

void TControlGroup::CreateForm() {
  auto* form = new TControlGroupForm(nullptr);
  form->SetTool(this);
  SetForm(form);
}

// tm_QuitTask is for the group itself and does not reach the sub-tools. Other messages go to them
// in list order, until one marks the message handled or sets it to null.
void TControlGroup::HandleMessage(TUlmarMessage*& message, bool& handled) {
  if (!message) return;
  if (message->Message == tm_QuitTask) {
    on_tm_QuitTask(message, handled);
    return;
  }
  // The sender is skipped, so a sub-tool does not get its own message back. The pointer is
  // compared but not dereferenced in the loop, so the sender may be freed meanwhile.
  TElement* sender = message->Sender.Get();
  // A sub-tool may free others or itself while it handles the message.
  std::vector<TWeakRef<TTool>> tools;
  // A snapshot: a sub-tool freed during the loop gives null and is skipped, and one added during
  // it does not get this message.
  if (TTools* list = GetTools())
    for (int i = 0; i < list->ElementsCount(); ++i)
      if (auto* tool = dynamic_cast<TTool*>(list->Get(i))) tools.emplace_back(tool);
  for (const TWeakRef<TTool>& ref : tools) {
    TTool* tool = ref.Get();
    if (!tool || tool == sender) continue;
    // Copied before the call, as the tool may no longer exist when the catch block needs its name.
    const std::string name = tool->GetName();
    try {
      tool->HandleMessage(message, handled);
    } catch (const std::exception& e) {
      // Contained, as the group must go on serving the others, but not silent.
      PostProtocolText("Chyba nástroje " + name + ": " + e.what());
    }
    if (handled || !message) return;
  }
}

// Leaves the group's own form alone and posts a show or hide message for each listed element; a
// form tool answers it in on_tm_Show or on_tm_Hide. Without a list nothing is posted.
void TControlGroup::SetVisible(bool visible) {
  TTools* list = GetTools();
  for (int i = 0; list && i < list->ElementsCount(); ++i)
    PostMsg(visible ? tm_Show : tm_Hide, list->Get(i), nullptr, false);
}

}  // namespace ulmar
