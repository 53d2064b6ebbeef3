/*
 * Asks for the target block and the control file directory of a forest map export. CreateForm
 * builds the form and ties its show event to the dialog; some properties are plain fields, others
 * live only in the form's controls. DoIt completes BlockName, puts it into its edit, runs the
 * inherited dialog and takes the text back.
 */
#include "forest_tools/dialogs/export_dialog.h"

#include "forest_tools/dialogs/dialog_support.h"
#include "model/text/path_helpers.h"
#include "platform/files/paths.h"
#include "platform/gui/dialogs.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TExportLHCDialog, "exportlhcdialog")

TExportLHCDialog_Form::TExportLHCDialog_Form(TComponent* owner) : TUlmarDialog_Form(owner) {
  SetName("TExportLHCDialog_Form");
  SetCaption("Export lesní mapy");
  SetBounds(Left(), Top(), 331, 172);
  Label1 = &Create<TLabel>("Label1");
  Label1->SetBounds(8, 8, 60, 16);
  Label1->SetCaption("Blok :");
  ed_BlockName = &Create<TEdit>("ed_BlockName");
  ed_BlockName->SetBounds(8, 24, 289, 21);
  b_TEZ = &Create<TButton>("b_TEZ");
  b_TEZ->SetBounds(300, 24, 23, 22);
  b_TEZ->SetCaption("...");
  c_Backup = &Create<TCheckBox>("c_Backup");
  c_Backup->SetBounds(8, 52, 180, 17);
  c_Backup->SetCaption("Zálohovat původní bloky");
  // The backup box, its label and its edit start disabled, so their values come from the Backup
  // and BackupName properties and not from the user.
  c_Backup->SetEnabled(false);
  Label3 = &Create<TLabel>("Label3");
  Label3->SetBounds(200, 53, 60, 16);
  Label3->SetCaption("Koncovka:");
  Label3->SetEnabled(false);
  ed_Backup = &Create<TEdit>("ed_Backup");
  ed_Backup->SetBounds(264, 50, 59, 21);
  ed_Backup->SetEnabled(false);
  Label4 = &Create<TLabel>("Label4");
  Label4->SetBounds(8, 78, 200, 16);
  Label4->SetCaption("Složka řídících souborů :");
  ed_ControlDirectory = &Create<TEdit>("ed_ControlDirectory");
  ed_ControlDirectory->SetBounds(8, 94, 289, 21);
  c_ControlDirectory = &Create<TButton>("c_ControlDirectory");
  c_ControlDirectory->SetBounds(300, 94, 23, 22);
  c_ControlDirectory->SetCaption("...");
  // Panel1 and b_Storno come from the base form and are only moved here: the panel takes the
  // bottom 43 of 172 pixels, from 129 down, below the directory row that ends at 116.
  Panel1->SetBounds(0, 172 - 43, 331, 43);
  b_Storno->SetLeft(248);
  // The buttons and the edits live and go with the form.
  b_TEZ->OnClick = [this](TComponent&) { ChooseDirectoryInto(*ed_BlockName); };
  c_ControlDirectory->OnClick = [this](TComponent&) { ChooseDirectoryInto(*ed_ControlDirectory); };
}

void ChooseDirectoryInto(TEdit& edit) {
  TDirectoryDialog chooser(nullptr);
  // Creating a directory is the chooser's own offer on every platform it runs on.
  chooser.Directory = DirectoryExists(edit.Text()) ? edit.Text() : std::string();
  // Leaving the chooser without a choice keeps the edit's text, even when it names no existing
  // directory.
  if (Gui().ExecuteDialog(chooser)) edit.SetText(chooser.Directory);
}

void TExportLHCDialog::DescribeProperties(PropertyBuilder<TExportLHCDialog>& b) {
  using T = TExportLHCDialog;
  // The first three go through accessors to the controls; Directory and BlockName are fields that
  // DoIt reads and rewrites.
  b.Boolean("Backup", &T::GetBackup, &T::SetBackup);
  b.String("BackupName", &T::GetBackupName, &T::SetBackupName);
  b.String("ControlDirectory", &T::GetControlDirectory, &T::SetControlDirectory);
  b.String("Directory", &T::Directory, &T::Directory);
  b.String("BlockName", &T::BlockName, &T::BlockName);
}

void TExportLHCDialog::CreateForm() {
  auto* form = new TExportLHCDialog_Form(nullptr);
  form->SetTool(this);
  form->SetIsPossibleToClose(false);
  // Held weakly, since the handler belongs to the form and must do nothing once the dialog is
  // gone.
  TWeakRef<TExportLHCDialog> self = this;
  form->OnShow = [self](TComponent&) {
    if (TExportLHCDialog* dialog = self.Get()) dialog->OnFormShow();
  };
  SetForm(form);
}

// None both without a form and with a form of another class, so each use tests the result.
TExportLHCDialog_Form* TExportLHCDialog::ExportForm() const {
  return dynamic_cast<TExportLHCDialog_Form*>(Form());
}

bool TExportLHCDialog::GetBackup() { return ExportForm() && ExportForm()->c_Backup->Checked(); }
void TExportLHCDialog::SetBackup(bool value) {
  if (auto* form = ExportForm()) form->c_Backup->SetChecked(value);
}
std::string TExportLHCDialog::GetBackupName() {
  return ExportForm() ? ExportForm()->ed_Backup->Text() : std::string();
}
void TExportLHCDialog::SetBackupName(const std::string& text) {
  if (auto* form = ExportForm()) form->ed_Backup->SetText(text);
}
std::string TExportLHCDialog::GetControlDirectory() {
  return ExportForm() ? ExportForm()->ed_ControlDirectory->Text() : std::string();
}
void TExportLHCDialog::SetControlDirectory(const std::string& text) {
  if (auto* form = ExportForm()) form->ed_ControlDirectory->SetText(text);
}

void TExportLHCDialog::DoIt() {
  // With Directory "C:\maps\", "b1" is joined to it while "C:\maps\b1" stays. Without a Directory
  // the name is shown as given.
  if (!Directory.empty()) {
    CheckBackSlash(Directory);
    // Only a relative name lies in the directory; a name that is there already (the answer
    // of an earlier run) keeps its place instead of getting the directory twice.
    if (!BlockName.starts_with(Directory)) BlockName = GetAbsolutePath(Directory, BlockName);
  }
  TExportLHCDialog_Form* form = ExportForm();
  if (form) form->ed_BlockName->SetText(BlockName);
  inherited::DoIt();
  // Looked up again because the run may have left no form; BlockName then ends empty, as it does
  // after a cancel.
  form = ExportForm();
  BlockName = Result == 1 && form ? form->ed_BlockName->Text() : std::string();
}

}  // namespace ulmar
