#pragma once
// Renderers set up wholly through their published properties, usually by a line script:
// which classes they enter and draw, which element properties give a label's text,
// position, height, font and colour, and for the formatted variant a text block whose
// variable parts are filled from the element drawn.
#include <cstdint>
#include <string>

#include "model/core/element_handles.h"
#include "model/tools/tool.h"
#include "platform/canvas/color.h"
#include "render/interprets/interpret.h"

namespace ulmar {

class TColorPalette;
class TFormatedTextBlock;

class TGeneralInterpret : public TRectInterpret {
  ULMAR_CLASS(TGeneralInterpret, TRectInterpret)

  std::string SymbolsFile;  // stored; no drawing reads it

  void AfterConstruction() override;
  void BeforeDestruction() override;

  // Names of registered classes; a name that is not registered leaves no class.
  std::string GetInsideClassName() const;
  void SetInsideClassName(const std::string& name);
  std::string GetProcessClassName() const;
  void SetProcessClassName(const std::string& name);
  const ClassInfo* InsideClass() const { return inside_; }
  const ClassInfo* ProcessClass() const { return process_; }

  // Runs the line script of that file with this renderer as its active element, so that
  // the file sets the renderer up. A renderer that a model file brought runs none unless
  // scripts named by data are trusted (LoadedScriptsTrusted); the name is not kept.
  void SetFileName(const std::string& name);
  // A line interpreter of its own (TCommandLine, by class name), made on first request;
  // none without the script package.
  TTool* GetCommandLine();

  bool IsItsClass(TElement* e) override;
  bool QProcessBefore(TElement* e) override { return IsItsClass(e); }
  bool QGoInside(TElement* e) override;

  static void DescribeProperties(PropertyBuilder<TGeneralInterpret>& b);

private:
  const ClassInfo* inside_ = nullptr;
  const ClassInfo* process_ = nullptr;
  ElementPtr<TTool> command_line_;  // owned, never part of a stored model
  bool from_model_file_ = false;    // made while a model was being read
};

class TGeneralColorInterpret : public TGeneralInterpret {
  ULMAR_CLASS(TGeneralColorInterpret, TGeneralInterpret)

  int32_t Color = clBlack;  // RGB
  std::string PropColor;    // a property holding the colour as a decimal RGB value
  bool UseColor = false;    // stored and handed on; no drawing here reads them
  bool ColorByFenra = false;
  bool ColorByPalette = false;

  TResultTool* GetToolColor() const { return tool_color_.Get(); }
  void SetToolColor(TResultTool* tool) { tool_color_ = tool; }
  TColorPalette* GetPalette() const;
  // Owned: a new palette frees the old one.
  void SetPalette(TColorPalette* palette);

  // The colour for the element: its PropColor property as a whole number, else Color;
  // raises when the property holds no number.
  TColor ColorOf(TElement* e) const;

  static void DescribeProperties(PropertyBuilder<TGeneralColorInterpret>& b);

private:
  TWeakRef<TResultTool> tool_color_;
  TWeakRef<TColorPalette> palette_;
};

class TGeneralXYInterpret : public TGeneralColorInterpret {
  ULMAR_CLASS(TGeneralXYInterpret, TGeneralColorInterpret)

  double ValX = 0;
  double ValY = 0;
  std::string PropX;
  std::string PropY;
  double ValHeight = 0;
  std::string PropHeight;

  TResultTool* GetToolX() const { return tool_x_.Get(); }
  TResultTool* GetToolY() const { return tool_y_.Get(); }
  TResultTool* GetToolHeight() const { return tool_height_.Get(); }
  void SetToolX(TResultTool* tool) { tool_x_ = tool; }
  void SetToolY(TResultTool* tool) { tool_y_ = tool; }
  void SetToolHeight(TResultTool* tool) { tool_height_ = tool; }

  static void DescribeProperties(PropertyBuilder<TGeneralXYInterpret>& b);

private:
  TWeakRef<TResultTool> tool_x_;
  TWeakRef<TResultTool> tool_y_;
  TWeakRef<TResultTool> tool_height_;
};

class TGeneralBrushInterpret : public TGeneralXYInterpret {
  ULMAR_CLASS(TGeneralBrushInterpret, TGeneralXYInterpret)

  bool UseBrush = false;
  int32_t Brush = 0;
  std::string PropBrush;

  TResultTool* GetToolBrush() const { return tool_brush_.Get(); }
  void SetToolBrush(TResultTool* tool) { tool_brush_ = tool; }

  static void DescribeProperties(PropertyBuilder<TGeneralBrushInterpret>& b);

private:
  TWeakRef<TResultTool> tool_brush_;
};

// The label of an element by a recipe: comma-separated items, each a literal in
// apostrophes (doubled apostrophes inside stand for one) or the name of a property of the
// element; every item's text is followed by one blank. A comma always ends an item, also
// inside a literal.
std::string GeneralLabelText(TElement* e, const std::string& recipe);

class TGeneralTextInterpret : public TGeneralXYInterpret {
  ULMAR_CLASS(TGeneralTextInterpret, TGeneralXYInterpret)

  std::string PropText;  // the label recipe
  std::string PropFont;  // a property holding the font name
  std::string ValFont;
  bool AbsSize = false;  // the height is a length on paper, not on the map

  // A tool (a lookup table) whose Result for the element is the label instead of the
  // recipe's; not owned.
  TResultTool* GetToolText() const { return tool_text_.Get(); }
  void SetToolText(TResultTool* tool) { tool_text_ = tool; }
  std::string LabelOf(TElement* e);

  // One label, or one per part of a multi-part area, centred on its point; any failure
  // drops the label silently.
  void Process(TElement* e) override;

  static void DescribeProperties(PropertyBuilder<TGeneralTextInterpret>& b);

private:
  TWeakRef<TResultTool> tool_text_;
};

class TGeneralFormatedTextBlockInterpret : public TGeneralXYInterpret {
  ULMAR_CLASS(TGeneralFormatedTextBlockInterpret, TGeneralXYInterpret)

  bool AbsSize = false;

  // Made empty and held on first read. Writing lets go of a block made so and refers to
  // the given one.
  TFormatedTextBlock* GetTextBlock();
  void SetTextBlock(TFormatedTextBlock* block);

  // The block's paragraphs, line under line, their variable parts filled from the element;
  // on canvas devices only, and any failure drops the block silently.
  void Process(TElement* e) override;

  static void DescribeProperties(PropertyBuilder<TGeneralFormatedTextBlockInterpret>& b);

private:
  TWeakRef<TFormatedTextBlock> block_;
};

}  // namespace ulmar
