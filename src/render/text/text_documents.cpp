/*
 * Builds formatted text from elements whose children carry the structure: a style is a child of
 * its text, texts are added to paragraphs and paragraphs to blocks. Scripts work through
 * properties, several of which append a child instead of storing a value. A block also remembers,
 * by weak reference, the paragraph last added or looked up, and offers it as ActualParagraph.
 */
#include "render/text/text_documents.h"

#include "platform/exception.h"
#include "render/text/text_blocks.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TTextStyle, "E_text")
ULMAR_DEFINE_CLASS(TParagraphStyle, "E_text")
ULMAR_DEFINE_CLASS(TPlainTextBlock, "E_text")
ULMAR_DEFINE_CLASS(TPlainText, "E_text")
ULMAR_DEFINE_CLASS(TFormatedText, "E_text")
ULMAR_DEFINE_CLASS(TVariableText, "E_text")
ULMAR_DEFINE_CLASS(TParagraph, "E_text")
ULMAR_DEFINE_CLASS(TFormatedTextBlock, "E_text")
ULMAR_DEFINE_CLASS(TTextPage, "E_text")
ULMAR_DEFINE_CLASS(TCustomTextDocument, "E_text")
ULMAR_DEFINE_CLASS(TTextDocument, "E_text")

void TTextStyle::DescribeProperties(PropertyBuilder<TTextStyle>& b) {
  using S = TTextStyle;
  b.Integer("TextColor", &S::TextColor, &S::TextColor).TypeName("TColor");
  b.Float("TextHeight", &S::TextHeight, &S::TextHeight);
  b.Integer("TextSize", &S::TextSize, &S::TextSize);
  b.String("FontName", &S::FontName, &S::FontName);
  b.Enum<TFontStyle>("FontStyle", &S::FontStyle, &S::FontStyle);
}

void TParagraphStyle::DescribeProperties(PropertyBuilder<TParagraphStyle>& b) {
  using S = TParagraphStyle;
  b.Float("LineHeight", &S::LineHeight, &S::LineHeight);
  b.Integer("LineSize", &S::LineSize, &S::LineSize);
}

// ---- TPlainTextBlock ----

TStringListElement* TPlainTextBlock::GetLines() {
  if (!lines_) lines_.reset(New<TStringListElement>());
  return lines_.get();
}

void TPlainTextBlock::SetLines(TStringListElement* lines) {
  if (lines == lines_.get()) return;
  // The values are copied out before the old lines are freed, and the given list stays with its
  // owner. A null list empties this one.
  ReplaceValues(GetLines(), ValuesOf(lines));
}

void TPlainTextBlock::LoadFromFile(const std::string& file_name) {
  // The old lines go first, so when the file cannot be read the exception reaches the caller with
  // the list already empty.
  GetLines()->FreeAll();
  for (const std::string& line : TextFileLines(file_name)) GetLines()->AddString(line);
}

void TPlainTextBlock::BeforeDestruction() {
  lines_.reset();
  TFileBasedEntity::BeforeDestruction();
}

void TPlainTextBlock::DescribeProperties(PropertyBuilder<TPlainTextBlock>& b) {
  using T = TPlainTextBlock;
  b.Element<TStringListElement>("Lines", &T::GetLines, &T::SetLines).StoredNever();
}

// ---- texts ----

void TPlainText::DescribeProperties(PropertyBuilder<TPlainText>& b) {
  using T = TPlainText;
  b.String("Text", &T::Text, &T::Text);
  b.Element<TTextStyle>("TextStyle", &T::GetTextStyle, &T::SetTextStyle).StoredNever();
  // The setter is virtual, so this one registration makes a TTextStyle on a formatted text, a
  // TParagraphStyle on a paragraph and nothing on a plain text.
  b.Boolean("NewStyle", nullptr, &T::SetNewStyle).Command();
}

TTextStyle* TFormatedText::GetTextStyle() {
  // The unchecked cast relies on the search returning nothing but a TTextStyle or a class derived
  // from it.
  return static_cast<TTextStyle*>(FindElementClass(TTextStyle::StaticClass()));
}

void TFormatedText::SetTextStyle(TTextStyle* style) {
  TTextStyle* old = GetTextStyle();
  if (style == old) return;
  // The old style must go before the new one comes, because a style is known only by being found
  // among the children. Setting null just removes it.
  if (old) FreeElement(old);
  // A style that is already a child is not added twice; a new one goes to the front, ahead of the
  // texts.
  if (style && IndexOf(style) < 0) InsertElement(0, style);
}

void TFormatedText::SetNewStyle(bool make) {
  if (make) SetTextStyle(New<TTextStyle>());
}

TParagraphStyle* TParagraph::GetParagraphStyle() {
  // A paragraph given a plain TTextStyle has a text style but answers none here.
  return dynamic_cast<TParagraphStyle*>(GetTextStyle());
}

void TParagraph::SetNewStyle(bool make) {
  if (make) SetParagraphStyle(New<TParagraphStyle>());
}

void TParagraph::SetNextText(TFormatedText* text) {
  if (text) AddElement(text);
}

void TParagraph::SetNextTextName(const std::string& name) {
  auto* text = New<TFormatedText>();
  text->SetName(name);
  // The paragraph owns the new text from here on; a script reaches it by its name.
  AddElement(text);
}

void TParagraph::DescribeProperties(PropertyBuilder<TParagraph>& b) {
  using T = TParagraph;
  b.Element<TParagraphStyle>("ParagraphStyle", &T::GetParagraphStyle, &T::SetParagraphStyle)
      .StoredNever();
  b.Element<TFormatedText>("NextText", nullptr, &T::SetNextText).Command();
  b.String("NextTextName", nullptr, &T::SetNextTextName).Command();
}

void TFormatedTextBlock::SetNextParagraphName(const std::string& name) {
  auto* paragraph = New<TParagraph>();
  paragraph->SetName(name);
  AddElement(paragraph);
  // The reference is weak, so it is the child list that keeps the paragraph alive.
  actual_ = paragraph;
}

void TFormatedTextBlock::SetNextParagraph(TParagraph* paragraph) {
  if (!paragraph) return;
  AddElement(paragraph);
  actual_ = paragraph;
}

void TFormatedTextBlock::SetFindParagraphName(const std::string& name) {
  // A name that is not found, or that belongs to a child other than a paragraph, leaves the block
  // without an actual paragraph.
  actual_ = dynamic_cast<TParagraph*>(FindElementName(name));
}

void TFormatedTextBlock::DescribeProperties(PropertyBuilder<TFormatedTextBlock>& b) {
  using T = TFormatedTextBlock;
  b.Element<TParagraph>("ActualParagraph", &T::GetActualParagraph, nullptr).StoredNever();
  b.String("NextParagraphName", nullptr, &T::SetNextParagraphName).Command();
  b.Element<TParagraph>("NextParagraph", nullptr, &T::SetNextParagraph).Command();
  b.String("FindParagraphName", nullptr, &T::SetFindParagraphName).Command();
}

void TTextPage::DescribeProperties(PropertyBuilder<TTextPage>& b) {
  using T = TTextPage;
  // The page has no command that adds or finds a paragraph, so its actual one is assigned
  // directly.
  b.Element<TParagraph>("ActualParagraph", &T::GetActualParagraph, &T::SetActualParagraph);
}

}  // namespace ulmar
