/*
 * Keeps an undo history, a selection and clipboard transfer on top of a memo's text. Edits that
 * know their selection or step go through ChangeText, which leaves a note in pending_ and calls
 * SetText; TextChanged takes the note, or compares shown_ with the new text when there is none,
 * and records a step. Undo and Redo move steps between undo_ and redo_ through Apply, whose
 * applying_ flag stops TextChanged from recording them again. shown_ has to match the text after
 * each change, because the next comparison starts from it.
 */
#include "platform/gui/syntax_edit.h"

#include <algorithm>
#include <utility>

#include "platform/application/user_service.h"
#include "platform/text/utf8.h"

namespace ulmar {

TSyntaxEdit::TSyntaxEdit(TComponent* owner) : TMemo(owner) {
  WordWrap = false;
  ScrollBars = TScrollStyle::ssBoth;
}

void TSyntaxEdit::SetOptions(TSyntaxEditOptions options) {
  if (options == options_) return;
  options_ = options;
  SettingChanged();
}

void TSyntaxEdit::SetCharWidth(int width) {
  // Raised to 1 before the comparison, so asking for 0 when the width is already 1 fires nothing.
  width = std::max(1, width);
  if (width == char_width_) return;
  char_width_ = width;
  SettingChanged();
}

void TSyntaxEdit::SetTabSize(int size) {
  // At least 1, because Columns() takes a remainder by the tab size.
  size = std::max(1, size);
  if (size == tab_size_) return;
  tab_size_ = size;
  SettingChanged();
}

void TSyntaxEdit::SettingChanged() {
  Changed();
  Fire(OnSettingChange, *this);
}

// With tab stops of 8, "ab\tc" counts 2, then 6 more to reach the stop at 8, then 1: 9 cells.
// UTF-8 continuation bytes (10xxxxxx) add nothing in a Unicode editor.
int TSyntaxEdit::Columns(const std::string& line) const {
  int columns = 0;
  for (char ch : line) {
    if (ch == '\t')
      columns += tab_size_ - columns % tab_size_;
    else if (!Unicode || (static_cast<unsigned char>(ch) & 0xC0) != 0x80)
      ++columns;
  }
  return columns;
}

TUndoReason TSyntaxEdit::UndoReason() const {
  return undo_.empty() ? TUndoReason::crNone : undo_.back().reason;
}

TUndoReason TSyntaxEdit::RedoReason() const {
  return redo_.empty() ? TUndoReason::crNone : redo_.back().reason;
}

void TSyntaxEdit::ClearUndo() {
  undo_.clear();
  redo_.clear();
  // Later changes are compared with the text as it stands now.
  shown_ = Text();
}

void TSyntaxEdit::Saved() {
  if (!Has(eoUndoAfterSave)) ClearUndo();
}

// Strips the common start and then the common end; the middle is the step. "abc" to "abXc" has
// prefix 2 and suffix 1, so "X" is inserted at 2.
TSyntaxEdit::Step TSyntaxEdit::Difference(const std::string& before, const std::string& now) {
  size_t prefix = 0;
  while (prefix < before.size() && prefix < now.size() && before[prefix] == now[prefix]) ++prefix;
  size_t suffix = 0;
  // The suffix may not overlap the prefix: for "aa" to "a" the prefix is 1 and nothing is left of
  // the new text, so the suffix stays 0 and one "a" is removed at 1.
  while (suffix < before.size() - prefix && suffix < now.size() - prefix &&
         before[before.size() - 1 - suffix] == now[now.size() - 1 - suffix])
    ++suffix;
  return Step{TUndoReason::crNone, prefix, before.substr(prefix, before.size() - prefix - suffix),
              now.substr(prefix, now.size() - prefix - suffix)};
}

size_t TSyntaxEdit::Boundary(size_t offset, const std::string& text) const {
  offset = std::min(offset, text.size());
  // Never inside a character nor between the CR and LF of a line break.
  while (offset > 0 && offset < text.size() &&
         ((Unicode && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) ||
          (text[offset] == '\n' && text[offset - 1] == '\r')))
    --offset;
  return offset;
}

bool TSyntaxEdit::Place(size_t anchor, size_t caret, const std::string& text) {
  anchor = Boundary(anchor, text);
  caret = Boundary(caret, text);
  const size_t start = std::min(anchor, caret), length = std::max(anchor, caret) - start;
  // The caret is compared too: the same range selected in the other direction counts as a move.
  if (start == sel_start_ && length == sel_length_ && caret == caret_) return false;
  sel_start_ = start;
  sel_length_ = length;
  caret_ = caret;
  return true;
}

void TSyntaxEdit::Moved(bool mirror) {
  if (mirror) Changed();
  // The caret's line and column, a line break (CR LF, LF or CR) ending a line.
  const std::string& text = Text();
  int line = 1, column = 1;
  for (size_t i = 0; i < caret_ && i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '\n' || (ch == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
      ++line;
      column = 1;
    } else if (ch != '\r' && (!Unicode || (static_cast<unsigned char>(ch) & 0xC0) != 0x80)) {
      ++column;
    }
  }
  UserSetCaret(line, column);
  Fire(OnSelectionChange, *this);
}

void TSyntaxEdit::Select(size_t anchor, size_t caret, bool mirror) {
  if (Place(anchor, caret, Text())) Moved(mirror);
}

void TSyntaxEdit::SetSelection(size_t start, size_t length) {
  start = std::min(start, Text().size());
  // The length is limited to what remains after the start before it is added, so a huge length
  // cannot overflow the sum.
  Select(start, start + std::min(length, Text().size() - start), true);
}

void TSyntaxEdit::UserSetSelection(size_t anchor, size_t caret) {
  if (CanReceiveInput()) Select(anchor, caret, false);
}

bool TSyntaxEdit::UserEdit(const std::string& text, size_t anchor, size_t caret) {
  if (!CanReceiveInput() || ReadOnly) return false;
  // With the text unchanged there is no step to record, only a selection that may have moved.
  if (text == Text()) {
    UserSetSelection(anchor, caret);
    return true;
  }
  // Placed before the text changes, so that mirroring the text keeps the user's selection.
  ChangeText(text, Pending{true, Place(anchor, caret, text), TUndoReason::crNone, true, {}});
  return true;
}

void TSyntaxEdit::ChangeText(const std::string& text, Pending pending) {
  pending_ = std::move(pending);
  try {
    SetText(text);
  } catch (...) {
    // A note left behind would be taken by the next, unrelated change as its own.
    pending_.reset();
    throw;
  }
}

bool TSyntaxEdit::UserType(const std::string& text) {
  if (!CanReceiveInput() || ReadOnly) return false;
  return Replace(text, TUndoReason::crNone, true);
}

// Unlike UserType, this checks neither ReadOnly nor whether input can be received.
void TSyntaxEdit::SetSelText(const std::string& text) { Replace(text, TUndoReason::crNone, true); }

bool TSyntaxEdit::Replace(const std::string& text, TUndoReason reason, bool joins) {
  std::string now = Text();
  now.replace(sel_start_, sel_length_, text);
  // Putting the same text over the selection makes no step and leaves the selection where it is.
  if (now == Text()) return false;
  // SelText() is read here, while the text still holds what is about to be removed.
  ChangeText(now, Pending{false, false, reason, joins, Step{reason, sel_start_, SelText(), text}});
  return true;
}

std::optional<std::string> TSyntaxEdit::ClipboardText() const {
  const std::string selected = SelText();
  if (!Unicode) return AnsiToUtf8(selected);
  if (UnicodeClipboard) return selected;
  const std::string outside = FirstCharacterOutsideAnsi(selected);
  if (outside.empty()) return selected;
  ShowMessage("Znak " + outside + " nemá kódová stránka Windows-1250: text nebyl zkopírován.");
  return std::nullopt;
}

bool TSyntaxEdit::CopyToClipboard() {
  if (!HasSelection()) return false;
  const std::optional<std::string> text = ClipboardText();
  if (!text) return false;
  Clipboard().SetText(*text);
  return true;
}

bool TSyntaxEdit::CutToClipboard() {
  if (ReadOnly || !HasSelection()) return false;
  const std::optional<std::string> text = ClipboardText();
  if (!text) return false;
  // Written before the deletion, so if this throws the text is still in the editor.
  Clipboard().SetText(*text);
  return Replace("", TUndoReason::crDelete, false);
}

bool TSyntaxEdit::PasteFromClipboard() {
  if (!CanPaste()) return false;
  std::optional<std::string> text;
  std::string outside;
  // The second branch assigns `text` even when the editor is not Unicode; only the conversion to
  // UTF-8 is then left out.
  if (Unicode && UnicodeClipboard) {
    text = Clipboard().Text();
  } else if ((text = ClipboardAnsiText(&outside)) && Unicode) {
    *text = AnsiToUtf8(*text);
  }
  if (!text) {
    ShowMessage("Znak " + outside + " nemá kódová stránka Windows-1250: text nebyl vložen.");
    return false;
  }
  // Line breaks as the editor's own.
  std::string pasted;
  // A bare LF gains a CR: "a\nb" becomes "a\r\nb", while an existing CR LF and a lone CR pass
  // unchanged.
  for (size_t i = 0; i < text->size(); ++i) {
    const char ch = (*text)[i];
    if (ch == '\n' && (i == 0 || (*text)[i - 1] != '\r')) pasted += '\r';
    pasted += ch;
  }
  return Replace(pasted, HasSelection() ? TUndoReason::crReplace : TUndoReason::crInsert, false);
}

void TSyntaxEdit::TextChanged() {
  // Taken out at once, so that a further change made by a handler below does not find this
  // change's note.
  std::optional<Pending> pending = std::exchange(pending_, std::nullopt);
  if (!applying_) {
    const std::string& now = Text();
    // The prepared step is used only if its removed text really stood at that position in the old
    // text. Cutting "b " at 2 from "a b b" shows why it is preferred: Difference() would report "
    // b" removed at 3.
    const bool known = pending && pending->step &&
                       shown_.compare(pending->step->position, pending->step->removed.size(),
                                      pending->step->removed) == 0;
    Step step = known ? std::move(*pending->step) : Difference(shown_, now);
    const bool replacing = pending && pending->reason == TUndoReason::crNone && HasSelection();
    // A reason given by the caller wins, so a paste over a selection is a replacement whatever was
    // pasted. Otherwise the step's two strings decide: nothing removed is an insertion, nothing
    // inserted a deletion.
    step.reason = pending && pending->reason != TUndoReason::crNone ? pending->reason
                  : step.removed.empty()                            ? TUndoReason::crInsert
                  : step.inserted.empty()                           ? TUndoReason::crDelete
                  : Has(eoInserting) || replacing                   ? TUndoReason::crReplace
                                                                    : TUndoReason::crOverwrite;
    step.joins = !pending || pending->joins;
    const size_t after = step.position + step.inserted.size();
    Record(std::move(step));
    // Set before the selection events, whose handlers may change the text again.
    shown_ = now;
    // The user's selection was placed by UserEdit already and only needs announcing; after any
    // other change the caret goes behind the inserted text.
    if (pending && pending->user) {
      if (pending->moved) Moved(false);
    } else {
      Select(after, after, true);
    }
  }
  TMemo::TextChanged();
}

void TSyntaxEdit::Record(Step step) {
  // A new change makes the undone steps inapplicable, as their positions refer to the text before
  // it.
  redo_.clear();
  if (Has(eoGroupUndo) && step.joins && !undo_.empty() && undo_.back().joins &&
      undo_.back().reason == step.reason) {
    // Typing on, or deleting on in either direction, joins the step before.
    Step& last = undo_.back();
    // "a" typed at 5 and then "b" at 6 (5 + 1) become one insertion of "ab" at 5.
    if (step.reason == TUndoReason::crInsert &&
        step.position == last.position + last.inserted.size()) {
      last.inserted += step.inserted;
      return;
    }
    // Deleting forwards stays at one position, so the newly removed text is appended.
    if (step.reason == TUndoReason::crDelete && step.position == last.position) {
      last.removed += step.removed;
      return;
    }
    // Deleting backwards: "y" removed at 4, then "x" at 3, gives 3 + 1 = 4, so the step becomes
    // "xy" at 3.
    if (step.reason == TUndoReason::crDelete &&
        step.position + step.removed.size() == last.position) {
      last.removed = step.removed + last.removed;
      last.position = step.position;
      return;
    }
  }
  undo_.push_back(std::move(step));
  if (undo_.size() > MaxUndo) undo_.erase(undo_.begin(), undo_.end() - ptrdiff_t(MaxUndo));
}

bool TSyntaxEdit::Apply(std::vector<Step>& from, std::vector<Step>& to, bool back) {
  if (from.empty() || ReadOnly) return false;
  Step step = std::move(from.back());
  from.pop_back();
  // `out` is what the text should hold now and `in` what takes its place. Undoing the removal of
  // "b " at 2 puts it back into "a b", giving "a b b", and selects 2 to 4.
  const std::string& out = back ? step.inserted : step.removed;
  const std::string& in = back ? step.removed : step.inserted;
  std::string text = Text();
  // A text that went another way than the steps say is not patched blindly.
  if (step.position > text.size() || text.compare(step.position, out.size(), out) != 0) {
    ClearUndo();
    return false;
  }
  text.replace(step.position, out.size(), in);
  // Copied now because `in` refers into the step, which is moved away below.
  const size_t position = step.position, length = in.size();
  // On its new list before the text changes, so the change's handlers see the lists as
  // they will be.
  to.push_back(std::move(step));
  applying_ = true;
  try {
    SetText(text);
  } catch (...) {
    applying_ = false;
    shown_ = Text();
    throw;
  }
  applying_ = false;
  shown_ = Text();
  Select(position, position + length, true);
  return true;
}

bool TSyntaxEdit::Undo() { return Apply(undo_, redo_, true); }

bool TSyntaxEdit::Redo() { return Apply(redo_, undo_, false); }

}  // namespace ulmar
