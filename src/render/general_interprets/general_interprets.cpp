/*
 * Holds renderers whose behaviour comes from published properties, and draws labels and text
 * blocks for the elements they accept. Each class in the chain publishes its own settings on top
 * of its base: class filter, colour, position and height, then brush or text. The two Process
 * methods set the device's font first and then measure and write, because text widths depend on
 * that font. Element values are read as property text and converted, so a value that is no number
 * raises, and the catch in Process turns that into a missing label or a block that stops where it
 * failed.
 */
#include "render/general_interprets/general_interprets.h"

#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "model/classes/class_definition.h"
#include "model/core/class_registry.h"
#include "model/core/model_loading.h"
#include "model/core/world_hooks.h"
#include "model/text/path_helpers.h"
#include "platform/numbers/float_text.h"
#include "platform/numbers/numeric.h"
#include "render/colors/color_palette.h"
#include "render/devices/canvas_device.h"
#include "render/text/text_documents.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TGeneralInterpret, "GeneralInterpret")
ULMAR_DEFINE_CLASS(TGeneralColorInterpret, "GeneralInterpret")
ULMAR_DEFINE_CLASS(TGeneralXYInterpret, "GeneralInterpret")
ULMAR_DEFINE_CLASS(TGeneralBrushInterpret, "GeneralInterpret")
ULMAR_DEFINE_CLASS(TGeneralTextInterpret, "GeneralInterpret")
ULMAR_DEFINE_CLASS(TGeneralFormatedTextBlockInterpret, "GeneralInterpret")

// ---- the class filter and the script hook ----

void TGeneralInterpret::DescribeProperties(PropertyBuilder<TGeneralInterpret>& b) {
  using T = TGeneralInterpret;
  b.String("InsideClassName", &T::GetInsideClassName, &T::SetInsideClassName);
  b.String("ProcessClassName", &T::GetProcessClassName, &T::SetProcessClassName);
  // A command: reading gives "", and nothing stores or replays it.
  b.String(
       "FileName", [](T&) { return std::string(); }, &T::SetFileName)
      .Command();
  b.String("SymbolsFile", &T::SymbolsFile, &T::SymbolsFile);
}

void TGeneralInterpret::AfterConstruction() {
  inherited::AfterConstruction();
  // Recorded at construction because the loading state may have ended when SetFileName is called
  // later; the flag still tells where the renderer came from.
  from_model_file_ = ModelLoading();
}

void TGeneralInterpret::BeforeDestruction() {
  command_line_.reset();
  inherited::BeforeDestruction();
}

namespace {

std::string NameOf(const ClassInfo* cls) { return cls ? std::string(cls->Name()) : std::string(); }

}  // namespace

std::string TGeneralInterpret::GetInsideClassName() const { return NameOf(inside_); }
void TGeneralInterpret::SetInsideClassName(const std::string& name) {
  // An unregistered name gives a null class: the property then reads back as an empty string and
  // QGoInside accepts no element.
  inside_ = GetUlmarClass(name);
}
std::string TGeneralInterpret::GetProcessClassName() const { return NameOf(process_); }
void TGeneralInterpret::SetProcessClassName(const std::string& name) {
  process_ = GetUlmarClass(name);
}

bool TGeneralInterpret::IsItsClass(TElement* e) {
  // Derived classes match too. Without a process class nothing matches. This test is independent
  // of QGoInside, so an element may be entered without being drawn itself.
  return e && process_ && e->InheritsFrom(process_);
}
bool TGeneralInterpret::QGoInside(TElement* e) { return e && inside_ && e->InheritsFrom(inside_); }

TTool* TGeneralInterpret::GetCommandLine() {
  // When the class is not registered the pointer stays null, and the next call looks it up again.
  if (!command_line_) {
    const ClassInfo* cls = GetUlmarClass("TCommandLine");
    command_line_.reset(cls ? dynamic_cast<TTool*>(cls->Create()) : nullptr);
  }
  return command_line_.get();
}

