#pragma once
// The text of an editor control with its caret and selection, and the editor's search and
// replace with the options of the find dialog. Positions are 0-based byte offsets.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/exception.h"

namespace ulmar {

ULMAR_DECLARE_EXCEPTION(ESearchError, Exception);  // a regular expression that is none

struct TSearchOptions {
  bool MatchCase = false;
  bool WholeWord = false;
  bool Backward = false;
  bool SelectedOnly = false;  // within the selection, else the whole text
  bool FromCursor = false;    // from the caret, else from the start (the end going back)
  bool RegularExpression = false;
  bool IgnoreNonSpacing = false;  // accented letters match their base letters
  bool SpaceCompression = false;  // a run of blanks matches any run of blanks and tabs
};

enum class TReplaceAnswer : uint8_t { Yes, No, Cancel, All };

class TEditorBuffer {
public:
  using Prompt = std::function<TReplaceAnswer(size_t position, const std::string& found)>;

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  size_t Caret() const { return caret_; }
  void SetCaret(size_t position);  // clears the selection
  size_t SelStart() const { return sel_start_; }
  size_t SelLength() const { return sel_length_; }
  std::string SelText() const { return text_.substr(sel_start_, sel_length_); }
  // The caret goes to the end of the selection.
  void SetSelection(size_t start, size_t length);
  // The word that the caret stands in or at an end of; "" when none.
  std::string WordAtCaret() const;

  // Selects the next occurrence in the options' direction; whether there was one.
  bool Find(const std::string& pattern, const TSearchOptions& options);
  // Replaces the next occurrence, or with `all` every occurrence in the range (asking the
  // prompt before each when there is one). A regular expression's replacement may name its
  // groups ($1, $&). Returns how many were replaced; the caret follows the last one.
  int Replace(const std::string& pattern, const std::string& replacement,
              const TSearchOptions& options, bool all, const Prompt& prompt = {});

private:
  struct Match {
    size_t position = 0;
    size_t length = 0;
    std::string replacement;
  };
  std::vector<Match> Matches(const std::string& pattern, const std::string& replacement,
                             const TSearchOptions& options) const;
  void Range(const TSearchOptions& options, size_t& from, size_t& to) const;
  size_t StartPoint(const TSearchOptions& options) const;

  std::string text_;
  size_t caret_ = 0;
  size_t sel_start_ = 0;
  size_t sel_length_ = 0;
};

}  // namespace ulmar
