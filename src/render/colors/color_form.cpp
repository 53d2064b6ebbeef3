/*
 * Holds the state and actions of the palette dialog, with rows kept in two parallel vectors of
 * colours and names. File and colour choosers are callbacks that may be absent. Changing a colour
 * sets modified_, while loading, saving or restoring the original table clears it; OkClick asks
 * about saving by that flag. NastavBarvicky copies the system palette in, lets the runner drive
 * the form, and copies the rows back after OK.
 */
#include "render/colors/color_form.h"

#include <algorithm>
#include <utility>

#include "model/text/path_helpers.h"
#include "model/text/string_settings.h"
#include "platform/application/user_service.h"
#include "render/colors/palette_file.h"

namespace ulmar {

TFormColor::TFormColor(TColorFormDialogs dialogs) : dialogs_(std::move(dialogs)) {}

void TFormColor::SetPalette(TColorPalette* palette) {
  colors_.clear();
  names_.clear();
  if (palette) {
    for (int i = 0; i < palette->ElementsCount(); ++i) {
      colors_.push_back(palette->GetColor(i));
      names_.push_back(palette->GetColorName(i));
    }
  }
  // Keeps the selection where possible: row 9 with 4 rows left becomes 3, and an empty palette
  // gives -1.
  selected_ = colors_.empty() ? -1 : std::min(std::max(selected_, 0), RowCount() - 1);
}

void TFormColor::SetPaletteFileName(const std::string& name) {
  file_name_ = name;
  caption_ = name.empty() ? kCaption : name;
}

void TFormColor::SetModified(bool modified) { modified_ = modified; }

std::string TFormColor::Cell(int column, int row) const {
  if (row < 0 || row >= RowCount()) return {};
  if (column == kIndexColumn) return std::to_string(row);
  if (column == kNameColumn) return names_[row];
  // The swatch column has no text; DrawCell paints it.
  return {};
}

void TFormColor::SetNameCell(int row, const std::string& name) {
  if (row >= 0 && row < RowCount()) names_[row] = name;
}

void TFormColor::SetColorCount(int count) {
  color_count_ = std::clamp(count, kMinColors, kMaxColors);
}

void TFormColor::SelectRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  selected_ = row;
  const uint32_t rgb = static_cast<uint32_t>(colors_[row]);
  // Written directly and not through SetSpin, so that selecting a row does not mark the palette as
  // modified.
  spin_[0] = GetRValue(rgb);
  spin_[1] = GetGValue(rgb);
  spin_[2] = GetBValue(rgb);
}

void TFormColor::SetSpin(int channel, int value) {
  // Channels are 0 red, 1 green and 2 blue. The value is kept even when no row is selected.
  spin_[channel] = std::clamp(value, 0, 255);
  if (selected_ < 0 || selected_ >= RowCount()) return;
  colors_[selected_] = RGB(static_cast<uint8_t>(spin_[0]), static_cast<uint8_t>(spin_[1]),
                           static_cast<uint8_t>(spin_[2]));
  SetModified(true);
}

void TFormColor::SetSpinR(int value) { SetSpin(0, value); }
void TFormColor::SetSpinG(int value) { SetSpin(1, value); }
void TFormColor::SetSpinB(int value) { SetSpin(2, value); }

void TFormColor::ClickCell(int column, int row) {
  if (row < 0 || row >= RowCount()) return;
  SelectRow(row);
  if (column != kSwatchColumn || !dialogs_.PickColor) return;
  // The chooser works on a copy, so a cancelled choice leaves the row alone.
  TColor color = colors_[row];
  if (!dialogs_.PickColor(color)) return;
  colors_[row] = color;
  // Selected again so that the spin values follow the new colour.
  SelectRow(row);
  SetModified(true);
}

void TFormColor::OrigClick() {
  // With no file name, a later SaveClick proposes the default one.
  SetPaletteFileName("");
  colors_.assign(OrigColorTab.begin(), OrigColorTab.end());
  names_.clear();
  for (size_t i = 0; i < colors_.size(); ++i) names_.push_back("Color " + std::to_string(i));
  SelectRow(0);
  SetModified(false);
}

