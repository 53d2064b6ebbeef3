/*
 * Writes small text files into a scratch directory, reads them back through TCteniParametru and
 * TCtiDefInfa, and compares flags, names and values with expected ones. In the first reader
 * DejRadek steps to a line, and the typed getters then convert the value of that line, so they
 * need a DejRadek before them. Section and parameter names come back in upper case, while
 * parameter values keep their case. The last test covers the second reader, which ends its lines
 * differently and splits a section into a keyword and a text.
 */
#include "render/params/parameter_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace ulmar {
namespace {

using ulmar::testing::ScratchDir;

struct Line {
  bool is_parameter = false;
  bool is_section = false;
  bool end = false;
  std::string name;
  std::string value;
};

// A fresh Line for each call: a name that comes back again after the end was supplied by the
// reader, not left over from the call before.
Line Next(TCteniParametru& r) {
  Line l;
  r.DejRadek(l.is_parameter, l.is_section, l.end, l.name, l.value);
  return l;
}

// One file of a single line per case, so that every line comes with the end flag.
struct SyntaxCase {
  std::string text;
  bool is_parameter;
  bool is_section;
  std::string name;
  std::string value;
};

TEST(ParameterReader, SyntaxTable) {
  // Only spaces may stand before a section's bracket: after a tab, "[SRAFA]" is read as a
  // parameter name. The first "=" splits name from value, so "a=b=c" gives "A" and "b=c". The
  // explicit length 5 keeps the two NULs in the last text, and the reader must drop them from the
  // value.
  const std::vector<SyntaxCase> cases = {
      {"  [ vrstvaSraf ]  ", false, true, "", "VRSTVASRAF"},
      {"[END", false, true, "", "END"},
      {"[a[b]c] tail", false, true, "", "A[B]C"},
      {"barva=12", true, false, "BARVA", "12"},
      {"  Barva  =  12  ", true, false, "BARVA", "12"},
      {"Nazev = Smrk  Ztepilý", true, false, "NAZEV", "Smrk  Ztepilý"},
      {"a=b=c", true, false, "A", "b=c"},
      {"jen jmeno", true, false, "JEN JMENO", ""},
      {"; barva=12", false, false, "", ""},
      {"", false, false, "", ""},
      {"\t[SRAFA]", true, false, "\t[SRAFA]", ""},
      {std::string("x=1\0\0", 5), true, false, "X", "1"},
  };
  ScratchDir dir;
  for (const auto& c : cases) {
    const std::string file = dir.File("p.txt");
    ScratchDir::Put(file, c.text + "\r\n");
    bool ok = false;
    TCteniParametru r(file, ok);
    ASSERT_TRUE(ok) << c.text;
    const Line l = Next(r);
    EXPECT_EQ(l.is_parameter, c.is_parameter) << c.text;
    EXPECT_EQ(l.is_section, c.is_section) << c.text;
    EXPECT_TRUE(l.end) << c.text;
    EXPECT_EQ(l.name, c.name) << c.text;
    EXPECT_EQ(l.value, c.value) << c.text;
  }
}

TEST(ParameterReader, LongValueIsCutTo250) {
  ScratchDir dir;
  const std::string file = dir.File("p.txt");
  // The value has 300 characters and its y's start at the 251st, so a cut made too late would show
  // a y.
  ScratchDir::Put(file, "N=" + std::string(250, 'x') + std::string(50, 'y'));
  bool ok = false;
  TCteniParametru r(file, ok);
  EXPECT_EQ(Next(r).value, std::string(250, 'x'));
}

TEST(ParameterReader, LookAheadAndEndFlag) {
  ScratchDir dir;
  const std::string file = dir.File("p.txt");
  ScratchDir::Put(file, "[Srafa]\nA=1\r\n;x\nB=2");
  bool ok = false;
  TCteniParametru r(file, ok);
  ASSERT_TRUE(ok);
  std::vector<bool> ends;
  std::vector<std::string> names;
  for (int i = 0; i < 6; ++i) {
    const Line l = Next(r);
    ends.push_back(l.end);
    names.push_back(l.is_section ? "[" + l.value : l.name);
  }
  // Four lines and six reads: the end flag comes together with the last line, "B=2", and further
  // reads repeat that line. A reading loop must therefore use the line before it stops on the
  // flag.
  EXPECT_EQ(ends, (std::vector<bool>{false, false, false, true, true, true}));
  EXPECT_EQ(names, (std::vector<std::string>{"[SRAFA", "A", "", "B", "B", "B"}));
}

TEST(ParameterReader, OpenFailures) {
  ScratchDir dir;
  // Set to true first, so that a false can only come from the constructor.
  bool ok = true;
  TCteniParametru none("", ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(none.BylaChybaParametru());
  ok = true;
  TCteniParametru missing(dir.File("missing.txt"), ok);
  EXPECT_FALSE(ok);
  // A missing file clears ok but, unlike an empty name, does not raise the parameter error.
  EXPECT_FALSE(missing.BylaChybaParametru());
  ScratchDir::Put(dir.File("empty.txt"), "");
  ok = true;
  TCteniParametru empty(dir.File("empty.txt"), ok);
  EXPECT_FALSE(ok);
}

// The error field is the state after the boolean and integer reads; the two real reads follow that
// check.
struct TypedCase {
  std::string value;
  bool boolean;
  int32_t integer;
  double real;
  bool error;
};

TEST(ParameterReader, TypedGetters) {
  const std::vector<TypedCase> cases = {
      {"ano", true, 0, 0, true},          {"Jo", true, 0, 0, true},
      {"ne", false, 0, 0, true},          {"", false, 0, 0, true},
      {"1", true, 1, 1, false},           {"Yes", true, 0, 0, true},
      {"true", true, 0, 0, true},         {"-12", false, -12, -12, false},
      {"sirka 25", false, 25, 25, false},
  };
  ScratchDir dir;
  for (const auto& c : cases) {
    const std::string file = dir.File("p.txt");
    ScratchDir::Put(file, "V=" + c.value + "\n");
    bool ok = false;
    TCteniParametru r(file, ok);
    Next(r);
    EXPECT_EQ(r.DejBooleanParametr(), c.boolean) << c.value;
    EXPECT_EQ(r.DejLongIntParametr(), c.integer) << c.value;
    EXPECT_EQ(r.BylaChybaParametru(), c.error) << c.value;
    EXPECT_DOUBLE_EQ(r.DejRealParametr(), c.real) << c.value;
    EXPECT_DOUBLE_EQ(static_cast<double>(r.DejExtendedParametr()), c.real) << c.value;
  }
}

TEST(DefInfoReader, LinesSectionsAndLineEnds) {
  ScratchDir dir;
  const std::string file = dir.File("d.txt");
  // Both CR LF and a lone CR end a line here. The final CR closes "text" without opening an empty
  // fourth line, so the third read already reports the end.
  ScratchDir::Put(file, "[Vrstva  Lesy ]\r\n;c\na\nb\r  text  \r");
  bool ok = false;
  TCtiDefInfa r(file, ok);
  ASSERT_TRUE(ok);
  bool section = false;
  bool end = false;
  std::string text;
  r.DejRadek(section, end, text);
  EXPECT_TRUE(section);
  EXPECT_EQ(r.Keyword(), "VRSTVA");
  EXPECT_EQ(text, "Lesy");
  // A lone LF does not end a line: ";c", "a", "b" are one comment line.
  r.DejRadek(section, end, text);
  EXPECT_FALSE(section);
  EXPECT_EQ(text, "");
  EXPECT_FALSE(end);
  r.DejRadek(section, end, text);
  EXPECT_EQ(text, "text");
  EXPECT_TRUE(end);
}

}  // namespace
}  // namespace ulmar
