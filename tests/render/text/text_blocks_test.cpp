/*
 * Checks the text blocks that hold lines of text and the formatted blocks that hold paragraphs.
 * Lines reach a block as a list, from a file or joined to those already there, and the tests read
 * them back as plain strings. Much of what is fixed here concerns ownership and order of calls:
 * who frees a list that was passed in, and whether sorting was asked for before or after the list
 * existed.
 */
#include "render/text/text_blocks.h"

#include "../render_test_support.h"
#include "model/core/property_text.h"
#include "platform/files/paths.h"
#include "render/text/text_documents.h"

namespace ulmar::test {
namespace {

using TextBlocks = RenderTest;

// The caller owns the new list. TTextBlock::SetLines takes it over, so it is passed bare there;
// where the block merely reads or copies it, the test holds it in an ElementPtr.
TStringListElement* ListOf(const std::vector<std::string>& lines) {
  auto* list = New<TStringListElement>();
  for (const std::string& line : lines) list->AddString(line);
  return list;
}

TEST_F(TextBlocks, ANewBlockHasItsHeightsAndNoListUntilLinesIsRead) {
  ElementPtr<TTextBlock> block(New<TTextBlock>());
  EXPECT_EQ(block->LineHeight, 0.015);
  EXPECT_EQ(block->TextHeight, 0.01);
  EXPECT_EQ(block->GetLinesCount(), 0);
  EXPECT_EQ(block->GetPropertyStringByName("LinesCount"), "0");
  // Reading Lines makes an empty list on demand, so callers get a list even from a fresh block.
  EXPECT_NE(block->GetLines(), nullptr);
  EXPECT_EQ(block->GetLinesCount(), 0);
}

TEST_F(TextBlocks, FileNameReplacesTheLinesOnlyWithAnExistingFile) {
  ScratchDir dir;
  ScratchDir::Put(dir.File("legenda.txt"), "smrk\r\nbuk\r\n\r\ndub");
  ElementPtr<TTextBlock> block(New<TTextBlock>());
  block->SetLines(ListOf({"stará"}));
  block->SetFileName(FromHostPath(dir.File("chybi.txt")));
  EXPECT_EQ(ValuesOf(block->GetLines()), std::vector<std::string>({"stará"}));
  block->SetFileName(FromHostPath(dir.File("legenda.txt")));
  // An empty line is kept, and the last line counts even without a line end.
  EXPECT_EQ(ValuesOf(block->GetLines()), std::vector<std::string>({"smrk", "buk", "", "dub"}));
  EXPECT_EQ(block->GetFileName(), FromHostPath(dir.File("legenda.txt")));
}

TEST_F(TextBlocks, LinesPlusJoinsListsOfEqualLength) {
  ElementPtr<TTextBlock> block(New<TTextBlock>());
  block->Delimiter = ";";
  block->SetLines(ListOf({"1a", "2b"}));
  ElementPtr<TStringListElement> shorter(ListOf({"x"}));
  block->SetLinesPlus(shorter.get());
  // One line cannot be paired with two, so the block stays as it was rather than being joined in
  // part.
  EXPECT_EQ(ValuesOf(block->GetLines()), std::vector<std::string>({"1a", "2b"}));
  ElementPtr<TStringListElement> equal(ListOf({"smrk", "buk"}));
  block->SetLinesPlus(equal.get());
  EXPECT_EQ(ValuesOf(block->GetLines()), std::vector<std::string>({"1a;smrk", "2b;buk"}));
  EXPECT_EQ(ValuesOf(equal.get()), std::vector<std::string>({"smrk", "buk"})) << "not kept";
}

TEST_F(TextBlocks, SortedFollowsTheListOnceThereIsOne) {
  ElementPtr<TTextBlock> set_later(New<TTextBlock>());
  // With no list yet, the block remembers the wish and applies it to the list set next. The
  // expected order ignores case and puts "č" after "c", unlike a comparison of bytes.
  set_later->SetSorted(true);
  set_later->SetLines(ListOf({"čáp", "buk", "Cesta", "ab"}));
  EXPECT_EQ(ValuesOf(set_later->GetLines()),
            std::vector<std::string>({"ab", "buk", "Cesta", "čáp"}));
  EXPECT_TRUE(set_later->GetSorted());

  ElementPtr<TTextBlock> read_first(New<TTextBlock>());
  read_first->SetSorted(true);
  read_first->GetLines()->AddString("z");
  read_first->GetLines()->AddString("a");
  EXPECT_FALSE(read_first->GetSorted()) << "the list made by reading Lines is not sorted";
  EXPECT_EQ(ValuesOf(read_first->GetLines()), std::vector<std::string>({"z", "a"}));
  // Now that the list exists, the call reaches it and sorts the lines it already holds.
  read_first->SetSorted(true);
  EXPECT_EQ(ValuesOf(read_first->GetLines()), std::vector<std::string>({"a", "z"}));
}

TEST_F(TextBlocks, ParagraphsAreBuiltByCommands) {
  ElementPtr<TFormatedTextBlock> block(New<TFormatedTextBlock>());
  // Setting this property creates a paragraph of that name and makes it the actual one;
  // NextTextName does the like for a text inside the paragraph.
  block->SetPropertyStringByName("NextParagraphName", "Úvod");
  TParagraph* intro = block->GetActualParagraph();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->GetName(), "Úvod");
  intro->SetPropertyStringByName("NextTextName", "věta");
  ASSERT_EQ(intro->ElementsCount(), 1);
  EXPECT_EQ(intro->Get(0)->ClassName(), "TFormatedText");
  intro->SetNewStyle(true);
  ASSERT_NE(intro->GetParagraphStyle(), nullptr);
  intro->GetParagraphStyle()->LineHeight = 2;
  intro->SetNewStyle(true);  // the first style is freed
  // A height of 0 instead of 2 shows that the style was replaced, not reused.
  EXPECT_EQ(intro->GetParagraphStyle()->LineHeight, 0);

