/*
 * Lets the user put together a list of layer lines in a modal form: files are browsed on the left,
 * and the lines are edited in a one-column grid on the right. The grid's cells are the only store
 * of the lines, so the actions read them, pass them through a row function and write the result
 * back. Browsing goes through SetDirectory, which sets directory_, matches the drive box to it and
 * has FillLists fill both lists. DoIt loads the grid from the input string list and puts out
 * either a new list or the input itself.
 */
#include "workbench/layers/layer_import_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "model/classes/class_definition.h"
#include "model/files/file_functions.h"
#include "model/values/value_lists.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/gui/dialogs.h"
#include "platform/numbers/float_text.h"
#include "platform/text/file_name_text.h"
#include "platform/text/text_case.h"
#include "platform/text/utf8.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TLayerImportDialog, "layerscripts")

const char* const TLayerImportForm::kFilter =
    "Fenra objekty|tn.are;tn.pnt;tn.lin;tn.ttx|Rastry|*.ras;*.rak;*.tif;*.bmp;*.cit|"
    "Ulmar objekty|*.ULM|ArcView Shape Files|*.SHP|Microstation DGN|*.DGN|"
    "Tabulka *.DBF|*.DBF|Tabulka *.DB|*.DB|ARC ASC|*.ASC|Všechny soubory|*.*";

namespace {

// Sets up any control that has a caption and bounds. The hint is left alone when none is given.
template <class T>
T* Make(TComponent& owner, const char* name, const char* caption, int left, int top, int width,
        int height, const char* hint = nullptr) {
  T& control = owner.Create<T>(name);
  control.SetCaption(caption);
  control.SetBounds(left, top, width, height);
  if (hint) control.SetHint(hint);
  return &control;
}

std::string WithSlash(std::string dir) {
  // Either slash counts as an ending. An empty path stays empty, so it does not turn into a root.
  if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') dir += '\\';
  return dir;
}

// The names of the entries in the directory, sorted without regard to case.
std::vector<std::string> NamesIn(const std::string& dir, const std::string& mask, int32_t attr) {
  std::vector<std::string> names;
  // A search that yields nothing usable leaves the list empty.
  if (auto found = GetFilesInDir(dir, mask, attr))
    for (const std::string& path : *found) names.push_back(ExtractFileName(path));
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    // Names equal but for case are ordered by their bytes. Without this "a", "A", "a" would all
    // tie, equal names might not end up side by side, and unique, which compares exactly, could
    // leave a duplicate.
    const int c = AnsiCompareText(a, b);
    return c != 0 ? c < 0 : a < b;
  });
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::string DriveOf(const std::string& dir) {
  // "c:\data" gives "C:", a path without a drive gives "".
  return dir.size() >= 2 && dir[1] == ':' ? UpperCase(dir.substr(0, 2)) : std::string();
}

// Where the drive box leads on this system: the file system's root and the user's home,
// shown by their host paths.
std::vector<std::pair<std::string, std::string>> Places() {
  // Each pair is the caption for the drive box and the internal directory it leads to.
  std::vector<std::pair<std::string, std::string>> places = {{"/", FromHostPath("/")}};
  const char* home = std::getenv("HOME");
  // The home is left out when it is unset, empty, not a directory, or "/", which is listed
  // already.
  if (home && *home && std::string(home) != "/" && std::filesystem::is_directory(home))
    places.push_back({Utf8ToAnsi(home), WithSlash(FromHostPath(home))});
  return places;
}

}  // namespace

