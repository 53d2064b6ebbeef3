/*
 * Lays out a small modal dialog in code; DoIt builds a new form on each run, so nothing but Text
 * carries over from one run to the next.
 */
#include "workbench/explorer/edit_tool.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TEditTool, "t_Explorer")

TT_editForm::TT_editForm(TComponent* owner) : TForm(owner) {
  SetName("T_editForm");
  SetBounds(0, 0, 320, 90);
  BorderStyle = TFormBorderStyle::bsDialog;
  Edit = &Create<TEdit>("Edit1");
  Edit->SetBounds(8, 8, 300, 21);
  ComboBox = &Create<TComboBox>("ComboBox1");
  ComboBox->SetBounds(8, 36, 200, 21);
  OKButton = &Create<TButton>("OKButton");
  OKButton->SetBounds(232, 34, 75, 25);
  OKButton->SetCaption("OK");
  // ModalResult makes a click on this button end ShowModal with mrOk, the value DoIt tests.
  OKButton->ModalResult = mrOk;
  OKButton->SetDefault(true);
  SetActiveControl(Edit);
}

void TEditTool::DescribeProperties(PropertyBuilder<TEditTool>& b) {
  b.String("Text", &TEditTool::Text, &TEditTool::Text);
}

void TEditTool::DoIt() {
  TT_editForm form;
  form.Edit->SetText(Text);
  // A form closed otherwise than by OK leaves the text as it was.
  if (form.ShowModal() == mrOk) Text = form.Edit->Text();
}

}  // namespace ulmar
