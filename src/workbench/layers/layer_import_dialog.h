#pragma once
// The layer-script editor: a modal dialog with the data sources on the left (drive,
// directory and file lists with the filter), the script's rows on the right in a one-column
// grid, and the buttons that edit the current row between them. The row actions are the
// functions of layer_rows.h.
#include <string>
#include <vector>

#include "exchange/layers/layer_rows.h"
#include "model/tools/tool.h"
#include "platform/gui/forms.h"
#include "platform/gui/grids.h"
#include "platform/gui/menus.h"

namespace ulmar {

class TStringListElement;

class TLayerImportForm : public TForm {
public:
  static constexpr int kRows = 50;
  // The file filters in their order.
  static const char* const kFilter;

  explicit TLayerImportForm(TComponent* owner = nullptr);

  TGroupBox* SourceGroupBox = nullptr;
  TComboBox* DriveComboBox = nullptr;
  TListBox* DirectoryListBox = nullptr;
  TListBox* FileListBox = nullptr;
  TComboBox* FilterComboBox = nullptr;
  TLabel* SizeLabel = nullptr;
  TStringGrid* Grid = nullptr;
  TPopupMenu* GridMenu = nullptr;
  TButton* UpButton = nullptr;
  TButton* DownButton = nullptr;
  TButton* PlusButton = nullptr;
  TButton* StarButton = nullptr;
  TButton* ShortenButton = nullptr;
  TButton* BangButton = nullptr;
  TButton* MinusButton = nullptr;
  TButton* ColorButton = nullptr;
  TButton* UseColorButton = nullptr;
  TButton* SymbolButton = nullptr;
  TButton* UseSymbolButton = nullptr;
  TButton* ConditionButton = nullptr;
  TButton* InsertButton = nullptr;
  TButton* DeleteButton = nullptr;
  TButton* ExpertButton = nullptr;
  TButton* OKButton = nullptr;
  TButton* CancelButton = nullptr;

  // The directory the lists show (internal path with a trailing "\").
  const std::string& Directory() const { return directory_; }
  // Goes to an existing directory: the drive box, the directory and file lists follow.
  bool SetDirectory(const std::string& directory);
  // The file list's entries as full paths, by index.
  std::string FilePath(int index) const;

  TLayerRows Rows() const;
  void SetRows(const TLayerRows& rows);
  int CurrentRow() const { return Grid->Row(); }

  // The event handlers.
  void DriveChange(TComponent& sender);
  void DirectoryDblClick(TComponent& sender);
  void FilterChange(TComponent& sender);
  void FileClick(TComponent& sender);
  void FileDblClick(TComponent& sender);
  void ColorClick(TComponent& sender);

private:
  // Applies a row action to the current row.
  void OnRow(std::string (*action)(const std::string&));
  // Applies an action on the rows that moves the current row.
  void OnRows(int (*action)(TLayerRows&, int));
  void FillLists();
  std::vector<std::string> files_;
  std::string directory_;
  std::vector<std::string> places_;  // the drive box's directories, item by item
};

// The editor as a tool: Input a TStringListElement of lines, Output the edited lines.
class TLayerImportDialog : public TTool {
  ULMAR_CLASS(TLayerImportDialog, TTool)

  std::string InitialDir;

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TLayerImportDialog>& b);
};

}  // namespace ulmar
