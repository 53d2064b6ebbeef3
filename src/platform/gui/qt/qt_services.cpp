// The common dialogs, popup menus and message boxes in Qt.
#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>

#include "platform/gui/canvas_forms.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/menus.h"
#include "platform/gui/qt/qt_gui.h"
#include "platform/gui/qt/qt_menus.h"
#include "platform/gui/qt/qt_text.h"

namespace ulmar {
namespace {

// Builds the filter string Qt expects: a description Text with the masks *.txt and *.log becomes
// Text (*.txt *.log), and the entries are joined by two semicolons.
QString FilterText(const std::string& filter) {
  QStringList parts;
  for (const TFileFilter& f : ParseFileFilter(filter)) {
    QStringList masks;
    for (const std::string& m : f.Masks) masks << ToQt(m);
    parts << ToQt(f.Description) + " (" + masks.join(' ') + ")";
  }
  return parts.join(";;");
}

bool RunFileDialog(TOpenDialog& d, bool save) {
  QFileDialog dialog(nullptr, ToQt(d.Title), ToQt(d.InitialDir), FilterText(d.Filter));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // A file to be saved need not exist yet, so any name is accepted; opening asks for existing
  // files, several of them just with ofAllowMultiSelect.
  dialog.setFileMode(save                               ? QFileDialog::AnyFile
                     : (d.Options & ofAllowMultiSelect) ? QFileDialog::ExistingFiles
                                                        : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(ToQt(d.DefaultExt));
  if (!d.FileName.empty()) dialog.selectFile(ToQt(d.FileName));
  // Cancelling leaves before the model's dialog is touched, so its earlier Files and FileName
  // stay. On acceptance Files is replaced as a whole and FileName becomes its first entry.
  if (dialog.exec() != QDialog::Accepted) return false;
  d.Files.clear();
  for (const QString& file : dialog.selectedFiles()) d.Files.push_back(FromQt(file));
  d.FileName = d.Files.empty() ? std::string() : d.Files.front();
  return true;
}

}  // namespace

// Picks the Qt dialog by the class of the model's and writes the choice back only when the user
// accepts. False means a cancel as well as a class that no branch takes.
bool QtGui::ExecuteDialog(TCommonDialog& dialog) {
  // A save dialog is also a TOpenDialog, so it must be tested first; in the other order it would
  // run as an open dialog.
  if (auto* save = dynamic_cast<TSaveDialog*>(&dialog)) return RunFileDialog(*save, true);
  if (auto* open = dynamic_cast<TOpenDialog*>(&dialog)) return RunFileDialog(*open, false);
  if (auto* d = dynamic_cast<TDirectoryDialog*>(&dialog)) {
    const QString dir =
        QFileDialog::getExistingDirectory(nullptr, ToQt(d->Title), ToQt(d->Directory));
    if (dir.isEmpty()) return false;
    d->Directory = FromQt(dir);
    return true;
  }
  if (auto* d = dynamic_cast<TColorDialog*>(&dialog)) {
    const QColor chosen = QColorDialog::getColor(ToQtColor(d->Color), nullptr, ToQt(d->Title));
    // Qt reports a cancelled colour dialog by an invalid colour.
    if (!chosen.isValid()) return false;
    d->Color = RGB(uint8_t(chosen.red()), uint8_t(chosen.green()), uint8_t(chosen.blue()));
    return true;
  }
  if (auto* d = dynamic_cast<TFontDialog*>(&dialog)) {
    bool ok = false;
    QFont initial(ToQt(d->Font.Name), d->Font.Size());
    const QFont chosen = QFontDialog::getFont(&ok, initial, nullptr, ToQt(d->Title));
    if (!ok) return false;
    d->Font.Name = FromQt(chosen.family());
    // A font whose size is given in pixels reports -1 points; the model then keeps the size it
    // had.
    if (chosen.pointSize() > 0) d->Font.SetSize(chosen.pointSize());
    // The style is rebuilt from nothing, so that what the user switched off goes: bold italic
    // changed to italic leaves fsItalic alone.
    d->Font.Style = 0;
    if (chosen.bold()) d->Font.Style |= FontStyleBit(fsBold);
    if (chosen.italic()) d->Font.Style |= FontStyleBit(fsItalic);
    if (chosen.underline()) d->Font.Style |= FontStyleBit(fsUnderline);
    if (chosen.strikeOut()) d->Font.Style |= FontStyleBit(fsStrikeOut);
    return true;
  }
  if (auto* d = dynamic_cast<TPrinterSetupDialog*>(&dialog)) {
    bool ok = false;
    const QStringList choices = {"Portrait", "Landscape"};
    // The list is not editable, so the result is one of the two choices and comparing it with the
    // second decides the orientation.
    const QString chosen = QInputDialog::getItem(
        nullptr, ToQt(d->Title.empty() ? "Print setup" : d->Title), "Orientation:", choices,
        d->Orientation == TPrinterOrientation::poLandscape ? 1 : 0, false, &ok);
    if (!ok) return false;
    d->Orientation =
        chosen == choices[1] ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait;
    return true;
  }
  return false;
}

void QtGui::Popup(TPopupMenu& menu, int x, int y) {
  QMenu popup;
  AddMenuItems(popup, menu.Items());
  // The point is in screen coordinates. exec returns once the menu has closed, so the local menu
  // and its actions live as long as the user can choose from them.
  popup.exec(QPoint(x, y));
}

DialogAnswer QtUserService::MessageBox(const std::string& text, MessageKind kind,
                                       MessageButtons buttons, const std::string& caption) {
  QMessageBox box;
  box.setText(ToQt(text));
  box.setWindowTitle(ToQt(caption.empty() ? FromQt(QApplication::applicationName()) : caption));
  switch (kind) {
    case MessageKind::Information: box.setIcon(QMessageBox::Information); break;
    case MessageKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageKind::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageKind::Confirmation: box.setIcon(QMessageBox::Question); break;
    default: break;
  }
  using B = QMessageBox::StandardButton;
  // One table serves both directions: it selects the buttons to show and turns the pressed one
  // back into the model's answer.
  const std::vector<std::pair<B, DialogAnswer>> all = {
      {B::Ok, DialogAnswer::Ok},         {B::Cancel, DialogAnswer::Cancel},
      {B::Yes, DialogAnswer::Yes},       {B::No, DialogAnswer::No},
      {B::Abort, DialogAnswer::Abort},   {B::Retry, DialogAnswer::Retry},
      {B::Ignore, DialogAnswer::Ignore},
  };
  QMessageBox::StandardButtons shown;
  for (const auto& [button, answer] : all)
    if (HeadlessUserService::Offers(buttons, answer)) shown |= button;
  box.setStandardButtons(shown);
  const int pressed = box.exec();
  for (const auto& [button, answer] : all)
    if (pressed == button) return answer;
  // A result that matches no button in the table counts as Cancel when that was offered, otherwise
  // as the first button of the set.
  return HeadlessUserService::Offers(buttons, DialogAnswer::Cancel)
             ? DialogAnswer::Cancel
             : HeadlessUserService::FirstButton(buttons);
}

void QtUserService::Beep() { QApplication::beep(); }
// Qt keeps override cursors on a stack, so calls may nest, but each Begin needs its own End before
// the earlier cursor returns.
void QtUserService::BeginHourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
void QtUserService::EndHourglass() { QApplication::restoreOverrideCursor(); }

// The previous user service and clipboard are read in the initialiser list, before the body puts
// this object's own in their place.
ScopedQtGui::ScopedQtGui() : previous_user_(&User()), previous_clipboard_(&Clipboard()) {
  SetGuiService(&gui_);
  SetUserService(&user_);
  SetClipboardService(&clipboard_);
  UseGuiCanvasForms(true);
}

// This body runs before the members are destroyed, so the services are switched over while gui_,
// user_ and clipboard_ still exist.
ScopedQtGui::~ScopedQtGui() {
  UseGuiCanvasForms(false);
  SetGuiService(nullptr);
  SetUserService(previous_user_);
  SetClipboardService(previous_clipboard_);
}

}  // namespace ulmar
