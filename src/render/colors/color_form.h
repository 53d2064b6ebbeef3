#pragma once
// The palette dialog: a grid of the palette's rows (index, swatch, name), R, G, B spin edits
// for the selected row, and the buttons "Orig.", "Načti", "Ulož", OK and "Storno". This is
// its headless model: the state a window shows and the handlers its controls call; the
// file and colour dialogs it opens are answered through TColorFormDialogs.
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "render/colors/color_palette.h"

namespace ulmar {

// Answers of the common dialogs the form opens; an empty one is cancelled.
struct TColorFormDialogs {
  // The colour dialog on a colour: the colour chosen, or false.
  std::function<bool(TColor& color)> PickColor;
  // The open dialog (filter, file name in and out).
  std::function<bool(const std::string& filter, std::string& fileName)> OpenFile;
  // The save dialog (filter, initial directory, file name in and out).
  std::function<bool(const std::string& filter, const std::string& initialDir,
                     std::string& fileName)>
      SaveFile;
};

class TFormColor {
public:
  static constexpr const char* kFilter = "PALETA.TXT|PALETA.TXT|Texty (*.TXT)|*.TXT";
  // The texts of its controls, for the window that shows the form.
  static constexpr const char* kCaption = "Color palette";
  static constexpr const char* kOldPalette = "Stará paleta [63]";  // read-only check box
  static constexpr const char* kConfirm = "Potvrdit";  // shown when the count differs; no action
  static constexpr const char* kOrig = "Orig.";
  static constexpr const char* kOrigHint = "Načtení základní čisté palety";
  static constexpr const char* kLoad = "Načti";
  static constexpr const char* kLoadHint = "Načtení palety ze souboru";
  static constexpr const char* kSave = "Ulož";
  static constexpr const char* kSaveHint = "Uložení palety do souboru";
  static constexpr const char* kCancel = "Storno";
  static constexpr const char* kModifiedMark = "!";  // yellow, while the palette is modified
  static constexpr int kIndexColumn = 0, kSwatchColumn = 1, kNameColumn = 2;
  static constexpr int kColumnWidths[3] = {35, 55, 120};
  static constexpr int kRowHeight = 20;
  static constexpr int kMinColors = 15, kMaxColors = 32000;
  // Modal results with the platform's values.
  static constexpr int mrNone = 0, mrOk = 1, mrCancel = 2;

  explicit TFormColor(TColorFormDialogs dialogs = {});

  void SetPalette(TColorPalette* palette);
  void SetPaletteFileName(const std::string& name);
  void SetModified(bool modified);

  // State shown by the window.
  const std::string& Caption() const { return caption_; }
  const std::string& PaletteFileName() const { return file_name_; }
  bool Modified() const { return modified_; }  // the yellow "!" label is shown
  int RowCount() const { return static_cast<int>(colors_.size()); }
  TColor RowColor(int row) const { return colors_.at(row); }
  std::string Cell(int column, int row) const;
  void SetNameCell(int row, const std::string& name);  // only the name column is editable
  int SelectedRow() const { return selected_; }
  int SpinR() const { return spin_[0]; }
  int SpinG() const { return spin_[1]; }
  int SpinB() const { return spin_[2]; }
  int ColorCount() const { return color_count_; }
  void SetColorCount(int count);  // clamped to 15-32000
  bool ConfirmCountShown() const { return color_count_ != RowCount(); }
  int ModalResult() const { return modal_result_; }

  // Handlers.
  void SelectRow(int row);  // loads R, G, B without marking a change
  void SetSpinR(int value);
  void SetSpinG(int value);
  void SetSpinB(int value);
  void ClickCell(int column, int row);  // the swatch column opens the colour dialog
  void OrigClick();
  void LoadClick();
  void SaveClick();
  void OkClick();
  void CancelClick() { modal_result_ = mrCancel; }
  // The help topic of F1: the form's class name, "_" and the active control's name.
  std::string HelpTopic(const std::string& activeControl) const;
  // Draws one grid cell into its rectangle.
  void DrawCell(TCanvas& canvas, int column, int row, const TRect& rect, bool focused) const;

  // Fills a palette with the rows (colour, name from the name column).
  void FillPalette(TColorPalette* palette) const;

private:
  void SetSpin(int channel, int value);
  void SaveTo(const std::string& fileName);

  TColorFormDialogs dialogs_;
  std::vector<TColor> colors_;
  std::vector<std::string> names_;
  std::string caption_ = kCaption;
  std::string file_name_;
  bool modified_ = false;
  int selected_ = -1;
  int spin_[3] = {0, 0, 0};
  int color_count_ = kMinColors;
  int modal_result_ = mrNone;
};

// Runs the palette dialog modally: the runner plays the user (tests, headless runs) and
// returns when the form has a modal result. Without a runner the dialog is cancelled.
using TColorFormRunner = std::function<void(TFormColor& form)>;
void SetColorFormRunner(TColorFormRunner runner, TColorFormDialogs dialogs = {});

// The palette dialog on the system palette and PaletFile; with OK the system palette is
// refilled from the rows and PaletFile takes the dialog's file name.
void NastavBarvicky();

}  // namespace ulmar