void TGeneralInterpret::SetFileName(const std::string& name) {
  // A name set while a model is being read is dropped, not queued for later.
  if (name.empty() || ModelLoading()) return;
  if (from_model_file_ && !LoadedScriptsTrusted()) {
    PostProtocolText("Skript " + name + " renderu " + GetName() +
                     " z načteného modelu se nespustil: skripty z dat nejsou povoleny");
    return;
  }
  const ClassInfo* cls = GetUlmarClass("TCommandLine");
  // A separate interpreter is made for each run and released on return; the one from
  // GetCommandLine is not touched.
  ElementPtr<TTool> script(cls ? dynamic_cast<TTool*>(cls->Create()) : nullptr);
  if (!script) return;
  // A relative name is taken from the root directory, as a script's CALL takes it.
  script->SetPropertyStringByName("FileName", GetAbsolutePath(name));
  script->SetInput(this);
  script->DoIt();
}

// ---- colours, positions and brushes ----

void TGeneralColorInterpret::DescribeProperties(PropertyBuilder<TGeneralColorInterpret>& b) {
  using T = TGeneralColorInterpret;
  b.Integer("Color", &T::Color, &T::Color);
  b.String("PropColor", &T::PropColor, &T::PropColor);
  b.Boolean("UseColor", &T::UseColor, &T::UseColor);
  b.Boolean("ColorByFenra", &T::ColorByFenra, &T::ColorByFenra);
  b.Boolean("ColorByPalette", &T::ColorByPalette, &T::ColorByPalette);
  b.Element<TResultTool>("ToolColor", &T::GetToolColor, &T::SetToolColor);
  b.Element<TColorPalette>("Palette", &T::GetPalette, &T::SetPalette);
}

TColorPalette* TGeneralColorInterpret::GetPalette() const { return palette_.Get(); }
void TGeneralColorInterpret::SetPalette(TColorPalette* palette) { ReplaceHeld(palette_, palette); }

TColor TGeneralColorInterpret::ColorOf(TElement* e) const {
  // The element is not looked at when PropColor is empty; otherwise it must not be null.
  if (PropColor.empty()) return Color;
  return static_cast<TColor>(StrToInt(e->GetPropertyStringByName(PropColor)));
}

void TGeneralXYInterpret::DescribeProperties(PropertyBuilder<TGeneralXYInterpret>& b) {
  using T = TGeneralXYInterpret;
  // The Val fields are constants and the Prop fields name element properties. ValHeight gives way
  // to PropHeight in labels, while the formatted block leaves ValX and ValY only when both PropX
  // and PropY are named.
  b.Float("ValX", &T::ValX, &T::ValX);
  b.Float("ValY", &T::ValY, &T::ValY);
  b.String("PropX", &T::PropX, &T::PropX);
  b.String("PropY", &T::PropY, &T::PropY);
  b.Float("ValHeight", &T::ValHeight, &T::ValHeight);
  b.String("PropHeight", &T::PropHeight, &T::PropHeight);
  b.Element<TResultTool>("ToolX", &T::GetToolX, &T::SetToolX);
  b.Element<TResultTool>("ToolY", &T::GetToolY, &T::SetToolY);
  b.Element<TResultTool>("ToolHeight", &T::GetToolHeight, &T::SetToolHeight);
}

void TGeneralBrushInterpret::DescribeProperties(PropertyBuilder<TGeneralBrushInterpret>& b) {
  using T = TGeneralBrushInterpret;
  b.Boolean("UseBrush", &T::UseBrush, &T::UseBrush);
  b.Integer("Brush", &T::Brush, &T::Brush);
  b.String("PropBrush", &T::PropBrush, &T::PropBrush);
  b.Element<TResultTool>("ToolBrush", &T::GetToolBrush, &T::SetToolBrush);
}

