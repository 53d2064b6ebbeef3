#pragma once
// The dialog of a forest-map export: the target block (a directory) and the directory of the
// control files. Export scripts set it up, run it and read BlockName and ControlDirectory.
#include <string>

#include "shell/forms/form_tools.h"

namespace ulmar {

class TExportLHCDialog_Form : public TUlmarDialog_Form {
public:
  explicit TExportLHCDialog_Form(TComponent* owner = nullptr);

  TLabel* Label1 = nullptr;
  TEdit* ed_BlockName = nullptr;
  TButton* b_TEZ = nullptr;
  TCheckBox* c_Backup = nullptr;
  TLabel* Label3 = nullptr;
  TEdit* ed_Backup = nullptr;
  TLabel* Label4 = nullptr;
  TEdit* ed_ControlDirectory = nullptr;
  TButton* c_ControlDirectory = nullptr;
};

// The platform's directory chooser over the edit: it starts in the edit's directory (none
// when that is no existing directory), and a directory chosen replaces the text.
void ChooseDirectoryInto(TEdit& edit);

class TExportLHCDialog : public TUlmarDialog {
  ULMAR_CLASS(TExportLHCDialog, TUlmarDialog)

  std::string Directory;
  std::string BlockName;

  void CreateForm() override;
  // BlockName: the block chosen on OK, empty otherwise.
  void DoIt() override;

  TExportLHCDialog_Form* ExportForm() const;
  // They read and write the form; without one they read empty and ignore writes.
  bool GetBackup();
  void SetBackup(bool value);
  std::string GetBackupName();
  void SetBackupName(const std::string& text);
  std::string GetControlDirectory();
  void SetControlDirectory(const std::string& text);

  static void DescribeProperties(PropertyBuilder<TExportLHCDialog>& b);
};

}  // namespace ulmar