TLayerImportForm::TLayerImportForm(TComponent* owner) : TForm(owner) {
  SetName("LayerImportForm");
  SetCaption("Předpis vrstev");
  BorderStyle = TFormBorderStyle::bsDialog;
  SetBounds(0, 0, 760, 480);

  SourceGroupBox = Make<TGroupBox>(*this, "SourceGroupBox", "Zdroj", 8, 8, 300, 464);
  DriveComboBox =
      Make<TComboBox>(*SourceGroupBox, "DriveComboBox", "", 8, 20, 284, 21, "Výběr zařízení");
  DriveComboBox->Style = TComboBoxStyle::csDropDownList;
  DirectoryListBox =
      Make<TListBox>(*SourceGroupBox, "DirectoryListBox", "", 8, 48, 284, 150, "Výběr adresáře");
  FileListBox = Make<TListBox>(*SourceGroupBox, "FileListBox", "", 8, 204, 284, 180,
                               "Dvojitým kliknutím myši  přidáte vrstvu do předpisu vpravo");
  FileListBox->MultiSelect = true;
  SizeLabel = Make<TLabel>(*SourceGroupBox, "SizeLabel", "", 8, 388, 284, 13);
  FilterComboBox =
      Make<TComboBox>(*SourceGroupBox, "FilterComboBox", "", 8, 408, 284, 21, "Výběr typu vrstvy");
  FilterComboBox->Style = TComboBoxStyle::csDropDownList;
  // The items stand in the order ParseFileFilter returns, because FillLists uses the selected
  // index to pick the masks from the same parse.
  for (const TFileFilter& f : ParseFileFilter(kFilter)) FilterComboBox->AddItem(f.Description);
  FilterComboBox->SetItemIndex(0);

  const int x = 316, w = 120;
  int y = 8;
  // Each call places a button and moves y down by 27. The 15 buttons start at 8, the last stands
  // at 8 + 14 * 27 = 386 and ends at 409, just above OK at 416.
  auto button = [&](const char* name, const char* caption, const char* hint = nullptr) {
    TButton* b = Make<TButton>(*this, name, caption, x, y, w, 23, hint);
    y += 27;
    return b;
  };
  UpButton = button("UpButton", "^", "Přesun vrstvy (řádku) nahoru");
  DownButton = button("DownButton", "v", "Přesun vrstvy (řádku) dolů");
  PlusButton = button("PlusButton", "+", "Pokyn k prohledávání podadresářů");
  StarButton =
      button("StarButton", "*", "Zkrácení cesty a nahrazení jména souboru divokou značkou");
  ShortenButton = button("ShortenButton", "Zkrátit cestu");
  BangButton = button("BangButton", "!", "Výčtová vlastnost ... seznam hodnot pro kladný výběr");
  MinusButton = button("MinusButton", "-", "Výčtová vlastnost ... seznam hodnot pro záporný výběr");
  ColorButton = button("ColorButton", "@COLOR", "Nastavení barvy pro vrstvu");
  UseColorButton =
      button("UseColorButton", "@USECOLOR", "Zapnutí/vypnutí použití barvy pro vrstvu");
  SymbolButton = button("SymbolButton", "@SYMBOL", "Nastavení symbolu (značky) pro vrstvu");
  UseSymbolButton = button("UseSymbolButton", "@USESYMBOL",
                           "Zapnutí/vypnutí použití symbolu (značky) pro vrstvu");
  ConditionButton = button("ConditionButton", "@CONDITION", "Vložení podmínkového výrazu");
  InsertButton = button("InsertButton", "Vložit řádek");
  DeleteButton = button("DeleteButton", "Smazat řádek");
  ExpertButton = button("ExpertButton", "Expert",
                        "Velmi interaktivní průvodce vkládáním vrstev pro středně pokročilé "
                        "začátečníky");
  OKButton = Make<TButton>(*this, "OKButton", "OK", x, 416, w, 25);
  OKButton->ModalResult = mrOk;
  OKButton->SetDefault(true);
  CancelButton = Make<TButton>(*this, "CancelButton", "Storno", x, 446, w, 25);
  CancelButton->ModalResult = mrCancel;
  CancelButton->Cancel = true;

  Grid = Make<TStringGrid>(*this, "Grid", "", 444, 8, 308, 464);
  Grid->FixedCols = 0;
  // With no header row, a grid row number is also the index into TLayerRows, which OnRow and
  // OnRows rely on.
  Grid->FixedRows = 0;
  Grid->Options =
      goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goEditing | goAlwaysShowEditor;
  Grid->SetColCount(1);
  Grid->SetRowCount(kRows);
  Grid->SetColWidth(0, 300);
  Grid->SelectCell(0, 0);

  GridMenu = &Create<TPopupMenu>("GridMenu");
  Grid->PopupMenu = GridMenu;
  // Takes a plain function that maps a row's old text to its new one, so menu items and buttons
  // can share the same row functions.
  auto item = [&](const char* name, const char* caption,
                  std::string (*action)(const std::string&)) {
    GridMenu->Items().Add(name, caption).OnClick = [this, action](TComponent&) { OnRow(action); };
  };
  item("PlusItem", "+ (přidat/ubrat)", TogglePlusRow);
  item("StarItem", "*", WildcardRow);
  item("BangItem", "!", ToggleBangRow);
  item("MinusItem", "- (přidat/ubrat)", ToggleMinusRow);
  item("AtItem", "@", AtRow);
  item("DruhItem", "@DRUH=", DruhRow);
  // Stands apart from the other items because the colour has to be asked for in a dialog first.
  GridMenu->Items().Add("ColorItem", "@COLOR=").OnClick = [this](TComponent& s) { ColorClick(s); };

  // OnRows is for actions that need the whole list, since they move, insert or delete rows. OnRow
  // is for those that rewrite the text of the current row.
  UpButton->OnClick = [this](TComponent&) { OnRows(MoveLayerRowUp); };
  DownButton->OnClick = [this](TComponent&) { OnRows(MoveLayerRowDown); };
  PlusButton->OnClick = [this](TComponent&) { OnRow(TogglePlusRow); };
  StarButton->OnClick = [this](TComponent&) { OnRow(WildcardRow); };
  ShortenButton->OnClick = [this](TComponent&) { OnRow(ShortenPathRow); };
  BangButton->OnClick = [this](TComponent&) { OnRow(ToggleBangRow); };
  MinusButton->OnClick = [this](TComponent&) { OnRow(ToggleMinusRow); };
  ColorButton->OnClick = [this](TComponent& s) { ColorClick(s); };
  UseColorButton->OnClick = [this](TComponent&) { OnRow(UseColorRow); };
  SymbolButton->OnClick = [this](TComponent&) { OnRow(SymbolRow); };
  UseSymbolButton->OnClick = [this](TComponent&) { OnRow(UseSymbolRow); };
  ConditionButton->OnClick = [this](TComponent&) { OnRow(ConditionRow); };
  InsertButton->OnClick = [this](TComponent&) { OnRows(InsertLayerRow); };
  DeleteButton->OnClick = [this](TComponent&) { OnRows(DeleteLayerRow); };
  // "Expert" has nothing to do yet.

  DriveComboBox->OnChange = [this](TComponent& s) { DriveChange(s); };
  DirectoryListBox->OnDblClick = [this](TComponent& s) { DirectoryDblClick(s); };
  FilterComboBox->OnChange = [this](TComponent& s) { FilterChange(s); };
  FileListBox->OnClick = [this](TComponent& s) { FileClick(s); };
  FileListBox->OnDblClick = [this](TComponent& s) { FileDblClick(s); };

  // places_ is filled in step with the box's items, so an item's index finds its directory in
  // DriveChange and SetDirectory.
  for (const auto& [caption, directory] : Places()) {
    DriveComboBox->AddItem(caption);
    places_.push_back(directory);
  }
  // This has to come last: SetDirectory uses places_, the filter's selected item and both list
  // boxes. If neither the current directory nor "C:\" can be listed, directory_ stays empty.
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  if (error || !SetDirectory(FromHostPath(here.string()))) SetDirectory("C:\\");
}

