#include "platform/gui/syntax_edit.h"

#include <algorithm>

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
  width = std::max(1, width);
  if (width == char_width_) return;
  char_width_ = width;
  SettingChanged();
}

void TSyntaxEdit::SetTabSize(int size) {
  size = std::max(1, size);
  if (size == tab_size_) return;
  tab_size_ = size;
  SettingChanged();
}

void TSyntaxEdit::SettingChanged() {
  Changed();
  Fire(OnSettingChange, *this);
}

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
  shown_ = Text();
}

void TSyntaxEdit::Saved() {
  if (!Has(eoUndoAfterSave)) ClearUndo();
}

void TSyntaxEdit::TextChanged() {
  if (!applying_) {
    const std::string& now = Text();
    size_t prefix = 0;
    while (prefix < shown_.size() && prefix < now.size() && shown_[prefix] == now[prefix]) ++prefix;
    size_t suffix = 0;
    while (suffix < shown_.size() - prefix && suffix < now.size() - prefix &&
           shown_[shown_.size() - 1 - suffix] == now[now.size() - 1 - suffix])
      ++suffix;
    Step step{TUndoReason::crNone, prefix, shown_.substr(prefix, shown_.size() - prefix - suffix),
              now.substr(prefix, now.size() - prefix - suffix)};
    step.reason = step.removed.empty()    ? TUndoReason::crInsert
                  : step.inserted.empty() ? TUndoReason::crDelete
                  : Has(eoInserting)      ? TUndoReason::crReplace
                                          : TUndoReason::crOverwrite;
    Record(std::move(step));
    shown_ = now;
  }
  TMemo::TextChanged();
}

void TSyntaxEdit::Record(Step step) {
  redo_.clear();
  if (Has(eoGroupUndo) && !undo_.empty() && undo_.back().reason == step.reason) {
    // Typing on, or deleting on in either direction, joins the step before.
    Step& last = undo_.back();
    if (step.reason == TUndoReason::crInsert &&
        step.position == last.position + last.inserted.size()) {
      last.inserted += step.inserted;
      return;
    }
    if (step.reason == TUndoReason::crDelete && step.position == last.position) {
      last.removed += step.removed;
      return;
    }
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
  const std::string& out = back ? step.inserted : step.removed;
  const std::string& in = back ? step.removed : step.inserted;
  std::string text = Text();
  // A text that went another way than the steps say is not patched blindly.
  if (step.position > text.size() || text.compare(step.position, out.size(), out) != 0) {
    ClearUndo();
    return false;
  }
  text.replace(step.position, out.size(), in);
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
  return true;
}

bool TSyntaxEdit::Undo() { return Apply(undo_, redo_, true); }

bool TSyntaxEdit::Redo() { return Apply(redo_, undo_, false); }

}  // namespace ulmar
