#pragma once
// The common dialogs: open and save a file, choose a directory, a colour, a font, and the
// print set-up. Execute hands the dialog to the GUI service, which fills its fields when
// the user accepts it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas/color.h"
#include "platform/canvas/drawing_tools.h"
#include "platform/gui/component.h"

namespace ulmar {

class TCommonDialog : public TComponent {
public:
  explicit TCommonDialog(TComponent* owner) : TComponent(owner) {}
  // The kind of the dialog: "open", "save", "directory", "color", "font", "printersetup".
  virtual const char* Kind() const = 0;
  std::string Title;
  // Whether the user accepted it.
  bool Execute();
  TNotifyEvent OnShow;
  TNotifyEvent OnClose;
};

using TOpenOptions = uint32_t;
constexpr TOpenOptions ofOverwritePrompt = 2, ofHideReadOnly = 4, ofAllowMultiSelect = 0x200,
                       ofPathMustExist = 0x800, ofFileMustExist = 0x1000;

// "Text|*.txt|All|*.*": a description and masks (";" between several) in turns.
struct TFileFilter {
  std::string Description;
  std::vector<std::string> Masks;
};
std::vector<TFileFilter> ParseFileFilter(const std::string& filter);

class TOpenDialog : public TCommonDialog {
public:
  explicit TOpenDialog(TComponent* owner) : TCommonDialog(owner) {}
  const char* Kind() const override { return "open"; }
  std::string FileName;
  std::vector<std::string> Files;  // the names chosen with ofAllowMultiSelect
  std::string Filter;
  int FilterIndex = 1;  // from 1
  std::string InitialDir;
  std::string DefaultExt;  // without the dot
  TOpenOptions Options = ofHideReadOnly;
  std::vector<std::string> HistoryList;  // names used before, oldest first
};

class TSaveDialog : public TOpenDialog {
public:
  explicit TSaveDialog(TComponent* owner) : TOpenDialog(owner) {}
  const char* Kind() const override { return "save"; }
};

class TDirectoryDialog : public TCommonDialog {
public:
  explicit TDirectoryDialog(TComponent* owner) : TCommonDialog(owner) {}
  const char* Kind() const override { return "directory"; }
  std::string Directory;
};

class TColorDialog : public TCommonDialog {
public:
  explicit TColorDialog(TComponent* owner) : TCommonDialog(owner) {}
  const char* Kind() const override { return "color"; }
  TColor Color = clBlack;
};

class TFontDialog : public TCommonDialog {
public:
  explicit TFontDialog(TComponent* owner) : TCommonDialog(owner) {}
  const char* Kind() const override { return "font"; }
  TFont Font;
};

enum class TPrinterOrientation : uint8_t { poPortrait, poLandscape };

// Printers are virtual: the set-up chooses the page and where it goes.
class TPrinterSetupDialog : public TCommonDialog {
public:
  explicit TPrinterSetupDialog(TComponent* owner) : TCommonDialog(owner) {}
  const char* Kind() const override { return "printersetup"; }
  TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
  std::string PrinterName;
};

}  // namespace ulmar
