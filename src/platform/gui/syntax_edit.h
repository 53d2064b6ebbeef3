#pragma once
// The syntax editor's control: a memo with the editor options, columns laid out in cells of
// an explicit character width, a selection with cut, copy and paste through the clipboard,
// and undo and redo that name the reason of each step. Every change of the text is a step
// (the user's and the program's); loading a text clears them.
// The model acts on inserting (a replacement in overwrite mode is an overwrite), group undo
// and undo after save; the Qt editor shows overwriting, tabs wanted or not, control
// characters, the selection hidden without the focus and the cursor while read-only. The other
// options are kept for the editor that shows them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/clipboard.h"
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

  // The selection, in bytes of the text; the caret stands at one of its ends (the end, unless
  // the user selected backwards). A change of the text leaves the caret after it; undo and
  // redo select what they put back.
  size_t SelStart() const { return sel_start_; }
  size_t SelLength() const { return sel_length_; }
  bool HasSelection() const { return sel_length_ > 0; }
  std::string SelText() const { return Text().substr(sel_start_, sel_length_); }
  // Clamped to the text, its ends moved back to the start of their character (a line break
  // is one).
  void SetSelection(size_t start, size_t length);
  void SelectAll() { SetSelection(0, Text().size()); }
  // The selection (or at the caret) replaced by the text, a step of replacement (insertion
  // when nothing was selected, deletion when the text is empty); the caret after it.
  void SetSelText(const std::string& text);
  // The user selects from `anchor` to `caret` (with the mouse or the shift keys).
  void UserSetSelection(size_t anchor, size_t caret);
  // The user changes the text, the selection then as given (the toolkit's editor).
  bool UserEdit(const std::string& text, size_t anchor, size_t caret);
  // The user types over the selection; a read-only editor refuses it.
  bool UserType(const std::string& text);
  TNotifyEvent OnSelectionChange;

  // On: the clipboard is read and written as Unicode text, else as Windows-1250 text. An
  // editor that is not Unicode always uses Windows-1250. A text that cannot pass the
  // clipboard whole (a character the code page lacks) is refused with a message naming the
  // character, so that nothing is lost on the way. Each returns whether it did it.
  bool UnicodeClipboard = false;
  bool CopyToClipboard();
  // A step of deletion.
  bool CutToClipboard();
  // Replaces the selection: a step of insertion (of replacement over a selection).
  bool PasteFromClipboard();
  bool CanPaste() const { return !ReadOnly && ClipboardHasText(); }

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
    bool joins = true;  // typing and deleting join the steps next to them; a paste does not
  };
  static Step Difference(const std::string& before, const std::string& now);
  void Record(Step step);
  // Takes the step from one list, applies it one way and puts it on the other.
  bool Apply(std::vector<Step>& from, std::vector<Step>& to, bool back);
  void SettingChanged();
  // The offset in the text, moved back to the start of its character.
  size_t Boundary(size_t offset, const std::string& text) const;
  // Sets the selection within the text; whether it moved.
  bool Place(size_t anchor, size_t caret, const std::string& text);
  // Tells of a moved selection (mirroring it first, unless it is the user's own).
  void Moved(bool mirror);
  void Select(size_t anchor, size_t caret, bool mirror);
  // The selection replaced by a step of the reason.
  bool Replace(const std::string& text, TUndoReason reason, bool joins);
  // The selected text as the clipboard takes it; none (and a message) when it cannot.
  std::optional<std::string> ClipboardText() const;

  TSyntaxEditOptions options_ = kDefaultOptions;
  int char_width_ = 8;
  int tab_size_ = 8;
  std::string shown_;  // the text as the last step left it
  std::vector<Step> undo_;
  std::vector<Step> redo_;
  bool applying_ = false;
  size_t sel_start_ = 0;
  size_t sel_length_ = 0;
  size_t caret_ = 0;
  // The selection and the step that the change of the text under way makes.
  struct Pending {
    bool user = false;                         // the user's edit, whose selection is placed already
    bool moved = false;                        // and moved
    TUndoReason reason = TUndoReason::crNone;  // none: by what changed
    bool joins = true;
    // The replacement that the program makes, which a comparison of the texts could place
    // elsewhere (cutting "b " from "a b b").
    std::optional<Step> step;
  };
  std::optional<Pending> pending_;
  void ChangeText(const std::string& text, Pending pending);
};

}  // namespace ulmar
