/*
 * Keeps a text with its caret and selection, and searches it through std::regex for plain and
 * regular patterns alike. Find and Replace both let Matches collect the occurrences in text order,
 * then use StartPoint to pick those that lie ahead in the search direction. Case and accents are
 * ignored by folding pattern and text the same way before matching, while results are cut from the
 * unfolded text. Changes of text, caret and selection pass through setters that clamp them, so the
 * stored offsets stay within the text.
 */
#include "platform/gui/editor_buffer.h"

#include <algorithm>
#include <regex>

#include "platform/text/text_case.h"

namespace ulmar {
namespace {

// Windows-1250 letters with a diacritic, each followed by its base letter.
constexpr const char* kAccented =
    "ŠSšsŤTťtŽZžzŹZźzŚSśsĽLľlŁLłlĄAąaŻZżzÁAáaÂAâaĂAăaÄAäaĹLĺlĆCćcÇCçcČCčcÉEéeĘEęeËEëe"
    "ĚEěeÍIíiÎIîiĎDďdĐDđdŃNńnŇNňnÓOóoÔOôoŐOőoÖOöoŘRřrŮUůuÚUúuŰUűuÜUüuÝYýyŢTţtŞSşs";

// Walks the table two bytes at a time, letter then base; a character that isn't listed comes back
// unchanged.
char BaseLetter(char c) {
  for (const char* p = kAccented; p[0] && p[1]; p += 2)
    if (p[0] == c) return p[1];
  return c;
}

// A letter is recognized by having different upper and lower case forms, which takes in accented
// letters without a list of them.
bool IsWordChar(char c) {
  return c == '_' || (c >= '0' && c <= '9') || AnsiUpperChar(c) != AnsiLowerChar(c);
}

// One byte for one byte, so that positions in the folded text are positions in the text.
std::string Fold(const std::string& s, const TSearchOptions& o) {
  std::string out = s;
  for (char& c : out) {
    if (o.IgnoreNonSpacing) c = BaseLetter(c);
    if (!o.MatchCase) c = AnsiUpperChar(c);
  }
  return out;
}

// A regular expression's literals folded; the character after a backslash keeps its case,
// since it names a class or an escape.
std::string FoldPattern(const std::string& p, const TSearchOptions& o) {
  // Skipping the escaped character matters because upper-casing would turn \d, a digit, into \D,
  // anything but a digit.
  std::string out = p;
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '\\') {
      ++i;
      continue;
    }
    if (o.IgnoreNonSpacing) out[i] = BaseLetter(out[i]);
    if (!o.MatchCase) out[i] = AnsiUpperChar(out[i]);
  }
  return out;
}

