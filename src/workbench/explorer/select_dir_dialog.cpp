/*
 * Lets the user walk through directories in a modal form and pick one. SetDirectory is the one
 * place that changes directory_, and it refills the list, the drive box and the status bar with
 * it, so double clicks, a new directory and DoIt's start value all pass through it. EntryDirectory
 * turns a list entry into a path. Paths are kept in the internal form with "\" and converted where
 * the host's file system is called directly.
 */
#include "workbench/explorer/select_dir_dialog.h"

#include <algorithm>
#include <filesystem>

#include "platform/application/user_service.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TSelectDirDialog, "t_Explorer")

namespace {

bool IsRoot(const std::string& directory) {
  // "C:\" is a root, "C:" is not, because the final "\" is required.
  return directory.size() <= 3 && !directory.empty() && directory.back() == '\\';
}

std::string Joined(const std::string& directory, const std::string& name) {
  // A root already ends in "\": "C:\" and "Temp" give "C:\Temp", while "C:\Temp" and "A" need one
  // put between them.
  return IsRoot(directory) ? directory + name : directory + "\\" + name;
}

// The directory above, the same for a root.
std::string UpDirectory(const std::string& directory) {
  if (IsRoot(directory)) return directory;
  const size_t slash = directory.find_last_of('\\');
  if (slash == std::string::npos) return directory;
  // A slash at index 2 or before belongs to the root and is kept: "C:\Temp" leads to "C:\", but
  // "C:\Temp\A" to "C:\Temp".
  return slash <= 2 ? directory.substr(0, slash + 1) : directory.substr(0, slash);
}

std::string WithoutFinalSlash(std::string directory) {
  while (directory.size() > 3 && directory.back() == '\\') directory.pop_back();
  return directory;
}

}  // namespace

Tf_SelectDir::Tf_SelectDir(TComponent* owner) : TForm(owner) {
  SetName("f_SelectDir");
  SetCaption("Výběr složky");
  SetBounds(0, 0, 300, 340);
  BorderStyle = TFormBorderStyle::bsDialog;
  DriveBox = &Create<TComboBox>("DriveBox");
  DriveBox->SetBounds(8, 8, 280, 21);
  DirList = &Create<TListBox>("DirList");
  DirList->SetBounds(8, 36, 280, 200);
  // A click only shows the entry's path. directory_, which OK hands over, changes on a double
  // click.
  DirList->OnClick = [this](TComponent&) {
    StatusBar->SetPanelText(0, EntryDirectory(DirList->ItemIndex()));
  };
  DirList->OnDblClick = [this](TComponent&) {
    const std::string entry = EntryDirectory(DirList->ItemIndex());
    if (!entry.empty()) SetDirectory(entry);
  };
  NewDirPanel = &Create<TPanel>("NewDirPanel");
  NewDirPanel->SetBounds(8, 240, 280, 30);
  NewDirPanel->SetCaption("");
  NewDirPanel->OnExit = [this](TComponent&) { ShowNewDirEdit(false); };
  ed_NewDir = &NewDirPanel->Create<TEdit>("ed_NewDir");
  ed_NewDir->SetBounds(2, 4, 190, 21);
  ed_NewDir->OnKeyDown = [this](TComponent&, uint16_t& key, TShiftState) {
    if (key == VK_RETURN) b_NDOK->Click();
  };
  b_NDOK = &NewDirPanel->Create<TButton>("b_NDOK");
  b_NDOK->SetBounds(198, 2, 80, 25);
  b_NDOK->SetCaption("Použít");
  b_NDOK->OnClick = [this](TComponent&) {
    // MakeNewDirectory reports failure by throwing. Caught here, it becomes a message and the
    // dialog goes on.
    try {
      MakeNewDirectory();
    } catch (const Exception& e) {
      ShowMessage(e.Message());
    }
  };
  NewDir = &Create<TButton>("NewDir");
  NewDir->SetBounds(8, 276, 80, 25);
  NewDir->SetCaption("Nový adr.");
  NewDir->OnClick = [this](TComponent&) { ShowNewDirEdit(true); };
  OKButton = &Create<TButton>("OKButton");
  OKButton->SetBounds(124, 276, 80, 25);
  OKButton->SetCaption("OK");
  OKButton->ModalResult = mrOk;
  OKButton->SetDefault(true);
  CancelButton = &Create<TButton>("CancelButton");
  CancelButton->SetBounds(208, 276, 80, 25);
  CancelButton->SetCaption("Storno");
  CancelButton->ModalResult = mrCancel;
  CancelButton->Cancel = true;
  StatusBar = &Create<TStatusBar>("StatusBar");
  StatusBar->SetAlign(TAlign::alBottom);
  StatusBar->SimplePanel = true;
  StatusBar->AddPanel("", 280);
  ShowNewDirEdit(false);
  // As the platform's directory list: the process's current directory first.
  std::error_code error;
  // The error_code form does not throw. If the current directory cannot be had, the list stays
  // empty until a directory is set.
  const std::filesystem::path current = std::filesystem::current_path(error);
  if (!error) SetDirectory(FromHostPath(current.string()));
}