void TFormColor::LoadClick() {
  std::string fileName = file_name_;
  if (!dialogs_.OpenFile || !dialogs_.OpenFile(kFilter, fileName)) return;
  const std::optional<std::vector<std::string>> lines = ReadPaletteFileLines(fileName);
  if (!lines) return;
  // Read into local vectors first, so an unusable file leaves the current rows untouched.
  std::vector<TColor> colors;
  std::vector<std::string> names;
  for (const std::string& line : *lines) {
    const std::optional<TPaletteLine> entry = ReadPaletteLine(line);
    if (!entry) continue;
    colors.push_back(entry->Color);
    // A nameless colour is named by its decimal value: 255 becomes "255".
    names.push_back(entry->Name.empty() ? std::to_string(entry->Color) : entry->Name);
  }
  // A file without one colour would leave the dialog without rows.
  if (colors.empty()) return;
  colors_ = std::move(colors);
  names_ = std::move(names);
  SetPaletteFileName(fileName);
  SelectRow(0);
  SetModified(false);
}

void TFormColor::SaveTo(const std::string& fileName) {
  std::vector<std::string> lines;
  for (int i = 0; i < RowCount(); ++i) {
    // A copy: the substitute for an empty name goes into the file, while names_ stays empty.
    std::string name = names_[i];
    if (name.empty())
      name = std::to_string(i) + " " + std::to_string(GetBValue(static_cast<uint32_t>(colors_[i])));
    lines.push_back(WritePaletteLine(colors_[i], name));
  }
  WritePaletteFileLines(fileName, lines);
  SetPaletteFileName(fileName);
  SetModified(false);
}

void TFormColor::SaveClick() {
  std::string dir;
  std::string fileName;
  if (file_name_.empty()) {
    dir = GetAbsolutePath(RootDirectory, "");
    fileName = "Paleta.txt";
  } else {
    // Either kind of slash ends the directory, and the slash is kept: "maps/p.txt" gives "maps/".
    // A bare name gives an empty directory.
    const size_t slash = file_name_.find_last_of("\\/");
    dir = slash == std::string::npos ? std::string() : file_name_.substr(0, slash + 1);
    fileName = file_name_;
  }
  if (!dialogs_.SaveFile || !dialogs_.SaveFile(kFilter, dir, fileName)) return;
  SaveTo(fileName);
}

void TFormColor::OkClick() {
  // Declining or cancelling the save does not stop OK, so the edited colours still reach the
  // system palette.
  if (modified_ && Confirm("Paleta byla změněna - uložit?")) SaveClick();
  modal_result_ = mrOk;
}

std::string TFormColor::HelpTopic(const std::string& activeControl) const {
  return "TFormColor_" + activeControl;
}

void TFormColor::DrawCell(TCanvas& canvas, int column, int row, const TRect& rect,
                          bool focused) const {
  if (row < 0 || row >= RowCount()) return;
  if (column == kSwatchColumn) {
    canvas.Brush().Color = colors_[row];
    canvas.Brush().Style = bsSolid;
    canvas.FillRect(rect);
  } else {
    canvas.Brush().Style = bsClear;
    canvas.TextOut(rect.Left + 2, rect.Top + 2, Cell(column, row));
  }
  // The frame comes last, over the contents: red and 2 wide for the focused cell, grey and 1 wide
  // otherwise.
  canvas.Pen().Color = focused ? TColor(0x0000FF) : TColor(0xA0A0A0);
  canvas.Pen().Width = focused ? 2 : 1;
  canvas.Pen().Style = psSolid;
  // With a solid brush, Rectangle would paint over the cell just drawn.
  canvas.Brush().Style = bsClear;
  canvas.Rectangle(rect);
}

void TFormColor::FillPalette(TColorPalette* palette) const {
  // Emptied first so that the rows replace the old entries and each row number becomes its palette
  // index.
  palette->FreeAll();
  for (int i = 0; i < RowCount(); ++i) palette->AddColorName(colors_[i], names_[i]);
}

namespace {

TColorFormRunner& Runner() {
  static TColorFormRunner runner;
  return runner;
}

TColorFormDialogs& Dialogs() {
  static TColorFormDialogs dialogs;
  return dialogs;
}

}  // namespace

void SetColorFormRunner(TColorFormRunner runner, TColorFormDialogs dialogs) {
  Runner() = std::move(runner);
  Dialogs() = std::move(dialogs);
}

void NastavBarvicky() {
  TFormColor form(Dialogs());
  form.SetPalette(SystemColorPalette());
  form.SetPaletteFileName(PaletFile);
  // SetPalette leaves the spin values alone; this loads them from the first row.
  form.SelectRow(0);
  if (Runner()) Runner()(form);
  // Without OK the system palette and PaletFile stay as they were, even if the form saved a file
  // meanwhile.
  if (form.ModalResult() != TFormColor::mrOk) return;
  form.FillPalette(SystemColorPalette());
  PaletFile = form.PaletteFileName();
}

}  // namespace ulmar