namespace {

double NumberOf(TElement* e, const std::string& property) {
  return StrToFloat(e->GetPropertyStringByName(property));
}

// A literal item without its apostrophes: a doubled one inside stands for one, a single
// one ends it.
std::string Dequoted(const std::string& item) {
  std::string text;
  // Starts after the opening apostrophe. 'it''s' gives it's, and 'ab'cd gives ab because whatever
  // follows the closing apostrophe is ignored. A literal that is never closed runs to the end of
  // the item.
  for (size_t i = 1; i < item.size(); ++i) {
    if (item[i] != '\'') {
      text += item[i];
    } else if (i + 1 < item.size() && item[i + 1] == '\'') {
      text += '\'';
      ++i;
    } else {
      break;
    }
  }
  return text;
}

std::string Trimmed(const std::string& s) {
  // Only blanks are trimmed, not tabs; an item of nothing but blanks becomes empty.
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string GeneralLabelText(TElement* e, const std::string& recipe) {
  std::string label;
  size_t start = 0;
  // With NAME holding 12, the recipe 'No.', NAME gives "No. 12 " with a blank at the end. An empty
  // item between two commas adds just its blank, while a comma at the very end adds nothing. An
  // empty recipe gives an empty label.
  while (start < recipe.size()) {
    size_t comma = recipe.find(',', start);
    if (comma == std::string::npos) comma = recipe.size();
    const std::string item = Trimmed(recipe.substr(start, comma - start));
    if (!item.empty() && item[0] == '\'')
      label += Dequoted(item);
    else if (!item.empty())
      label += e->GetPropertyStringByName(item);
    label += ' ';
    start = comma + 1;
  }
  return label;
}

// ---- labels ----

void TGeneralTextInterpret::DescribeProperties(PropertyBuilder<TGeneralTextInterpret>& b) {
  using T = TGeneralTextInterpret;
  b.String("PropText", &T::PropText, &T::PropText);
  b.String("PropFont", &T::PropFont, &T::PropFont);
  b.String("ValFont", &T::ValFont, &T::ValFont);
  b.Boolean("AbsSize", &T::AbsSize, &T::AbsSize);
  b.Element<TResultTool>("ToolText", &T::GetToolText, &T::SetToolText);
}

std::string TGeneralTextInterpret::LabelOf(TElement* e) {
  TResultTool* tool = GetToolText();
  if (!tool) return GeneralLabelText(e, PropText);
  tool->SetInput(e);
  tool->DoIt();
  // The element is only lent to the tool for this run; the input is cleared before the result is
  // handed back.
  tool->SetInput(nullptr);
  return tool->Result;
}

void TGeneralTextInterpret::Process(TElement* e) {
  TDevice* d = GetDevice();
  if (!e || !d) return;
  try {
    TPageProjection* projection = d->Projection();
    // Only a canvas device with a projection gets a font from the settings; another device writes
    // the label in the font it already has.
    if (dynamic_cast<TCanvasDevice*>(d) && projection) {
      const double h = PropHeight.empty() ? ValHeight : NumberOf(e, PropHeight);
      // Written as a negation so that a NaN height is refused along with zero and negative ones.
      if (!(h > 0)) return;
      // The factor turns the height into a model length. With Scale 500, virtual scale 1000 and
      // height 2, AbsSize gives 1000 and otherwise the length is 2000.
      const double k = AbsSize ? projection->Scale : projection->GetVirtualScale();
      // A copy of the device's font is changed, so attributes not set here carry over from it.
      TFont font = d->GetFont() ? *d->GetFont() : TFont{};
      font.SetHeight(-projection->GetPageLengthVert1(h * k));
      font.Name = PropFont.empty() ? ValFont : e->GetPropertyStringByName(PropFont);
      font.Color = ColorOf(e);
      d->SetFont(font);
    }
    const std::string label = LabelOf(e);
    // Measured only now, since the size depends on the font set above.
    const double w = d->TextModelWidth(label), t = d->TextModelHeight(label);
    auto* owner = dynamic_cast<TGeometryElement*>(e);
    auto* multi = owner && !owner->GetNoGeometry()
                      ? dynamic_cast<TMultiAreaElement*>(owner->GetGeometry())
                      : nullptr;
    // Each part is labelled at its own reference point, so PropX and PropY are not read for such
    // an element.
    if (multi) {
      for (int i = 0; i < multi->ElementsCount(); ++i)
        if (TAreaElement* part = multi->GetAreaElement(i))
          d->TextOut(part->GetRefX() - w / 2, part->GetRefY() + t / 2, label);
      return;
    }
    // The text starts at its upper left corner and model y grows upwards. For the point (100,50),
    // width 20 and height 6, it starts at (90,53).
    d->TextOut(NumberOf(e, PropX) - w / 2, NumberOf(e, PropY) + t / 2, label);
  } catch (...) {
    // A property that holds no number, a font the platform lacks: no label.
  }
}

// ---- formatted text blocks ----

void TGeneralFormatedTextBlockInterpret::DescribeProperties(
    PropertyBuilder<TGeneralFormatedTextBlockInterpret>& b) {
  using T = TGeneralFormatedTextBlockInterpret;
  b.Element<TFormatedTextBlock>("TextBlock", &T::GetTextBlock, &T::SetTextBlock);
  b.Boolean("AbsSize", &T::AbsSize, &T::AbsSize);
}

TFormatedTextBlock* TGeneralFormatedTextBlockInterpret::GetTextBlock() {
  return HeldChild<TFormatedTextBlock>(block_);
}

void TGeneralFormatedTextBlockInterpret::SetTextBlock(TFormatedTextBlock* block) {
  TFormatedTextBlock* old = block_.Get();
  // Writing back the current block must change nothing: going on would let go of a block made here
  // and then refer to it again.
  if (block == old) return;
  // The block it made (its child) goes; a block given is only referred to.
  if (old && IndexOf(old) >= 0) LetGoOfField(block_);
  block_ = block;
}

void TGeneralFormatedTextBlockInterpret::Process(TElement* e) {
  auto* d = dynamic_cast<TCanvasDevice*>(GetDevice());
  if (!e || !d || !d->Projection()) return;
  try {
    TPageProjection* projection = d->Projection();
    TFormatedTextBlock* block = GetTextBlock();
    TParagraphStyle* st = block->GetParagraphStyle();
    if (!st) return;
    // A TextHeight of 0 selects page units: TextSize and LineSize are then used as they stand.
    // Otherwise TextHeight and LineHeight are scaled into model lengths. With both TextHeight and
    // TextSize at 0 there is no size to draw in.
    const bool pixels = st->TextHeight == 0;
    if (pixels && st->TextSize == 0) return;
    // Both names are needed; with only one of them set, the position comes from ValX and ValY.
    const bool fromElement = !PropX.empty() && !PropY.empty();
    double x = fromElement ? NumberOf(e, PropX) : ValX;
    double y = fromElement ? NumberOf(e, PropY) : ValY;
    TFont font = d->GetFont() ? *d->GetFont() : TFont{};
    font.Name = st->FontName;
    font.Color = st->TextColor;
    int32_t px = 0, py = 0;
    double step = 0;
    if (pixels) {
      font.SetHeight(-st->TextSize);
      if (fromElement) {
        const TPoint p = projection->GetPagePoint(x, y);
        px = p.X;
        py = p.Y;
      } else {
        // Without element properties, ValX and ValY are already page positions here, so they are
        // rounded and not projected.
        px = RoundTo<int32_t>(ValX);
        py = RoundTo<int32_t>(ValY);
      }
    } else {
      const double k = AbsSize ? projection->Scale : projection->GetVirtualScale();
      font.SetHeight(-projection->GetPageLengthVert1(k * st->TextHeight));
      // The distance between lines in model units: a LineHeight of 5 at a factor of 1000 moves
      // each paragraph 5000 down.
      step = k * st->LineHeight;
      // The position (0,0) stands for the page's upper left corner, also when it was read from the
      // element.
      if (x == 0 && y == 0) {
        const TDoubleCoord corner = projection->GetModelPoint(0, 0);
        x = corner.X;
        y = corner.Y;
      }
    }
    d->SetFont(font);
    for (int i = 0; i < block->ElementsCount(); ++i) {
      auto* paragraph = dynamic_cast<TParagraph*>(block->Get(i));
      if (!paragraph) continue;
      // Each paragraph starts again at the left edge; write then moves this position on by the
      // width of each piece, so the pieces follow one another on one line.
      double runX = x;
      int32_t runPx = px;
      auto write = [&](const std::string& text) {
        if (text.empty()) return;
        if (pixels) {
          d->TextOutDevice(runPx, py, text);
          runPx += d->TextWidth(text);
        } else {
          d->TextOut(runX, y, text);
          runX += d->TextModelWidth(text);
        }
      };
      write(paragraph->Text);
      for (int k = 0; k < paragraph->ElementsCount(); ++k) {
        auto* part = dynamic_cast<TFormatedText*>(paragraph->Get(k));
        if (!part) continue;
        // The part's name is the property to read. The value is stored in the block itself, so it
        // stays there until the next element drawn replaces it.
        if (part->Is<TVariableText>()) part->Text = e->GetPropertyStringByName(part->GetName());
        write(part->Text);
      }
      // The line advances even after a paragraph with no text, which leaves an empty line. Page
      // rows grow downwards and model y upwards, hence the opposite signs.
      if (pixels)
        py += st->LineSize;
      else
        y -= step;
    }
  } catch (...) {
    // A property that holds no number, a font the platform lacks: no block.
  }
}

}  // namespace ulmar
