#pragma once
// The directory chooser: a modal form with the sub-directories of the current directory
// (".." above them leads up), a status bar with the directory clicked, and a new directory
// made in the current one through an edit that hides when the focus leaves it. DoIt shows it on
// Directory; OK takes the chosen directory and the form's position back.
#include <cstdint>
#include <string>

#include "model/tools/tool.h"
#include "platform/gui/forms.h"

namespace ulmar {

class Tf_SelectDir : public TForm {
public:
  static constexpr const char* kUp = "..";

  explicit Tf_SelectDir(TComponent* owner = nullptr);

  TListBox* DirList = nullptr;
  TComboBox* DriveBox = nullptr;
  TStatusBar* StatusBar = nullptr;
  TButton* NewDir = nullptr;
  TButton* OKButton = nullptr;
  TButton* CancelButton = nullptr;
  TPanel* NewDirPanel = nullptr;
  TEdit* ed_NewDir = nullptr;
  TButton* b_NDOK = nullptr;

  // The internal path of the listed directory, without a final "\" unless it is a root.
  const std::string& Directory() const { return directory_; }
  // Lists the directory; false (nothing changed) when it does not exist.
  bool SetDirectory(const std::string& directory);
  // The directory of the list's entry ("" for none).
  std::string EntryDirectory(int index) const;
  // Makes the typed directory in the listed one; the platform's error when it cannot.
  void MakeNewDirectory();
  void ShowNewDirEdit(bool show);

private:
  std::string directory_;
};

class TSelectDirDialog : public TTool {
  ULMAR_CLASS(TSelectDirDialog, TTool)

  std::string Directory;
  std::string Caption;
  int32_t Left = 0;
  int32_t Top = 0;
  bool result = false;

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TSelectDirDialog>& b);
};

}  // namespace ulmar
