/*
 * Checks the functions that split a text at a delimiter, either once into two parts or step by
 * step. The step-by-step readers return a token and hand back the delimiter found and the position
 * for the next call, so a caller can walk a whole text by feeding that position in again.
 */
#include "model/text/tokenizers.h"

#include <gtest/gtest.h>

namespace ulmar {
namespace {

TEST(Tokenizers, StringAsParameter) {
  struct Case {
    std::string text;
    std::string name;
    std::string value;
    bool found;
  };
  // The first '=' splits, so "a=b=c" keeps "b=c" as the value. Without one the whole text becomes
  // the name and the value is emptied. The row of 300 characters shows that long names are not
  // cut.
  const Case cases[] = {
      {"  a = b c ", "a", "b c", true},
      {"abc", "abc", "", false},
      {"a=", "a", "", true},
      {"=b", "", "b", true},
      {"a=b=c", "a", "b=c", true},
      {"", "", "", false},
      {std::string(300, 'x') + "=v", std::string(300, 'x'), "v", true},
  };
  for (const Case& c : cases) {
    // The old contents show that both outputs are overwritten even when no separator is found.
    std::string name = "old", value = "old";
    EXPECT_EQ(StringAsParameter(c.text, name, value), c.found) << c.text;
    EXPECT_EQ(name, c.name) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(Tokenizers, StringAsTwoParams) {
  struct Case {
    const char* text;
    char sep;
    const char* first;
    const char* second;
    bool found;
  };
  // A true result with an empty second part means that the separator was there, which tells "a;"
  // from a text without one.
  const Case cases[] = {
      {"a;", ';', "a", "", true},
      {" a ; b ", ';', "a", "b", true},
      {"a b", ';', "a b", "", false},
      {"1,2,3", ',', "1", "2,3", true},
  };
  for (const Case& c : cases) {
    std::string first = "old", second = "old";
    EXPECT_EQ(StringAsTwoParams(c.text, c.sep, first, second), c.found) << c.text;
    EXPECT_EQ(first, c.first) << c.text;
    EXPECT_EQ(second, c.second) << c.text;
  }
}

TEST(Tokenizers, ReadToDelimiterTable) {
  struct Case {
    std::string text;
    std::string set;
    int start;
    std::string token;
    char delimiter;
    int position;
    std::string trimmed;
  };
  // The position returned is one behind the delimiter, and the end of the text counts as a
  // delimiter of its own. In "ab,cd" the token "cd" ends at 5, the end stands at 6, and the next
  // position is 7. A start already past the end is returned unchanged.
  const Case cases[] = {
      {"ab,cd", ",", 1, "ab", ',', 4, "ab"},
      {"ab,cd", ",", 4, "cd", '\0', 7, "cd"},
      {"ab,cd", ",", 7, "", '\0', 7, ""},  // past the end
      {",x", ",", 1, "", ',', 2, ""},      // delimiter at the start position
      {"", ",", 5, "", '\0', 5, ""},       // empty text: position = start
      {"a (b).c", "().", 1, "a ", '(', 4, "a"},
      {"a (b).c", "().", 4, "b", ')', 6, "b"},
      {"a (b).c", "().", 6, "", '.', 7, ""},
      {" x \ty", "\t", 1, " x \ty", '\0', 7, "x \ty"},  // a tab never delimits
      {"ab", ",", 0, "ab", '\0', 4, "ab"},              // a start before the text reads from 1
  };
  for (const Case& c : cases) {
    const TDelimiterSet set = CharSet(c.set);
    char delimiter = 'z';
    int position = -1;
    EXPECT_EQ(ReadToDelimiter(c.text, set, c.start, delimiter, position), c.token) << c.text;
    EXPECT_EQ(delimiter, c.delimiter) << c.text << " from " << c.start;
    EXPECT_EQ(position, c.position) << c.text << " from " << c.start;
    // Both outputs are reset so that values left by the first call cannot pass for those of the
    // second.
    delimiter = 'z';
    position = -1;
    EXPECT_EQ(ReadToDelimiterWithoutWS(c.text, set, c.start, delimiter, position), c.trimmed)
        << c.text;
    EXPECT_EQ(position, c.position) << c.text;
  }
}

TEST(Tokenizers, WalkingAPathToTheEnd) {
  const std::string path = "World . Model(1) . Name";
  const TDelimiterSet set = CharSet("().");
  std::vector<std::string> tokens;
  std::string delimiters;
  char delimiter = 0;
  int position = 1;
  // The end is reported together with the last token, so the token has to be stored before the
  // delimiter is tested; a loop testing first would lose "Name".
  do {
    // The same variable is the start and the output, so each call continues where the last one
    // stopped.
    tokens.push_back(ReadToDelimiterWithoutWS(path, set, position, delimiter, position));
    delimiters += delimiter ? delimiter : '#';
  } while (delimiter != 0);
  // The empty token is the blank between ')' and '.', trimmed away. Adjacent delimiters are not
  // merged, so a caller must expect empty tokens in the middle.
  EXPECT_EQ(tokens, (std::vector<std::string>{"World", "Model", "1", "", "Name"}));
  EXPECT_EQ(delimiters, ".().#");
  EXPECT_EQ(position, static_cast<int>(path.size()) + 2);
}

}  // namespace
}  // namespace ulmar
