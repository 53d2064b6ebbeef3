#pragma once
// The syntax editor's control: a memo with the editor options, columns laid out in cells of
// an explicit character width, and undo and redo that name the reason of each step. Every
// change of the text is a step (the user's and the program's); loading a text clears them.
// The model acts on inserting (a replacement in overwrite mode is an overwrite), group undo
// and undo after save; the Qt editor shows overwriting, tabs wanted or not, control
// characters and the cursor while read-only. The other options are kept for the editor that
// shows them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gui/controls.h"

namespace ulmar {

using TSyntaxEditOptions = uint32_t;
constexpr TSyntaxEditOptions eoAutoIndent = 1u << 0, eoAutoUnindent = 1u << 1,
                             eoScrollPastEOL = 1u << 2, eoCursorThroughTabs = 1u << 3,
                             eoTripleClicks = 1u << 4, eoGroupUndo = 1u << 5,
                             eoHideSelection = 1u << 6, eoInserting = 1u << 7,
                             eoKeepTrailingBlanks = 1u << 8, eoOptimalFill = 1u << 9,
                             eoSmartTabs = 1u << 10, eoShowControlChars = 1u << 11,
                             eoShowCursorWhileReadOnly = 1u << 12, eoLineNumbers = 1u << 13,
                             eoShowScrollHint = 1u << 14, eoUndoAfterSave = 1u << 15,
                             eoUseSyntaxHighlighting = 1u << 16, eoUseTabs = 1u << 17,
                             eoWantTabs = 1u << 18;

// Why an undo step was made; the codes are the platform's.
enum class TUndoReason : uint8_t {
  crNone = 0,
  crInsert = 1,
  crDelete = 2,
  crReplace = 3,
  crDragMove = 4,
  crDragCopy = 5,
  crCaret = 6,
  crOverwrite = 7,
  crIndent = 8,
};

class TSyntaxEdit : public TMemo {
public:
  static constexpr TSyntaxEditOptions kDefaultOptions =
      eoAutoIndent | eoAutoUnindent | eoCursorThroughTabs | eoGroupUndo | eoInserting |
      eoLineNumbers | eoScrollPastEOL | eoShowCursorWhileReadOnly | eoShowScrollHint | eoSmartTabs |
      eoTripleClicks | eoUseSyntaxHighlighting | eoWantTabs;

  explicit TSyntaxEdit(TComponent* owner);

  TSyntaxEditOptions Options() const { return options_; }
  void SetOptions(TSyntaxEditOptions options);
  bool Has(TSyntaxEditOptions option) const { return (options_ & option) == option; }
  // The width of one character cell in pixels (at least 1), and of a tab stop in cells.
  int CharWidth() const { return char_width_; }
  void SetCharWidth(int width);
  int TabSize() const { return tab_size_; }
  void SetTabSize(int size);
  // The cells of a line (a tab reaching the next stop; a UTF-8 sequence one cell in a
  // Unicode editor) and their width in pixels.
  int Columns(const std::string& line) const;
  int TextWidth(const std::string& line) const { return Columns(line) * char_width_; }

  int RightEdge = 120;
  int MaxLineLength = 1024;
  int GutterWidth = 50;
  TFont GutterFont;
  // The most undo steps kept; the oldest go first.
  size_t MaxUndo = 32767;

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // The reason of the step that undo (redo) would take back; crNone when there is none.
  TUndoReason UndoReason() const;
  TUndoReason RedoReason() const;
  // Whether there was a step to take back (to do again).
  bool Undo();
  bool Redo();
  void ClearUndo();
  // The text was saved: its steps go, unless eoUndoAfterSave keeps them.
  void Saved();

  // A change of the options, the character width or the tab size.
  TNotifyEvent OnSettingChange;

protected:
  void TextChanged() override;

private:
  // A change of the text: at `position`, `removed` made way for `inserted`.
  struct Step {
    TUndoReason reason;
    size_t position;
    std::string removed;
    std::string inserted;
  };
  void Record(Step step);
  // Takes the step from one list, applies it one way and puts it on the other.
  bool Apply(std::vector<Step>& from, std::vector<Step>& to, bool back);
  void SettingChanged();

  TSyntaxEditOptions options_ = kDefaultOptions;
  int char_width_ = 8;
  int tab_size_ = 8;
  std::string shown_;  // the text as the last step left it
  std::vector<Step> undo_;
  std::vector<Step> redo_;
  bool applying_ = false;
};

}  // namespace ulmar