bool TLayerImportForm::SetDirectory(const std::string& directory) {
  // On failure nothing has changed yet, so the form stays on the directory it had.
  if (directory.empty() || !DirectoryExists(directory)) return false;
  // The final slash is kept throughout: file and directory names are simply appended to
  // directory_, and DirectoryDblClick counts on it when going up.
  directory_ = WithSlash(directory);
  // The place the directory lies in: the longest that holds it.
  int place = -1;
  for (int i = 0; i < static_cast<int>(places_.size()); ++i) {
    const std::string& p = places_[size_t(i)];
    // Compares the start of the path without regard to case. The final slash keeps similar names
    // apart: a place "C:\work\" does not hold "C:\works\". Of several places that match, the
    // longer wins, so the home is preferred to the root above it.
    if (AnsiUpperCase(directory_.substr(0, p.size())) == AnsiUpperCase(p) &&
        (place < 0 || p.size() > places_[size_t(place)].size()))
      place = i;
  }
  if (place >= 0 && DriveComboBox->ItemIndex() != place) {
    // The handler is taken off while the index is set. Otherwise DriveChange could run and call
    // SetDirectory on the place itself, replacing the directory just opened.
    auto change = std::move(DriveComboBox->OnChange);
    DriveComboBox->SetItemIndex(place);
    DriveComboBox->OnChange = std::move(change);
  }
  FillLists();
  return true;
}