void Tf_SelectDir::ShowNewDirEdit(bool show) {
  ed_NewDir->SetText("");
  NewDirPanel->SetVisible(show);
  // The panel hides itself through OnExit, so the focus has to be inside it first.
  if (show) SetActiveControl(ed_NewDir);
}

bool Tf_SelectDir::SetDirectory(const std::string& directory) {
  // Checked before anything is changed, so a failed call leaves the old listing whole.
  const std::string dir = WithoutFinalSlash(directory);
  if (dir.empty() || !DirectoryExists(dir)) return false;
  directory_ = dir;
  std::vector<std::string> names;
  // Hidden directories are listed, links are not.
  for (const TSearchRec& entry : FindFiles(Joined(dir, "*"), faDirectory | faHidden))
    if ((entry.Attr & faDirectory) && !entry.IsLink && entry.Name != "." && entry.Name != "..")
      names.push_back(entry.Name);
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return AnsiCompareText(a, b) < 0; });
  // Put in after sorting so that it stays on top. A root has nothing above it and gets no such
  // entry.
  if (!IsRoot(dir)) names.insert(names.begin(), kUp);
  DirList->SetItems(names);
  // The box holds just the drive of the listed directory, "C:" for "C:\Temp".
  DriveBox->SetItems({dir.substr(0, 2)});
  DriveBox->SetItemIndex(0);
  StatusBar->SetPanelText(0, dir);
  return true;
}

std::string Tf_SelectDir::EntryDirectory(int index) const {
  if (index < 0 || index >= DirList->Items().Count()) return {};
  const std::string& name = DirList->Items()[index];
  return name == kUp ? UpDirectory(directory_) : Joined(directory_, name);
}

void Tf_SelectDir::MakeNewDirectory() {
  const std::string name = ed_NewDir->Text();
  // One directory in the listed one: a name that leads elsewhere is no new directory here.
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of("\\/:") != std::string::npos)
    throw EInOutError("Nelze vytvořit adresář \"" + name + "\"");
  const std::string path = Joined(directory_, name);
  // The conversion can fail, which is reported like a failed creation. create_directory also
  // returns false, without an error, when the directory already exists, so a duplicate name is
  // refused too.
  const std::optional<std::string> host = ToHostPath(path);
  std::error_code error;
  if (!host || !std::filesystem::create_directory(*host, error) || error)
    throw EInOutError("Nelze vytvořit adresář \"" + path + "\"");
  // Lists the same directory again to bring in the new entry.
  SetDirectory(directory_);
  ShowNewDirEdit(false);
}

void TSelectDirDialog::DescribeProperties(PropertyBuilder<TSelectDirDialog>& b) {
  using T = TSelectDirDialog;
  b.String("Directory", &T::Directory, &T::Directory);
  b.String("Caption", &T::Caption, &T::Caption);
  b.Integer("Left", &T::Left, &T::Left);
  b.Integer("Top", &T::Top, &T::Top);
  b.Boolean("result", &T::result, &T::result);
}

void TSelectDirDialog::DoIt() {
  // Cleared first, so after a cancel result is false while Directory, Left and Top keep their
  // values.
  result = false;
  Tf_SelectDir form;
  if (!Caption.empty()) form.SetCaption(Caption);
  // If the directory does not exist, the form stays on the one its constructor listed.
  if (!Directory.empty()) form.SetDirectory(Directory);
  // The position is used only when both values are positive, so the initial 0, 0 leaves the form's
  // own placement.
  if (Left > 0 && Top > 0) {
    form.SetLeft(Left);
    form.SetTop(Top);
  }
  if (form.ShowModal() != mrOk) return;
  Directory = form.Directory();
  result = true;
  Left = form.Left();
  Top = form.Top();
}

}  // namespace ulmar