// Turns plain text into an equivalent regular expression by escaping the special characters. With
// compress_spaces, a run of blanks and tabs becomes one class: "a  b." gives "a[ \t]+b\.".
std::string LiteralPattern(const std::string& p, bool compress_spaces) {
  std::string out;
  for (size_t i = 0; i < p.size(); ++i) {
    const char c = p[i];
    if (compress_spaces && (c == ' ' || c == '\t')) {
      while (i + 1 < p.size() && (p[i + 1] == ' ' || p[i + 1] == '\t')) ++i;
      out += "[ \\t]+";
    } else if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

// The caret keeps its offset if the new text is long enough, else it moves to the end; the
// selection is dropped.
void TEditorBuffer::SetText(std::string text) {
  text_ = std::move(text);
  SetCaret(std::min(caret_, text_.size()));
}

void TEditorBuffer::SetCaret(size_t position) {
  caret_ = std::min(position, text_.size());
  sel_start_ = caret_;
  sel_length_ = 0;
}

void TEditorBuffer::SetSelection(size_t start, size_t length) {
  sel_start_ = std::min(start, text_.size());
  // The start is clamped first, so this subtraction can't wrap below zero. In a text of 5 bytes,
  // start 3 and length 9 become 3 and 2, with the caret at 5.
  sel_length_ = std::min(length, text_.size() - sel_start_);
  caret_ = sel_start_ + sel_length_;
}

std::string TEditorBuffer::WordAtCaret() const {
  size_t from = caret_, to = caret_;
  while (from > 0 && IsWordChar(text_[from - 1])) --from;
  while (to < text_.size() && IsWordChar(text_[to])) ++to;
  return text_.substr(from, to - from);
}

// With SelectedOnly but nothing selected, the range is the whole text.
void TEditorBuffer::Range(const TSearchOptions& o, size_t& from, size_t& to) const {
  from = 0;
  to = text_.size();
  if (o.SelectedOnly && sel_length_ > 0) {
    from = sel_start_;
    to = sel_start_ + sel_length_;
  }
}

size_t TEditorBuffer::StartPoint(const TSearchOptions& o) const {
  size_t from, to;
  Range(o, from, to);
  if (!o.FromCursor) return o.Backward ? to : from;
  // Searching again from a found occurrence goes past it.
  const size_t at = o.Backward ? sel_start_ : sel_start_ + sel_length_;
  // The selection may lie outside no range, but the clamp holds the start within the bounds that
  // Range gave.
  return std::clamp(at, from, to);
}

std::vector<TEditorBuffer::Match> TEditorBuffer::Matches(const std::string& pattern,
                                                         const std::string& replacement,
                                                         const TSearchOptions& o) const {
  std::vector<Match> matches;
  // An empty pattern finds nothing rather than matching at every position.
  if (pattern.empty()) return matches;
  size_t from, to;
  Range(o, from, to);
  // Only the range is searched, so anchors and the whole word test take its ends for the ends of
  // the text. Offsets found here count from the start of the range.
  const std::string folded = Fold(text_.substr(from, to - from), o);
  std::regex re;
  try {
    re = std::regex(o.RegularExpression ? FoldPattern(pattern, o)
                                        : LiteralPattern(Fold(pattern, o), o.SpaceCompression),
                    std::regex::ECMAScript);
  } catch (const std::regex_error&) {
    // Callers get the editor's own exception, with the pattern as it was typed, not folded.
    throw ESearchError("Invalid regular expression: " + pattern);
  }
  const std::string original = text_.substr(from, to - from);
  for (auto it = std::sregex_iterator(folded.begin(), folded.end(), re);
       it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    // An expression such as "x*" can match nothing at all; such matches have no text to select or
    // replace.
    if (m.length(0) == 0) continue;
    const size_t pos = size_t(m.position(0)), len = size_t(m.length(0));
    if (o.WholeWord && ((pos > 0 && IsWordChar(folded[pos - 1])) ||
                        (pos + len < folded.size() && IsWordChar(folded[pos + len]))))
      continue;
    std::string with = replacement;
    if (o.RegularExpression) {
      // The groups as the text has them, not folded.
      std::smatch real;
      const std::string piece = original.substr(pos, len);
      const std::string folded_piece = folded.substr(pos, len);
      // Matching the piece by itself makes group offsets count from its start, and as folding
      // keeps the length, they fit the unfolded piece too.
      if (std::regex_match(folded_piece, real, re)) {
        std::string out;
        for (size_t i = 0; i < replacement.size(); ++i) {
          const char c = replacement[i];
          if (c == '$' && i + 1 < replacement.size()) {
            const char n = replacement[i + 1];
            if (n == '$') {
              out += '$';
              ++i;
              continue;
            }
            if (n == '&') {
              out += piece;
              ++i;
              continue;
            }
            // One digit is read, so "$12" is group 1 followed by "2", and $0 is the whole match. A
            // number beyond the last group stays as literal text; a group that took no part in the
            // match adds nothing.
            if (n >= '0' && n <= '9' && size_t(n - '0') < real.size()) {
              const auto& g = real[size_t(n - '0')];
              if (g.matched)
                out += piece.substr(size_t(g.first - folded_piece.begin()), size_t(g.length()));
              ++i;
              continue;
            }
          }
          out += c;
        }
        with = out;
      }
    }
    // Adding the range's start turns the offset into one in the whole text.
    matches.push_back({from + pos, len, std::move(with)});
  }
  return matches;
}

bool TEditorBuffer::Find(const std::string& pattern, const TSearchOptions& o) {
  const auto matches = Matches(pattern, {}, o);
  const size_t start = StartPoint(o);
  if (o.Backward) {
    for (auto it = matches.rbegin(); it != matches.rend(); ++it)
      if (it->position + it->length <= start) {
        SetSelection(it->position, it->length);
        // SetSelection left the caret at the end; going back it belongs at the front of the
        // occurrence.
        caret_ = it->position;
        return true;
      }
  } else {
    for (const Match& m : matches)
      if (m.position >= start) {
        SetSelection(m.position, m.length);
        return true;
      }
  }
  return false;
}

int TEditorBuffer::Replace(const std::string& pattern, const std::string& replacement,
                           const TSearchOptions& o, bool all, const Prompt& prompt) {
  const auto matches = Matches(pattern, replacement, o);
  const size_t start = StartPoint(o);
  // These pointers refer into matches, which must stay unchanged until the new text is built.
  std::vector<const Match*> chosen;
  for (const Match& m : matches)
    if (o.Backward ? m.position + m.length <= start : m.position >= start) chosen.push_back(&m);
  if (o.Backward) std::reverse(chosen.begin(), chosen.end());  // nearest first
  if (!all && chosen.size() > 1) chosen.resize(1);
  // The occurrences in text order, so that each shifts the ones after it.
  std::vector<const Match*> ordered = chosen;
  std::sort(ordered.begin(), ordered.end(),
            [](const Match* a, const Match* b) { return a->position < b->position; });

  // The prompt is asked in search order, but take is indexed in text order, the order in which the
  // text is rebuilt.
  std::vector<bool> take(ordered.size(), true);
  bool ask = static_cast<bool>(prompt);
  bool cancelled = false;
  for (size_t k = 0; k < chosen.size(); ++k) {
    const size_t index =
        size_t(std::find(ordered.begin(), ordered.end(), chosen[k]) - ordered.begin());
    if (cancelled) {
      take[index] = false;
      continue;
    }
    if (!ask) continue;
    switch (prompt(chosen[k]->position, text_.substr(chosen[k]->position, chosen[k]->length))) {
      case TReplaceAnswer::Yes: break;
      case TReplaceAnswer::No: take[index] = false; break;
      // Cancel refuses this occurrence and those not yet asked about; the ones already accepted
      // are still replaced.
      case TReplaceAnswer::Cancel:
        take[index] = false;
        cancelled = true;
        break;
      // All accepts this occurrence and the rest without asking, since take starts out true.
      case TReplaceAnswer::All: ask = false; break;
    }
  }
  std::string out;
  size_t copied = 0;
  int count = 0;
  size_t caret = caret_;
  for (size_t i = 0; i < ordered.size(); ++i) {
    if (!take[i]) continue;
    const Match& m = *ordered[i];
    // Copies the untouched text since the previous replacement. Replacing both "a" in "a b a" by
    // "xyz" builds "xyz", then "xyz b xyz"; the caret ends at 9 forwards and at 0 going back.
    out.append(text_, copied, m.position - copied);
    // Going back, the caret stays before the first replaced text; forwards, after the last.
    if (!o.Backward || count == 0)
      caret = o.Backward ? out.size() : out.size() + m.replacement.size();
    out += m.replacement;
    copied = m.position + m.length;
    ++count;
  }
  // With nothing replaced, the text, caret and selection stay as they were.
  if (count == 0) return 0;
  out.append(text_, copied, std::string::npos);
  text_ = std::move(out);
  // Must follow the assignment of the new text, because SetCaret clamps against its length.
  SetCaret(caret);
  return count;
}

}  // namespace ulmar