void TLayerImportForm::FillLists() {
  std::vector<std::string> dirs;
  // ".." leads up unless this is a drive's root.
  if (directory_.size() > 3 || DriveOf(directory_).empty()) dirs.push_back("..");
  for (const std::string& name : NamesIn(directory_, "*.*", faDirectory))
    if (name != "." && name != "..") dirs.push_back(name);
  DirectoryListBox->SetItems(dirs);
  files_.clear();
  const auto filters = ParseFileFilter(kFilter);
  // No selected filter counts as the first one. Files come mask by mask, sorted within each mask,
  // and a name that fits several masks is listed once.
  const int index = std::max(0, FilterComboBox->ItemIndex());
  if (index < static_cast<int>(filters.size()))
    for (const std::string& mask : filters[size_t(index)].Masks)
      for (const std::string& name :
           NamesIn(directory_, mask, faReadOnly | faHidden | faSysFile | faArchive))
        if (std::find(files_.begin(), files_.end(), name) == files_.end()) files_.push_back(name);
  // The box shows files_ in the same order, so FilePath can take the box's index.
  FileListBox->SetItems(files_);
  // The new list has no file clicked yet, so the old size must not stay.
  SizeLabel->SetCaption("");
}

std::string TLayerImportForm::FilePath(int index) const {
  // No selection, -1, gives "", which the click handlers take as no file.
  if (index < 0 || index >= static_cast<int>(files_.size())) return "";
  return directory_ + files_[size_t(index)];
}

TLayerRows TLayerImportForm::Rows() const {
  TLayerRows rows;
  // Blank rows are included, so positions in the result match the grid's rows.
  for (int r = 0; r < Grid->RowCount(); ++r) rows.push_back(Grid->Cell(0, r));
  return rows;
}

void TLayerImportForm::SetRows(const TLayerRows& rows) {
  // The grid keeps at least one row, blank when the list is empty. OnRows needs this for its
  // clamp.
  Grid->SetRowCount(std::max<int>(1, static_cast<int>(rows.size())));
  for (int r = 0; r < Grid->RowCount(); ++r)
    Grid->SetCell(0, r, r < static_cast<int>(rows.size()) ? rows[size_t(r)] : "");
}

void TLayerImportForm::OnRow(std::string (*action)(const std::string&)) {
  const int row = CurrentRow();
  if (row < 0 || row >= Grid->RowCount()) return;
  Grid->SetCell(0, row, action(Grid->Cell(0, row)));
}

// The action changes the list in place and returns the row to select. The rows are written back
// first because their number may have changed. The returned row is then clamped: 10 in a grid of
// 10 rows selects row 9.
void TLayerImportForm::OnRows(int (*action)(TLayerRows&, int)) {
  TLayerRows rows = Rows();
  const int row = action(rows, CurrentRow());
  SetRows(rows);
  Grid->SelectCell(0, std::clamp(row, 0, Grid->RowCount() - 1));
}

void TLayerImportForm::DriveChange(TComponent&) {
  const int i = DriveComboBox->ItemIndex();
  if (i < 0 || i >= static_cast<int>(places_.size())) return;
  SetDirectory(places_[size_t(i)]);
}

