/*
 * Runs searches and replacements on a text buffer without any window and checks positions,
 * resulting text and caret. A successful Find leaves the match selected, and the next search from
 * the cursor goes on from there, so repeated calls walk through the text. Replace builds on the
 * same options and adds a choice of one or all, and an optional callback that is asked about each
 * match. Positions count characters, not UTF-8 bytes.
 */
#include "platform/gui/editor_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ulmar {
namespace {

struct FindCase {
  const char* name;
  std::string text;
  std::string pattern;
  TSearchOptions options;
  // Ignored for cases with SelectedOnly, which set a selection instead.
  size_t caret;
  // The positions found one after another until the search fails.
  std::vector<size_t> found;
};

// Lets a table row switch on a few options inside its initializer. It takes a plain function
// pointer, so the lambdas passed in cannot capture anything.
TSearchOptions With(void (*set)(TSearchOptions&)) {
  TSearchOptions o;
  set(o);
  return o;
}

TEST(EditorBuffer, FindsWithTheDialogsOptions) {
  // Some positions need counting. In "kůň a kun" the accented letters take one position each, so
  // "kun" is at 6. With the caret at 7, a backward search skips the "ab" at 6, which ends at 8,
  // and finds 3 and then 0. In "a  \t b a b" the whole run of blanks matches one space, so the
  // hits are at 0 and 7.
  const std::vector<FindCase> cases = {
      {"forwards, case ignored", "Cat cat CAT", "cat", {}, 0, {0}},
      {"from the cursor onwards",
       "Cat cat CAT",
       "cat",
       With([](TSearchOptions& o) { o.FromCursor = true; }),
       1,
       {4, 8}},
      {"case sensitive",
       "Cat cat CAT",
       "cat",
       With([](TSearchOptions& o) { o.MatchCase = true, o.FromCursor = true; }),
       0,
       {4}},
      {"backwards from the end",
       "ab ab ab",
       "ab",
       With([](TSearchOptions& o) { o.Backward = true; }),
       0,
       {6}},
      {"backwards from the cursor",
       "ab ab ab",
       "ab",
       With([](TSearchOptions& o) { o.Backward = true, o.FromCursor = true; }),
       7,
       {3, 0}},
      {"whole words",
       "cats cat scat cat_",
       "cat",
       With([](TSearchOptions& o) { o.WholeWord = true, o.FromCursor = true; }),
       0,
       {5}},
      {"whole words with Czech letters",
       "čaj čajník",
       "čaj",
       With([](TSearchOptions& o) { o.WholeWord = true, o.FromCursor = true; }),
       0,
       {0}},
      {"Czech case folding", "ŽLUŤOUČKÝ kůň", "žluťoučký", {}, 0, {0}},
      {"non-spacing ignored",
       "kůň a kun",
       "KUN",
       With([](TSearchOptions& o) { o.IgnoreNonSpacing = true, o.FromCursor = true; }),
       0,
       {0, 6}},
      {"space compression",
       "a  \t b a b",
       "a b",
       With([](TSearchOptions& o) { o.SpaceCompression = true, o.FromCursor = true; }),
       0,
       {0, 7}},
      {"literal metacharacters",
       "x.y xzy",
       "x.y",
       With([](TSearchOptions& o) { o.FromCursor = true; }),
       0,
       {0}},
      {"regular expression",
       "id=12 id=7 id=x",
       "ID=\\d+",
       With([](TSearchOptions& o) { o.RegularExpression = true, o.FromCursor = true; }),
       0,
       {0, 6}},
      {"regular expression, case",
       "Aa aa",
       "a+",
       With([](TSearchOptions& o) {
         // Matching case makes the first hit 1 instead of 0, since the capital A no longer belongs
         // to a+.
         o.RegularExpression = true, o.MatchCase = true, o.FromCursor = true;
       }),
       0,
       {1, 3}},
      {"within the selection",
       "ab ab ab ab",
       "ab",
       With([](TSearchOptions& o) { o.SelectedOnly = true; }),
       0,
       {3}},
      {"nothing for an empty pattern", "abc", "", {}, 0, {}},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorBuffer buffer;
    buffer.SetText(c.text);
    if (c.options.SelectedOnly)
      buffer.SetSelection(2, 6);
    else
      buffer.SetCaret(c.caret);
    std::vector<size_t> found;
    TSearchOptions o = c.options;
    // The limit of 10 keeps a search that stops advancing from looping forever; the test then
    // fails on the comparison.
    while (buffer.Find(c.pattern, o) && found.size() < 10) {
      found.push_back(buffer.SelStart());
      EXPECT_FALSE(buffer.SelText().empty());
      if (!o.FromCursor) break;  // from home finds the first again
    }
    EXPECT_EQ(found, c.found);
  }
}

TEST(EditorBuffer, AnInvalidRegularExpressionIsAnError) {
  TEditorBuffer buffer;
  buffer.SetText("abc");
  TSearchOptions o;
  o.RegularExpression = true;
  EXPECT_THROW(buffer.Find("a(", o), ESearchError);
  o.RegularExpression = false;
  // The same pattern is valid as literal text, so it is merely not found.
  EXPECT_FALSE(buffer.Find("a(", o));
}

TEST(EditorBuffer, ReplacesOneOrAllAndAsksWhenPrompted) {
  TEditorBuffer buffer;
  buffer.SetText("one two one two one");
  TSearchOptions o;
  o.FromCursor = true;
  // Position 1 is past the start of the first "one", so the next match is at 8. The caret ends at
  // 9, just behind the one-character replacement.
  buffer.SetCaret(1);
  EXPECT_EQ(buffer.Replace("one", "1", o, false), 1);
  EXPECT_EQ(buffer.Text(), "one two 1 two one");
  EXPECT_EQ(buffer.Caret(), 9u);

  buffer.SetText("one two one two one");
  std::vector<size_t> asked;
  const std::vector<TReplaceAnswer> answers = {TReplaceAnswer::No, TReplaceAnswer::Yes,
                                               TReplaceAnswer::Cancel};
  // The answers are used in order: keep the match at 0, replace the one at 8, stop at 16. The
  // count covers replacements made, not questions asked.
  EXPECT_EQ(buffer.Replace("ONE", "three", TSearchOptions{}, true,
                           [&](size_t at, const std::string& found) {
                             EXPECT_EQ(found, "one");
                             asked.push_back(at);
                             return answers[asked.size() - 1];
                           }),
            1);
  EXPECT_EQ(buffer.Text(), "one two three two one");
  // The last position is 16, not 18, although "three" has already made the text two characters
  // longer: the callback gets positions in the text as it was before replacing.
  EXPECT_EQ(asked, (std::vector<size_t>{0, 8, 16}));

  buffer.SetText("a1 b22 c333");
  TSearchOptions re;
  re.RegularExpression = true;
  // $1 and $2 are the groups, $& the whole match and $$ a dollar sign, so "a1" becomes "1a[a1]$".
  EXPECT_EQ(buffer.Replace("([a-z])(\\d+)", "$2$1[$&]$$", re, true), 3);
  EXPECT_EQ(buffer.Text(), "1a[a1]$ 22b[b22]$ 333c[c333]$");
}

TEST(EditorBuffer, ReplacesBackwardsFromTheCursorNearestFirst) {
  TEditorBuffer buffer;
  buffer.SetText("x x x");
  TSearchOptions o;
  o.Backward = true;
  o.FromCursor = true;
  // The middle x covers 2 to 3 and so ends right at the caret, which makes it the nearest match
  // backwards.
  buffer.SetCaret(3);
  EXPECT_EQ(buffer.Replace("x", "yy", o, false), 1);
  EXPECT_EQ(buffer.Text(), "x yy x");
  // Going backwards the caret stops before the replacement, so a further search does not meet the
  // new text.
  EXPECT_EQ(buffer.Caret(), 2u);
  buffer.SetCaret(3);
  // Even when replacing all, the x behind the caret stays, because the search runs from the cursor
  // to the start.
  EXPECT_EQ(buffer.Replace("x", "z", o, true), 1);
  EXPECT_EQ(buffer.Text(), "z yy x");
}

}  // namespace
}  // namespace ulmar
