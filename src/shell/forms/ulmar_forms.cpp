#include "shell/forms/ulmar_forms.h"

namespace ulmar {

TULMARForm::TULMARForm(TComponent* owner) : TForm(owner) {
  SetBounds(0, 0, 383, 263);
  KeyPreview = true;
  TFont font = Font();
  font.Name = "MS Sans Serif";
  font.SetHeight(-11);
  SetFont(font);
  OnDropFiles = [this](TComponent&, const std::vector<std::string>& files) {
    TTool* tool = Tool();
    if (!tool) return;
    for (const std::string& file : files) tool->PostTextMsg(tm_DropFile, file, tool);
    tool->PostTextMsg(tm_DropFile, "", tool);
  };
}

TUlmarDialog_Form::TUlmarDialog_Form(TComponent* owner) : TULMARForm(owner) {
  BorderStyle = TFormBorderStyle::bsDialog;
  SetBounds(Left(), Top(), 187, 204);
  Panel1 = &Create<TPanel>("Panel1");
  Panel1->SetBounds(0, 204 - 43, 187, 43);
  Panel1->SetAlign(TAlign::alBottom);
  Panel1->BevelOuter = TBevelCut::bvLowered;
  b_OK = &Panel1->Create<TButton>("b_OK");
  b_OK->SetBounds(8, 10, 75, 25);
  b_OK->SetCaption("&OK");
  b_OK->ModalResult = mrOk;
  b_OK->SetDefault(true);  // Enter confirms, Esc cancels
  b_Storno = &Panel1->Create<TButton>("b_Storno");
  b_Storno->SetBounds(104, 10, 75, 25);
  b_Storno->SetCaption("&Storno");
  b_Storno->ModalResult = mrCancel;
  b_Storno->Cancel = true;
}

TControlGroupForm::TControlGroupForm(TComponent* owner) : TULMARForm(owner) {
  SetBounds(Left(), Top(), 371, 100);
  ControlBar1 = &Create<TPanel>("ControlBar1");
  ControlBar1->SetAlign(TAlign::alClient);
  ControlBar1->BevelOuter = TBevelCut::bvNone;
  QuitAction = &Create<TAction>("Quit");
  QuitAction->SetCaption("Konec");
  QuitAction->SetHint("Ukončení ");
  QuitAction->OnExecute = [this](TComponent&) {
    if (TTool* tool = Tool()) tool->PostMsg(tm_QuitTask, tool, nullptr, false);
  };
  MainMenu = &Create<TMainMenu>("MainMenu");
  MainMenu->Items().Add("Okna", "Okna");
  MainMenu->Items().Add("Konec", "Konec").SetAction(QuitAction);
  SetMenu(MainMenu);
}

}  // namespace ulmar
