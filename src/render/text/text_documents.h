#pragma once
// A small model of formatted text that scripts build through write-only commands: styles,
// formatted texts, paragraphs of texts and blocks of paragraphs, and document containers.
#include <cstdint>
#include <string>

#include "geometry/elements/drawing_enums.h"
#include "model/core/name_element.h"
#include "model/core/owner_entity.h"
#include "model/files/file_elements.h"
#include "model/values/value_lists.h"
#include "platform/canvas/color.h"

namespace ulmar {

class TTextStyle : public TOwnerElement {
  ULMAR_CLASS(TTextStyle, TOwnerElement)

  TColor TextColor = 0;
  double TextHeight = 0;
  int32_t TextSize = 0;
  std::string FontName;
  TFontStyle FontStyle = fsBold;  // one style, not a set

  static void DescribeProperties(PropertyBuilder<TTextStyle>& b);
};

class TParagraphStyle : public TTextStyle {
  ULMAR_CLASS(TParagraphStyle, TTextStyle)

  double LineHeight = 0;
  int32_t LineSize = 0;

  static void DescribeProperties(PropertyBuilder<TParagraphStyle>& b);
};

class TPlainTextBlock : public TFileBasedEntity {
  ULMAR_CLASS(TPlainTextBlock, TFileBasedEntity)

  TStringListElement* GetLines();            // made on first read
  void SetLines(TStringListElement* lines);  // copies the given list's lines
  void LoadFromFile(const std::string& file_name) override;

  void BeforeDestruction() override;
  static void DescribeProperties(PropertyBuilder<TPlainTextBlock>& b);

private:
  ElementPtr<TStringListElement> lines_;
};

class TPlainText : public TOwnerEntity {
  ULMAR_CLASS(TPlainText, TOwnerEntity)

  std::string Text;

  // A plain text has no style; setting one does nothing.
  virtual TTextStyle* GetTextStyle() { return nullptr; }
  virtual void SetTextStyle(TTextStyle*) {}
  virtual void SetNewStyle(bool) {}

  static void DescribeProperties(PropertyBuilder<TPlainText>& b);
};

// Holds its style as a child: the style is stored with the children, and after loading the
// first style child is the style again.
class TFormatedText : public TPlainText {
  ULMAR_CLASS(TFormatedText, TPlainText)

  TTextStyle* GetTextStyle() override;
  // The previous style is freed (unless another owner keeps it).
  void SetTextStyle(TTextStyle* style) override;
  void SetNewStyle(bool make) override;  // true: a new TTextStyle
};

class TVariableText : public TFormatedText {
  ULMAR_CLASS(TVariableText, TFormatedText)
};

class TParagraph : public TFormatedText {
  ULMAR_CLASS(TParagraph, TFormatedText)

  virtual TParagraphStyle* GetParagraphStyle();
  virtual void SetParagraphStyle(TParagraphStyle* style) { SetTextStyle(style); }
  void SetNewStyle(bool make) override;  // true: a new TParagraphStyle
  void SetNextText(TFormatedText* text);
  void SetNextTextName(const std::string& name);

  static void DescribeProperties(PropertyBuilder<TParagraph>& b);
};

class TFormatedTextBlock : public TParagraph {
  ULMAR_CLASS(TFormatedTextBlock, TParagraph)

  TParagraph* GetActualParagraph() const { return actual_.Get(); }
  void SetNextParagraphName(const std::string& name);
  void SetNextParagraph(TParagraph* paragraph);  // none is refused
  void SetFindParagraphName(const std::string& name);

  static void DescribeProperties(PropertyBuilder<TFormatedTextBlock>& b);

protected:
  TWeakRef<TParagraph> actual_;
};

class TTextPage : public TParagraph {
  ULMAR_CLASS(TTextPage, TParagraph)

  TParagraph* GetActualParagraph() const { return actual_.Get(); }
  void SetActualParagraph(TParagraph* paragraph) { actual_ = paragraph; }

  static void DescribeProperties(PropertyBuilder<TTextPage>& b);

private:
  TWeakRef<TParagraph> actual_;
};

class TCustomTextDocument : public TFileBasedEntity {
  ULMAR_CLASS(TCustomTextDocument, TFileBasedEntity)
};

class TTextDocument : public TCustomTextDocument {
  ULMAR_CLASS(TTextDocument, TCustomTextDocument)
};

}  // namespace ulmar