void TLayerImportForm::DirectoryDblClick(TComponent&) {
  const int i = DirectoryListBox->ItemIndex();
  if (i < 0) return;
  const std::string name = DirectoryListBox->Items()[i];
  if (name == "..") {
    // The final slash is cut off first, or ExtractFilePath would give the same directory back:
    // "C:\data\maps\" becomes "C:\data\maps" and then "C:\data\".
    std::string up = directory_.substr(0, directory_.size() - 1);
    SetDirectory(ExtractFilePath(up));
  } else {
    SetDirectory(directory_ + name);
  }
}

void TLayerImportForm::FilterChange(TComponent&) { FillLists(); }

void TLayerImportForm::FileClick(TComponent&) {
  const std::string path = FilePath(FileListBox->ItemIndex());
  // The size is read anew at each click. Without a selected file the label is cleared.
  SizeLabel->SetCaption(path.empty() ? "" : IntToStr(FileSize(path)) + " B");
}

void TLayerImportForm::FileDblClick(TComponent&) {
  const std::string path = FilePath(FileListBox->ItemIndex());
  if (path.empty()) return;
  TLayerRows rows = Rows();
  // PutLayerLine works on the copy of the rows and returns where the line went. The grid must take
  // the rows over before that row is selected, since it may not have existed before.
  const int row = PutLayerLine(rows, CurrentRow(), LayerLineForFile(path));
  SetRows(rows);
  Grid->SelectCell(0, row);
}

void TLayerImportForm::ColorClick(TComponent&) {
  const int row = CurrentRow();
  if (row < 0 || row >= Grid->RowCount()) return;
  TColorDialog dialog(this);
  // The dialog opens on the colour read from the row's present text.
  dialog.Color = ColorOfRow(Grid->Cell(0, row));
  // Stays empty when the dialog is cancelled. ColorRow gets it either way, and its text replaces
  // the row.
  std::optional<int32_t> chosen;
  if (dialog.Execute()) chosen = dialog.Color;
  Grid->SetCell(0, row, ColorRow(chosen));
}

// ---- the tool ----

void TLayerImportDialog::DoIt() {
  TTool::DoIt();
  // An input that is not a string list counts as none: the grid starts blank, and a cancel puts
  // out null.
  auto* input = dynamic_cast<TStringListElement*>(GetInput());
  auto form = std::make_unique<TLayerImportForm>();
  // If the directory cannot be opened, the form stays where its constructor put it.
  if (!InitialDir.empty()) form->SetDirectory(InitialDir);
  // Each string becomes one row: the name "A" with the value "1" gives "A=1", a string without a
  // name gives its value alone. Elements of the list that are not strings are passed over.
  TLayerRows rows;
  if (input)
    for (int i = 0; i < input->ElementsCount(); ++i)
      if (auto* s = dynamic_cast<TStringElement*>(input->Get(i)))
        rows.push_back(s->Name.empty() ? s->Value : s->Name + "=" + s->Value);
  // Pads with blank rows up to kRows so there is room to type, and never cuts a longer list.
  rows.resize(std::max<size_t>(rows.size(), TLayerImportForm::kRows));
  form->SetRows(rows);
  const int result = form->ShowModal();
  // Blank rows are dropped here, so the padding does not reach the output. The rows live in the
  // grid and have to be read before the form is freed.
  std::vector<std::string> lines;
  for (const std::string& row : form->Rows())
    if (!row.empty()) lines.push_back(row);
  form.reset();
  // OK with no line left is treated like a cancel, so an empty list is not put out.
  if (result == mrOk && !lines.empty()) {
    // The new list takes the input's place. The input is used up here and must not be touched
    // afterwards.
    if (input) input->Free();
    SetOutput(TStringListElement::Create(lines));
  } else {
    if (input) input->ParamToNames();
    SetOutput(input);
  }
}

void TLayerImportDialog::DescribeProperties(PropertyBuilder<TLayerImportDialog>& b) {
  b.String("InitialDir", &TLayerImportDialog::InitialDir, &TLayerImportDialog::InitialDir);
}

}  // namespace ulmar