  auto* second = New<TParagraph>();
  second->SetName("Závěr");
  // The block takes ownership of the paragraph, hence the bare pointer.
  block->SetNextParagraph(second);
  EXPECT_EQ(block->GetActualParagraph(), second);
  // The search ignores case, for accented letters too. A name that is not found clears the actual
  // paragraph instead of leaving the previous one, so callers must check for null.
  block->SetFindParagraphName("úvod");
  EXPECT_EQ(block->GetActualParagraph(), intro);
  block->SetFindParagraphName("nic");
  EXPECT_EQ(block->GetActualParagraph(), nullptr);

  ElementPtr<TPlainText> plain(New<TPlainText>());
  plain->SetNewStyle(true);
  EXPECT_EQ(plain->GetTextStyle(), nullptr) << "a plain text has no style";
}

TEST_F(TextBlocks, PlainTextBlocksCopyTheGivenLines) {
  ScratchDir dir;
  ScratchDir::Put(dir.File("a.txt"), "jedna\ndvě\n");
  ElementPtr<TPlainTextBlock> block(New<TPlainTextBlock>());
  ElementPtr<TStringListElement> given(ListOf({"x", "y"}));
  // Unlike TTextBlock, this block copies the lines, so the given list stays with the test and is
  // freed by its ElementPtr.
  block->SetLines(given.get());
  EXPECT_EQ(ValuesOf(block->GetLines()), std::vector<std::string>({"x", "y"}));
  EXPECT_NE(block->GetLines(), given.get());
  block->SetFileName(FromHostPath(dir.File("a.txt")));
  EXPECT_EQ(ValuesOf(block->GetLines()), std::vector<std::string>({"jedna", "dvě"}));
}

}  // namespace
}  // namespace ulmar::test
